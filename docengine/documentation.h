// What the tag scanner extracts from a source file and the page writer reads.
// Multi-line texts hold each line followed by a line feed.
#pragma once

#include <string>
#include <vector>

namespace quillbox {

struct ParameterDoc {
  std::u16string Name;
  std::u16string Description;
};

struct AttributeDoc {
  std::u16string Name;
  std::u16string Access;
  std::u16string Description;
};

struct LinkDoc {
  std::u16string Kind;  // lower case, with its trailing space ("proc ")
  std::u16string Target;
};

struct ConstantDoc {
  std::u16string Name;
  std::u16string Comment;
};

struct ChapterDoc {
  std::u16string Name;
  std::u16string Description;
};

struct ProcedureDoc {
  std::u16string Syntax;
  std::u16string Description;
  std::u16string Author;
  std::u16string Version;
  std::u16string Return;
  std::u16string Chapter;
  std::u16string Example;
  std::vector<std::u16string> Images;
  std::vector<LinkDoc> Links;
  std::vector<ParameterDoc> Parameters;
  std::vector<AttributeDoc> Attributes;
  std::vector<std::u16string> Events;
};

// An enumeration or a structure; structures never have constants.
struct BlockDoc {
  std::u16string Name;
  std::u16string Description;
  std::u16string Chapter;
  std::vector<ConstantDoc> Constants;
};

}  // namespace quillbox

// The documentation engine's first model, kept as the reference the current
// engine is compared with: every text a UTF-16 string, every list a vector.
// Multi-line texts hold each line followed by a line feed.
#pragma once

#include <string>
#include <vector>

namespace quillbox::reference {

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

struct FileDoc {
  std::u16string Path;
  std::u16string Title;
  std::u16string Author;
  std::u16string Version;
  std::u16string Description;
  std::vector<ProcedureDoc> Procedures;
  std::vector<BlockDoc> Enumerations;
  std::vector<ChapterDoc> Chapters;
  std::vector<BlockDoc> Structures;
};

}  // namespace quillbox::reference

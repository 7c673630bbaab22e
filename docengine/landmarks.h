// Finds, in one pass over a source line and without regard to letter case,
// where the words and marks that the tag scanner acts on first occur.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbox {

struct Landmarks {
  static constexpr std::size_t npos = std::u16string_view::npos;

  std::size_t Enumeration = npos;
  std::size_t Structure = npos;  // "structure " with its space
  std::size_t Procedure = npos;
  std::size_t Tag = npos;        // ";@"
  bool Hash = false;             // a '#', looked for only inside an enumeration
  bool EndEnumeration = false;
  bool EndStructure = false;
  bool EndProcedure = false;
  bool ProcedureReturn = false;

  // Whether the line can change anything: every step of the scan needs a
  // block keyword (which the end keywords contain), a tag, or, inside an
  // enumeration, a constant.
  bool Matter(bool inEnumeration) const {
    return Enumeration != npos || Structure != npos || Procedure != npos || Tag != npos ||
           EndEnumeration || EndStructure || (inEnumeration && Hash);
  }

  bool operator==(const Landmarks&) const = default;
};

// A raw UTF-8 line, followed by kBlockPadding readable bytes, is searched as
// long as it is ASCII, where a byte is a character. Returns false, with `m` incomplete, at the first byte outside
// ASCII: its character may still lower-case to an ASCII letter.
bool FindLandmarks(std::string_view bytes, bool inEnumeration, Landmarks& m);

// A decoded line; lower case is the one-to-one mapping of each unit.
void FindLandmarks(std::u16string_view line, bool inEnumeration, Landmarks& m);

}  // namespace quillbox

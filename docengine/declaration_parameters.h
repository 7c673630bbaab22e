// The parameters a PureBasic procedure declaration names, so that the tags
// documenting them can be checked against it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillbox {

// A parameter's bare name in the declaration line, [Begin, Begin + Length):
// without a pointer's '*', a string's '$', its type, "()" or default value.
struct NameSlice {
  std::size_t Begin = 0;
  std::size_t Length = 0;
};

struct Declaration {
  std::vector<NameSlice> Parameters;
  // The parameter list closes on this line; a list continued on the next
  // line, or a line without one, cannot be checked against.
  bool Complete = false;
  // A return type follows the keyword: "Procedure.i", "ProcedureC.s", "Procedure$".
  bool ReturnsValue = false;
};

inline constexpr auto kNameChars = [] {
  std::array<bool, 256> table{};
  for (unsigned u = 0; u < 256; ++u) {
    table[u] = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
  }
  return table;
}();

// Letters, digits and '_': what PureBasic names are made of. A table: the
// checks ask this of many characters of every tag and declaration.
template <typename Char>
bool IsNameChar(Char c) {
  const auto u = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(c));
  return u < kNameChars.size() && kNameChars[u];
}

// Reads the declaration on `line` whose "procedure" keyword begins at index
// `keyword`. Default values may hold strings, character constants, calls
// and commas; a ';' outside them starts a comment.
template <typename Char>
void ParseDeclaration(std::basic_string_view<Char> line, std::size_t keyword, Declaration& out);

// The same for the parameter list that begins with the first '(' from
// `from` on (before a ';' or '"'), leaving ReturnsValue as it is.
template <typename Char>
void ParseParameterList(std::basic_string_view<Char> text, std::size_t from, Declaration& out);

// The length of the keyword's variant suffix ("C", "DLL", "CDLL") at `at`, or 0.
template <typename Char>
std::size_t ProcedureVariant(std::basic_string_view<Char> line, std::size_t at);

}  // namespace quillbox

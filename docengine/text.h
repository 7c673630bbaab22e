// Text helpers shared by the documentation engine: texts live in memory as
// UTF-16, files are UTF-8. Positions are UTF-16 code units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbox {

// Simple one-to-one lower-case mapping of every UTF-16 code unit, indexed by
// the unit. Because every unit maps to exactly one unit, positions found in a
// lower-cased text are valid in the original.
const char16_t* BuildLowerTable();
inline const char16_t* LowerTable() {
  static const char16_t* const table = BuildLowerTable();
  return table;
}

inline char16_t LowerUnit(char16_t c) { return LowerTable()[c]; }

std::u16string ToLower(std::u16string_view text);

// Whether `text` in lower case holds `lowerWord` at index `at`.
inline bool StartsWithLower(std::u16string_view text, std::size_t at, std::u16string_view lowerWord) {
  if (at > text.size() || text.size() - at < lowerWord.size()) return false;
  for (std::size_t k = 0; k < lowerWord.size(); ++k) {
    if (LowerUnit(text[at + k]) != lowerWord[k]) return false;
  }
  return true;
}
void ToLowerInPlace(std::u16string& text);

// Decodes UTF-8, appending to `out`. Invalid or truncated sequences become
// U+FFFD, one per maximal ill-formed subpart; a byte-order mark is kept.
// `out` must have room for utf8.size() units; returns the number written.
std::size_t DecodeUtf8(std::string_view utf8, char16_t* out);
void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out);
std::u16string Utf8ToUtf16(std::string_view utf8);

// Encodes UTF-16; a lone surrogate becomes U+FFFD. `out` must have room for
// three bytes a unit (the most one takes; a pair takes four for two). Returns
// the number of bytes written.
std::size_t EncodeUtf8(std::u16string_view text, char* out);
// Encodes UTF-16, appending to `out`.
void AppendUtf16AsUtf8(std::u16string_view text, std::string& out);
std::string Utf16ToUtf8(std::u16string_view text);

// 0-based index of the first occurrence of `needle`, or npos.
inline std::size_t Find(std::u16string_view haystack, std::u16string_view needle,
                        std::size_t from = 0) {
  return haystack.find(needle, from);
}

inline bool Contains(std::u16string_view haystack, std::u16string_view needle) {
  return haystack.find(needle) != std::u16string_view::npos;
}

// Removes every occurrence of the lower-case ASCII `word`, matched without
// regard to case, from index `from` to the end; one left-to-right pass.
std::u16string RemoveWordFrom(std::u16string_view text, std::u16string_view lowerText,
                              std::u16string_view word, std::size_t from);

// Removes leading and trailing space characters (U+0020 only).
std::u16string_view TrimSpaces(std::u16string_view text);

// Replaces every backslash-"n" pair with a line feed.
std::u16string ExpandNewlines(std::u16string_view text);

}  // namespace quillbox

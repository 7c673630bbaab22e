// Text helpers shared by the documentation engine: texts live in memory as
// UTF-16, files are UTF-8. Positions are UTF-16 code units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// The lower case a line's unit is compared in: an ASCII byte of a line
// that is all ASCII, or a UTF-16 unit of a decoded line.
inline char16_t Fold(char c) { return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 0x20 : c); }
inline char16_t Fold(char16_t c) { return LowerUnit(c); }

// Whether `line` in lower case holds the lower-case `word` at index `at`.
template <typename Char>
bool WordAt(std::basic_string_view<Char> line, std::size_t at, std::u16string_view word) {
  if (at > line.size() || line.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Fold(line[at + k]) != word[k]) return false;
  }
  return true;
}

void ToLowerInPlace(std::u16string& text);

// The UTF-8 sequence that starts with the non-ASCII byte s[i] (i < n): when
// valid, its code point and length; when not, Valid is false and Length is
// that of its maximal ill-formed subpart (at least 1), which a decoder
// replaces as one character.
struct Utf8Sequence {
  std::size_t Length = 1;
  bool Valid = false;
  std::uint32_t CodePoint = 0;
};
inline Utf8Sequence ReadUtf8Sequence(const unsigned char* s, std::size_t n, std::size_t i) {
  const unsigned char b = s[i];
  // Length and the allowed range of the second byte, by lead byte.
  std::size_t length = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {};
  }
  std::uint32_t cp = b & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const std::size_t j = i + k;
    if (j >= n || s[j] < (k == 1 ? lo : 0x80) || s[j] > (k == 1 ? hi : 0xBF)) return {k, false, 0};
    cp = (cp << 6) | (s[j] & 0x3F);
  }
  return {length, true, cp};
}

// Appends a code point as one or two UTF-16 units; returns how many.
inline std::size_t PutUtf16(std::uint32_t cp, char16_t* out) {
  if (cp < 0x10000) {
    out[0] = static_cast<char16_t>(cp);
    return 1;
  }
  cp -= 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  return 2;
}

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
template <typename Char>
std::basic_string<Char> RemoveWordFrom(std::basic_string_view<Char> text, std::u16string_view word,
                                       std::size_t from) {
  std::basic_string<Char> out(text.substr(0, std::min(from, text.size())));
  std::size_t kept = out.size();  // text before this index is decided
  for (std::size_t i = kept; i + word.size() <= text.size();) {
    if (WordAt(text, i, word)) {
      out.append(text.substr(kept, i - kept));
      i += word.size();
      kept = i;
    } else {
      ++i;
    }
  }
  out.append(text.substr(kept));
  return out;
}

// Removes leading and trailing space characters (U+0020 only).
template <typename Char>
std::basic_string_view<Char> TrimSpaces(std::basic_string_view<Char> text) {
  const std::size_t first = text.find_first_not_of(Char{' '});
  if (first == std::basic_string_view<Char>::npos) return {};
  const std::size_t last = text.find_last_not_of(Char{' '});
  return text.substr(first, last - first + 1);
}

// Replaces every backslash-"n" pair with a line feed.
template <typename Char>
std::basic_string<Char> ExpandNewlines(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Char{'\\'} && i + 1 < text.size() && text[i + 1] == Char{'n'}) {
      out.push_back(Char{'\n'});
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace quillbox

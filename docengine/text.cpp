/*
 * Converts text between UTF-8 and UTF-16 and lower-cases it through a table built on first use.
 * The two core converters write into room the caller has sized for the worst case; the string
 * versions grow their target to that bound, convert, then shrink it to the count returned. Both
 * directions take sixteen ASCII characters per step and handle a single character whenever the
 * next block holds anything else or is too short.
 */
#include "docengine/text.h"

#include <glib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace quillbox {

namespace {

using CaseTable = std::array<char16_t, 0x10000>;

// Built once from GLib's Unicode data. Surrogates map to themselves; a unit
// whose lower case would leave the BMP is kept as it is.
const CaseTable& Table() {
  // A local static is initialised once even if several threads arrive together. The table takes
  // 128 KiB (65536 units of two bytes), so it is built on the heap, not the stack.
  static const std::unique_ptr<CaseTable> table = [] {
    auto t = std::make_unique<CaseTable>();
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
      std::uint32_t lower = c;
      if (c < 0xD800 || c > 0xDFFF) {
        lower = g_unichar_tolower(static_cast<gunichar>(c));
        if (lower > 0xFFFF) lower = c;
      }
      (*t)[c] = static_cast<char16_t>(lower);
    }
    return t;
  }();
  return *table;
}

constexpr char16_t kReplacement = 0xFFFD;

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Units16 = std::uint16_t __attribute__((vector_size(32)));

// The mask keeps bit 7 of each byte, so the two halves OR to zero exactly when all sixteen bytes
// are ASCII.
bool AnyHighBit(Bytes16 v) {
  std::uint64_t halves[2];
  const Bytes16 high = v & static_cast<unsigned char>(0x80);
  std::memcpy(halves, &high, 16);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

const char16_t* BuildLowerTable() { return Table().data(); }

void ToLowerInPlace(std::u16string& text) {
  const char16_t* t = LowerTable();
  for (char16_t& c : text) c = t[c];
}

std::u16string ToLower(std::u16string_view text) {
  std::u16string out(text);
  ToLowerInPlace(out);
  return out;
}

std::size_t DecodeUtf8(std::string_view utf8, char16_t* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  char16_t* o = out;
  std::size_t i = 0;
  while (i < n) {
    // Runs of ASCII, the common case, are widened sixteen bytes at a time.
    if (n - i >= 16) {
      Bytes16 v;
      std::memcpy(&v, s + i, 16);
      if (!AnyHighBit(v)) {
        const Units16 w = __builtin_convertvector(v, Units16);
        // Sixteen units fit because no input byte yields more than one unit, so `o` never gets
        // further along than `i`.
        std::memcpy(o, &w, sizeof w);
        o += 16;
        i += 16;
        continue;
      }
    }
    const unsigned char b = s[i];
    if (b < 0x80) {
      *o++ = b;
      ++i;
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(s, n, i);
    if (sequence.Valid) {
      o += PutUtf16(sequence.CodePoint, o);
    } else {
      *o++ = kReplacement;
    }
    // Length is at least 1 even for ill-formed input, so the loop always advances. For E2 82 41 it
    // is 2: one U+FFFD is written, and 41 is then read as "A".
    i += sequence.Length;
  }
  return static_cast<std::size_t>(o - out);
}

void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out) {
  const std::size_t old = out.size();
  out.resize(old + utf8.size());
  out.resize(old + DecodeUtf8(utf8, out.data() + old));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  AppendUtf8AsUtf16(utf8, out);
  return out;
}

void AppendUtf16AsUtf8(std::u16string_view text, std::string& out) {
  const std::size_t old = out.size();
  out.resize(old + 3 * text.size());
  out.resize(old + EncodeUtf8(text, out.data() + old));
}

std::size_t EncodeUtf8(std::u16string_view text, char* out) {
  const std::size_t n = text.size();
  char* o = out;
  for (std::size_t i = 0; i < n; ++i) {
    // Runs of ASCII, the common case, are narrowed sixteen units at a time.
    while (n - i >= 16) {
      Units16 w;
      std::memcpy(&w, text.data() + i, sizeof w);
      // Any unit of 0x80 or above keeps at least one bit under this mask.
      const Units16 outside = w & static_cast<std::uint16_t>(0xFF80);
      std::uint64_t quarters[4];
      std::memcpy(quarters, &outside, sizeof outside);
      if ((quarters[0] | quarters[1] | quarters[2] | quarters[3]) != 0) break;
      const Bytes16 v = __builtin_convertvector(w, Bytes16);
      std::memcpy(o, &v, 16);
      o += 16;
      i += 16;
    }
    // The block loop may have consumed the last unit, as it does for a text of exactly sixteen
    // ASCII units; text[i] would then lie past the end.
    if (i == n) break;
    std::uint32_t c = text[i];
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of `i` skips the low
      // half, which would otherwise be encoded again as a lone surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    // The branches write all but the last byte, which has the same form in each case: U+20AC gives
    // E2 82 here and AC below.
    if (c < 0x800) {
      *o++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (c >> 12));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (c >> 18));
      *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return static_cast<std::size_t>(o - out);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf16AsUtf8(text, out);
  return out;
}

}  // namespace quillbox

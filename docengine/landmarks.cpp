#include "docengine/landmarks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;
constexpr std::size_t npos = Landmarks::npos;

char16_t Fold(char c) { return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 0x20 : c); }
char16_t Fold(char16_t c) { return LowerUnit(c); }

template <typename Char>
bool WordAt(std::basic_string_view<Char> line, std::size_t at, std::u16string_view word) {
  if (at > line.size() || line.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (Fold(line[at + k]) != word[k]) return false;
  }
  return true;
}

void First(std::size_t& slot, std::size_t at) {
  if (slot == npos) slot = at;
}

// Every block keyword holds a 'u' at a fixed offset ("enUmeration",
// "strUcture", "procedUre"), and the end and return forms contain the base
// word. A 'u' is far rarer than the keywords' first letters, so each one
// found is checked against the three words that could hold it.
template <typename Char>
void AtLetterU(std::basic_string_view<Char> line, std::size_t i, Landmarks& m) {
  auto endBefore = [&](std::size_t start) { return start >= 3 && WordAt(line, start - 3, u"end"sv); };
  if (i >= 2 && WordAt(line, i - 2, u"enumeration"sv)) {
    First(m.Enumeration, i - 2);
    if (endBefore(i - 2)) m.EndEnumeration = true;
  }
  if (i >= 3 && WordAt(line, i - 3, u"structure"sv)) {
    if (endBefore(i - 3)) m.EndStructure = true;
    if (WordAt(line, i + 6, u" "sv)) First(m.Structure, i - 3);
  }
  if (i >= 6 && WordAt(line, i - 6, u"procedure"sv)) {
    First(m.Procedure, i - 6);
    if (endBefore(i - 6)) m.EndProcedure = true;
    if (WordAt(line, i + 3, u"return"sv)) m.ProcedureReturn = true;
  }
}

template <typename Char>
void AtMark(std::basic_string_view<Char> line, std::size_t i, char16_t c, Landmarks& m) {
  switch (c) {
    case u'u':
      AtLetterU(line, i, m);
      break;
    case u';':
      First(m.Quote, i);
      if (i + 1 < line.size() && line[i + 1] == Char('@')) First(m.Tag, i);
      break;
    case u'"':
      First(m.Quote, i);
      break;
    case u'#':
      First(m.Hash, i);
      break;
    default:
      break;
  }
}

// Sixteen bytes at a time: a block holding none of the marks is passed over
// with a few vector operations.
using Block = unsigned char __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little, "byte k of a block is bits 8k of its halves");

Block Splat(unsigned char c) {
  Block b;
  for (int k = 0; k < 16; ++k) b[k] = c;
  return b;
}

}  // namespace

bool FindLandmarks(std::string_view bytes, Landmarks& m) {
  const std::size_t n = bytes.size();
  const Block semicolon = Splat(';'), quote = Splat('"'), hash = Splat('#'), u = Splat('u'),
              caseBit = Splat(0x20), high = Splat(0x80);
  std::size_t i = 0;
  while (i < n) {
    // The last block of a line is padded with zero bytes, which match nothing.
    Block v{};
    std::memcpy(&v, bytes.data() + i, std::min<std::size_t>(16, n - i));
    // ';' matters until a tag is found, '"' until a quote, '#' once.
    Block hit = reinterpret_cast<Block>((v | caseBit) == u) | (v & high);
    if (m.Tag == npos) hit |= reinterpret_cast<Block>(v == semicolon);
    if (m.Quote == npos) hit |= reinterpret_cast<Block>(v == quote);
    if (m.Hash == npos) hit |= reinterpret_cast<Block>(v == hash);
    std::uint64_t halves[2];
    std::memcpy(halves, &hit, 16);
    if ((halves[0] | halves[1]) == 0) {
      i += 16;
      continue;
    }
    const std::size_t at = i + (halves[0] != 0 ? std::countr_zero(halves[0]) / 8
                                               : 8 + std::countr_zero(halves[1]) / 8);
    const unsigned char b = static_cast<unsigned char>(bytes[at]);
    if (b >= 0x80) return false;
    AtMark(bytes, at, Fold(static_cast<char>(b)), m);
    i = at + 1;
  }
  return true;
}

void FindLandmarks(std::u16string_view line, Landmarks& m) {
  for (std::size_t i = 0; i < line.size(); ++i) AtMark(line, i, Fold(line[i]), m);
}

}  // namespace quillbox

#include "docengine/landmarks.h"

#include <bit>

#include "docengine/byte_blocks.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;
constexpr std::size_t npos = Landmarks::npos;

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
  // The letter after the 'u' tells which of the words it could be in.
  switch (i + 1 < line.size() ? Fold(line[i + 1]) : u'\0') {
    case u'm':
      if (i >= 2 && WordAt(line, i - 2, u"enumeration"sv)) {
        First(m.Enumeration, i - 2);
        if (endBefore(i - 2)) m.EndEnumeration = true;
      }
      break;
    case u'c':
      if (i >= 3 && WordAt(line, i - 3, u"structure"sv)) {
        if (endBefore(i - 3)) m.EndStructure = true;
        if (WordAt(line, i + 6, u" "sv)) First(m.Structure, i - 3);
      }
      break;
    case u'r':
      if (i >= 6 && WordAt(line, i - 6, u"procedure"sv)) {
        First(m.Procedure, i - 6);
        if (endBefore(i - 6)) m.EndProcedure = true;
        if (WordAt(line, i + 3, u"return"sv)) m.ProcedureReturn = true;
      }
      break;
    default:
      break;
  }
}

// Tags are found by their '@', which is far rarer in code than ';'.
template <typename Char>
void AtMark(std::basic_string_view<Char> line, std::size_t i, char16_t c, Landmarks& m) {
  switch (c) {
    case u'u':
      AtLetterU(line, i, m);
      break;
    case u'@':
      if (i > 0 && line[i - 1] == Char(';')) First(m.Tag, i - 1);
      break;
    case u'#':
      m.Hash = true;
      break;
    default:
      break;
  }
}

}  // namespace

bool FindLandmarks(std::string_view bytes, bool inEnumeration, Landmarks& m) {
  const std::size_t n = bytes.size();
  const Block at = Splat('@'), hash = Splat('#'), u = Splat('u'), caseBit = Splat(0x20),
              high = Splat(0x80), r = Splat('r'), c = Splat('c'), em = Splat('m');
  // Every byte of interest in a block is handled before the next block is
  // loaded; a tag or a hash found makes later ones of its kind redundant.
  for (std::size_t i = 0; i < n; i += 16) {
    const Block v = LoadBlock(bytes.data() + i);
    // Only a 'u' before the letter that follows it in one of the keywords
    // ("procedUre", "strUcture", "enUmeration") can be in one: most 'u's in
    // code and prose are passed over. The padding covers the byte after.
    const Block next = LoadBlock(bytes.data() + i + 1) | caseBit;
    Block hit = reinterpret_cast<Block>(((v | caseBit) == u) & ((next == r) | (next == c) | (next == em))) | (v & high);
    if (m.Tag == npos) hit |= reinterpret_cast<Block>(v == at);
    if (inEnumeration && !m.Hash) hit |= reinterpret_cast<Block>(v == hash);
    for (unsigned mask = HitMask(hit, n - i); mask != 0; mask &= mask - 1) {
      const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(mask));
      const unsigned char b = static_cast<unsigned char>(bytes[k]);
      if (b >= 0x80) return false;
      AtMark(bytes, k, Fold(static_cast<char>(b)), m);
    }
  }
  return true;
}

void FindLandmarks(std::u16string_view line, bool inEnumeration, Landmarks& m) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t c = Fold(line[i]);
    if (c != u'#' || inEnumeration) AtMark(line, i, c, m);
  }
}

}  // namespace quillbox

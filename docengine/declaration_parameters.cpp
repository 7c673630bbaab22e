#include "docengine/declaration_parameters.h"

#include <array>
#include <bit>

#include "docengine/byte_blocks.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;

template <typename Char>
bool IsBlank(Char c) {
  return c == Char{' '} || c == Char{'\t'};
}

// Adds the name of the parameter written in [begin, end), if it has one.
template <typename Char>
void AddParameter(std::basic_string_view<Char> line, std::size_t begin, std::size_t end, Declaration& out) {
  while (begin < end && IsBlank(line[begin])) ++begin;
  // Most parameters are plain: the first letter rules the keywords out.
  const char16_t first = begin < end ? Fold(line[begin]) : u'\0';
  if (first == u'a' || first == u'l' || first == u'm') {
    const std::u16string_view word = first == u'a' ? u"array"sv : first == u'l' ? u"list"sv : u"map"sv;
    const std::basic_string_view<Char> text = line.substr(begin, end - begin);
    if (WordAt(text, 0, word) && text.size() > word.size() && IsBlank(text[word.size()])) {
      begin += word.size();
      while (begin < end && IsBlank(line[begin])) ++begin;
    }
  }
  if (begin < end && line[begin] == Char{'*'}) ++begin;
  std::size_t stop = begin;
  while (stop < end && IsNameChar(line[stop])) ++stop;
  if (stop > begin) out.Parameters.push_back({begin, stop - begin});
}

// What the reading looks for: before the list, its opening or what ends the
// code; in the list, the characters it is split and nested by.
enum : unsigned char { kBeforeList = 1, kInList = 2 };
constexpr auto kLooksFor = [] {
  std::array<unsigned char, 256> table{};
  for (const char c : std::string_view("(;\"")) table[static_cast<unsigned char>(c)] |= kBeforeList;
  for (const char c : std::string_view("\"';()[]{},")) table[static_cast<unsigned char>(c)] |= kInList;
  return table;
}();

template <typename Char>
bool LooksFor(Char c, unsigned what) {
  const auto u = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(c));
  return u < 128 && (kLooksFor[u] & what) != 0;
}

Block Equal(Block v, char c) { return reinterpret_cast<Block>(v == Splat(static_cast<unsigned char>(c))); }

// The index of the first character from `i` on that `what` looks for, or
// the line's end; bytes sixteen at a time while as many are left.
template <typename Char>
std::size_t NextOf(std::basic_string_view<Char> line, std::size_t i, unsigned what) {
  if constexpr (sizeof(Char) == 1) {
    for (; line.size() - i >= 16; i += 16) {
      const Block v = LoadBlock(line.data() + i);
      Block hits = Equal(v, '(') | Equal(v, ';') | Equal(v, '"');
      if (what == kInList) {
        hits |= Equal(v, '\'') | Equal(v, ')') | Equal(v, '[') | Equal(v, ']') | Equal(v, '{') | Equal(v, '}') |
                Equal(v, ',');
      }
      if (const unsigned mask = HitMask(hits, 16); mask != 0) {
        return i + static_cast<std::size_t>(std::countr_zero(mask));
      }
    }
  }
  while (i < line.size() && !LooksFor(line[i], what)) ++i;
  return i;
}

}  // namespace

template <typename Char>
std::size_t ProcedureVariant(std::basic_string_view<Char> line, std::size_t at) {
  if (at >= line.size() || (Fold(line[at]) != u'c' && Fold(line[at]) != u'd')) return 0;
  for (const std::u16string_view variant : {u"cdll"sv, u"dll"sv, u"c"sv}) {
    if (WordAt(line, at, variant)) return variant.size();
  }
  return 0;
}

template <typename Char>
void ParseDeclaration(std::basic_string_view<Char> line, std::size_t keyword, Declaration& out) {
  out.Parameters.clear();
  out.Complete = false;
  out.ReturnsValue = false;
  const std::size_t n = line.size();
  std::size_t i = keyword + 9;  // "procedure"
  if (i > n) return;
  i += ProcedureVariant(line, i);
  out.ReturnsValue = i < n && (line[i] == Char{'.'} || line[i] == Char{'$'});
  i = NextOf(line, i, kBeforeList);
  if (i >= n || line[i] != Char{'('}) return;
  std::size_t depth = 1;
  std::size_t start = ++i;
  while (i < n) {
    // Most characters are none of those that matter here.
    i = NextOf(line, i, kInList);
    if (i >= n) break;
    const Char c = line[i];
    if (c == Char{'"'} || c == Char{'\''}) {
      // A string ("..."; ~"..." escapes with backslashes) or a character constant.
      const bool escapes = c == Char{'"'} && i > 0 && line[i - 1] == Char{'~'};
      ++i;
      while (i < n && line[i] != c) i += escapes && line[i] == Char{'\\'} ? 2 : 1;
      if (i >= n) return;
    } else if (c == Char{';'}) {
      return;
    } else if (c == Char{'('} || c == Char{'['} || c == Char{'{'}) {
      ++depth;
    } else if (c == Char{')'} || c == Char{']'} || c == Char{'}'}) {
      if (--depth == 0) {
        AddParameter(line, start, i, out);
        out.Complete = true;
        return;
      }
    } else if (c == Char{','} && depth == 1) {
      AddParameter(line, start, i, out);
      start = i + 1;
    }
    ++i;
  }
}

template void ParseDeclaration(std::string_view, std::size_t, Declaration&);
template void ParseDeclaration(std::u16string_view, std::size_t, Declaration&);
template std::size_t ProcedureVariant(std::string_view, std::size_t);
template std::size_t ProcedureVariant(std::u16string_view, std::size_t);

}  // namespace quillbox

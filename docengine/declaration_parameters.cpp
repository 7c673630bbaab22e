#include "docengine/declaration_parameters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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
[[gnu::always_inline]] inline void AddParameter(std::basic_string_view<Char> line, std::size_t begin, std::size_t end,
                                                Declaration& out) {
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

// Bit k set when line[at + k] is one the list is split or nested by, for
// the sixteen bytes from `at` or as many as are left.
unsigned ListHits(std::string_view line, std::size_t at) {
  const std::size_t left = line.size() - at;
  // The last bytes of a line of sixteen or more are read as its last
  // sixteen, the mask then moved down: no copy.
  std::size_t shift = 0;
  Block v;
  if (left >= 16) {
    v = LoadBlock(line.data() + at);
  } else if (line.size() >= 16) {
    shift = 16 - left;
    v = LoadBlock(line.data() + line.size() - 16);
  } else {
    char tail[16] = {};
    std::memcpy(tail, line.data() + at, left);
    v = LoadBlock(tail);
  }
  const Block hits = Equal(v, '(') | Equal(v, ';') | Equal(v, '"') | Equal(v, '\'') | Equal(v, ')') |
                     Equal(v, '[') | Equal(v, ']') | Equal(v, '{') | Equal(v, '}') | Equal(v, ',');
  return HitMask(hits, 16) >> shift;
}

// Reading the list after its '(' up to what ends it.
template <typename Char>
struct ListReader {
  std::basic_string_view<Char> Line;
  Declaration& Out;
  std::size_t Depth = 1;
  std::size_t Start = 0;  // of the parameter being read

  enum class Next { Go, SkipTo, Stop };
  // One of the characters the list is split and nested by, at k. After a
  // string, `k` is moved past its end (SkipTo).
  Next At(std::size_t& k) {
    const std::size_t n = Line.size();
    const Char c = Line[k];
    // Most of what is found splits the list.
    if (c == Char{','}) {
      if (Depth == 1) {
        AddParameter(Line, Start, k, Out);
        Start = k + 1;
      }
      return Next::Go;
    }
    if (c == Char{'"'} || c == Char{'\''}) {
      // A string ("..."; ~"..." escapes with backslashes) or a character constant.
      const bool escapes = c == Char{'"'} && k > 0 && Line[k - 1] == Char{'~'};
      ++k;
      while (k < n && Line[k] != c) k += escapes && Line[k] == Char{'\\'} ? 2 : 1;
      if (k >= n) return Next::Stop;
      ++k;
      return Next::SkipTo;
    }
    if (c == Char{';'}) return Next::Stop;
    if (c == Char{'('} || c == Char{'['} || c == Char{'{'}) {
      ++Depth;
    } else if (c == Char{')'} || c == Char{']'} || c == Char{'}'}) {
      if (--Depth == 0) {
        AddParameter(Line, Start, k, Out);
        Out.Complete = true;
        return Next::Stop;
      }
    }
    return Next::Go;
  }
};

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
  ParseParameterList(line, i, out);
}

template <typename Char>
void ParseParameterList(std::basic_string_view<Char> line, std::size_t from, Declaration& out) {
  out.Parameters.clear();
  out.Complete = false;
  const std::size_t n = line.size();
  std::size_t i = NextOf(line, std::min(from, n), kBeforeList);
  if (i >= n || line[i] != Char{'('}) return;
  ListReader<Char> list{line, out, 1, ++i};
  if constexpr (sizeof(Char) == 1) {
    // Every character that matters in sixteen bytes found at once, then
    // taken one after the other.
    while (i < n) {
      const std::size_t base = i;
      i = base + 16;
      for (unsigned hits = ListHits(line, base); hits != 0; hits &= hits - 1) {
        std::size_t k = base + static_cast<std::size_t>(std::countr_zero(hits));
        const auto next = list.At(k);
        if (next == ListReader<Char>::Next::Stop) return;
        if (next == ListReader<Char>::Next::SkipTo) {
          i = k;
          break;
        }
      }
    }
  } else {
    while (i < n) {
      i = NextOf(line, i, kInList);
      if (i >= n) break;
      const auto next = list.At(i);
      if (next == ListReader<Char>::Next::Stop) return;
      if (next == ListReader<Char>::Next::Go) ++i;
    }
  }
}

template void ParseDeclaration(std::string_view, std::size_t, Declaration&);
template void ParseDeclaration(std::u16string_view, std::size_t, Declaration&);
template void ParseParameterList(std::string_view, std::size_t, Declaration&);
template void ParseParameterList(std::u16string_view, std::size_t, Declaration&);
template std::size_t ProcedureVariant(std::string_view, std::size_t);
template std::size_t ProcedureVariant(std::u16string_view, std::size_t);

}  // namespace quillbox

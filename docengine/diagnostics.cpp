#include "docengine/diagnostics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "docengine/project_paths.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;
constexpr std::size_t npos = std::string_view::npos;

constexpr std::array<std::string_view, kDiagnosticKindCount> kNames = {
    "unknown-tag",    "ignored-tag",      "broken-link",  "unknown-parameter", "block-start",
    "unclosed-block", "duplicate-anchor", "missing-image", "undocumented"};

bool On(const FileDiagnostics& d, DiagnosticKind kind) { return (d.Kinds & Only(kind)) != 0; }

RecordBlocks& BlocksOf(FileDiagnostics& d) {
  if (d.Blocks) return *d.Blocks;
  if (!d.OwnBlocks) d.OwnBlocks = std::make_unique<RecordBlocks>();
  return *d.OwnBlocks;
}

// Whether a block's end is counted or checked: only for coverage and
// undocumented items.
bool FinishesBlocks(const FileDiagnostics& d) {
  return d.CountCoverage || On(d, DiagnosticKind::Undocumented);
}

// Whether the ';@param' tags are checked after the scan, on the core that is
// free while the page is written. Coverage and undocumented parameters need
// them read as the scan goes.
bool ChecksParametersLater(const FileDiagnostics& d) {
  return On(d, DiagnosticKind::UnknownParameter) && !On(d, DiagnosticKind::Undocumented) && !d.CountCoverage;
}

// ---- text of a line -------------------------------------------------------

std::string Narrow(std::string_view text) { return std::string(text); }
std::string Narrow(std::u16string_view text) { return Utf16ToUtf8(text); }

// The column an editor shows for index `at`: characters, a pair counting
// once; a byte-order mark is not shown.
std::uint32_t ColumnAt(std::string_view, std::size_t at) { return static_cast<std::uint32_t>(at + 1); }
std::uint32_t ColumnAt(std::u16string_view line, std::size_t at) {
  std::uint32_t column = 1;
  for (std::size_t i = 0; i < at && i < line.size(); ++i) {
    const char16_t c = line[i];
    const bool secondHalf = c >= 0xDC00 && c <= 0xDFFF && i > 0 && line[i - 1] >= 0xD800 && line[i - 1] <= 0xDBFF;
    if (!secondHalf && !(i == 0 && c == 0xFEFF)) ++column;
  }
  return column;
}

template <typename Char>
Place PlaceAt(const LineFacts& facts, std::basic_string_view<Char> line, std::size_t at) {
  return {facts.Line, ColumnAt(line, at)};
}

constexpr std::size_t kLongMessage = 4096;

// A finding whose message is copied into the blocks, or kept in a text of
// its own when too long for them.
void Report(FileDiagnostics& d, DiagnosticKind kind, Place at, std::string_view message);

// The same for a message the caller made: one too long for the blocks is
// not copied, as a tag of megabytes is quoted whole.
void Add(FileDiagnostics& d, DiagnosticKind kind, Place at, std::string message) {
  if (message.size() <= kLongMessage) return Report(d, kind, at, message);
  if (!On(d, kind)) return;
  if (!d.LongMessages) d.LongMessages = std::make_unique<std::vector<std::string>>();
  const std::string_view kept = d.LongMessages->emplace_back(std::move(message));
  d.Found.push_back(BlocksOf(d), {at.Line, at.Column, kind, kept});
}

void Report(FileDiagnostics& d, DiagnosticKind kind, Place at, std::string_view message) {
  if (message.size() > kLongMessage) return Add(d, kind, at, std::string(message));
  if (!On(d, kind)) return;
  RecordBlocks& blocks = BlocksOf(d);
  d.Found.push_back(blocks, {at.Line, at.Column, kind, KeepText(blocks, message)});
}

// A message from its parts, in one allocation: a large project may be
// warned of thousands of times.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (const std::string_view part : parts) out += part;
  return out;
}

std::string Quote(std::string_view text) { return Cat({"'", text, "'"}); }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

// Edits (insert, delete, change, swap of neighbours) between two short words.
std::size_t Distance(std::string_view a, std::string_view b) {
  // Three rows of the table, turned over row by row; on the stack for the
  // short words compared here.
  constexpr std::size_t kShort = 32;
  std::array<std::size_t, 3 * (kShort + 1)> rows{};
  std::vector<std::size_t> longRows;
  std::size_t* at = rows.data();
  if (b.size() > kShort) {
    longRows.assign(3 * (b.size() + 1), 0);
    at = longRows.data();
  }
  std::size_t* last = at;
  std::size_t* before = at + (b.size() + 1);
  std::size_t* row = at + 2 * (b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::swap(last, before);
    std::swap(before, row);  // last <- before <- row; the oldest row is written anew
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({before[j] + 1, row[j - 1] + 1, before[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], last[j - 2] + 1);
    }
  }
  return row[b.size()];
}

// Whether `word` is `other` with letters left out, from the same first one
// ("cnt" for "count").
bool Shortens(std::string_view word, std::string_view other) {
  if (word.size() < 2 || other.empty() || word[0] != other[0]) return false;
  std::size_t j = 0;
  for (const char c : other) {
    if (j < word.size() && word[j] == c) ++j;
  }
  return j == word.size();
}

// The closest of `words` to `word` (both in lower case), if close enough
// to be a slip: an edit or two, or a shortening.
template <typename Words>
std::size_t Closest(std::string_view word, const Words& words) {
  const std::size_t limit = word.size() <= 4 ? 1 : 2;
  std::size_t best = npos, bestDistance = limit + 1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool shortens = Shortens(word, words[i]);
    // No fewer edits than the lengths differ by.
    const std::size_t other = std::string_view(words[i]).size();
    if (!shortens && (word.size() > other ? word.size() - other : other - word.size()) >= bestDistance) continue;
    const std::size_t distance = shortens ? limit : Distance(word, words[i]);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// ---- tags -------------------------------------------------------------------

constexpr std::array<std::u16string_view, 12> kKeywords = {
    u"author"sv, u"version"sv, u"param"sv, u"return"sv, u"link"sv,    u"code"sv,
    u"image"sv,  u"attribute"sv, u"event"sv, u"chapter"sv, u"title"sv, u"name"sv};

// The same in UTF-8, for what is written back.
constexpr std::array<std::string_view, 12> kKeywordNames = {"author", "version", "param", "return", "link",  "code",
                                                            "image",  "attribute", "event", "chapter", "title", "name"};
static_assert([] {
  for (std::size_t k = 0; k < kKeywords.size(); ++k) {
    if (!std::equal(kKeywords[k].begin(), kKeywords[k].end(), kKeywordNames[k].begin(), kKeywordNames[k].end())) {
      return false;
    }
  }
  return true;
}());

// Where a tag with this keyword is read.
unsigned ReadersOf(std::u16string_view keyword) {
  if (keyword == u"name"sv) return kReadByEnumeration;
  if (keyword == u"chapter"sv || keyword == u"title"sv) return kReadAtFileLevel;
  if (keyword == u"author"sv || keyword == u"version"sv) return kReadByProcedure | kReadAtFileLevel;
  return kReadByProcedure;
}

std::string Where(unsigned readers) {
  std::vector<std::string_view> places;
  if (readers & kReadByProcedure) places.push_back("in a procedure");
  if (readers & kReadByEnumeration) places.push_back("in an enumeration");
  if (readers & kReadByStructure) places.push_back("in a structure");
  if (readers & kReadAtFileLevel) places.push_back("outside every block");
  std::string out;
  for (std::size_t i = 0; i < places.size(); ++i) {
    out += i == 0 ? "" : i + 1 == places.size() ? " or " : ", ";
    out += places[i];
  }
  return out;
}

// Words authors write for a keyword the scanner knows by another.
struct Synonym {
  std::string_view Word;
  std::string_view Use;
};
constexpr std::array<Synonym, 9> kSynonyms = {{{"description", ";@ "},
                                                {"desc", ";@ "},
                                                {"brief", ";@ "},
                                                {"summary", ";@ "},
                                                {"example", ";@code"},
                                                {"see", ";@link"},
                                                {"seealso", ";@link"},
                                                {"arg", ";@param"},
                                                {"argument", ";@param"}}};

// A tag a rule took by its whole keyword: nothing to say about it.
template <typename Char>
bool ReadAsWritten(std::basic_string_view<Char> line, const Landmarks& m, std::u16string_view matched) {
  if (matched.empty()) return false;
  const std::size_t after = m.Tag + 2 + matched.size();
  return (matched.size() == 1 && matched[0] == u' ') || after >= line.size() || !IsNameChar(line[after]);
}

template <typename Char>
void CheckTag(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts) {
  const std::size_t keywordAt = m.Tag + 2;
  std::size_t end = keywordAt;
  while (end < line.size() && IsNameChar(line[end])) ++end;
  const Place at = PlaceAt(facts, line, m.Tag);
  const std::string written = Narrow(line.substr(keywordAt, end - keywordAt));
  const std::string lower = LowerAscii(written);

  if (!facts.Matched.empty()) {
    // Read by a rule; but the rule compares only the keyword's length.
    const std::size_t after = keywordAt + facts.Matched.size();
    if (after < line.size() && IsNameChar(line[after])) {
      const std::size_t value = after + 1;
      Add(d, DiagnosticKind::IgnoredTag, at,
          Quote(";@" + written) + " is read as " + Quote(";@" + Utf16ToUtf8(facts.Matched)) + " with the value " +
              Quote(value < line.size() ? Narrow(line.substr(value)) : std::string()));
    }
    return;
  }
  if (written.empty()) {
    if (keywordAt >= line.size()) {
      Add(d, DiagnosticKind::UnknownTag, at, "';@' without a keyword is ignored; a line of text is ';@ ' and the text");
    } else {
      Add(d, DiagnosticKind::UnknownTag, at,
          "';@' followed by " + Quote(Narrow(line.substr(keywordAt, 1))) +
              " is ignored; a line of text is ';@ ' (with a space) and the text");
    }
    return;
  }
  for (const std::u16string_view keyword : kKeywords) {
    if (!WordAt(line, keywordAt, keyword)) continue;
    const unsigned readers = ReadersOf(keyword);
    Add(d, DiagnosticKind::IgnoredTag, at,
        Quote(";@" + Utf16ToUtf8(keyword)) + " is ignored " + Where(facts.ReadBy) + "; it is read only " +
            Where(readers));
    return;
  }
  std::string message = "unknown tag " + Quote(";@" + written);
  for (const Synonym& synonym : kSynonyms) {
    if (lower == synonym.Word) {
      message += "; did you mean " + Quote(std::string(synonym.Use)) + "?";
      Add(d, DiagnosticKind::UnknownTag, at, std::move(message));
      return;
    }
  }
  if (const std::size_t close = Closest(lower, kKeywordNames); close != npos) {
    message += "; did you mean " + Quote(Cat({";@", kKeywordNames[close]})) + "?";
  }
  Add(d, DiagnosticKind::UnknownTag, at, std::move(message));
}

// ---- blocks -----------------------------------------------------------------

constexpr std::array<std::string_view, 3> kBlockNames = {"enumeration", "structure", "procedure"};
constexpr std::array<std::string_view, 3> kEndKeywords = {"EndEnumeration", "EndStructure", "EndProcedure"};

template <typename Char>
bool InName(std::basic_string_view<Char> line, std::size_t at) {
  if (at >= line.size()) return false;
  const Char c = line[at];
  return IsNameChar(c) || c == Char{'#'} || c == Char{'*'} || c == Char{'.'} || c == Char{'$'};
}

// The name a keyword stands in: the run of name characters around it.
template <typename Char>
std::string NameAround(std::basic_string_view<Char> line, std::size_t from, std::size_t to) {
  while (from > 0 && InName(line, from - 1)) --from;
  while (to < line.size() && (IsNameChar(line[to]) || line[to] == Char{'$'})) ++to;
  return Narrow(line.substr(from, to - from));
}

std::string TextOfLines(const DocStore& store, Lines lines) {
  std::string out;
  for (std::uint32_t i = lines.First; i != kNoRecord; i = store.Pieces[i].Next) out += TextOf(store, store.Pieces[i].Text);
  return out;
}

std::string_view ProcedureName(const DocStore& store, const ProcedureRecord& proc) {
  const std::string_view syntax = TextOf(store, proc.Syntax);
  return syntax.substr(0, syntax.find('('));
}

std::string ProcedureTitle(const DocStore& store, const ProcedureRecord& proc) {
  return Cat({ProcedureName(store, proc), "()"});
}

std::string BlockTitle(const DocStore& store, unsigned kind, std::uint32_t index) {
  if (kind == kInProcedure) return Cat({"'", ProcedureName(store, store.Procedures[index]), "()'"});
  const BlockRecord& block = kind == kInEnumeration ? store.Enumerations[index] : store.Structures[index];
  const std::string name = TextOfLines(store, block.Name);
  return name.empty() ? "without a name" : Quote(name);
}

std::uint32_t LastOf(const DocStore& store, unsigned kind) {
  return kind == kInEnumeration ? store.Enumerations.Size - 1
         : kind == kInStructure ? store.Structures.Size - 1
                                : store.Procedures.Size - 1;
}

// A parameter's name (ASCII: names are made of ASCII letters) and place.
std::string ParameterName(const ProcedureNotes& n, std::size_t i) {
  const NameSlice slice = n.Parsed.Parameters[i];
  if (!n.Wide) return n.Bytes.substr(slice.Begin, slice.Length);
  std::string name;
  for (std::size_t k = 0; k < slice.Length; ++k) name += static_cast<char>(n.Units[slice.Begin + k]);
  return name;
}

Place ParameterPlace(const FileDiagnostics& d, const ProcedureNotes& n, std::size_t i) {
  LineFacts facts;
  facts.Line = d.OpenAt[kInProcedure].Line;
  const std::size_t at = n.Parsed.Parameters[i].Begin;
  return n.Wide ? PlaceAt(facts, std::u16string_view(n.Units), at) : PlaceAt(facts, std::string_view(n.Bytes), at);
}

// A block ends: what it left undocumented, and the counts.
void Finish(FileDiagnostics& d, unsigned kind, std::uint32_t index, const DocStore& store) {
  if (!FinishesBlocks(d)) return;
  const Place at = d.OpenAt[kind];
  CoverageCounts& c = d.Coverage;
  const bool warn = On(d, DiagnosticKind::Undocumented);
  // Built once, and only for a block that is warned of.
  std::string named;
  auto title = [&]() -> std::string_view {
    if (named.empty()) named = BlockTitle(store, kind, index);
    return named;
  };
  if (kind == kInProcedure) {
    const ProcedureRecord& proc = store.Procedures[index];
    ++c.Procedures;
    if (!proc.Description.Empty()) {
      ++c.DocumentedProcedures;
    } else if (warn) {
      Add(d, DiagnosticKind::Undocumented, at, Cat({kBlockNames[kind], " ", title(), " has no description"}));
    }
    if (!d.Notes || !d.Notes->Known) return;
    const ProcedureNotes& n = *d.Notes;
    for (std::size_t i = 0; i < n.Parsed.Parameters.size(); ++i) {
      ++c.Parameters;
      if (n.Documented[i]) {
        ++c.DocumentedParameters;
      } else if (warn) {
        Add(d, DiagnosticKind::Undocumented, ParameterPlace(d, n, i),
            Cat({"parameter '", ParameterName(n, i), "' of ", title(), " has no ';@param'"}));
      }
    }
    if (warn && n.Parsed.ReturnsValue && proc.Return.Empty()) {
      Add(d, DiagnosticKind::Undocumented, at,
          Cat({kBlockNames[kind], " ", title(), " returns a value but has no ';@return'"}));
    }
    return;
  }
  const BlockRecord& block = kind == kInEnumeration ? store.Enumerations[index] : store.Structures[index];
  const bool documented = !block.Description.Empty();
  (kind == kInEnumeration ? c.Enumerations : c.Structures) += 1;
  if (documented) (kind == kInEnumeration ? c.DocumentedEnumerations : c.DocumentedStructures) += 1;
  if (!documented && warn) {
    Add(d, DiagnosticKind::Undocumented, at, Cat({kBlockNames[kind], " ", title(), " has no description"}));
  }
  if (warn && kind == kInEnumeration && block.Name.Empty()) {
    Add(d, DiagnosticKind::Undocumented, at, "enumeration has no name (';@name'); the page lists it without one");
  }
}

// Only a ';@param' needs the declaration read, and most procedures have
// none: the line is kept until one comes.
template <typename Char>
void KeepDeclaration(ProcedureNotes& n, std::basic_string_view<Char> line, std::size_t keyword) {
  n.Pending = true;
  n.Known = false;
  n.Keyword = keyword;
  n.Wide = sizeof(Char) == 2;
  if constexpr (sizeof(Char) == 2) {
    n.Units.assign(line);
  } else {
    n.Bytes.assign(line);
  }
}

void ReadDeclaration(ProcedureNotes& n) {
  n.Pending = false;
  if (n.Wide) {
    ParseDeclaration(std::u16string_view(n.Units), n.Keyword, n.Parsed);
  } else {
    ParseDeclaration(std::string_view(n.Bytes), n.Keyword, n.Parsed);
  }
  n.Known = n.Parsed.Complete;
  n.Documented.assign(n.Parsed.Parameters.size(), false);
}

// Whether `syntax`, what the scanner keeps of the declaration on `line`,
// gives the same parameter list: it ends the line after the keyword, and
// what it leaves out of that holds nothing the list is looked for by.
bool SyntaxHoldsList(std::string_view line, std::size_t keyword, std::string_view syntax) {
  const std::string_view after = line.substr(std::min(keyword + 9, line.size()));  // "procedure"
  if (!after.ends_with(syntax)) return false;
  // A few characters (a variant, a return type, spaces): a plain loop.
  for (std::size_t i = 0; i + syntax.size() < after.size(); ++i) {
    if (after[i] == '(' || after[i] == ';' || after[i] == '"') return false;
  }
  return true;
}

// Whether the keyword at `at` stands as a word of its own (with the
// variants PureBasic has), or inside a longer name.
template <typename Char>
bool StandsAlone(std::basic_string_view<Char> line, std::size_t at, unsigned kind) {
  if (at > 0 && InName(line, at - 1)) return false;
  std::size_t end = at + kBlockNames[kind].size();
  // Every variant begins with a letter: most keywords end here.
  if (end >= line.size() || !IsNameChar(line[end])) return true;
  if (kind == kInProcedure) end += ProcedureVariant(line, end);
  if (kind == kInEnumeration && WordAt(line, end, u"binary"sv)) end += 6;
  return end >= line.size() || !IsNameChar(line[end]);
}

template <typename Char>
void CheckStart(FileDiagnostics& d, std::basic_string_view<Char> line, std::size_t keyword, unsigned kind,
                const LineFacts& facts, const DocStore& store) {
  const Place at = PlaceAt(facts, line, keyword);
  if (facts.WasIn & BlockBit(kind)) {
    const std::uint32_t previous = LastOf(store, kind) - 1;
    Add(d, DiagnosticKind::UnclosedBlock, at,
        std::string(kBlockNames[kind]) + " " + BlockTitle(store, kind, previous) + " opened at line " +
            std::to_string(d.OpenAt[kind].Line) + " is not closed before this " + std::string(kBlockNames[kind]) +
            " starts (" + std::string(kEndKeywords[kind]) + " is missing)");
    Finish(d, kind, previous, store);
  }
  d.OpenAt[kind] = at;
  BlockList<Place>& places = kind == kInEnumeration ? d.Enumerations : kind == kInStructure ? d.Structures : d.Procedures;
  places.push_back(BlocksOf(d), at);
  if (kind == kInProcedure) {
    if (!d.Notes) d.Notes = std::make_unique<ProcedureNotes>();
    ProcedureNotes& n = *d.Notes;
    n.Known = false;
    n.Pending = false;
    n.Deferred = false;
    if (On(d, DiagnosticKind::Undocumented) || d.CountCoverage) {
      KeepDeclaration(n, line, keyword);
      ReadDeclaration(n);
    } else if (On(d, DiagnosticKind::UnknownParameter)) {
      if constexpr (sizeof(Char) == 1) {
        n.Deferred = SyntaxHoldsList(line, keyword, TextOf(store, store.Procedures[LastOf(store, kind)].Syntax));
      }
      if (!n.Deferred) KeepDeclaration(n, line, keyword);
    }
  }
  if (On(d, DiagnosticKind::BlockStart) && !StandsAlone(line, keyword, kind)) {
    std::string message = Quote(std::string(kBlockNames[kind])) + " inside the name " +
                          Quote(NameAround(line, keyword, keyword + kBlockNames[kind].size())) + " starts " +
                          (kind == kInEnumeration ? "an " : "a ") + std::string(kBlockNames[kind]) + " block";
    if (kind == kInProcedure) message += " listed as " + BlockTitle(store, kind, LastOf(store, kind));
    Add(d, DiagnosticKind::BlockStart, at, std::move(message));
  }
}

// A "Structure" line the scanner passes over for what stands before it.
template <typename Char>
void CheckUnstartedStructure(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m,
                             const LineFacts& facts) {
  if (!StructureToLookAt(line, m)) return;
  const std::size_t k = m.Structure;
  bool tab = false;
  for (std::size_t i = 0; i < k; ++i) {
    const Char c = line[i];
    if (c == Char{'\t'}) {
      tab = true;
    } else if (!(c == Char{' '} || (i == 0 && static_cast<char16_t>(c) == 0xFEFF))) {
      return;
    }
  }
  const Place at = PlaceAt(facts, line, k);
  if (tab) {
    Add(d, DiagnosticKind::BlockStart, at,
        "a tab before 'Structure' keeps it from starting a structure; indent it with spaces");
  } else {
    Add(d, DiagnosticKind::BlockStart, at,
        "the byte-order mark before 'Structure' keeps it from starting a structure; save the file without one "
        "or begin it with another line");
  }
}

// ---- tags that need the current procedure -------------------------------

template <typename Char>
std::basic_string_view<Char> ValueOf(std::basic_string_view<Char> line, const Landmarks& m, std::size_t keyword) {
  const std::size_t start = m.Tag + 3 + keyword;
  return start < line.size() ? line.substr(start) : std::basic_string_view<Char>{};
}

// The name a ';@param' tag's first word gives: without a pointer's '*' and,
// for a bare name, without what follows it ("a.i", "l()", "Text$").
template <typename Char>
std::basic_string_view<Char> WrittenName(std::basic_string_view<Char> word) {
  std::basic_string_view<Char> name = word;
  if (!name.empty() && name[0] == Char{'*'}) name.remove_prefix(1);
  std::size_t stop = 0;
  while (stop < name.size() && IsNameChar(name[stop])) ++stop;
  const bool bare = stop == name.size() || name[stop] == Char{'.'} || name[stop] == Char{'('} || name[stop] == Char{'$'};
  return name.substr(0, bare ? stop : name.size());
}

// Whether `written` is the name in `name` (the declaration's, ASCII) but
// for the case of its letters.
template <typename Name, typename Char>
bool SameName(std::basic_string_view<Name> name, std::basic_string_view<Char> written) {
  if (name.size() != written.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Fold(name[i]) != Fold(written[i])) return false;
  }
  return true;
}

template <typename Char>
std::size_t FindParameter(const ProcedureNotes& n, std::basic_string_view<Char> written) {
  const std::vector<NameSlice>& slices = n.Parsed.Parameters;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    if (slices[i].Length != written.size()) continue;
    const bool same = n.Wide ? SameName(std::u16string_view(n.Units).substr(slices[i].Begin, slices[i].Length), written)
                             : SameName(std::string_view(n.Bytes).substr(slices[i].Begin, slices[i].Length), written);
    if (same) return i;
  }
  return npos;
}

// A ';@param' whose first word (in UTF-8) names none of the procedure's
// parameters (as the declaration writes them).
void UnknownParameter(FileDiagnostics& d, Place at, std::string_view word, std::string_view written,
                      const std::vector<std::string>& parameters, const std::string& title) {
  if (word.empty()) {
    Add(d, DiagnosticKind::UnknownParameter, at, "';@param' names no parameter of " + title);
    return;
  }
  std::string message = Cat({"'", word, "' is not a parameter of ", title});
  if (parameters.empty()) {
    message += ", which has none";
  } else {
    std::vector<std::string> names;
    for (const std::string& name : parameters) names.push_back(LowerAscii(name));
    if (const std::size_t close = Closest(LowerAscii(written), names); close != npos) {
      message += Cat({"; did you mean '", parameters[close], "'?"});
    }
  }
  Add(d, DiagnosticKind::UnknownParameter, at, std::move(message));
}

template <typename Char>
void CheckParameter(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                    const DocStore& store) {
  // A ';@param' is read only in a procedure, whose start made the notes.
  if (!d.Notes) return;
  ProcedureNotes& n = *d.Notes;
  if constexpr (sizeof(Char) == 1) {
    // Nearly every tag: its place kept, the check after the scan (only then
    // is a procedure's check deferred).
    if (n.Deferred) {
      const std::uint32_t column = ColumnAt(line, std::min(m.Tag + 8, line.size()));
      const std::uint32_t after = facts.Line - d.OpenAt[kInProcedure].Line;
      if (column <= 0xFF && after < (1u << 24)) {
        d.ParameterTags.push_back(BlocksOf(d), after << 8 | column);
        return;
      }
    }
  }
  if (ChecksParametersLater(d)) {
    d.ParameterTags.push_back(BlocksOf(d), 0);
    if (n.Deferred) {
      // A tag outside ASCII, or too far to the right or down, is checked now,
      // as its line is read: against the declaration the store keeps.
      n.Deferred = false;
      n.Wide = false;
      n.Bytes.assign(TextOf(store, store.Procedures[store.Procedures.Size - 1].Syntax));
      ParseParameterList(std::string_view(n.Bytes), 0, n.Parsed);
      n.Known = n.Parsed.Complete;
      n.Documented.assign(n.Parsed.Parameters.size(), false);
    }
  }
  if (n.Pending) ReadDeclaration(n);
  if (!n.Known) return;
  const std::basic_string_view<Char> value = ValueOf(line, m, 5);
  const std::basic_string_view<Char> word = value.substr(0, value.find(Char{' '}));
  const std::basic_string_view<Char> written = WrittenName(word);
  if (const std::size_t found = FindParameter(n, written); found != npos) {
    n.Documented[found] = true;
    return;
  }
  if (!On(d, DiagnosticKind::UnknownParameter)) return;
  std::vector<std::string> parameters;
  for (std::size_t i = 0; i < n.Parsed.Parameters.size(); ++i) parameters.push_back(ParameterName(n, i));
  const std::size_t valueAt = std::min(m.Tag + 8, line.size());
  UnknownParameter(d, PlaceAt(facts, line, valueAt), Narrow(word), Narrow(written), parameters,
                   Quote(ProcedureTitle(store, store.Procedures[store.Procedures.Size - 1])));
}

// The link kinds nearly every link is written with, with their space, by
// their number in TagUse::Kind; the first is none.
constexpr std::array<std::string_view, 4> kLinkKinds = {"", "proc ", "enum ", "ext "};
constexpr std::uint32_t kOtherLinkKinds = kLinkKinds.size();

// The number of the common kind `value` begins with, or 0 for another (or
// none). Compared as bytes of a known length: links are many.
std::uint32_t CommonLinkKindAt(std::string_view value) {
  if (value.size() >= 5 && std::memcmp(value.data(), "proc ", 5) == 0) return 1;
  if (value.size() >= 5 && std::memcmp(value.data(), "enum ", 5) == 0) return 2;
  if (value.size() >= 4 && std::memcmp(value.data(), "ext ", 4) == 0) return 3;
  return 0;
}

std::string_view LinkKindOf(const FileDiagnostics& d, const TagUse& use) {
  return use.Kind < kOtherLinkKinds ? kLinkKinds[use.Kind] : d.LinkKinds[use.Kind - kOtherLinkKinds];
}

template <typename Char>
void KeepUse(FileDiagnostics& d, BlockList<TagUse>& uses, std::basic_string_view<Char> line, const Landmarks& m,
             std::size_t keyword, const LineFacts& facts, bool link) {
  const std::size_t valueAt = std::min(m.Tag + 3 + keyword, line.size());
  TagUse use;
  use.Line = facts.Line;
  use.Column = use.TargetColumn = ColumnAt(line, valueAt);
  if (link) {
    const std::basic_string_view<Char> value = ValueOf(line, m, keyword);
    if constexpr (sizeof(Char) == 1) {
      // Nearly every link is written with one of a few kinds: not copied each time.
      use.Kind = CommonLinkKindAt(value);
      if (use.Kind != 0) {
        use.TargetColumn = use.Column + static_cast<std::uint32_t>(kLinkKinds[use.Kind].size());
        uses.push_back(BlocksOf(d), use);
        return;
      }
    }
    // The kind is a short word: a plain loop finds its end.
    std::size_t space = 0;
    while (space < value.size() && value[space] != Char{' '}) ++space;
    if (space < value.size()) {
      if constexpr (sizeof(Char) == 1) {
        const std::string_view written = value.substr(0, space + 1);
        d.LinkKinds.push_back(BlocksOf(d), KeepText(BlocksOf(d), written));
        use.Kind = kOtherLinkKinds + d.LinkKinds.size() - 1;
      } else {
        std::string bytes;
        AppendUtf16AsUtf8(value.substr(0, space + 1), bytes);
        d.LinkKinds.push_back(BlocksOf(d), KeepText(BlocksOf(d), bytes));
        use.Kind = kOtherLinkKinds + d.LinkKinds.size() - 1;
      }
      use.TargetColumn = sizeof(Char) == 1 ? use.Column + static_cast<std::uint32_t>(space) + 1
                                           : ColumnAt(line, valueAt + space + 1);
    }
  }
  uses.push_back(BlocksOf(d), use);
}

// ---- checks over the whole project ----------------------------------------

// Text built in memory used again for each piece: the checks build a key for
// every item and link, and a message for each one reported.
struct Scratch {
  std::string Room;  // its size is the room; the text is its first Size bytes
  std::size_t Size = 0;

  std::string_view View() const { return {Room.data(), Size}; }
  // Room for `more` bytes after the text, counted in it; not cleared.
  char* Grow(std::size_t more) {
    if (Room.size() - Size < more) Widen(more);
    char* at = Room.data() + Size;
    Size += more;
    return at;
  }
  // Apart, so that Grow stays small enough to be inlined.
  [[gnu::noinline]] void Widen(std::size_t more) { Room.resize(std::max(2 * Room.size() + 64, Size + more)); }
  Scratch& operator<<(std::string_view text) {
    if (!text.empty()) std::memcpy(Grow(text.size()), text.data(), text.size());
    return *this;
  }
  Scratch& operator<<(std::uint32_t number) {
    char digits[16];
    return *this << std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  }
};

constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = kOnes * 0x80;

// 0x20 added to each byte of `w` from 'A' to 'Z'.
std::uint64_t FoldBytes(std::uint64_t w) {
  const std::uint64_t low = w & ~kTops;
  const std::uint64_t upper = (low + kOnes * (0x80 - 'A')) & ~(low + kOnes * (0x80 - 'Z' - 1)) & ~w & kTops;
  return w | upper >> 2;
}

// The anchor of a name outside ASCII: lower case unit by unit.
void AppendWideAnchor(std::string_view utf8, Scratch& out) { out << Utf16ToUtf8(ToLower(Utf8ToUtf16(utf8))); }

// An anchor as the page writes it, appended to `out`: lower case, unit by
// unit outside ASCII.
void AppendAnchor(std::string_view utf8, Scratch& out) {
  const std::size_t from = out.Size;
  char* folded = out.Grow(utf8.size());
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= utf8.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, utf8.data() + i, 8);
    high |= w;
    w = FoldBytes(w);
    std::memcpy(folded + i, &w, 8);
  }
  if (i < utf8.size() && utf8.size() >= 8) {
    // The last eight bytes, some of them folded again: folding keeps them.
    i = utf8.size() - 8;
    std::uint64_t w;
    std::memcpy(&w, utf8.data() + i, 8);
    high |= w;
    w = FoldBytes(w);
    std::memcpy(folded + i, &w, 8);
  } else {
    for (; i < utf8.size(); ++i) {
      high |= static_cast<unsigned char>(utf8[i]);
      folded[i] = FoldAscii(utf8[i]);
    }
  }
  if ((high & kTops) != 0) {
    out.Size = from;
    AppendWideAnchor(utf8, out);
  }
}

// A procedure's anchor from its syntax: the name before the first '(',
// folded in the same pass that looks for its end, and "()".
void AppendProcedureAnchor(std::string_view syntax, Scratch& out) {
  const std::size_t from = out.Size;
  char* folded = out.Grow(syntax.size() + 2);
  std::uint64_t high = 0;
  std::size_t i = 0, end = npos;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= syntax.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, syntax.data() + i, 8);
      const std::uint64_t x = w ^ (kOnes * '(');
      // The lowest byte flagged is the first '(' (a flag above it may be false).
      const std::uint64_t open = (x - kOnes) & ~x & kTops;
      if (open != 0) {
        const int bits = std::countr_zero(open) - 7;
        const std::uint64_t before = bits == 0 ? 0 : ~std::uint64_t{0} >> (64 - bits);
        high |= w & before;
        w = FoldBytes(w);
        std::memcpy(folded + i, &w, 8);
        end = i + static_cast<std::size_t>(bits / 8);
        break;
      }
      high |= w;
      w = FoldBytes(w);
      std::memcpy(folded + i, &w, 8);
    }
  }
  for (; end == npos && i < syntax.size(); ++i) {
    if (syntax[i] == '(') {
      end = i;
      break;
    }
    high |= static_cast<unsigned char>(syntax[i]);
    folded[i] = FoldAscii(syntax[i]);
  }
  if (end == npos) end = syntax.size();
  out.Size = from + end;
  if ((high & kTops) != 0) {
    out.Size = from;
    AppendWideAnchor(syntax.substr(0, end), out);
  }
  out << "()";
}

// Keys are short and already folded: a multiply for each eight bytes and
// a last mix spread them over the table well enough.
std::uint64_t HashKey(std::string_view key) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15;
  std::uint64_t h = key.size() * kMix;
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, key.data() + i, 8);
    h = (h ^ w) * kMix;
    h ^= h >> 32;
  }
  if (i < key.size()) {
    // The last eight bytes, or the few there are.
    std::uint64_t w = 0;
    if (key.size() >= 8) {
      std::memcpy(&w, key.data() + key.size() - 8, 8);
    } else {
      for (; i < key.size(); ++i) w = w << 8 | static_cast<unsigned char>(key[i]);
    }
    h = (h ^ w) * kMix;
  }
  h ^= h >> 29;
  h *= kMix;
  return h ^ h >> 32;
}

// Keys are short: compared eight bytes at a time in place, without a call.
bool SameBytes(const char* a, const char* b, std::size_t n) {
  std::uint64_t x, y;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return false;
    }
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

struct Item {
  unsigned Kind = 0;
  std::uint32_t File = 0;
  std::uint32_t Local = 0;  // among the file's blocks of its kind
  std::uint32_t Record = 0;
};

// What carries an anchor: the first item on the page, and whether any item
// of each kind has it, written or not. Items are counted from 1 (0 for
// none), so that a slot of the table stays small.
struct AnchorUse {
  std::uint32_t First = 0;
  std::array<std::uint32_t, 3> OfKind{};
};

// Anchors and their uses in a table of its own: open addressing over small
// slots that hold a part of the key's hash, so that a probe rarely meets a
// key that does not match, and the uses in blocks, so that a project of many
// blocks costs no allocation for each. There are at most as many anchors as
// items. The keys are not kept: a probe that meets a slot of the same hash
// makes the key of the slot's first item again from the store, which costs
// less than the memory a copy of every key would take while the page is
// written.
class AnchorTable {
 public:
  // Writes the key of the item counted `item` (from 1) to `out`, cleared.
  using KeyOf = std::function<void(std::uint32_t item, Scratch& out)>;

  AnchorTable(std::size_t items, RecordBlocks& blocks, KeyOf keyOf) : keyOf_(std::move(keyOf)) {
    std::size_t size = 16;
    while (size < items + items / 2 + 16) size *= 2;
    slots_ = static_cast<Slot*>(TakeBytes(blocks, size * sizeof(Slot)));
    std::memset(static_cast<void*>(slots_), 0, size * sizeof(Slot));
    mask_ = size - 1;
    entries_ = static_cast<Entry*>(TakeBytes(blocks, std::max<std::size_t>(items, 1) * sizeof(Entry)));
  }
  AnchorTable(const AnchorTable&) = delete;
  AnchorTable& operator=(const AnchorTable&) = delete;
  // The uses of `key`, the key of the item counted `item`.
  AnchorUse& Get(std::string_view key, std::uint32_t item) {
    const std::uint64_t hash = HashKey(key);
    Slot& slot = Probe(key, hash);
    if (slot.Entry == 0) {
      entries_[count_++] = {item, static_cast<std::uint32_t>(key.size()), {}};
      slot = {static_cast<std::uint32_t>(hash), count_};
    }
    return entries_[slot.Entry - 1].Use;
  }
  const AnchorUse* Find(std::string_view key) const {
    const Slot& slot = const_cast<AnchorTable*>(this)->Probe(key, HashKey(key));
    return slot.Entry ? &entries_[slot.Entry - 1].Use : nullptr;
  }

 private:
  struct Slot {
    std::uint32_t Hash = 0;
    std::uint32_t Entry = 0;  // from 1; 0 for a free slot
  };
  struct Entry {
    std::uint32_t Item = 0;  // the first item of the key, counted from 1
    std::uint32_t Length = 0;
    AnchorUse Use;
  };
  Slot& Probe(std::string_view key, std::uint64_t hash) {
    const auto part = static_cast<std::uint32_t>(hash);
    for (std::size_t i = hash >> 32 & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.Entry == 0) return slot;
      if (slot.Hash != part) continue;
      const Entry& entry = entries_[slot.Entry - 1];
      if (entry.Length != key.size()) continue;
      keyOf_(entry.Item, made_);
      if (SameBytes(made_.View().data(), key.data(), key.size())) return slot;
    }
  }
  KeyOf keyOf_;
  Scratch made_;  // a key made again
  Slot* slots_ = nullptr;
  std::size_t mask_ = 0;
  Entry* entries_ = nullptr;
  std::uint32_t count_ = 0;
};

struct ProjectView {
  const Project& P;
  std::vector<const IncludeFile*> Files;
  ProjectDiagnostics& D;
  // Each file's path in UTF-8, made when a message first names it (empty
  // until then).
  std::vector<std::string> Paths = {};
};

bool Written(const Project& project, unsigned kind) {
  return (kind == kInEnumeration ? project.WriteEnumerations
          : kind == kInStructure ? project.WriteStructures
                                 : project.WriteProcedures) != 0;
}

void AppendItemName(const DocStore& store, const Item& item, Scratch& out) {
  if (item.Kind == kInProcedure) {
    out << ProcedureName(store, store.Procedures[item.Record]) << "()";
    return;
  }
  const Lines name = (item.Kind == kInEnumeration ? store.Enumerations : store.Structures)[item.Record].Name;
  for (std::uint32_t i = name.First; i != kNoRecord; i = store.Pieces[i].Next) {
    out << TextOf(store, store.Pieces[i].Text);
  }
}

Place PlaceOf(const ProjectView& v, const Item& item) {
  const FileDiagnostics& d = v.D.Files[item.File];
  const BlockList<Place>& places = item.Kind == kInEnumeration ? d.Enumerations
                                     : item.Kind == kInStructure ? d.Structures
                                                                 : d.Procedures;
  return item.Local < places.size() ? places[item.Local] : Place{1, 1};
}

void AppendDescription(ProjectView& v, const Item& item, Scratch& out) {
  if (v.Paths.empty()) v.Paths.resize(v.Files.size());
  if (v.Paths[item.File].empty()) v.Paths[item.File] = Utf16ToUtf8(v.Files[item.File]->Path);
  out << kBlockNames[item.Kind] << " '";
  AppendItemName(v.P.Docs, item, out);
  out << "' (" << v.Paths[item.File] << ":" << PlaceOf(v, item).Line << ")";
}

// Every block in the order of the page: chapter by chapter, as the page
// merges them by name (the unnamed one first unless a chapter is named ""),
// enumerations, structures, then procedures.
std::span<const Item> ItemsInPageOrder(const ProjectView& v, RecordBlocks& blocks) {
  const DocStore& store = v.P.Docs;
  std::unordered_map<std::string, std::uint32_t> byKey;
  std::vector<std::uint32_t> groupOf(store.Chapters.Size, 0);
  std::uint32_t groups = 1;
  for (const IncludeFile* file : v.Files) {
    for (std::uint32_t c = file->Chapters.First; c < file->Chapters.First + file->Chapters.Count; ++c) {
      const ChapterRecord& chapter = store.Chapters[c];
      const auto [it, added] = byKey.try_emplace(ChapterKey(TextOf(store, chapter.Name), chapter.HalfPair), groups);
      if (added) ++groups;
      groupOf[c] = it->second;
    }
  }
  const auto unnamed = byKey.find(std::string());
  const std::uint32_t unnamedGroup = unnamed == byKey.end() ? 0 : unnamed->second;
  // Counted first, then each item put in its place: one list, no copies.
  const auto eachItem = [&](auto&& visit) {
    for (std::uint32_t f = 0; f < v.Files.size(); ++f) {
      const IncludeFile& file = *v.Files[f];
      const std::array<Range, 3> ranges = {file.Enumerations, file.Structures, file.Procedures};
      for (unsigned kind : {kInEnumeration, kInStructure, kInProcedure}) {
        for (std::uint32_t k = 0; k < ranges[kind].Count; ++k) {
          const std::uint32_t record = ranges[kind].First + k;
          const std::uint32_t chapter = kind == kInProcedure   ? store.Procedures[record].Chapter
                                        : kind == kInStructure ? store.Structures[record].Chapter
                                                               : store.Enumerations[record].Chapter;
          const std::uint32_t group = chapter == kNoRecord ? unnamedGroup : groupOf[chapter];
          visit(3 * group + kind, Item{kind, f, k, record});
        }
      }
    }
  };
  std::vector<std::size_t> next(3 * std::size_t{groups} + 1, 0);
  eachItem([&](std::size_t list, const Item&) { ++next[list + 1]; });
  for (std::size_t i = 1; i < next.size(); ++i) next[i] += next[i - 1];
  Item* items = static_cast<Item*>(TakeBytes(blocks, next.back() * sizeof(Item)));
  eachItem([&](std::size_t list, const Item& item) { items[next[list]++] = item; });
  return {items, next.back()};
}

bool BeginsWith(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (FoldAscii(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

// Where a file's links or images begin in the store: its procedures' are
// one range, in the order the scanner recorded them.
std::uint32_t FirstRecordOf(const ProjectView& v, std::size_t file, bool link) {
  const IncludeFile& f = *v.Files[file];
  if (f.Procedures.Count == 0) return 0;
  const ProcedureRecord& first = v.P.Docs.Procedures[f.Procedures.First];
  return link ? first.Links.First : first.Images.First;
}

struct Checking {
  ProjectView& V;
  std::span<const Item> Items;
  const AnchorTable& Anchors;
  Scratch Key, Message;
};

void CheckLink(Checking& c, FileDiagnostics& d, const TagUse& use, std::string_view target) {
  const std::string_view kind = LinkKindOf(d, use);
  const Place at{use.Line, use.Column}, targetAt{use.Line, use.TargetColumn};
  Scratch& message = c.Message;
  // Only a link that is broken says so; its text is built then.
  const auto shownValue = [&] {
    message.Size = 0;
    message << "link '" << kind << target << "'";
  };
  if (kind.empty() || kind == " ") {
    shownValue();
    message << " has no kind and is left out of the page; write 'proc', 'enum' or 'ext' before it";
    Report(d, DiagnosticKind::BrokenLink, at, message.View());
    return;
  }
  // The common kinds are known by their number.
  static_assert(kLinkKinds[1] == "proc " && kLinkKinds[2] == "enum " && kLinkKinds[3] == "ext ");
  const bool common = use.Kind < kOtherLinkKinds;
  const bool toProcedure = common ? use.Kind == 1 : BeginsWith(kind, "proc");
  if (!toProcedure && !(common ? use.Kind == 2 : BeginsWith(kind, "enum"))) {
    if (!(common ? use.Kind == 3 : BeginsWith(kind, "ext"))) {
      message.Size = 0;
      message << "link kind '" << kind.substr(0, kind.size() - 1)
              << "' is none of 'proc', 'enum' and 'ext'; the link is left out of the page";
      Report(d, DiagnosticKind::BrokenLink, at, message.View());
    }
    return;
  }
  if (target.empty()) {
    shownValue();
    message << " has no target";
    Report(d, DiagnosticKind::BrokenLink, targetAt, message.View());
    return;
  }
  const unsigned wanted = toProcedure ? kInProcedure : kInEnumeration;
  Scratch& key = c.Key;
  key.Size = 0;
  AppendAnchor(target, key);
  const AnchorUse* anchor = c.Anchors.Find(key.View());
  auto unwritten = [&](unsigned block) {
    shownValue();
    message << " leads to ";
    AppendDescription(c.V, c.Items[anchor->OfKind[block] - 1], message);
    message << ", but the project does not write " << kBlockNames[block] << "s";
    Report(d, DiagnosticKind::BrokenLink, targetAt, message.View());
  };
  if (anchor && anchor->OfKind[wanted]) {
    if (!Written(c.V.P, wanted)) unwritten(wanted);
    return;
  }
  // There is no link kind for structures: either kind reaches one.
  if (anchor && anchor->OfKind[kInStructure]) {
    if (!Written(c.V.P, kInStructure)) unwritten(kInStructure);
    return;
  }
  shownValue();
  message << " reaches no " << kBlockNames[wanted] << " of the project";
  const AnchorUse* called = nullptr;
  if (toProcedure) {
    key << "()";
    called = c.Anchors.Find(key.View());
  }
  if (called && called->OfKind[kInProcedure]) {
    message << "; '" << target << "()' would";
  } else if (anchor && anchor->OfKind[kInProcedure + kInEnumeration - wanted]) {
    message << "; it names ";
    AppendDescription(c.V, c.Items[anchor->OfKind[kInProcedure + kInEnumeration - wanted] - 1], message);
    message << (toProcedure ? " (';@link enum')" : " (';@link proc')");
  }
  Report(d, DiagnosticKind::BrokenLink, targetAt, message.View());
}

void CheckAnchors(ProjectView& v) {
  // The check's own memory comes from the scan's blocks, whose large pages
  // the scan left partly unused: each new small page would cost a fault.
  RecordBlocks& blocks = v.D.Blocks[1];
  const std::span<const Item> items = ItemsInPageOrder(v, blocks);
  const DocStore& store = v.P.Docs;
  const auto keyOf = [&store, items](std::uint32_t counted, Scratch& out) {
    const Item& item = items[counted - 1];
    out.Size = 0;
    if (item.Kind == kInProcedure) {
      AppendProcedureAnchor(TextOf(store, store.Procedures[item.Record].Syntax), out);
      return;
    }
    const BlockRecord& block = (item.Kind == kInEnumeration ? store.Enumerations : store.Structures)[item.Record];
    for (std::uint32_t i = block.Name.First; i != kNoRecord; i = store.Pieces[i].Next) {
      AppendAnchor(TextOf(store, store.Pieces[i].Text), out);
    }
  };
  AnchorTable anchors(items.size(), blocks, keyOf);
  Checking c{v, items, anchors, {}, {}};
  const bool duplicates = (v.D.Kinds & Only(DiagnosticKind::DuplicateAnchor)) != 0;
  Scratch& key = c.Key;
  for (std::uint32_t counted = 1; counted <= items.size(); ++counted) {
    const Item& item = items[counted - 1];
    keyOf(counted, key);
    AnchorUse& use = anchors.Get(key.View(), counted);
    if (!use.OfKind[item.Kind]) use.OfKind[item.Kind] = counted;
    if (!Written(v.P, item.Kind)) continue;
    if (!use.First) {
      use.First = counted;
    } else if (duplicates && key.Size != 0) {
      Scratch& message = c.Message;
      message.Size = 0;
      AppendItemName(store, item, message);
      // Folded whole, as the page folds it.
      const std::string name(message.View());
      message.Size = 0;
      message << kBlockNames[item.Kind] << " '" << name << "' has the anchor '";
      AppendAnchor(name, message);
      message << "' of ";
      AppendDescription(v, items[use.First - 1], message);
      message << ", which comes first on the page: links to it lead there";
      Report(v.D.Files[item.File], DiagnosticKind::DuplicateAnchor, PlaceOf(v, item), message.View());
    }
  }
  if ((v.D.Kinds & Only(DiagnosticKind::BrokenLink)) == 0) return;
  for (std::size_t f = 0; f < v.Files.size() && f < v.D.Files.size(); ++f) {
    FileDiagnostics& d = v.D.Files[f];
    const std::uint32_t first = FirstRecordOf(v, f, true);
    for (std::uint32_t i = 0; i < d.Links.size(); ++i) {
      CheckLink(c, d, d.Links[i], TextOf(store, store.Links[first + i].Target));
    }
  }
}

// Whether a ';@param' tag's first word names the declared parameter `name`
// (made of name characters) as WrittenName reads the word, but for the
// case of its letters; without reading the whole word.
bool TagNames(std::string_view word, std::string_view name) {
  const std::size_t from = !word.empty() && word[0] == '*' ? 1 : 0;
  const std::size_t end = from + name.size();
  if (end > word.size()) return false;
  if (end < word.size() && word[end] != '.' && word[end] != '(' && word[end] != '$') return false;
  const std::string_view part = word.substr(from, name.size());
  // Nearly always written as declared.
  return part == name || SameName(name, part);
}

// The ';@param' tags left for after the scan, against the declarations the
// store keeps (see ProcedureNotes::Deferred).
void CheckParameters(ProjectView& v) {
  const DocStore& store = v.P.Docs;
  Declaration parsed;
  std::vector<std::string> names;
  for (std::size_t f = 0; f < v.Files.size(); ++f) {
    FileDiagnostics& d = v.D.Files[f];
    if (d.ParameterTags.empty()) continue;
    const IncludeFile& file = *v.Files[f];
    std::uint32_t tag = 0;
    for (std::uint32_t p = file.Procedures.First; p < file.Procedures.First + file.Procedures.Count; ++p) {
      const ProcedureRecord& proc = store.Procedures[p];
      std::string_view syntax;
      bool read = false;
      std::size_t next = 0;  // tags mostly follow the declaration's order
      const std::uint32_t local = p - file.Procedures.First;
      for (std::uint32_t r = proc.Parameters.First; r < proc.Parameters.First + proc.Parameters.Count; ++r) {
        if (tag >= d.ParameterTags.size() || local >= d.Procedures.size()) return;
        const std::uint32_t where = d.ParameterTags[tag++];
        if (where == 0) continue;
        if (!read) {
          syntax = TextOf(store, proc.Syntax);
          ParseParameterList(syntax, 0, parsed);
          read = true;
        }
        if (!parsed.Complete) continue;
        // The record keeps the tag's first word, with the space after it.
        std::string_view word = TextOf(store, store.Parameters[r].Name);
        if (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        bool found = false;
        const std::size_t count = parsed.Parameters.size();
        for (std::size_t k = 0; k < count && !found; ++k) {
          const std::size_t i = next + k < count ? next + k : next + k - count;
          const NameSlice& slice = parsed.Parameters[i];
          found = TagNames(word, syntax.substr(slice.Begin, slice.Length));
          if (found) next = i + 1;
        }
        if (found) continue;
        const std::string_view written = WrittenName(word);
        const Place at{d.Procedures[local].Line + (where >> 8), where & 0xFF};
        names.clear();
        for (const NameSlice& slice : parsed.Parameters) names.emplace_back(syntax.substr(slice.Begin, slice.Length));
        UnknownParameter(d, at, word, written, names, Quote(ProcedureTitle(store, proc)));
      }
    }
  }
}

// A link written with a scheme ("https:", "data:") or from the server's
// root ("//host/"): not looked for. A drive letter is no scheme.
bool IsUrl(std::string_view path) {
  if (path.starts_with("//")) return true;
  std::size_t i = 0;
  while (i < path.size() && (std::isalnum(static_cast<unsigned char>(path[i])) || path[i] == '+' || path[i] == '-' ||
                             path[i] == '.')) {
    ++i;
  }
  return i >= 2 && i < path.size() && path[i] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Where a browser opening the page looks for a relative address: escapes
// decoded, backslashes read as slashes, a query or fragment left out.
std::string FileOfAddress(std::string_view address, std::string_view folder) {
  address = address.substr(0, address.find_first_of("?#"));
  std::string path;
  path.reserve(folder.size() + 1 + address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    if (c == '%' && i + 2 < address.size() && std::isxdigit(static_cast<unsigned char>(address[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(address[i + 2]))) {
      path += static_cast<char>(std::stoi(std::string(address.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      path += c == '\\' ? '/' : c;
    }
  }
  if (path.starts_with("/") || folder.empty()) return path;
  path.insert(0, 1, '/');
  if (folder != "/") path.insert(0, folder);
  return path;
}

void CheckImages(ProjectView& v, const std::string& pagePath) {
  const std::size_t slash = pagePath.rfind('/');
  const std::string folder = slash == npos ? std::string() : slash == 0 ? std::string("/") : pagePath.substr(0, slash);
  // Most pages show a few pictures many times: each address is looked at
  // once. Addresses are the store's texts, which outlive this. A picture in
  // a folder that is not there is not there either: the folder is looked at
  // once for all of them.
  struct Found {
    std::string File;
    bool Exists = false;
  };
  std::unordered_map<std::string_view, Found> byAddress;
  std::unordered_map<std::string, bool> files, folders;
  const auto exists = [&](const std::string& file) {
    auto [it, added] = files.try_emplace(file, false);
    if (added) {
      struct stat st {};
      it->second = ::stat(file.c_str(), &st) == 0;
    }
    return it->second;
  };
  const auto inFolder = [&](const std::string& file) {
    const std::size_t end = file.rfind('/');
    if (end == npos || end == 0) return true;
    auto [it, added] = folders.try_emplace(file.substr(0, end), false);
    if (added) {
      struct stat st {};
      it->second = ::stat(it->first.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return it->second;
  };
  const DocStore& store = v.P.Docs;
  Scratch message;
  for (std::size_t f = 0; f < v.Files.size(); ++f) {
    FileDiagnostics& d = v.D.Files[f];
    const std::uint32_t first = FirstRecordOf(v, f, false);
    for (std::uint32_t i = 0; i < d.Images.size(); ++i) {
      const TagUse& use = d.Images[i];
      const Place at{use.Line, use.Column};
      const std::string_view address = TextOf(store, store.Images[first + i]);
      if (address.empty()) {
        Add(d, DiagnosticKind::MissingImage, at, "';@image' without an address shows no picture");
        continue;
      }
      if (IsUrl(address)) continue;
      auto [seen, added] = byAddress.try_emplace(address);
      if (added) {
        seen->second.File = FileOfAddress(address, folder);
        seen->second.Exists = inFolder(seen->second.File) && exists(seen->second.File);
      }
      if (!seen->second.Exists) {
        message.Size = 0;
        message << "image '" << address << "' is not found where the page looks for it: '" << seen->second.File << "'";
        Report(d, DiagnosticKind::MissingImage, at, message.View());
      }
    }
  }
}

}  // namespace

void CheckProject(const Project& project, const std::string& pagePath, ProjectDiagnostics& diagnostics) {
  ProjectView v{project, {}, diagnostics};
  for (const IncludeFile& file : project.Files) v.Files.push_back(&file);
  v.Files.resize(std::min(v.Files.size(), diagnostics.Files.size()));
  if (diagnostics.Kinds & (Only(DiagnosticKind::BrokenLink) | Only(DiagnosticKind::DuplicateAnchor))) {
    CheckAnchors(v);
  }
  if (diagnostics.Kinds & Only(DiagnosticKind::MissingImage)) CheckImages(v, pagePath);
  if (diagnostics.Kinds & Only(DiagnosticKind::UnknownParameter)) CheckParameters(v);
}

void* TakeBytes(RecordBlocks& blocks, std::size_t bytes) {
  bytes = RoundUpTo(bytes, 8);
  if (bytes > kLargePage) {
    // A text longer than a block (a line of megabytes) has one of its own,
    // and the block being filled stays the last.
    ByteBuffer own = AllocateLarge(RoundUpTo(bytes, kLargePage), false);
    void* at = own.get();
    if (blocks.Blocks.empty()) {
      blocks.Blocks.push_back(std::move(own));
      blocks.Used = kLargePage;
    } else {
      blocks.Blocks.insert(blocks.Blocks.end() - 1, std::move(own));
    }
    return at;
  }
  return TakeFromBlocks(blocks, bytes);
}

std::string_view KeepText(RecordBlocks& blocks, std::string_view text) {
  if (text.empty()) return {};
  char* kept = static_cast<char*>(TakeBytes(blocks, text.size()));
  std::memcpy(kept, text.data(), text.size());
  return {kept, text.size()};
}

CoverageCounts& CoverageCounts::operator+=(const CoverageCounts& o) {
  Procedures += o.Procedures;
  DocumentedProcedures += o.DocumentedProcedures;
  Parameters += o.Parameters;
  DocumentedParameters += o.DocumentedParameters;
  Structures += o.Structures;
  DocumentedStructures += o.DocumentedStructures;
  Enumerations += o.Enumerations;
  DocumentedEnumerations += o.DocumentedEnumerations;
  return *this;
}

std::string_view DiagnosticName(DiagnosticKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

bool DiagnosticFromName(std::string_view name, DiagnosticKind& kind) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      kind = static_cast<DiagnosticKind>(i);
      return true;
    }
  }
  return false;
}

template <typename Char>
void NoteLineFully(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                   const DocStore& store) {
  const unsigned started = facts.Started;
  if (started & BlockBit(kInEnumeration)) CheckStart(d, line, m.Enumeration, kInEnumeration, facts, store);
  if (started & BlockBit(kInStructure)) CheckStart(d, line, m.Structure, kInStructure, facts, store);
  if (started & BlockBit(kInProcedure)) CheckStart(d, line, m.Procedure, kInProcedure, facts, store);
  if (m.Structure != npos && !(facts.Started & BlockBit(kInStructure)) && On(d, DiagnosticKind::BlockStart)) {
    CheckUnstartedStructure(d, line, m, facts);
  }
  if (m.Tag != npos) {
    const std::u16string_view matched = facts.Matched;
    if (!ReadAsWritten(line, m, matched) && (On(d, DiagnosticKind::UnknownTag) || On(d, DiagnosticKind::IgnoredTag))) {
      CheckTag(d, line, m, facts);
    }
    // The keyword is one of the scanner's own, which its first letter tells.
    const char16_t first = matched.empty() ? u'\0' : matched[0];
    if (first == u'p') {
      NoteParameterTag(d, line, m, facts, store);
    } else if (first == u'l' || first == u'i') {
      NoteLinkTag(d, line, m, facts, first == u'i');
    }
  }
  const unsigned ended = (facts.WasIn | started) & ~facts.IsIn;
  if (ended == 0 || !FinishesBlocks(d)) return;
  for (unsigned kind : {kInEnumeration, kInStructure, kInProcedure}) {
    if (ended & BlockBit(kind)) Finish(d, kind, LastOf(store, kind), store);
  }
}

template <typename Char>
void NoteBlockLine(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                   const DocStore& store) {
  if (m.Tag == Landmarks::npos && !StructureToLookAt(line, m)) {
    if (facts.Started == BlockBit(kInProcedure) && ((facts.WasIn | facts.Started) & ~facts.IsIn) == 0) {
      CheckStart(d, line, m.Procedure, kInProcedure, facts, store);
      return;
    }
    if (facts.Started == 0 && !FinishesBlocks(d)) return;
  }
  NoteLineFully(d, line, m, facts, store);
}

template <typename Char>
void NoteParameterTag(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                      const DocStore& store) {
  CheckParameter(d, line, m, facts, store);
}

template <typename Char>
void NoteLinkTag(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                 bool image) {
  if (image) {
    if (On(d, DiagnosticKind::MissingImage)) KeepUse(d, d.Images, line, m, 5, facts, false);
  } else if (On(d, DiagnosticKind::BrokenLink)) {
    KeepUse(d, d.Links, line, m, 4, facts, true);
  }
}

template void NoteParameterTag(FileDiagnostics&, std::string_view, const Landmarks&, const LineFacts&, const DocStore&);
template void NoteParameterTag(FileDiagnostics&, std::u16string_view, const Landmarks&, const LineFacts&,
                               const DocStore&);
template void NoteBlockLine(FileDiagnostics&, std::string_view, const Landmarks&, const LineFacts&, const DocStore&);
template void NoteBlockLine(FileDiagnostics&, std::u16string_view, const Landmarks&, const LineFacts&,
                            const DocStore&);
template void NoteLinkTag(FileDiagnostics&, std::string_view, const Landmarks&, const LineFacts&, bool);
template void NoteLinkTag(FileDiagnostics&, std::u16string_view, const Landmarks&, const LineFacts&, bool);
template void NoteLineFully(FileDiagnostics&, std::string_view, const Landmarks&, const LineFacts&, const DocStore&);
template void NoteLineFully(FileDiagnostics&, std::u16string_view, const Landmarks&, const LineFacts&,
                            const DocStore&);

void NoteEnd(FileDiagnostics& d, std::uint32_t lines, unsigned open, const DocStore& store) {
  for (unsigned kind : {kInEnumeration, kInStructure, kInProcedure}) {
    if ((open & BlockBit(kind)) == 0) continue;
    const std::uint32_t index = LastOf(store, kind);
    Add(d, DiagnosticKind::UnclosedBlock, {lines, 1},
        std::string(kBlockNames[kind]) + " " + BlockTitle(store, kind, index) + " opened at line " +
            std::to_string(d.OpenAt[kind].Line) + " is still open at the end of the file (" +
            std::string(kEndKeywords[kind]) + " is missing)");
    Finish(d, kind, index, store);
  }
  // The next file scanned on this core takes the same memory.
  d.Notes.reset();
}

void PrepareDiagnostics(ProjectDiagnostics& diagnostics, const Project& project) {
  diagnostics.Files.clear();
  for (RecordBlocks& blocks : diagnostics.Blocks) blocks = {};
  diagnostics.Files.resize(project.Files.size());
  for (FileDiagnostics& file : diagnostics.Files) {
    file.Kinds = diagnostics.Kinds;
    file.CountCoverage = diagnostics.CountCoverage;
  }
}

CoverageCounts TotalCoverage(const ProjectDiagnostics& diagnostics) {
  CoverageCounts total;
  for (const FileDiagnostics& file : diagnostics.Files) total += file.Coverage;
  return total;
}

void VisitSortedDiagnostics(const Project& project, const ProjectDiagnostics& diagnostics,
                            const std::function<void(const LocatedDiagnostic&)>& visit) {
  // A file listed twice says everything twice.
  std::unordered_set<std::u16string_view> paths;
  bool repeated = false;
  for (const IncludeFile& file : project.Files) repeated = !paths.insert(file.Path).second || repeated;
  std::unordered_set<std::string> seen;
  const auto before = [](const LocatedDiagnostic& a, const LocatedDiagnostic& b) {
    return std::tie(a.Found->Line, a.Found->Column) < std::tie(b.Found->Line, b.Found->Column);
  };
  std::vector<LocatedDiagnostic> ofFile;
  std::size_t i = 0;
  for (const IncludeFile& file : project.Files) {
    if (i >= diagnostics.Files.size()) break;
    const FileDiagnostics& d = diagnostics.Files[i++];
    ofFile.clear();
    for (std::uint32_t k = 0; k < d.Found.size(); ++k) ofFile.push_back({&file, &d.Found[k]});
    // The scan finds in line order; only the checks after it add out of order.
    if (!std::is_sorted(ofFile.begin(), ofFile.end(), before)) std::stable_sort(ofFile.begin(), ofFile.end(), before);
    for (const LocatedDiagnostic& found : ofFile) {
      if (!repeated || seen.insert(CompilerForm(found)).second) visit(found);
    }
  }
}

std::vector<LocatedDiagnostic> SortedDiagnostics(const Project& project, const ProjectDiagnostics& diagnostics) {
  std::vector<LocatedDiagnostic> out;
  std::size_t total = 0;
  for (const FileDiagnostics& d : diagnostics.Files) total += d.Found.size();
  out.reserve(total);
  VisitSortedDiagnostics(project, diagnostics, [&](const LocatedDiagnostic& found) { out.push_back(found); });
  return out;
}

void AppendCompilerForm(const LocatedDiagnostic& diagnostic, std::string& out) {
  // The path the file was read from, so that an editor started where the
  // export ran finds it, whatever folder the project file is in.
  AppendCompilerForm(diagnostic, SourceFilePath(*diagnostic.File), out);
}

void AppendCompilerForm(const LocatedDiagnostic& diagnostic, std::string_view path, std::string& out) {
  const Diagnostic& d = *diagnostic.Found;
  char line[16], column[16];
  const char* lineEnd = std::to_chars(line, line + sizeof line, d.Line).ptr;
  const char* columnEnd = std::to_chars(column, column + sizeof column, d.Column).ptr;
  out += path;
  out += ':';
  out.append(line, static_cast<std::size_t>(lineEnd - line));
  out += ':';
  out.append(column, static_cast<std::size_t>(columnEnd - column));
  out += ": warning: ";
  out += d.Message;
  out += " [-W";
  out += DiagnosticName(d.Kind);
  out += ']';
}

std::string CompilerForm(const LocatedDiagnostic& diagnostic) {
  std::string out;
  AppendCompilerForm(diagnostic, out);
  return out;
}

}  // namespace quillbox

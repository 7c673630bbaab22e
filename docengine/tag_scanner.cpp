#include "docengine/tag_scanner.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "docengine/diagnostics.h"
#include "docengine/landmarks.h"
#include "docengine/project_paths.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;

constexpr std::size_t npos = std::string_view::npos;

// A text at least this long is kept in the buffer it was read into.
constexpr std::size_t kKeepInPlaceAt = std::size_t{1} << 20;

struct ScanState {
  std::uint32_t Chapter = kNoRecord;  // the chapter blocks go to; kNoRecord before any
  bool ChapterUnnamed = true;
  std::unordered_map<std::string, std::uint32_t> ChapterIndex;  // by ChapterKey
  unsigned Open = 0;  // the blocks open, bit BlockBit(kind) for each kind
  bool In(unsigned kind) const { return (Open & BlockBit(kind)) != 0; }
  void Enter(unsigned kind) { Open |= BlockBit(kind); }
  void Leave(unsigned kind) { Open &= ~BlockBit(kind); }
  // The chunk that took over the current line's buffer, if one did.
  std::uint32_t LineChunk = kNoRecord;
  std::uint32_t LineNumber = 0;  // of the line being scanned, from 1
};

// What the scan writes to, and the line it reads. Lines that are all ASCII
// are scanned as bytes (Char = char): a byte is a character there, and lower
// case is ASCII's. Any other line is decoded and scanned as UTF-16 units
// (Char = char16_t), where positions and lower case are those of the units.
template <typename Char>
struct Scan {
  using View = std::basic_string_view<Char>;

  DocStore& Store;
  IncludeFile& File;
  ScanState& State;
  LineReader& Reader;
  View L;
  const Landmarks& M;
  FileDiagnostics* D;  // null when nobody asked
  std::u16string_view Matched{};  // the keyword a rule took this line's tag by

  // No comment or string starts at or before index k.
  bool UnquotedBefore(std::size_t k) const {
    // A plain loop: find_first_of searches the set once for every character.
    for (std::size_t i = 0; i <= k && i < L.size(); ++i) {
      if (L[i] == Char{';'} || L[i] == Char{'"'}) return false;
    }
    return true;
  }
  bool KeywordIs(std::u16string_view keyword) {
    if (M.Tag == npos || !WordAt(L, M.Tag + 2, keyword)) return false;
    Matched = keyword;
    return true;
  }
  // The tag's value: after ";@", the keyword and one separator character.
  View Value(std::u16string_view keyword) const {
    const std::size_t start = M.Tag + 3 + keyword.size();
    return start < L.size() ? L.substr(start) : View{};
  }
  // The text tag's keyword is the separator itself.
  View Text() const { return M.Tag + 3 < L.size() ? L.substr(M.Tag + 3) : View{}; }

  TextRef Keep(View text) { return Keep(text, Store.Text.Main); }
  // A block's name, which the table of contents lists.
  TextRef KeepName(View text) { return Keep(text, Store.Text.Names); }

  TextRef Keep(View text, TextCursor& cursor) {
    if (text.empty()) return {};
    if constexpr (sizeof(Char) == 1) {
      return KeepBytes(text, cursor);
    } else {
      // A lone half of a pair becomes the replacement character here, as on
      // the page.
      char* out = TextRoom(Store.Text, cursor, 3 * text.size());
      return CommitText(cursor, EncodeUtf8(text, out));
    }
  }

  TextRef KeepBytes(std::string_view text, TextCursor& cursor) {
    const std::less<const char*> before;
    const char* line = Reader.Bytes.data();
    const bool inLine = !before(text.data(), line) && !before(line + Reader.Bytes.size(), text.data() + text.size());
    if (!inLine) return AddText(Store.Text, cursor, text);
    if (State.LineChunk == kNoRecord) {
      if (text.size() < kKeepInPlaceAt) return AddText(Store.Text, cursor, text);
      const TextRef kept = AdoptText(Store.Text, TakeBuffer(Reader), text.data(), text.size());
      State.LineChunk = kept.Chunk;
      return kept;
    }
    const char* chunk = Store.Text.Chunks[State.LineChunk].get();
    return {State.LineChunk, static_cast<std::uint32_t>(text.data() - chunk), static_cast<std::uint32_t>(text.size())};
  }

  void AppendLine(Lines& lines, View text) { AppendPiece(Store, lines, Keep(text)); }

  // Removes `word` from the line, beginning one character before the
  // keyword, and trims the spaces around what is left.
  std::basic_string<Char> StripKeyword(std::u16string_view word, std::size_t keyword) const {
    const std::size_t from = keyword == 0 ? 0 : keyword - 1;
    return std::basic_string<Char>(TrimSpaces(View(RemoveWordFrom(L, word, from))));
  }

  void EnumerationContent() {
    BlockRecord& block = Store.Enumerations[Store.Enumerations.Size - 1];
    const std::size_t hash = L.find(Char{'#'});
    if (hash != npos) {
      ConstantRecord& constant = AddRecord(Store, Store.Constants);
      ++block.Constants.Count;
      const std::size_t semicolon = L.find(Char{';'}, hash);
      if (semicolon == npos) {
        constant.Name = Keep(L.substr(hash));
      } else {
        constant.Name = Keep(L.substr(hash, semicolon - hash));
        constant.Comment = Keep(L.substr(semicolon + 1));
      }
    }
    if (M.Tag == npos) return;
    if (KeywordIs(u"name"sv)) {
      AppendPiece(Store, block.Name, KeepName(Value(u"name"sv)));
    } else if (KeywordIs(u" "sv)) {
      AppendLine(block.Description, Text());
    }
  }

  BlockRecord& StartBlock(RecordList<BlockRecord>& list, Range& fileRange) {
    BlockRecord& block = AddRecord(Store, list);
    ++fileRange.Count;
    block.Chapter = State.Chapter;
    block.Line = State.LineNumber;
    block.Constants.First = Store.Constants.Size;
    return block;
  }

  void StartStructure(std::size_t k) {
    BlockRecord& block = StartBlock(Store.Structures, File.Structures);
    AppendPiece(Store, block.Name, KeepName(StripKeyword(u"structure"sv, k)));
    State.Enter(kInStructure);
  }

  void StartProcedure(std::size_t k) {
    ProcedureRecord& proc = AddRecord(Store, Store.Procedures);
    ++File.Procedures.Count;
    proc.Chapter = State.Chapter;
    proc.Line = State.LineNumber;
    proc.Images.First = Store.Images.Size;
    proc.Links.First = Store.Links.Size;
    proc.Parameters.First = Store.Parameters.Size;
    proc.Attributes.First = Store.Attributes.Size;
    proc.Events.First = Store.Events.Size;
    const std::basic_string<Char> syntax = StripKeyword(u"procedure"sv, k);
    View kept = syntax;
    // Drop a one-letter return type such as ".s".
    if (!kept.empty() && kept[0] == Char{'.'}) kept = TrimSpaces(kept.substr(std::min<std::size_t>(2, kept.size())));
    proc.Syntax = KeepName(kept);
    State.Enter(kInProcedure);
  }

  ParameterRecord MakeParameter(View value) {
    const std::size_t space = value.find(Char{' '});
    if (space == npos) return {Keep(value), {}};
    return {Keep(value.substr(0, space + 1)), Keep(View(ExpandNewlines(value.substr(space + 1))))};
  }

  LinkRecord MakeLink(View value) {
    const std::size_t space = value.find(Char{' '});
    if (space == npos) return {Keep(value), LinkKind::Ignored};
    const View kind = value.substr(0, space + 1);
    const LinkKind k = WordAt(kind, 0, u"proc"sv) || WordAt(kind, 0, u"enum"sv) ? LinkKind::Anchor
                       : WordAt(kind, 0, u"ext"sv)                               ? LinkKind::External
                                                                                 : LinkKind::Ignored;
    return {Keep(value.substr(space + 1)), k};
  }

  AttributeRecord MakeAttribute(View value) {
    AttributeRecord attribute;
    const std::size_t space = value.find(Char{' '});
    const std::size_t rest = space == npos ? 0 : space + 1;
    attribute.Name = Keep(value.substr(0, rest));
    const std::size_t next = space == npos ? npos : value.find(Char{' '}, rest);
    if (next == npos) {
      attribute.Access = Keep(value.substr(rest));
    } else {
      attribute.Access = Keep(value.substr(rest, next + 1 - rest));
      attribute.Description = Keep(View(ExpandNewlines(value.substr(next + 1))));
    }
    return attribute;
  }

  // Adds a record to the procedure's range of `list`, which always ends at
  // the list's end: only the last procedure gets records.
  template <typename T>
  void Append(RecordList<T>& list, Range& range, const T& record) {
    AddRecord(Store, list) = record;
    ++range.Count;
  }

  void ProcedureContent() {
    if (M.Tag == npos) return;
    ProcedureRecord& proc = Store.Procedures[Store.Procedures.Size - 1];
    if (KeywordIs(u"author"sv)) {
      proc.Author = Keep(Value(u"author"sv));
    } else if (KeywordIs(u"version"sv)) {
      proc.Version = Keep(Value(u"version"sv));
    } else if (KeywordIs(u"param"sv)) {
      Append(Store.Parameters, proc.Parameters, MakeParameter(Value(u"param"sv)));
    } else if (KeywordIs(u"return"sv)) {
      proc.Return = Keep(Value(u"return"sv));
    } else if (KeywordIs(u"link"sv)) {
      Append(Store.Links, proc.Links, MakeLink(Value(u"link"sv)));
    } else if (KeywordIs(u"code"sv)) {
      AppendLine(proc.Example, Value(u"code"sv));
    } else if (KeywordIs(u"image"sv)) {
      Append(Store.Images, proc.Images, Keep(Value(u"image"sv)));
    } else if (KeywordIs(u"attribute"sv)) {
      Append(Store.Attributes, proc.Attributes, MakeAttribute(Value(u"attribute"sv)));
    } else if (KeywordIs(u"event"sv)) {
      Append(Store.Events, proc.Events, Keep(Value(u"event"sv)));
    } else if (KeywordIs(u" "sv)) {
      AppendLine(proc.Description, Text());
    }
  }

  void OpenChapter(View name) {
    const TextRef kept = Keep(name);
    const std::uint16_t halfPair =
        sizeof(Char) == 2 && !name.empty() && name[0] >= 0xDC00 && name[0] <= 0xDFFF ? static_cast<std::uint16_t>(name[0]) : 0;
    std::string key = ChapterKey(TextOf(Store, kept), halfPair);
    auto [it, added] = State.ChapterIndex.try_emplace(std::move(key), Store.Chapters.Size);
    if (added) {
      ChapterRecord& chapter = AddRecord(Store, Store.Chapters);
      ++File.Chapters.Count;
      chapter.Name = kept;
      chapter.HalfPair = halfPair;
    }
    State.Chapter = it->second;
    State.ChapterUnnamed = name.empty();
  }

  void FileLevel() {
    if (M.Tag == npos) return;
    if (KeywordIs(u"chapter"sv)) {
      OpenChapter(Value(u"chapter"sv));
    } else if (KeywordIs(u"title"sv)) {
      File.Title = Keep(Value(u"title"sv));
    } else if (KeywordIs(u"author"sv)) {
      File.Author = Keep(Value(u"author"sv));
    } else if (KeywordIs(u"version"sv)) {
      File.Version = Keep(Value(u"version"sv));
    } else if (KeywordIs(u" "sv)) {
      AppendLine(State.ChapterUnnamed ? File.Description : Store.Chapters[State.Chapter].Description, Text());
    }
  }

  // `facts` records what the line did, for the diagnostics.
  void Line(LineFacts& facts) {
    facts.WasIn = State.Open;
    if (M.Enumeration != npos && !M.EndEnumeration && UnquotedBefore(M.Enumeration)) {
      StartBlock(Store.Enumerations, File.Enumerations);
      State.Enter(kInEnumeration);
      facts.Started |= BlockBit(kInEnumeration);
    }
    if (State.In(kInEnumeration)) {
      facts.ReadBy |= kReadByEnumeration;
      EnumerationContent();
    }
    if (M.EndEnumeration) State.Leave(kInEnumeration);

    const std::size_t k = M.Structure;
    if (k != npos && (k == 0 || L[k - 1] == Char{' '}) && !M.EndStructure && UnquotedBefore(k)) {
      StartStructure(k);
      facts.Started |= BlockBit(kInStructure);
    }
    if (State.In(kInStructure)) facts.ReadBy |= kReadByStructure;
    if (State.In(kInStructure) && KeywordIs(u" "sv)) {
      AppendLine(Store.Structures[Store.Structures.Size - 1].Description, Text());
    }
    if (M.EndStructure) State.Leave(kInStructure);

    if (M.Procedure != npos && !M.EndProcedure && !M.ProcedureReturn && UnquotedBefore(M.Procedure)) {
      StartProcedure(M.Procedure);
      facts.Started |= BlockBit(kInProcedure);
    }
    if (State.In(kInProcedure)) {
      facts.ReadBy |= kReadByProcedure;
      ProcedureContent();
    }
    if (M.EndProcedure) State.Leave(kInProcedure);

    if (State.Open == 0) {
      facts.ReadBy |= kReadAtFileLevel;
      FileLevel();
    }
    if (D) {
      facts.IsIn = State.Open;
      facts.Matched = Matched;
      NoteLine(*D, L, M, facts, Store);
    }
  }
};

void ScanInto(DocStore& store, IncludeFile& entry, LineReader& reader, FileDiagnostics* diagnostics) {
  // A new scan replaces what the entry held; the old records stay unused in
  // the store until it is cleared.
  ForgetDocumentation(entry);
  entry.Procedures.First = store.Procedures.Size;
  entry.Enumerations.First = store.Enumerations.Size;
  entry.Chapters.First = store.Chapters.Size;
  entry.Structures.First = store.Structures.Size;

  ScanState state;
  bool first = true;
  while (ReadRawLine(reader)) {
    ++state.LineNumber;
    if (first) {
      const std::string_view mark = reader.Bytes.substr(0, 2);
      entry.Utf16 = mark == "\xFF\xFE" || mark == "\xFE\xFF";
      first = false;
    }
    // Most lines are ASCII and change nothing: those are never decoded.
    Landmarks m;
    const bool inEnumeration = state.In(kInEnumeration);
    if (FindLandmarks(reader.Bytes, inEnumeration, m)) {
      if (!m.Matter(inEnumeration)) continue;
      state.LineChunk = kNoRecord;
      LineFacts facts;
      facts.Line = state.LineNumber;
      Scan<char>{store, entry, state, reader, reader.Bytes, m, diagnostics}.Line(facts);
      continue;
    }
    DecodeLine(reader);
    m = Landmarks{};
    FindLandmarks(std::u16string_view(reader.Line), inEnumeration, m);
    if (!m.Matter(inEnumeration)) continue;
    LineFacts facts;
    facts.Line = state.LineNumber;
    Scan<char16_t>{store, entry, state, reader, reader.Line, m, diagnostics}.Line(facts);
  }
  if (diagnostics) NoteEnd(*diagnostics, state.LineNumber, state.Open, store);
}

}  // namespace

void ScanLines(Project& project, IncludeFile& entry, LineReader& reader, FileDiagnostics* diagnostics) {
  ScanInto(project.Docs, entry, reader, diagnostics);
}

bool ScanIncludeFile(DocStore& store, IncludeFile& entry, LineReader& reader, std::string* reason,
                     FileDiagnostics* diagnostics) {
  if (!OpenLineReader(reader, SourceFilePath(entry))) {
    if (reason) *reason = OpenErrorText(errno);
    return false;
  }
  ScanInto(store, entry, reader, diagnostics);
  CloseLineReader(reader);
  return true;
}

bool ScanIncludeFile(Project& project, IncludeFile& entry, LineReader& reader, std::string* reason,
                     FileDiagnostics* diagnostics) {
  return ScanIncludeFile(project.Docs, entry, reader, reason, diagnostics);
}

bool ScanIncludeFile(Project& project, IncludeFile& entry, std::string* reason) {
  LineReader reader;
  return ScanIncludeFile(project, entry, reader, reason);
}

void ScanIncludeText(Project& project, IncludeFile& entry, std::string_view utf8, FileDiagnostics* diagnostics) {
  LineReader reader;
  OpenLineReader(reader, utf8);
  ScanLines(project, entry, reader, diagnostics);
}

std::u16string ScanErrorMessage(std::u16string_view path) {
  return u"Error: The file '" + std::u16string(path) + u"' couldn't be opened.";
}

}  // namespace quillbox

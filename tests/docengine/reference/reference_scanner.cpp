/*
 * Reads source lines in order and fills a FileDoc from the blocks and documentation tags found in
 * them. ReferenceScan locates the landmarks of each line and passes the lines that matter to
 * ScanLine, which opens and closes blocks and hands the line to the matching content function.
 * ScanState carries the open blocks and the current chapter from line to line. Inside a block,
 * tags describe the record added last; outside, they describe the file or its current chapter.
 */
#include "tests/docengine/reference/reference_export.h"

#include <unordered_map>

#include "docengine/landmarks.h"
#include "docengine/text.h"

namespace quillbox::reference {

namespace {

using namespace std::literals;

using View = std::u16string_view;
constexpr std::size_t npos = View::npos;

// The first engine's text helpers, kept here so that the comparison does not
// share them with the engine it checks.
std::u16string RefRemoveWordFrom(View text, View lowerText, View word, std::size_t from) {
  // Searches in `lowerText` but copies from `text`, so what remains keeps its case. Indexes found
  // in one are used in the other, so both must have the same length. `word` must not be empty, or
  // the loop would not advance, and `from` must not exceed the length.
  std::u16string out(text.substr(0, from));
  std::size_t i = from;
  while (i < text.size()) {
    const std::size_t hit = lowerText.find(word, i);
    if (hit == View::npos) break;
    out.append(text.substr(i, hit - i));
    i = hit + word.size();
  }
  if (i < text.size()) out.append(text.substr(i));
  return out;
}

View RefTrimSpaces(View text) {
  const std::size_t first = text.find_first_not_of(u' ');
  if (first == View::npos) return {};
  const std::size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

std::u16string RefExpandNewlines(View text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Turns a backslash followed by "n" into one line feed. A backslash at the end of the text, or
    // before any other character, is kept.
    if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
      out.push_back(u'\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

bool RefStartsWithLower(View text, std::size_t at, View lowerWord) {
  // The first test keeps the unsigned subtraction in the second from wrapping. Only `text` is
  // folded to lower case, so `lowerWord` must already be.
  if (at > text.size() || text.size() - at < lowerWord.size()) return false;
  for (std::size_t k = 0; k < lowerWord.size(); ++k) {
    if (LowerUnit(text[at + k]) != lowerWord[k]) return false;
  }
  return true;
}

// The three block flags are independent of each other, so one line can reach more than one content
// function. ChapterRecord is set together with CurrentChapter and is only used while that name is
// not empty.
struct ScanState {
  std::u16string CurrentChapter;
  std::size_t ChapterRecord = npos;  // index into Chapters
  std::unordered_map<std::u16string, std::size_t> ChapterIndex;
  bool InEnumeration = false;
  bool InStructure = false;
  bool InProcedure = false;
};

// One decoded line and what was found in it.
struct Line {
  View L;
  const Landmarks& M;

  // No comment or string starts at or before index k.
  bool UnquotedBefore(std::size_t k) const {
    // Only the first semicolon or quote counts: a string that is closed again before k still makes
    // the answer false.
    const std::size_t quote = L.find_first_of(u";\""sv);
    return quote == npos || quote > k;
  }
  bool KeywordIs(View keyword) const {
    // The keyword begins after the two characters ";@". This is a prefix test; the character that
    // follows the keyword is not looked at.
    return M.Tag != npos && RefStartsWithLower(L, M.Tag + 2, keyword);
  }
  // The tag's value: after ";@", the keyword and one separator character.
  View Value(View keyword) const {
    // In ";@title second" the tag is at 0 and the keyword has 5 characters, so the value starts at
    // 8 and is "second". A tag with nothing after it gives an empty value.
    const std::size_t start = M.Tag + 3 + keyword.size();
    return start < L.size() ? L.substr(start) : View{};
  }
  // The text tag's keyword is the separator itself.
  View Text() const { return M.Tag + 3 < L.size() ? L.substr(M.Tag + 3) : View{}; }
};

void AppendLine(std::u16string& text, View line) {
  text.append(line);
  text.push_back(u'\n');
}

// Removes `word` from the line, beginning one character before the keyword,
// and trims the spaces around what is left.
std::u16string StripKeyword(const Line& line, View word, std::size_t keyword) {
  const std::size_t from = keyword == 0 ? 0 : keyword - 1;
  // Later occurrences of the word go as well: "Procedure MyProcedure()" leaves "My()".
  return std::u16string(RefTrimSpaces(RefRemoveWordFrom(line.L, ToLower(line.L), word, from)));
}

void EnumerationContent(FileDoc& file, const Line& line) {
  // InEnumeration is set only after a block was added, so the list is not empty here.
  BlockDoc& block = file.Enumerations.back();
  const std::size_t hash = line.L.find(u'#');
  if (hash != npos) {
    ConstantDoc& constant = block.Constants.emplace_back();
    // "#Red = 1 ;warm" gives the name "#Red = 1 ", with its last space, and the comment "warm".
    // Text before the "#" is dropped.
    const std::size_t semicolon = line.L.find(u';', hash);
    if (semicolon == npos) {
      constant.Name = line.L.substr(hash);
    } else {
      constant.Name = line.L.substr(hash, semicolon - hash);
      constant.Comment = line.L.substr(semicolon + 1);
    }
  }
  if (line.M.Tag == npos) return;
  if (line.KeywordIs(u"name"sv)) {
    // Appended, not assigned: several name tags in one block run together into one name.
    block.Name.append(line.Value(u"name"sv));
  } else if (line.KeywordIs(u" "sv)) {
    AppendLine(block.Description, line.Text());
  }
}

void StartStructure(FileDoc& file, ScanState& state, const Line& line, std::size_t k) {
  BlockDoc& block = file.Structures.emplace_back();
  block.Chapter = state.CurrentChapter;
  block.Name = StripKeyword(line, u"structure"sv, k);
  state.InStructure = true;
}

void StartProcedure(FileDoc& file, ScanState& state, const Line& line, std::size_t k) {
  ProcedureDoc& proc = file.Procedures.emplace_back();
  proc.Chapter = state.CurrentChapter;
  proc.Syntax = StripKeyword(line, u"procedure"sv, k);
  // "Procedure.s Foo()" arrives here as ".s Foo()". Dropping two characters and trimming leaves
  // "Foo()".
  if (!proc.Syntax.empty() && proc.Syntax[0] == u'.') {
    // Drop a one-letter return type such as ".s".
    proc.Syntax = RefTrimSpaces(View(proc.Syntax).substr(std::min<std::size_t>(2, proc.Syntax.size())));
  }
  state.InProcedure = true;
}

ParameterDoc MakeParameter(View value) {
  // The name keeps the space that ends it: "x the value" gives "x " and "the value". Without a
  // space the whole value is the name.
  const std::size_t space = value.find(u' ');
  if (space == npos) return {std::u16string(value), {}};
  return {std::u16string(value.substr(0, space + 1)), RefExpandNewlines(value.substr(space + 1))};
}

LinkDoc MakeLink(View value) {
  // "Proc Foo" gives the kind "proc " and the target "Foo". The kind is lowered because the writer
  // compares it with lower-case words. Without a space the kind stays empty.
  const std::size_t space = value.find(u' ');
  if (space == npos) return {{}, std::u16string(value)};
  return {ToLower(value.substr(0, space + 1)), std::u16string(value.substr(space + 1))};
}

AttributeDoc MakeAttribute(View value) {
  AttributeDoc attribute;
  // "Color RW Text colour" gives "Color ", "RW " and "Text colour". With one space there is no
  // description, and a single word becomes the access with an empty name, because `rest` is then
  // 0.
  const std::size_t space = value.find(u' ');
  const std::size_t rest = space == npos ? 0 : space + 1;
  attribute.Name = value.substr(0, rest);
  const std::size_t next = space == npos ? npos : value.find(u' ', rest);
  if (next == npos) {
    attribute.Access = value.substr(rest);
  } else {
    attribute.Access = value.substr(rest, next + 1 - rest);
    attribute.Description = RefExpandNewlines(value.substr(next + 1));
  }
  return attribute;
}

void ProcedureContent(FileDoc& file, const Line& line) {
  if (line.M.Tag == npos) return;
  ProcedureDoc& proc = file.Procedures.back();
  // Author, version and return keep the last value given. The other tags add to a list or a text,
  // so they may be repeated.
  if (line.KeywordIs(u"author"sv)) {
    proc.Author = line.Value(u"author"sv);
  } else if (line.KeywordIs(u"version"sv)) {
    proc.Version = line.Value(u"version"sv);
  } else if (line.KeywordIs(u"param"sv)) {
    proc.Parameters.push_back(MakeParameter(line.Value(u"param"sv)));
  } else if (line.KeywordIs(u"return"sv)) {
    proc.Return = line.Value(u"return"sv);
  } else if (line.KeywordIs(u"link"sv)) {
    proc.Links.push_back(MakeLink(line.Value(u"link"sv)));
  } else if (line.KeywordIs(u"code"sv)) {
    AppendLine(proc.Example, line.Value(u"code"sv));
  } else if (line.KeywordIs(u"image"sv)) {
    proc.Images.emplace_back(line.Value(u"image"sv));
  } else if (line.KeywordIs(u"attribute"sv)) {
    proc.Attributes.push_back(MakeAttribute(line.Value(u"attribute"sv)));
  } else if (line.KeywordIs(u"event"sv)) {
    proc.Events.emplace_back(line.Value(u"event"sv));
  } else if (line.KeywordIs(u" "sv)) {
    AppendLine(proc.Description, line.Text());
  }
}

void FileLevel(FileDoc& file, ScanState& state, const Line& line) {
  if (line.M.Tag == npos) return;
  if (line.KeywordIs(u"chapter"sv)) {
    state.CurrentChapter = line.Value(u"chapter"sv);
    // The index is taken before the record is added, so it is the position the new chapter will
    // get. A name seen before returns its old index, and later description lines continue that
    // chapter.
    auto [it, added] = state.ChapterIndex.try_emplace(state.CurrentChapter, file.Chapters.size());
    if (added) file.Chapters.push_back({state.CurrentChapter, {}});
    state.ChapterRecord = it->second;
  } else if (line.KeywordIs(u"title"sv)) {
    file.Title = line.Value(u"title"sv);
  } else if (line.KeywordIs(u"author"sv)) {
    file.Author = line.Value(u"author"sv);
  } else if (line.KeywordIs(u"version"sv)) {
    file.Version = line.Value(u"version"sv);
  } else if (line.KeywordIs(u" "sv)) {
    // A chapter tag without a name leads back here: the lines after it go to the file's
    // description again.
    if (state.CurrentChapter.empty()) {
      AppendLine(file.Description, line.Text());
    } else {
      AppendLine(file.Chapters[state.ChapterRecord].Description, line.Text());
    }
  }
}

void ScanLine(FileDoc& file, ScanState& state, View text, const Landmarks& m) {
  const Line line{text, m};

  // For each kind of block the order is open, read, close, so tags on the opening and closing
  // lines still belong to the block. FileLevel comes last and, once no block is open, also sees
  // the line that closed one.
  if (m.Enumeration != npos && !m.EndEnumeration && line.UnquotedBefore(m.Enumeration)) {
    BlockDoc& block = file.Enumerations.emplace_back();
    block.Chapter = state.CurrentChapter;
    state.InEnumeration = true;
  }
  if (state.InEnumeration) EnumerationContent(file, line);
  if (m.EndEnumeration) state.InEnumeration = false;

  const std::size_t k = m.Structure;
  // The word must begin the line or follow a space, so a longer name that ends in "structure"
  // opens nothing.
  if (k != npos && (k == 0 || text[k - 1] == u' ') && !m.EndStructure && line.UnquotedBefore(k)) {
    StartStructure(file, state, line, k);
  }
  if (state.InStructure && line.KeywordIs(u" "sv)) {
    AppendLine(file.Structures.back().Description, line.Text());
  }
  if (m.EndStructure) state.InStructure = false;

  // "EndProcedure" and "ProcedureReturn" contain the same word and must not open a procedure.
  if (m.Procedure != npos && !m.EndProcedure && !m.ProcedureReturn &&
      line.UnquotedBefore(m.Procedure)) {
    StartProcedure(file, state, line, m.Procedure);
  }
  if (state.InProcedure) ProcedureContent(file, line);
  if (m.EndProcedure) state.InProcedure = false;

  if (!state.InEnumeration && !state.InStructure && !state.InProcedure) {
    FileLevel(file, state, line);
  }
}

}  // namespace

void ReferenceScan(FileDoc& entry, LineReader& reader) {
  // Only the procedures are dropped. Chapters already in the entry are put into the index, so that
  // a tag naming one of them continues it instead of adding a second.
  entry.Procedures.clear();
  ScanState state;
  for (std::size_t i = 0; i < entry.Chapters.size(); ++i) {
    state.ChapterIndex.try_emplace(entry.Chapters[i].Name, i);
  }
  while (ReadRawLine(reader)) {
    // Most lines are ASCII and change nothing: those are never decoded.
    Landmarks m;
    // In an ASCII line a byte index is also the UTF-16 index, so these landmarks stay valid for
    // the decoded line.
    const bool ascii = FindLandmarks(reader.Bytes, state.InEnumeration, m);
    if (ascii && !m.Matter(state.InEnumeration)) continue;
    DecodeLine(reader);
    if (!ascii) {
      // Beyond ASCII the indexes differ, as one UTF-16 unit can take several bytes. The landmarks
      // are therefore cleared and found again in the decoded line.
      m = Landmarks{};
      FindLandmarks(View(reader.Line), state.InEnumeration, m);
      if (!m.Matter(state.InEnumeration)) continue;
    }
    ScanLine(entry, state, reader.Line, m);
  }
}

}  // namespace quillbox::reference

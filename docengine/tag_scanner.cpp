#include "docengine/tag_scanner.h"

#include <unordered_map>

#include "docengine/text.h"

namespace quillbox {

namespace {

using View = std::u16string_view;
constexpr std::size_t npos = View::npos;

struct ScanState {
  std::u16string CurrentChapter;
  std::size_t ChapterRecord = npos;  // index into Chapters
  std::unordered_map<std::u16string, std::size_t> ChapterIndex;
  bool InEnumeration = false;
  bool InStructure = false;
  bool InProcedure = false;
  std::u16string Lower;  // the current line in lower case, reused
};

// One line: L as read, Lc lower-cased, and the tag found in it.
struct Line {
  View L;
  View Lc;
  std::size_t Tag;    // index of ";@", or npos
  std::size_t Quote;  // index of the first ';' or '"', or npos

  bool Has(View word) const { return Lc.find(word) != npos; }
  // No comment or string starts at or before index k.
  bool UnquotedBefore(std::size_t k) const { return Quote == npos || Quote > k; }
  bool KeywordIs(View keyword) const {
    return Tag != npos && Lc.size() >= Tag + 2 + keyword.size() &&
           Lc.compare(Tag + 2, keyword.size(), keyword) == 0;
  }
  // The tag's value: after ";@", the keyword and one separator character.
  View Value(View keyword) const {
    const std::size_t start = Tag + 3 + keyword.size();
    return start < L.size() ? L.substr(start) : View{};
  }
  // The text tag's keyword is the separator itself.
  View Text() const { return Tag + 3 < L.size() ? L.substr(Tag + 3) : View{}; }
};

void AppendLine(std::u16string& text, View line) {
  text.append(line);
  text.push_back(u'\n');
}

// Removes `word` from the line, beginning one character before the keyword,
// and trims the spaces around what is left.
std::u16string StripKeyword(const Line& line, View word, std::size_t keyword) {
  const std::size_t from = keyword == 0 ? 0 : keyword - 1;
  return std::u16string(TrimSpaces(RemoveWordFrom(line.L, line.Lc, word, from)));
}

void EnumerationContent(IncludeFile& file, const Line& line) {
  BlockDoc& block = file.Enumerations.back();
  const std::size_t hash = line.L.find(u'#');
  if (hash != npos) {
    ConstantDoc& constant = block.Constants.emplace_back();
    const std::size_t semicolon = line.L.find(u';', hash);
    if (semicolon == npos) {
      constant.Name = line.L.substr(hash);
    } else {
      constant.Name = line.L.substr(hash, semicolon - hash);
      constant.Comment = line.L.substr(semicolon + 1);
    }
  }
  if (line.Tag == npos) return;
  if (line.KeywordIs(u"name")) {
    block.Name.append(line.Value(u"name"));
  } else if (line.KeywordIs(u" ")) {
    AppendLine(block.Description, line.Text());
  }
}

void StartStructure(IncludeFile& file, ScanState& state, const Line& line, std::size_t k) {
  BlockDoc& block = file.Structures.emplace_back();
  block.Chapter = state.CurrentChapter;
  block.Name = StripKeyword(line, u"structure", k);
  state.InStructure = true;
}

void StartProcedure(IncludeFile& file, ScanState& state, const Line& line, std::size_t k) {
  ProcedureDoc& proc = file.Procedures.emplace_back();
  proc.Chapter = state.CurrentChapter;
  proc.Syntax = StripKeyword(line, u"procedure", k);
  if (!proc.Syntax.empty() && proc.Syntax[0] == u'.') {
    // Drop a one-letter return type such as ".s".
    proc.Syntax = TrimSpaces(View(proc.Syntax).substr(std::min<std::size_t>(2, proc.Syntax.size())));
  }
  state.InProcedure = true;
}

ParameterDoc MakeParameter(View value) {
  const std::size_t space = value.find(u' ');
  if (space == npos) return {std::u16string(value), {}};
  return {std::u16string(value.substr(0, space + 1)), ExpandNewlines(value.substr(space + 1))};
}

LinkDoc MakeLink(View value) {
  const std::size_t space = value.find(u' ');
  if (space == npos) return {{}, std::u16string(value)};
  return {ToLower(value.substr(0, space + 1)), std::u16string(value.substr(space + 1))};
}

AttributeDoc MakeAttribute(View value) {
  AttributeDoc attribute;
  const std::size_t space = value.find(u' ');
  const std::size_t rest = space == npos ? 0 : space + 1;
  attribute.Name = value.substr(0, rest);
  const std::size_t next = space == npos ? npos : value.find(u' ', rest);
  if (next == npos) {
    attribute.Access = value.substr(rest);
  } else {
    attribute.Access = value.substr(rest, next + 1 - rest);
    attribute.Description = ExpandNewlines(value.substr(next + 1));
  }
  return attribute;
}

void ProcedureContent(IncludeFile& file, const Line& line) {
  if (line.Tag == npos) return;
  ProcedureDoc& proc = file.Procedures.back();
  if (line.KeywordIs(u"author")) {
    proc.Author = line.Value(u"author");
  } else if (line.KeywordIs(u"version")) {
    proc.Version = line.Value(u"version");
  } else if (line.KeywordIs(u"param")) {
    proc.Parameters.push_back(MakeParameter(line.Value(u"param")));
  } else if (line.KeywordIs(u"return")) {
    proc.Return = line.Value(u"return");
  } else if (line.KeywordIs(u"link")) {
    proc.Links.push_back(MakeLink(line.Value(u"link")));
  } else if (line.KeywordIs(u"code")) {
    AppendLine(proc.Example, line.Value(u"code"));
  } else if (line.KeywordIs(u"image")) {
    proc.Images.emplace_back(line.Value(u"image"));
  } else if (line.KeywordIs(u"attribute")) {
    proc.Attributes.push_back(MakeAttribute(line.Value(u"attribute")));
  } else if (line.KeywordIs(u"event")) {
    proc.Events.emplace_back(line.Value(u"event"));
  } else if (line.KeywordIs(u" ")) {
    AppendLine(proc.Description, line.Text());
  }
}

void FileLevel(IncludeFile& file, ScanState& state, const Line& line) {
  if (line.Tag == npos) return;
  if (line.KeywordIs(u"chapter")) {
    state.CurrentChapter = line.Value(u"chapter");
    auto [it, added] = state.ChapterIndex.try_emplace(state.CurrentChapter, file.Chapters.size());
    if (added) file.Chapters.push_back({state.CurrentChapter, {}});
    state.ChapterRecord = it->second;
  } else if (line.KeywordIs(u"title")) {
    file.Title = line.Value(u"title");
  } else if (line.KeywordIs(u"author")) {
    file.Author = line.Value(u"author");
  } else if (line.KeywordIs(u"version")) {
    file.Version = line.Value(u"version");
  } else if (line.KeywordIs(u" ")) {
    if (state.CurrentChapter.empty()) {
      AppendLine(file.Description, line.Text());
    } else {
      AppendLine(file.Chapters[state.ChapterRecord].Description, line.Text());
    }
  }
}

void ScanLine(IncludeFile& file, ScanState& state, View text) {
  state.Lower.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) state.Lower[i] = LowerUnit(text[i]);
  Line line{text, state.Lower, text.find(u";@"), text.find_first_of(u";\"")};

  // Each keyword below is contained in its end and return forms, so one
  // search rules out all of them on most lines.
  const std::size_t enumeration = line.Lc.find(u"enumeration");
  const bool endEnumeration = enumeration != npos && line.Has(u"endenumeration");
  if (enumeration != npos && !endEnumeration && line.UnquotedBefore(enumeration)) {
    BlockDoc& block = file.Enumerations.emplace_back();
    block.Chapter = state.CurrentChapter;
    state.InEnumeration = true;
  }
  if (state.InEnumeration) EnumerationContent(file, line);
  if (endEnumeration) state.InEnumeration = false;

  const bool structureWord = line.Has(u"structure");
  const bool endStructure = structureWord && line.Has(u"endstructure");
  if (structureWord && !endStructure) {
    const std::size_t k = line.Lc.find(u"structure ");
    if (k != npos && (k == 0 || line.L[k - 1] == u' ') && line.UnquotedBefore(k)) {
      StartStructure(file, state, line, k);
    }
  }
  if (state.InStructure && line.KeywordIs(u" ")) {
    AppendLine(file.Structures.back().Description, line.Text());
  }
  if (endStructure) state.InStructure = false;

  const std::size_t procedure = line.Lc.find(u"procedure");
  const bool endProcedure = procedure != npos && line.Has(u"endprocedure");
  if (procedure != npos && !endProcedure && !line.Has(u"procedurereturn") &&
      line.UnquotedBefore(procedure)) {
    StartProcedure(file, state, line, procedure);
  }
  if (state.InProcedure) ProcedureContent(file, line);
  if (endProcedure) state.InProcedure = false;

  if (!state.InEnumeration && !state.InStructure && !state.InProcedure) {
    FileLevel(file, state, line);
  }
}

}  // namespace

void ScanLines(IncludeFile& entry, LineReader& reader) {
  entry.Procedures.clear();
  ScanState state;
  for (std::size_t i = 0; i < entry.Chapters.size(); ++i) {
    state.ChapterIndex.try_emplace(entry.Chapters[i].Name, i);
  }
  while (ReadLine(reader)) ScanLine(entry, state, reader.Line);
}

bool ScanIncludeFile(IncludeFile& entry) {
  LineReader reader;
  if (!OpenLineReader(reader, Utf16ToUtf8(entry.Path))) return false;
  ScanLines(entry, reader);
  CloseLineReader(reader);
  return true;
}

void ScanIncludeText(IncludeFile& entry, std::string_view utf8) {
  LineReader reader;
  OpenLineReader(reader, utf8);
  ScanLines(entry, reader);
}

std::u16string ScanErrorMessage(std::u16string_view path) {
  return u"Error: The file '" + std::u16string(path) + u"' couldn't be opened.";
}

}  // namespace quillbox

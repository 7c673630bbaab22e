/*
 * Turns a scanned project into one JSON document by walking its records depth first and appending
 * text to a single buffer that is flushed whenever it grows large. WriteDocumentationJson picks
 * the destination, lets Whole write options, colours and files, flushes the remainder and only
 * then asks whether the output succeeded. Records refer to each other by index ranges into the
 * shared DocStore, so the writers carry indices rather than copies. Scanned text goes through
 * AppendJsonChars, which escapes it and replaces malformed UTF-8; keys and punctuation are
 * appended raw.
 */
#include "docengine/json_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "docengine/atomic_file.h"
#include "docengine/html_writer.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;

// Serves both as the fill level that triggers a flush and as the longest slice of text escaped in
// one go: 1,048,576 bytes.
constexpr std::size_t kFlushAt = 1 << 20;

// The JSON on its way out, a buffer at a time: to a temporary file that is
// named at the end, or to standard output.
struct JsonOut {
  // Held by reference, so the project's store must outlive this object.
  const DocStore& Store;
  bool ToStdout = false;
  AtomicFile File;
  // The errno of the first failed write to standard output. Once set, later flushes discard their
  // data instead of writing after a gap.
  int StdoutError = 0;
  std::string Buffer;

  explicit JsonOut(const DocStore& store) : Store(store) { Buffer.reserve(kFlushAt + 4096); }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;
  // Runs on every way out, also after a commit and when standard output was used and no file was
  // begun, so aborting has to be harmless in those states.
  ~JsonOut() { AbortAtomicWrite(File); }

  void Flush() {
    if (ToStdout) {
      std::string_view rest = Buffer;
      while (!rest.empty() && StdoutError == 0) {
        // A pipe or terminal may accept only part of the data, so the loop continues with what is
        // left; an interrupted call is simply repeated.
        const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) StdoutError = errno;
        else rest.remove_prefix(static_cast<std::size_t>(n));
      }
    } else {
      // The result is not looked at here; for a file, success is decided by CommitAtomicWrite at
      // the end.
      WriteAtomic(File, Buffer);
    }
    Buffer.clear();
  }
  void Maybe() {
    if (Buffer.size() >= kFlushAt) Flush();
  }
  // Never flushes by itself. Chars, Procedure and Block call Maybe, which keeps runs of short raw
  // pieces from piling up.
  JsonOut& operator<<(std::string_view raw) {
    Buffer += raw;
    return *this;
  }
  // The characters of a string, escaped; a text longer than the buffer goes
  // out in pieces cut before a character, so memory stays a buffer's worth.
  void Chars(std::string_view text) {
    while (text.size() > kFlushAt) {
      std::size_t cut = kFlushAt;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      // Only continuation bytes were found all the way back, so this is not valid UTF-8 and any
      // cut will do. A cut of 0 would loop forever.
      if (cut == 0) cut = kFlushAt;
      AppendJsonChars(Buffer, text.substr(0, cut));
      text.remove_prefix(cut);
      Flush();
    }
    AppendJsonChars(Buffer, text);
    Maybe();
  }
  void String(std::string_view text) {
    Buffer += '"';
    Chars(text);
    Buffer += '"';
  }
  void Text(TextRef text) { String(TextOf(Store, text)); }
  // A text of several pieces, each followed by `after` (a line feed for
  // descriptions, nothing for a name collected from tags).
  void Pieces(Lines lines, std::string_view after) {
    Buffer += '"';
    for (std::uint32_t i = lines.First; i != kNoRecord; i = Store.Pieces[i].Next) {
      Chars(TextOf(Store, Store.Pieces[i].Text));
      Chars(after);
    }
    Buffer += '"';
  }
  // The key is not escaped, so it must be a plain literal without quotes or backslashes.
  void Key(std::string_view key) { *this << "\""sv << key << "\":"sv; }
  // A key after an earlier member.
  void Next(std::string_view key) {
    *this << ","sv;
    Key(key);
  }
  void Number(std::uint64_t n) { *this << std::string_view(std::to_string(n)); }
  void Signed(int n) { *this << std::string_view(std::to_string(n)); }
};

// A list of records: "[" + each written by `item`, comma-separated + "]".
template <typename Item>
void List(JsonOut& out, std::uint32_t first, std::uint32_t count, Item item) {
  out << "["sv;
  for (std::uint32_t i = first; i < first + count; ++i) {
    if (i > first) out << ","sv;
    item(i);
  }
  out << "]"sv;
}

// A record outside any chapter gets an empty string, so the "chapter" key is present either way.
void ChapterName(JsonOut& out, std::uint32_t chapter) {
  if (chapter == kNoRecord) {
    out << "\"\""sv;
  } else {
    out.Text(out.Store.Chapters[chapter].Name);
  }
}

void Procedure(JsonOut& out, const ProcedureRecord& p) {
  const DocStore& s = out.Store;
  const std::string_view syntax = TextOf(s, p.Syntax);
  out << "\n{"sv;
  out.Key("name");
  // Without a "(" the find gives npos and substr keeps the whole syntax: both "Open(path)" and
  // "Open" become "Open()".
  out.String(std::string(syntax.substr(0, syntax.find('('))) + "()");
  out.Next("syntax");
  out.Text(p.Syntax);
  out.Next("description");
  out.Pieces(p.Description, "\n");
  out.Next("author");
  out.Text(p.Author);
  out.Next("version");
  out.Text(p.Version);
  out.Next("parameters");
  List(out, p.Parameters.First, p.Parameters.Count, [&](std::uint32_t i) {
    out << "{"sv;
    out.Key("name");
    out.Text(s.Parameters[i].Name);
    out.Next("description");
    out.Text(s.Parameters[i].Description);
    out << "}"sv;
  });
  out.Next("return");
  out.Text(p.Return);
  out.Next("example");
  out.Pieces(p.Example, "\n");
  out.Next("links");
  List(out, p.Links.First, p.Links.Count, [&](std::uint32_t i) {
    const LinkRecord& link = s.Links[i];
    out << "{"sv;
    out.Key("kind");
    out << (link.Kind == LinkKind::Anchor     ? "\"internal\""sv
            : link.Kind == LinkKind::External ? "\"external\""sv
                                              : "\"other\""sv);
    out.Next("target");
    out.Text(link.Target);
    out << "}"sv;
  });
  out.Next("images");
  List(out, p.Images.First, p.Images.Count, [&](std::uint32_t i) { out.Text(s.Images[i]); });
  out.Next("attributes");
  List(out, p.Attributes.First, p.Attributes.Count, [&](std::uint32_t i) {
    const AttributeRecord& a = s.Attributes[i];
    out << "{"sv;
    out.Key("name");
    out.Text(a.Name);
    out.Next("access");
    out.Text(a.Access);
    out.Next("description");
    out.Text(a.Description);
    out << "}"sv;
  });
  out.Next("events");
  List(out, p.Events.First, p.Events.Count, [&](std::uint32_t i) { out.Text(s.Events[i]); });
  out.Next("chapter");
  ChapterName(out, p.Chapter);
  out.Next("line");
  out.Number(p.Line);
  out << "}"sv;
  out.Maybe();
}

// `constants` decides whether the key exists at all: structures lack it, while an enumeration
// without constants still has an empty list.
void Block(JsonOut& out, const BlockRecord& b, bool constants) {
  const DocStore& s = out.Store;
  out << "\n{"sv;
  out.Key("name");
  out.Pieces(b.Name, "");
  out.Next("description");
  out.Pieces(b.Description, "\n");
  out.Next("chapter");
  ChapterName(out, b.Chapter);
  out.Next("line");
  out.Number(b.Line);
  if (constants) {
    out.Next("constants");
    List(out, b.Constants.First, b.Constants.Count, [&](std::uint32_t i) {
      out << "{"sv;
      out.Key("name");
      out.Text(s.Constants[i].Name);
      out.Next("comment");
      out.Text(s.Constants[i].Comment);
      out << "}"sv;
    });
  }
  out << "}"sv;
  out.Maybe();
}

void FileOf(JsonOut& out, const IncludeFile& f) {
  const DocStore& s = out.Store;
  out << "\n{"sv;
  out.Key("path");
  // The path is held as UTF-16, unlike the texts in the store, and is converted before escaping.
  out.String(Utf16ToUtf8(f.Path));
  out.Next("title");
  out.Text(f.Title);
  out.Next("author");
  out.Text(f.Author);
  out.Next("version");
  out.Text(f.Version);
  out.Next("description");
  out.Pieces(f.Description, "\n");
  out.Next("chapters");
  // Chapters are listed per file and not merged, so a name used in two files appears under both.
  List(out, f.Chapters.First, f.Chapters.Count, [&](std::uint32_t i) {
    out << "\n{"sv;
    out.Key("name");
    out.Text(s.Chapters[i].Name);
    out.Next("description");
    out.Pieces(s.Chapters[i].Description, "\n");
    out << "}"sv;
  });
  out.Next("procedures");
  List(out, f.Procedures.First, f.Procedures.Count, [&](std::uint32_t i) { Procedure(out, s.Procedures[i]); });
  out.Next("structures");
  List(out, f.Structures.First, f.Structures.Count, [&](std::uint32_t i) { Block(out, s.Structures[i], false); });
  out.Next("enumerations");
  List(out, f.Enumerations.First, f.Enumerations.Count,
       [&](std::uint32_t i) { Block(out, s.Enumerations[i], true); });
  out << "}"sv;
}

// Writes its own trailing comma, unlike Key and Next, so the final colour must pass `last` or the
// object would end in a comma.
void Color(JsonOut& out, std::string_view key, RGBA color, bool last = false) {
  out.Key(key);
  out << "\"#"sv << std::string_view(ColorToHex(color)) << (last ? "\""sv : "\","sv);
}

void Whole(JsonOut& out, const Project& p) {
  out << "{"sv;
  out.Key("format");
  out.Signed(kJsonFormat);
  out << ",\n"sv;
  out.Key("project");
  out << "{"sv;
  out.Key("writeTOC");
  // Options are written as numbers, so one that is switched on reads 1 and not true.
  out.Signed(p.WriteTOC);
  out.Next("writeEnumerations");
  out.Signed(p.WriteEnumerations);
  out.Next("writeProcedures");
  out.Signed(p.WriteProcedures);
  out.Next("writeStructures");
  out.Signed(p.WriteStructures);
  out.Next("tocColumns");
  out.Signed(p.TocColumns);
  out.Next("colors");
  out << "{"sv;
  Color(out, "background", p.BGColor);
  Color(out, "text", p.TextColor);
  Color(out, "link", p.LinkColor);
  Color(out, "linkVisited", p.LinkVisitedColor);
  Color(out, "linkActive", p.LinkActiveColor);
  Color(out, "parameterBackground", p.ParameterBGColor);
  Color(out, "parameterText", p.ParameterTextColor);
  Color(out, "attributeBackground", p.AttributeBGColor);
  Color(out, "attributeText", p.AttributeTextColor);
  Color(out, "enumerationBackground", p.EnumerationBGColor);
  Color(out, "enumerationText", p.EnumerationTextColor, true);
  // Closes "colors" and then "project".
  out << "}},\n"sv;
  out.Key("files");
  out << "["sv;
  bool first = true;
  for (const IncludeFile& f : p.Files) {
    if (!first) out << ","sv;
    first = false;
    FileOf(out, f);
  }
  out << "]}\n"sv;
}

// The length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t CharacterLength(std::string_view s) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(0);
  // Checks the bounds as well, so a character cut off by the end of the text counts as malformed.
  // It must come before the range checks on at(1).
  const auto cont = [&](std::size_t k) { return k < s.size() && (at(k) & 0xC0) == 0x80; };
  // Starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && at(1) < 0xA0) return 0;   // overlong
    if (c == 0xED && at(1) >= 0xA0) return 0;  // half of a pair
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && at(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && at(1) >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

void AppendJsonChars(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain ASCII goes in runs.
    std::size_t run = i;
    while (run < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++run;
    }
    out.append(text.data() + i, run - i);
    i = run;
    // The run may have reached the end, and the code below reads text[i].
    if (i == text.size()) break;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
      }
      ++i;
    } else if (const std::size_t n = CharacterLength(text.substr(i)); n > 0) {
      out.append(text.data() + i, n);
      i += n;
    } else {
      // U+FFFD in UTF-8, once per rejected byte: the encoded half pair ED A0 80 gives three of
      // them, as its two continuation bytes are rejected in turn.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  AppendJsonChars(out, text);
  out += '"';
}

bool WriteDocumentationJson(const Project& project, const std::string& path, std::string* reason) {
  JsonOut out(project.Docs);
  out.ToStdout = path == "-";
  if (!out.ToStdout && !BeginAtomicWrite(out.File, path)) {
    if (reason) *reason = AtomicFileErrorText(out.File);
    return false;
  }
  Whole(out, project);
  // Sends what is still below the flush threshold. It has to precede both checks below, or the
  // tail would be missing and its write error unnoticed.
  out.Flush();
  if (out.ToStdout) {
    if (out.StdoutError != 0 && reason) *reason = std::strerror(out.StdoutError);
    return out.StdoutError == 0;
  }
  if (!CommitAtomicWrite(out.File)) {
    if (reason) *reason = AtomicFileErrorText(out.File);
    return false;
  }
  return true;
}

}  // namespace quillbox

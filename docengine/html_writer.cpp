#include "docengine/html_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "docengine/atomic_file.h"
#include "docengine/page_extras.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using namespace std::literals;

constexpr std::size_t kFlushAt = 1 << 20;

// The page on its way to the file, gathered in a buffer that is handed over
// whenever a line ends past kFlushAt. Texts are UTF-8 already; one longer than
// the buffer goes to the file as it is.
struct Page {
  const DocStore& Store;
  AtomicFile File;
  std::size_t Capacity = 2 * kFlushAt;
  // Large pages when the page will fill the buffer many times over.
  ByteBuffer Buffer;
  std::size_t Size = 0;
  std::u16string Lower;  // reused by anchors outside ASCII
  PageExtras Extras;
  // With permalinks: the number added to each item's anchor to make its id
  // unique (0 for none), by record.
  std::vector<std::uint32_t> EnumerationIds, StructureIds, ProcedureIds;

  explicit Page(const DocStore& store)
      : Store(store), Buffer(AllocateLarge(Capacity, store.Text.Chunks.size() > 1)) {}
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  // Running out of memory half-way leaves no temporary file and no open one.
  ~Page() { AbortAtomicWrite(File); }

  Page& operator<<(std::string_view bytes) {
    if (bytes.empty()) return *this;  // an empty text may have no address
    if (Capacity - Size < bytes.size()) {
      Flush();
      if (bytes.size() >= Capacity) {
        WriteAtomic(File, bytes);
        return *this;
      }
    }
    std::memcpy(Buffer.get() + Size, bytes.data(), bytes.size());
    Size += bytes.size();
    return *this;
  }
  Page& operator<<(TextRef text) { return *this << TextOf(Store, text); }
  // Room for n more bytes, n at most the buffer's capacity.
  char* Room(std::size_t n) {
    if (Capacity - Size < n) Flush();
    return Buffer.get() + Size;
  }
  void End() {
    *this << "\r\n"sv;
    if (Size >= kFlushAt) Flush();
  }
  void Flush() {
    WriteAtomic(File, std::string_view(Buffer.get(), Size));
    Size = 0;
  }
  void Line(std::string_view ascii) {
    *this << ascii;
    End();
  }
};

// Br(x): line feeds become "<br>".
struct Br {
  std::string_view Text;
};

Page& operator<<(Page& page, Br br) {
  std::string_view text = br.Text;
  for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
    page << text.substr(0, lf) << "<br>"sv;
  }
  return page << text;
}

// A multi-line text, each line followed by `after` and its line feeds shown
// as `Br` shows them, or kept when `raw`.
struct LinesOut {
  Lines Text;
  bool Raw = false;
};

Page& operator<<(Page& page, LinesOut lines) {
  for (std::uint32_t i = lines.Text.First; i != kNoRecord; i = page.Store.Pieces[i].Next) {
    const std::string_view text = TextOf(page.Store, page.Store.Pieces[i].Text);
    if (lines.Raw) {
      page << text << "\n"sv;
    } else {
      page << Br{text} << "<br>"sv;
    }
  }
  return page;
}

// What blocks are listed and linked by: an enumeration's or structure's
// pieces joined, or a procedure's syntax up to "(" with "()".
struct Name {
  Lines Pieces;
  std::string_view Procedure;
  bool IsProcedure = false;
};

Name ProcedureName(const DocStore& store, const ProcedureRecord& proc) {
  const std::string_view syntax = TextOf(store, proc.Syntax);
  return {{}, syntax.substr(0, syntax.find('(')), true};
}

template <typename Part>
void ForEachPart(const DocStore& store, const Name& name, Part&& part) {
  if (name.IsProcedure) {
    part(name.Procedure);
    part("()"sv);
    return;
  }
  for (std::uint32_t i = name.Pieces.First; i != kNoRecord; i = store.Pieces[i].Next) {
    part(TextOf(store, store.Pieces[i].Text));
  }
}

Page& operator<<(Page& page, const Name& name) {
  ForEachPart(page.Store, name, [&](std::string_view part) { page << part; });
  return page;
}

// A text in lower case, for an anchor. Lower case maps each UTF-16 unit to
// one unit, so outside ASCII the text is lowered as UTF-16: a pair lowered
// unit by unit stays a pair.
void LowerOut(Page& page, std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    page.Lower.resize(text.size());
    page.Lower.resize(DecodeUtf8(text, page.Lower.data()));
    ToLowerInPlace(page.Lower);
    std::string encoded;
    AppendUtf16AsUtf8(page.Lower, encoded);
    page << std::string_view(encoded);
    return;
  }
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), page.Capacity);
    char* out = page.Room(n);
    for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<char>(Fold(text[k]));
    page.Size += n;
    text.remove_prefix(n);
  }
}

struct Anchor {
  const Name& Of;
};

Page& operator<<(Page& page, Anchor anchor) {
  ForEachPart(page.Store, anchor.Of, [&](std::string_view part) { LowerOut(page, part); });
  return page;
}

// An item's id: its anchor, made unique by a number where items share it.
struct ItemId {
  const Name& Of;
  std::uint32_t Suffix;
};

Page& operator<<(Page& page, ItemId id) {
  page << Anchor{id.Of};
  if (id.Suffix != 0) page << "-"sv << std::string_view(std::to_string(id.Suffix));
  return page;
}

// The anchor as a text of its own, as Anchor writes it.
std::string AnchorText(const DocStore& store, const Name& name) {
  std::string out;
  std::u16string lower;
  ForEachPart(store, name, [&](std::string_view part) {
    lower.resize(part.size());
    lower.resize(DecodeUtf8(part, lower.data()));
    ToLowerInPlace(lower);
    AppendUtf16AsUtf8(lower, out);
  });
  return out;
}

// A chapter of the page and the blocks of every file that belong to it, in
// list order.
struct Group {
  TextRef Name;
  Lines Description;
  std::vector<std::uint32_t> Enumerations;
  std::vector<std::uint32_t> Structures;
  std::vector<std::uint32_t> Procedures;
  bool Shown = true;
};

// Chapters are matched across files by name; the first file to use a name
// gives its chapter's place and description. The unnamed chapter comes first,
// with the first file's description, unless a file named a chapter "".
std::vector<Group> GroupByChapter(const Project& project, const IncludeFile& first) {
  const DocStore& store = project.Docs;
  std::vector<Group> groups(1);
  std::unordered_map<std::string, std::uint32_t> byKey;
  std::vector<std::uint32_t> groupOf(store.Chapters.Size, 0);
  for (const IncludeFile& file : project.Files) {
    for (std::uint32_t c = file.Chapters.First; c < file.Chapters.First + file.Chapters.Count; ++c) {
      const ChapterRecord& chapter = store.Chapters[c];
      const auto [it, added] = byKey.try_emplace(ChapterKey(TextOf(store, chapter.Name), chapter.HalfPair),
                                                 static_cast<std::uint32_t>(groups.size()));
      if (added) groups.push_back({chapter.Name, chapter.Description, {}, {}, {}, true});
      groupOf[c] = it->second;
    }
  }
  const auto unnamed = byKey.find(std::string());
  const std::uint32_t unnamedGroup = unnamed == byKey.end() ? 0 : unnamed->second;
  if (unnamedGroup == 0) {
    groups[0].Description = first.Description;
  } else {
    groups[0].Shown = false;
  }
  auto group = [&](std::uint32_t chapter) -> Group& {
    return groups[chapter == kNoRecord ? unnamedGroup : groupOf[chapter]];
  };
  for (const IncludeFile& file : project.Files) {
    for (std::uint32_t i = file.Enumerations.First; i < file.Enumerations.First + file.Enumerations.Count; ++i) {
      group(store.Enumerations[i].Chapter).Enumerations.push_back(i);
    }
    for (std::uint32_t i = file.Structures.First; i < file.Structures.First + file.Structures.Count; ++i) {
      group(store.Structures[i].Chapter).Structures.push_back(i);
    }
    for (std::uint32_t i = file.Procedures.First; i < file.Procedures.First + file.Procedures.Count; ++i) {
      group(store.Procedures[i].Chapter).Procedures.push_back(i);
    }
  }
  return groups;
}

std::string_view Hex(RGBA color, char (&out)[6]) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int k = 0; k < 3; ++k) {
    const unsigned byte = (color >> (8 * k)) & 0xFF;
    out[2 * k] = kDigits[byte >> 4];
    out[2 * k + 1] = kDigits[byte & 0xF];
  }
  return {out, 6};
}

struct Color {
  RGBA Value;
};

Page& operator<<(Page& page, Color color) {
  char hex[6];
  return page << Hex(color.Value, hex);
}

void Head(Page& page, const Project& project, const IncludeFile& file) {
  page.Line("<html>");
  page.Line("<head>");
  // Without it a server that names no charset gets the page read as Latin-1.
  page.Line("  <meta charset=\"utf-8\">");
  page.Line("  <style type=\"text/css\">");
  page << "    body { background-color:#"sv << Color{project.BGColor} << "; color:#"sv << Color{project.TextColor}
       << "; margin-left:50px; margin-right:50px; margin-top:100px; margin-bottom:100px }"sv;
  page.End();
  page << "    a:link { color:#"sv << Color{project.LinkColor} << "; }"sv;
  page.End();
  page << "    a:visited { color:#"sv << Color{project.LinkVisitedColor} << "; }"sv;
  page.End();
  page << "    a:active { color:#"sv << Color{project.LinkActiveColor} << "; }"sv;
  page.End();
  page.Line("  </style>");
  page << ExtrasHead(project, page.Extras, std::max<int>(1, project.TocColumns));
  page.Line("</head>");
  page.Line("");
  page.Line("<body>");
  page.Line("<center>");
  if (file.Title.Empty()) {
    page << "<h1>Documentation for file "sv << std::string_view(Utf16ToUtf8(FileName(file.Path))) << "</h1>"sv;
  } else {
    page << "<h1>"sv << file.Title << "</h1>"sv;
  }
  page.End();
  if (!file.Author.Empty()) {
    page << "by "sv << file.Author << "<br>"sv;
    page.End();
  }
  if (!file.Version.Empty()) {
    page << "Version "sv << file.Version << "<br>"sv;
    page.End();
  }
  page.Line("</center>");
  page << SearchBox(page.Extras);
}

// The names listed are scattered through the store, far apart: each is asked
// of memory a few entries ahead so that it is there when its turn comes.
constexpr std::size_t kNamesAhead = 32;
// A procedure's section takes longer to write than its name.
constexpr std::size_t kProceduresAhead = 4;

template <typename NameOf, typename Ahead>
void LinkGrid(Page& page, int columns, const std::vector<std::uint32_t>& records, NameOf nameOf, Ahead ahead,
              const std::vector<std::uint32_t>& ids) {
  page.Line("<table border=1 width=\"100%\" frame=\"void\" cellspacing=0 rules=\"none\">");
  page.Line("<colgroup>");
  const std::string width = "  <col width=\"" + std::to_string(100 / columns) + "%\">";
  for (int i = 0; i < columns; ++i) page.Line(width);
  page.Line("</colgroup>");
  page.Line("<tr>");
  int inRow = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (k + kNamesAhead < records.size()) ahead(records[k + kNamesAhead]);
    const Name name = nameOf(records[k]);
    page << "<td><a href=\"#"sv << ItemId{name, ids.empty() ? 0 : ids[records[k]]} << "\">"sv << name
         << "</a></td>"sv;
    page.End();
    if (++inRow == columns) {
      page.Line("</tr><tr>");
      inRow = 0;
    }
  }
  page.Line("</tr></table>");
}

void TableOfContents(Page& page, const Project& project, const std::vector<Group>& groups) {
  const DocStore& store = project.Docs;
  const int columns = std::max<int>(1, project.TocColumns);
  page.Line("<center><h2>Content</h2></center>");
  if (page.Extras.Any()) page.Line("<div id=\"qb-toc\">");
  for (const Group& g : groups) {
    if (!g.Shown) continue;
    page << "<h3>"sv << g.Name << "</h3>"sv;
    page.End();
    if (project.WriteEnumerations != 0 && !g.Enumerations.empty()) {
      page.Line("<h4>Enumerations</h4>");
      LinkGrid(
          page, columns, g.Enumerations, [&](std::uint32_t i) { return Name{store.Enumerations[i].Name, {}}; },
          [&](std::uint32_t i) {
            const std::uint32_t first = store.Enumerations[i].Name.First;
            if (first != kNoRecord) __builtin_prefetch(&store.Pieces[first]);
          },
          page.EnumerationIds);
    }
    if (project.WriteProcedures != 0 && !g.Procedures.empty()) {
      page.Line("<h4>Procedures</h4>");
      LinkGrid(
          page, columns, g.Procedures, [&](std::uint32_t i) { return ProcedureName(store, store.Procedures[i]); },
          [&](std::uint32_t i) { __builtin_prefetch(TextOf(store, store.Procedures[i].Syntax).data()); },
          page.ProcedureIds);
    }
  }
  if (page.Extras.Any()) page.Line("</div>");
  page.Line("<br><hr size=\"3\" align=\"center\">");
}

void TableHead(Page& page, RGBA background, RGBA border) {
  page << "<table border=1 width=\"50%\" frame=\"void\" bgcolor=\""sv << Color{background} << "\" bordercolor=\""sv
       << Color{border} << "\" cellspacing=0>"sv;
  page.End();
}

// With permalinks an item stands in a block of its own, with the id links
// point at, and its heading has a link to it. With the search it stands in
// a block too, which the browser need not lay out until it is scrolled to.
void Heading(Page& page, const Name& name, const std::vector<std::uint32_t>& ids, std::uint32_t record) {
  const bool linked = page.Extras.Permalinks;
  if (linked) {
    page << "<div class=\"qb-item\" id=\""sv << ItemId{name, ids[record]} << "\">"sv;
    page.End();
  } else if (page.Extras.Search) {
    page.Line("<div class=\"qb-item\">");
  }
  page << "<h4><a name=\""sv << Anchor{name} << "\">"sv << name << "</a>"sv;
  if (linked) {
    page << "<a class=\"qb-link\" href=\"#"sv << ItemId{name, ids[record]}
         << "\" title=\"Link to this item\">\xC2\xB6</a>"sv;
  }
  page << "</h4>"sv;
  page.End();
}

void ItemEnd(Page& page) {
  if (page.Extras.Permalinks || page.Extras.Search) page.Line("</div>");
}

void DescriptionLine(Page& page, Lines description) {
  if (description.Empty()) return;
  page << LinesOut{description} << "<br>"sv;
  page.End();
}

// Lines of fixed text, joined when the program is compiled, each with the
// page's line end: written with one copy.
template <std::size_t... N>
consteval auto JoinLines(const char (&... lines)[N]) {
  std::array<char, ((N + 1) + ...)> out{};
  std::size_t at = 0;
  const auto add = [&](const char* line, std::size_t n) {
    for (std::size_t k = 0; k + 1 < n; ++k) out[at++] = line[k];
    out[at++] = '\r';
    out[at++] = '\n';
  };
  (add(lines, N), ...);
  return out;
}

template <std::size_t N>
void Rows(Page& page, const std::array<char, N>& lines) {
  page << std::string_view(lines.data(), N);
  if (page.Size >= kFlushAt) page.Flush();
}

constexpr auto kRowStart = JoinLines("<tr>", "<td>");
constexpr auto kRowEnd = JoinLines("</td>", "</tr>");
constexpr auto kConstantsHead = JoinLines("<colgroup>", "  <col width=\"30%\">", "  <col width=\"70%\">", "</colgroup>",
                                          "<tr>", "<th>Constant</th>", "<th>Description</th>", "</tr>");
constexpr auto kParametersHead = JoinLines("<colgroup>", "  <col width=\"30%\">", "  <col width=\"70%\">",
                                           "</colgroup>", "<tr>", "<th>Parameter</th>", "<th>Description</th>", "</tr>");
constexpr auto kAttributesHead =
    JoinLines("<colgroup>", "  <col width=\"30%\">", "  <col width=\"20%\">", "  <col width=\"50%\">", "</colgroup>",
              "<tr>", "<th>Attribute</th>", "<th>Read/Write</th>", "<th>Description</th>", "</tr>");

// One table row; each cell writes its text, which stands on lines of its own
// between the cell tags.
template <typename... Cell>
void TableRow(Page& page, Cell... cells) {
  Rows(page, kRowStart);
  bool first = true;
  const auto cell = [&](auto& write) {
    if (!first) page.Line("</td><td>");
    first = false;
    write();
    page.End();
  };
  (cell(cells), ...);
  Rows(page, kRowEnd);
}

void Enumeration(Page& page, const Project& project, std::uint32_t record) {
  const DocStore& store = project.Docs;
  const BlockRecord& block = store.Enumerations[record];
  Heading(page, Name{block.Name, {}}, page.EnumerationIds, record);
  DescriptionLine(page, block.Description);
  TableHead(page, project.EnumerationBGColor, project.EnumerationTextColor);
  Rows(page, kConstantsHead);
  for (std::uint32_t i = block.Constants.First; i < block.Constants.First + block.Constants.Count; ++i) {
    const ConstantRecord& c = store.Constants[i];
    TableRow(page, [&] { page << c.Name; }, [&] { page << "  "sv << Br{TextOf(store, c.Comment)}; });
  }
  page.Line("</table>");
  ItemEnd(page);
}

void Procedure(Page& page, const Project& project, std::uint32_t record) {
  const DocStore& store = project.Docs;
  const ProcedureRecord& proc = store.Procedures[record];
  Heading(page, ProcedureName(store, proc), page.ProcedureIds, record);

  if (!proc.Author.Empty() || !proc.Version.Empty()) {
    if (!proc.Author.Empty()) page << "Author: "sv << proc.Author << "     "sv;
    if (!proc.Version.Empty()) page << "Version: "sv << proc.Version;
    page << "<br><br>"sv;
    page.End();
  }
  if (proc.Images.Count > 0) {
    for (std::uint32_t i = proc.Images.First; i < proc.Images.First + proc.Images.Count; ++i) {
      page << "<img src=\""sv << store.Images[i] << "\">"sv;
      page.End();
    }
    page.Line("<br>");
  }
  DescriptionLine(page, proc.Description);
  page.Line("<b><u>Syntax:</u></b><br>");
  page << proc.Syntax << "<br><br>"sv;
  page.End();

  if (proc.Parameters.Count > 0) {
    page.Line("<b><u>Parameters:</u></b><br>");
    TableHead(page, project.ParameterBGColor, project.ParameterTextColor);
    Rows(page, kParametersHead);
    for (std::uint32_t i = proc.Parameters.First; i < proc.Parameters.First + proc.Parameters.Count; ++i) {
      const ParameterRecord& p = store.Parameters[i];
      TableRow(page, [&] { page << p.Name; }, [&] { page << Br{TextOf(store, p.Description)}; });
    }
    page.Line("</table><br>");
  }

  if (proc.Attributes.Count > 0) {
    page.Line("<b><u>Supported Attributes:</u></b><br>");
    TableHead(page, project.AttributeBGColor, project.AttributeTextColor);
    Rows(page, kAttributesHead);
    for (std::uint32_t i = proc.Attributes.First; i < proc.Attributes.First + proc.Attributes.Count; ++i) {
      const AttributeRecord& a = store.Attributes[i];
      TableRow(page, [&] { page << a.Name; }, [&] { page << a.Access; },
               [&] { page << Br{TextOf(store, a.Description)}; });
    }
    page.Line("</table><br>");
  }

  if (proc.Events.Count > 0) {
    page.Line("<b><u>Supported Events:</u></b><br>");
    for (std::uint32_t i = proc.Events.First; i < proc.Events.First + proc.Events.Count; ++i) {
      if (i > proc.Events.First) page << ", "sv;
      page << store.Events[i];
    }
    page << "<br><br>"sv;
    page.End();
  }
  if (!proc.Return.Empty()) {
    page.Line("<b><u>Returns:</u></b><br>");
    page << proc.Return << "<br><br>"sv;
    page.End();
  }
  if (!proc.Example.Empty()) {
    page.Line("<b><u>Example:</u></b><br>");
    page << "<pre>"sv << LinesOut{proc.Example} << "</pre><br>"sv;
    page.End();
  }
  if (proc.Links.Count > 0) {
    page.Line("<b><u>See also:</u></b><br>");
    bool any = false;
    for (std::uint32_t i = proc.Links.First; i < proc.Links.First + proc.Links.Count; ++i) {
      const LinkRecord& link = store.Links[i];
      if (link.Kind == LinkKind::Ignored) continue;
      if (any) page << ", "sv;
      any = true;
      page << (link.Kind == LinkKind::Anchor ? "<a href=\"#"sv : "<a href=\""sv);
      LowerOut(page, TextOf(store, link.Target));
      page << "\">"sv << link.Target << "</a>"sv;
    }
    page << "<br><br>"sv;
    page.End();
  }
  page.Line("<hr width=\"20%\" size=\"1\" align=\"left\">");
  ItemEnd(page);
}

void Sections(Page& page, const Project& project, const std::vector<Group>& groups) {
  const DocStore& store = project.Docs;
  for (const Group& g : groups) {
    if (!g.Shown) continue;
    page.Line("<center>");
    if (!g.Name.Empty()) {
      page << "<h2>"sv << g.Name << "</h2>"sv;
      page.End();
    }
    if (!g.Description.Empty()) {
      page << LinesOut{g.Description, true} << "<br>"sv;
      page.End();
    }
    page.Line("</center>");
    if (project.WriteEnumerations != 0 && !g.Enumerations.empty()) {
      page.Line("<h3>Enumerations</h3>");
      for (const std::uint32_t i : g.Enumerations) Enumeration(page, project, i);
    }
    if (project.WriteStructures != 0 && !g.Structures.empty()) {
      page.Line("<h3>Structures</h3>");
      for (const std::uint32_t i : g.Structures) {
        const BlockRecord& b = store.Structures[i];
        Heading(page, Name{b.Name, {}}, page.StructureIds, i);
        DescriptionLine(page, b.Description);
        ItemEnd(page);
      }
    }
    if (project.WriteProcedures != 0 && !g.Procedures.empty()) {
      page.Line("<h3>Procedures</h3>");
      for (std::size_t k = 0; k < g.Procedures.size(); ++k) {
        if (k + kProceduresAhead < g.Procedures.size()) {
          __builtin_prefetch(TextOf(store, store.Procedures[g.Procedures[k + kProceduresAhead]].Syntax).data());
        }
        Procedure(page, project, g.Procedures[k]);
      }
      page.Line("<br><hr size=\"3\" align=\"center\">");
    }
  }
}

// Every written item's id, taken in the order the items stand on the page.
void AssignItemIds(Page& page, const Project& project, const std::vector<Group>& groups) {
  const DocStore& store = project.Docs;
  struct Item {
    std::vector<std::uint32_t>* Ids;
    std::uint32_t Record;
  };
  std::vector<Item> items;
  std::vector<std::string> anchors;
  page.EnumerationIds.assign(store.Enumerations.Size, 0);
  page.StructureIds.assign(store.Structures.Size, 0);
  page.ProcedureIds.assign(store.Procedures.Size, 0);
  for (const Group& g : groups) {
    if (!g.Shown) continue;
    if (project.WriteEnumerations != 0) {
      for (const std::uint32_t i : g.Enumerations) {
        items.push_back({&page.EnumerationIds, i});
        anchors.push_back(AnchorText(store, Name{store.Enumerations[i].Name, {}}));
      }
    }
    if (project.WriteStructures != 0) {
      for (const std::uint32_t i : g.Structures) {
        items.push_back({&page.StructureIds, i});
        anchors.push_back(AnchorText(store, Name{store.Structures[i].Name, {}}));
      }
    }
    if (project.WriteProcedures != 0) {
      for (const std::uint32_t i : g.Procedures) {
        items.push_back({&page.ProcedureIds, i});
        anchors.push_back(AnchorText(store, ProcedureName(store, store.Procedures[i])));
      }
    }
  }
  const std::vector<std::uint32_t> suffixes = UniqueSuffixes(anchors);
  for (std::size_t k = 0; k < items.size(); ++k) (*items[k].Ids)[items[k].Record] = suffixes[k];
}

}  // namespace

std::string ColorToHex(RGBA color) {
  char hex[6];
  return std::string(Hex(color, hex));
}

std::u16string ProcName(std::u16string_view syntax) {
  return std::u16string(syntax.substr(0, syntax.find(u'('))) + u"()";
}

std::u16string_view FileName(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool WriteDocumentation(const Project& project, const std::string& path, std::string* reason,
                        const PageExtras& extras) {
  const IncludeFile noFile;
  const IncludeFile& first = project.Files.empty() ? noFile : project.Files.front();
  const std::vector<Group> groups = GroupByChapter(project, first);

  Page page(project.Docs);
  page.Extras = extras;
  if (extras.Permalinks) AssignItemIds(page, project, groups);
  if (!BeginAtomicWrite(page.File, path)) {
    if (reason) *reason = AtomicFileErrorText(page.File);
    return false;
  }
  FlushWhileWriting(page.File);
  Head(page, project, first);
  if (project.WriteTOC != 0) TableOfContents(page, project, groups);
  // The sections in one block, so that what the search changes above them
  // does not lay out the whole page again.
  if (extras.Search) page.Line("<div id=\"qb-sections\">");
  Sections(page, project, groups);
  if (extras.Search) page.Line("</div>");
  page << ExtrasScript(extras);
  page.Line("</body>");
  page.Line("</html>");
  page.Flush();
  if (!CommitAtomicWrite(page.File)) {
    if (reason) *reason = AtomicFileErrorText(page.File);
    return false;
  }
  return true;
}

}  // namespace quillbox

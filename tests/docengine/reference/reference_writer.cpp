/*
 * Builds the HTML page as one UTF-8 string, from files already scanned or after scanning the
 * project's files itself. ReferencePage merges all files into the first, whose title, author and
 * version head the page, and sorts the blocks into chapters. Head, TableOfContents and Sections
 * then append to one shared Page, in that order. The project's switches choose the sections, and
 * its colours go into the style sheet and the tables. Links work because contents, headings and
 * references all form their anchors in the same way.
 */
#include "tests/docengine/reference/reference_export.h"

#include <algorithm>
#include <list>
#include <cstring>
#include <memory>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "docengine/html_writer.h"
#include "docengine/text.h"

namespace quillbox::reference {

namespace {

using View = std::u16string_view;

// The whole page in memory.
struct Page {
  std::string Text;
  std::u16string Lower;  // reused by anchors

  // The bytes are appended unchanged, whereas the overload for UTF-16 text encodes first.
  Page& operator<<(std::string_view ascii) {
    Text.append(ascii);
    return *this;
  }
  Page& operator<<(View text) {
    AppendUtf16AsUtf8(text, Text);
    return *this;
  }
  // Output lines end with CR LF, whatever the line ends of the sources were.
  void End() { *this << "\r\n"; }
  void Line(std::string_view ascii) {
    *this << ascii;
    End();
  }
};

// Br(x): line feeds become "<br>".
struct Br {
  View Text;
};

Page& operator<<(Page& page, Br br) {
  View text = br.Text;
  // "a\nb" becomes "a<br>b". Each round writes the text up to a line feed and drops it together
  // with the feed; what follows the last one is written after the loop.
  for (std::size_t lf; (lf = text.find(u'\n')) != View::npos; text.remove_prefix(lf + 1)) {
    page << text.substr(0, lf) << "<br>";
  }
  return page << text;
}

// Anchor(x): x in lower case.
struct Anchor {
  View Text;
};

Page& operator<<(Page& page, Anchor anchor) {
  // Lower-cased whole and then encoded: a surrogate pair encoded unit by unit
  // would turn into two replacement characters.
  page.Lower.assign(anchor.Text);
  // Names and references both pass through here, so a link to "foo" finds the heading "Foo".
  ToLowerInPlace(page.Lower);
  return page << View(page.Lower);
}

// Which blocks of the merged lists belong to each chapter, in list order.
struct ChapterBlocks {
  // These point into the lists of the merged file, which must not grow or move while the groups
  // are in use.
  std::vector<const BlockDoc*> Enumerations;
  std::vector<const BlockDoc*> Structures;
  std::vector<const ProcedureDoc*> Procedures;
};

template <typename T>
void MoveAppend(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

// `first` must be the front element of `files`, which must not be empty: the loop starts at the
// second one. Of the later files only blocks and chapters are taken over, not title, author,
// version or description.
void Merge(std::list<FileDoc>& files, FileDoc& first) {
  std::unordered_set<std::u16string> names;
  for (const ChapterDoc& c : first.Chapters) names.insert(c.Name);
  for (auto it = std::next(files.begin()); it != files.end(); ++it) {
    MoveAppend(first.Enumerations, it->Enumerations);
    MoveAppend(first.Procedures, it->Procedures);
    MoveAppend(first.Structures, it->Structures);
    for (const ChapterDoc& c : it->Chapters) {
      // The first chapter with a given name wins and the description of a later one is dropped.
      // Its blocks are kept, as they find their chapter by name.
      if (names.insert(c.Name).second) first.Chapters.push_back(c);
    }
  }
}

std::vector<ChapterBlocks> GroupByChapter(const FileDoc& file) {
  // Runs parallel to file.Chapters: groups[i] belongs to chapter i, and the functions that write
  // the page rely on that.
  std::vector<ChapterBlocks> groups(file.Chapters.size());
  std::unordered_map<View, std::size_t> index;
  // The keys are views of the chapter names, so no name is copied. emplace keeps the first index
  // if a name occurs twice.
  for (std::size_t i = 0; i < file.Chapters.size(); ++i) index.emplace(file.Chapters[i].Name, i);
  auto group = [&](View chapter) -> ChapterBlocks* {
    const auto it = index.find(chapter);
    // A block whose chapter is not in the list gets no group and does not appear on the page.
    return it == index.end() ? nullptr : &groups[it->second];
  };
  for (const BlockDoc& b : file.Enumerations) {
    if (ChapterBlocks* g = group(b.Chapter)) g->Enumerations.push_back(&b);
  }
  for (const BlockDoc& b : file.Structures) {
    if (ChapterBlocks* g = group(b.Chapter)) g->Structures.push_back(&b);
  }
  for (const ProcedureDoc& p : file.Procedures) {
    if (ChapterBlocks* g = group(p.Chapter)) g->Procedures.push_back(&p);
  }
  return groups;
}

void Head(Page& page, const Project& project, const FileDoc& file) {
  page.Line("<html>");
  page.Line("<head>");
  page.Line("  <meta charset=\"utf-8\">");
  page.Line("  <style type=\"text/css\">");
  page << "    body { background-color:#" << ColorToHex(project.BGColor) << "; color:#"
       << ColorToHex(project.TextColor)
       << "; margin-left:50px; margin-right:50px; margin-top:100px; margin-bottom:100px }";
  page.End();
  page << "    a:link { color:#" << ColorToHex(project.LinkColor) << "; }";
  page.End();
  page << "    a:visited { color:#" << ColorToHex(project.LinkVisitedColor) << "; }";
  page.End();
  page << "    a:active { color:#" << ColorToHex(project.LinkActiveColor) << "; }";
  page.End();
  page.Line("  </style>");
  page.Line("</head>");
  page.Line("");
  page.Line("<body>");
  page.Line("<center>");
  // Without a title the page is named after the file, with FileName applied to its path.
  if (file.Title.empty()) {
    page << "<h1>Documentation for file " << FileName(file.Path) << "</h1>";
  } else {
    page << "<h1>" << View(file.Title) << "</h1>";
  }
  page.End();
  if (!file.Author.empty()) {
    page << "by " << View(file.Author) << "<br>";
    page.End();
  }
  if (!file.Version.empty()) {
    page << "Version " << View(file.Version) << "<br>";
    page.End();
  }
  page.Line("</center>");
}

void LinkGrid(Page& page, int columns, const std::vector<std::u16string>& shown) {
  page.Line("<table border=1 width=\"100%\" frame=\"void\" cellspacing=0 rules=\"none\">");
  page.Line("<colgroup>");
  // `columns` must be at least 1 because of this division. It rounds down: 3 columns get 33% each.
  const std::string width = "  <col width=\"" + std::to_string(100 / columns) + "%\">";
  for (int i = 0; i < columns; ++i) page.Line(width);
  page.Line("</colgroup>");
  page.Line("<tr>");
  int inRow = 0;
  for (const std::u16string& text : shown) {
    page << "<td><a href=\"#" << Anchor{text} << "\">" << View(text) << "</a></td>";
    page.End();
    // A full row is closed at once and the next one opened. With 5 columns and 5 entries the table
    // therefore ends with an empty row, which the line after the loop closes.
    if (++inRow == columns) {
      page.Line("</tr><tr>");
      inRow = 0;
    }
  }
  page.Line("</tr></table>");
}

void TableOfContents(Page& page, const Project& project, const FileDoc& file,
                     const std::vector<ChapterBlocks>& groups) {
  // Zero or a negative setting such as -3 becomes one column, so LinkGrid never divides by zero.
  const int columns = std::max<int>(1, project.TocColumns);
  page.Line("<center><h2>Content</h2></center>");
  std::vector<std::u16string> shown;
  for (std::size_t i = 0; i < file.Chapters.size(); ++i) {
    page << "<h3>" << View(file.Chapters[i].Name) << "</h3>";
    page.End();
    const ChapterBlocks& g = groups[i];
    // A heading is written only if its switch is on and the chapter has such blocks. Structures
    // are not listed in the contents.
    if (project.WriteEnumerations != 0 && !g.Enumerations.empty()) {
      page.Line("<h4>Enumerations</h4>");
      shown.clear();
      for (const BlockDoc* b : g.Enumerations) shown.push_back(b->Name);
      LinkGrid(page, columns, shown);
    }
    if (project.WriteProcedures != 0 && !g.Procedures.empty()) {
      page.Line("<h4>Procedures</h4>");
      shown.clear();
      // The name is cut from the syntax just as Procedure does for its heading, so that the link
      // and its target agree.
      for (const ProcedureDoc* p : g.Procedures) shown.push_back(ProcName(p->Syntax));
      LinkGrid(page, columns, shown);
    }
  }
  page.Line("<br><hr size=\"3\" align=\"center\">");
}

void TableHead(Page& page, RGBA background, RGBA border) {
  // The second colour is the border's, though the callers pass the options named as text colours.
  page << "<table border=1 width=\"50%\" frame=\"void\" bgcolor=\"" << ColorToHex(background)
       << "\" bordercolor=\"" << ColorToHex(border) << "\" cellspacing=0>";
  page.End();
}

void Heading(Page& page, View anchor, View shown) {
  // The anchor is lowered and the visible text keeps its case.
  page << "<h4><a name=\"" << Anchor{anchor} << "\">" << shown << "</a></h4>";
  page.End();
}

void DescriptionLine(Page& page, View description) {
  // No description means no output at all, not even an empty line.
  if (description.empty()) return;
  // Each line of a description already ends with a line feed, so "a\n" gives "a<br><br>" and
  // leaves a gap below the text.
  page << Br{description} << "<br>";
  page.End();
}

void Enumeration(Page& page, const Project& project, const BlockDoc& block) {
  Heading(page, block.Name, block.Name);
  DescriptionLine(page, block.Description);
  TableHead(page, project.EnumerationBGColor, project.EnumerationTextColor);
  for (const char* line : {"<colgroup>", "  <col width=\"30%\">", "  <col width=\"70%\">",
                           "</colgroup>", "<tr>", "<th>Constant</th>", "<th>Description</th>", "</tr>"}) {
    page.Line(line);
  }
  // The table and its head are written even if there are no constants.
  for (const ConstantDoc& c : block.Constants) {
    page.Line("<tr>");
    page.Line("<td>");
    page << View(c.Name);
    page.End();
    page.Line("</td><td>");
    page << "  " << Br{c.Comment};
    page.End();
    page.Line("</td>");
    page.Line("</tr>");
  }
  page.Line("</table>");
}

void Procedure(Page& page, const Project& project, const ProcedureDoc& proc) {
  const std::u16string name = ProcName(proc.Syntax);
  Heading(page, name, name);

  // Collected first so that one test decides whether the line is written at all. An author without
  // a version leaves the five separating spaces at its end.
  std::u16string byline;
  if (!proc.Author.empty()) byline += u"Author: " + proc.Author + u"     ";
  if (!proc.Version.empty()) byline += u"Version: " + proc.Version;
  if (!byline.empty()) {
    page << View(byline) << "<br><br>";
    page.End();
  }
  if (!proc.Images.empty()) {
    for (const std::u16string& image : proc.Images) {
      page << "<img src=\"" << View(image) << "\">";
      page.End();
    }
    page.Line("<br>");
  }
  DescriptionLine(page, proc.Description);
  page.Line("<b><u>Syntax:</u></b><br>");
  // The syntax is always written, unlike the parts around it, which are left out when empty.
  page << View(proc.Syntax) << "<br><br>";
  page.End();

  if (!proc.Parameters.empty()) {
    page.Line("<b><u>Parameters:</u></b><br>");
    TableHead(page, project.ParameterBGColor, project.ParameterTextColor);
    for (const char* line : {"<colgroup>", "  <col width=\"30%\">", "  <col width=\"70%\">",
                             "</colgroup>", "<tr>", "<th>Parameter</th>", "<th>Description</th>", "</tr>"}) {
      page.Line(line);
    }
    for (const ParameterDoc& p : proc.Parameters) {
      page.Line("<tr>");
      page.Line("<td>");
      page << View(p.Name);
      page.End();
      page.Line("</td><td>");
      page << Br{p.Description};
      page.End();
      page.Line("</td>");
      page.Line("</tr>");
    }
    page.Line("</table><br>");
  }

  if (!proc.Attributes.empty()) {
    page.Line("<b><u>Supported Attributes:</u></b><br>");
    TableHead(page, project.AttributeBGColor, project.AttributeTextColor);
    for (const char* line : {"<colgroup>", "  <col width=\"30%\">", "  <col width=\"20%\">",
                             "  <col width=\"50%\">", "</colgroup>", "<tr>", "<th>Attribute</th>",
                             "<th>Read/Write</th>", "<th>Description</th>", "</tr>"}) {
      page.Line(line);
    }
    for (const AttributeDoc& a : proc.Attributes) {
      page.Line("<tr>");
      page.Line("<td>");
      page << View(a.Name);
      page.End();
      page.Line("</td><td>");
      page << View(a.Access);
      page.End();
      page.Line("</td><td>");
      page << Br{a.Description};
      page.End();
      page.Line("</td>");
      page.Line("</tr>");
    }
    page.Line("</table><br>");
  }

  if (!proc.Events.empty()) {
    page.Line("<b><u>Supported Events:</u></b><br>");
    for (std::size_t i = 0; i < proc.Events.size(); ++i) {
      // The separator comes before each event but the first, so nothing has to be removed
      // afterwards.
      if (i > 0) page << ", ";
      page << View(proc.Events[i]);
    }
    page << "<br><br>";
    page.End();
  }
  if (!proc.Return.empty()) {
    page.Line("<b><u>Returns:</u></b><br>");
    page << View(proc.Return) << "<br><br>";
    page.End();
  }
  if (!proc.Example.empty()) {
    page.Line("<b><u>Example:</u></b><br>");
    page << "<pre>" << Br{proc.Example} << "</pre><br>";
    page.End();
  }
  if (!proc.Links.empty()) {
    page.Line("<b><u>See also:</u></b><br>");
    bool any = false;
    for (const LinkDoc& link : proc.Links) {
      const View kind(link.Kind);
      // Only the first letters are compared, so the trailing space of the kind does not matter.
      // substr stops at the end of a shorter kind, and a link of another kind writes nothing.
      if (kind.substr(0, 4) == u"proc" || kind.substr(0, 4) == u"enum") {
        page << "<a href=\"#" << Anchor{link.Target} << "\">" << View(link.Target) << "</a>, ";
        any = true;
      } else if (kind.substr(0, 3) == u"ext") {
        // An external target is used as the address itself, without "#", and is lowered like an
        // anchor.
        page << "<a href=\"" << Anchor{link.Target} << "\">" << View(link.Target) << "</a>, ";
        any = true;
      }
    }
    // Every contribution ends in ", ", still in the buffer: drop the last one.
    if (any) page.Text.resize(page.Text.size() - 2);
    page << "<br><br>";
    page.End();
  }
  page.Line("<hr width=\"20%\" size=\"1\" align=\"left\">");
}

void Sections(Page& page, const Project& project, const FileDoc& file,
              const std::vector<ChapterBlocks>& groups) {
  for (std::size_t i = 0; i < file.Chapters.size(); ++i) {
    const ChapterDoc& chapter = file.Chapters[i];
    const ChapterBlocks& g = groups[i];
    page.Line("<center>");
    // The unnamed chapter gets no heading; its blocks follow directly.
    if (!chapter.Name.empty()) {
      page << "<h2>" << View(chapter.Name) << "</h2>";
      page.End();
    }
    if (!chapter.Description.empty()) {
      // Written without Br, so the line feeds of a chapter's description go into the page as they
      // are.
      page << View(chapter.Description) << "<br>";
      page.End();
    }
    page.Line("</center>");
    if (project.WriteEnumerations != 0 && !g.Enumerations.empty()) {
      page.Line("<h3>Enumerations</h3>");
      for (const BlockDoc* b : g.Enumerations) Enumeration(page, project, *b);
    }
    if (project.WriteStructures != 0 && !g.Structures.empty()) {
      page.Line("<h3>Structures</h3>");
      // Structures have only a name and a description to show, so there is no table.
      for (const BlockDoc* b : g.Structures) {
        Heading(page, b->Name, b->Name);
        DescriptionLine(page, b->Description);
      }
    }
    if (project.WriteProcedures != 0 && !g.Procedures.empty()) {
      page.Line("<h3>Procedures</h3>");
      for (const ProcedureDoc* p : g.Procedures) Procedure(page, project, *p);
      page.Line("<br><hr size=\"3\" align=\"center\">");
    }
  }
}

}  // namespace

std::string ReferencePage(const Project& project, std::vector<FileDoc> files) {
  std::list<FileDoc> list(std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
  // front() and Merge both need at least one element.
  if (list.empty()) list.emplace_back();  // the page of one undocumented file
  FileDoc& head = list.front();
  Merge(list, head);

  Page page;
  const bool hasUnnamed = std::any_of(head.Chapters.begin(), head.Chapters.end(),
                                      [](const ChapterDoc& c) { return c.Name.empty(); });
  // Blocks outside any chapter carry an empty chapter name and would find no group without this
  // entry. It goes first and shows the file's description. It has to be added before the grouping,
  // since inserting at the front shifts all chapter indexes.
  if (!hasUnnamed) head.Chapters.insert(head.Chapters.begin(), ChapterDoc{{}, head.Description});
  const std::vector<ChapterBlocks> groups = GroupByChapter(head);

  Head(page, project, head);
  if (project.WriteTOC != 0) TableOfContents(page, project, head, groups);
  Sections(page, project, head, groups);
  page.Line("</body>");
  page.Line("</html>");
  // A member of a local object is not moved implicitly on return, so without std::move the page
  // would be copied.
  return std::move(page.Text);
}

std::string ReferenceExport(const Project& project) {
  std::vector<FileDoc> files;
  for (const IncludeFile& entry : project.Files) {
    // Added before the file is opened, so that one that cannot be opened still counts: if it is
    // the first, its path names the page. The reference is used only until the next emplace_back,
    // which may move the elements.
    FileDoc& doc = files.emplace_back();
    doc.Path = entry.Path;
    LineReader reader;
    if (OpenLineReader(reader, Utf16ToUtf8(entry.Path))) {
      ReferenceScan(doc, reader);
      CloseLineReader(reader);
    }
  }
  return ReferencePage(project, std::move(files));
}

}  // namespace quillbox::reference

/*
 * Checks the HTML page written from scanned documentation, byte for byte where the layout matters
 * and by searching for pieces elsewhere. Pages come about in two ways: WritePage writes what a
 * project already holds, so the tests scan text into it first, while ExportDocumentation reads the
 * project's files itself and reports those it cannot open. The golden tests share one project with
 * fixture sources and unusual settings; the others build small projects and spell out the expected
 * markup. The last tests look at the file system: failed writes, kept permissions, links and
 * leftover files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "docengine/export.h"
#include "docengine/html_writer.h"
#include "docengine/tag_scanner.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::U16;
using testing::WriteBytes;
namespace fs = std::filesystem;

// QUILLBOX_FIXTURES must name the folder that holds golden/ with main.pbi, extra.pb and
// expected.html.
const std::string kGolden = std::string(QUILLBOX_FIXTURES) + "/golden/";

// Only CR LF ends a line here. A lone LF, which descriptions may carry into the page, stays inside
// its line.
std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = page.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(page.substr(from, end - from));
  }
  if (from < page.size()) lines.push_back(page.substr(from));  // unterminated rest
  return lines;
}

// Points at the first differing line, which a whole-page diff would bury.
void ExpectSamePage(const std::string& actual, const std::string& expected) {
  const std::vector<std::string> a = Lines(actual), e = Lines(expected);
  for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) {
    if (a[i] != e[i]) {
      ADD_FAILURE() << "line " << i + 1 << " differs\n  actual:   " << a[i] << "\n  expected: " << e[i];
      return;
    }
  }
  // The common lines are equal at this point. The full comparison after the count still matters,
  // since "a" and "a\r\n" split into the same list.
  EXPECT_EQ(a.size(), e.size()) << "line count";
  EXPECT_EQ(actual, expected);
}

std::string WritePage(Project& project, const TempDir& dir) {
  const std::string path = dir / "page.html";
  std::string reason;
  // The check does not stop the test, so the reason is shown and the caller goes on with whatever
  // the file holds.
  EXPECT_TRUE(WriteDocumentation(project, path, &reason)) << reason;
  return ReadBytes(path);
}

// The start of a page with the default colours, up to the end of the title block; the title is
// passed as a finished heading element.
std::string Head(const char* title) {
  return std::string(
             "<html>\r\n<head>\r\n  <meta charset=\"utf-8\">\r\n  <style type=\"text/css\">\r\n"
             "    body { background-color:#DCDCFF; color:#000000; margin-left:50px; margin-right:50px; "
             "margin-top:100px; margin-bottom:100px }\r\n"
             "    a:link { color:#0000C8; }\r\n    a:visited { color:#0000FF; }\r\n"
             "    a:active { color:#1414FF; }\r\n  </style>\r\n</head>\r\n\r\n<body>\r\n<center>\r\n") +
         title + "\r\n</center>\r\n";
}

// The files are added but not scanned, because the export reads them.
Project GoldenProject() {
  Project p;
  AddIncludeFile(p, U16(kGolden + "main.pbi"));
  AddIncludeFile(p, U16(kGolden + "extra.pb"));
  p.TocColumns = 3;
  p.ReservedFlag1 = 0;  // stored only; must not change the page
  p.ReservedFlag2 = 0;
  // No two colours are alike and the three parts of each differ, so a mixed-up setting or a
  // swapped channel changes the page.
  p.BGColor = RGB(0x01, 0x02, 0x03);
  p.TextColor = RGB(0x10, 0x20, 0x30);
  p.LinkColor = RGB(0xA1, 0xB2, 0xC3);
  p.LinkVisitedColor = RGB(0x04, 0x05, 0x06);
  p.LinkActiveColor = RGB(0x07, 0x08, 0x09);
  p.ParameterBGColor = RGB(0x11, 0x22, 0x33);
  p.ParameterTextColor = RGB(0x44, 0x55, 0x66);
  p.AttributeBGColor = RGB(0x77, 0x88, 0x99);
  p.AttributeTextColor = RGB(0xAA, 0xBB, 0xCC);
  p.EnumerationBGColor = RGB(0xDD, 0xEE, 0xFF);
  p.EnumerationTextColor = RGB(0x0F, 0x1E, 0x2D);
  return p;
}

// Exports the project, which scans its files before writing, and expects that none of them is
// reported as unopened.
std::string ExportGolden(Project& p, const TempDir& dir) {
  const std::string path = dir / "page.html";
  std::vector<std::u16string> unopened;
  std::string reason;
  EXPECT_TRUE(ExportDocumentation(
      p, path, [&](const IncludeFile& f, const std::string&) { unopened.push_back(f.Path); }, &reason))
      << reason;
  EXPECT_TRUE(unopened.empty());
  return ReadBytes(path);
}

TEST(Writer, GoldenPageMergesFilesIntoTheFirstOne) {
  TempDir dir;
  Project p = GoldenProject();
  const std::string expected = ReadBytes(kGolden + "expected.html");
  ExpectSamePage(ExportGolden(p, dir), expected);
  // Writing leaves the documentation as it was: the same page again.
  ExpectSamePage(WritePage(p, dir), expected);
}

TEST(Writer, EachSwitchRemovesItsSectionsOnly) {
  struct Case {
    // A pointer to member lets one loop turn off a different setting in each case.
    std::int8_t Project::*Switch;
    std::vector<std::string> Gone;
    std::vector<std::string> Kept;
  };
  // In the kept and missing texts, h4 headings belong to the contents and h3 headings to the
  // sections themselves, so both places are covered. The colour DDEEFF is the enumeration
  // background set in GoldenProject.
  const Case cases[] = {
      {&Project::WriteEnumerations,
       {"Enumerations", "bgcolor=\"DDEEFF\"", "#Shape_Square"},
       {"<h3>Structures</h3>", "<h4>Procedures</h4>", "<h3>Procedures</h3>"}},
      {&Project::WriteStructures,
       {"Structures", "name=\"point\"", "A point on the canvas."},
       {"<h4>Enumerations</h4>", "<h3>Enumerations</h3>", "<h3>Procedures</h3>"}},
      {&Project::WriteProcedures,
       {"Procedures", "Syntax:", "drawshape()", "<hr width="},
       {"<h4>Enumerations</h4>", "<h3>Structures</h3>", "<br><hr size=\"3\" align=\"center\">"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Project p = GoldenProject();
    p.*c.Switch = 0;
    const std::string page = ExportGolden(p, dir);
    for (const std::string& text : c.Gone) EXPECT_EQ(page.find(text), std::string::npos) << text;
    for (const std::string& text : c.Kept) EXPECT_NE(page.find(text), std::string::npos) << text;
  }
  // Without procedures only the contents' closing rule is left.
  TempDir dir;
  Project p = GoldenProject();
  p.WriteProcedures = 0;
  const std::string page = ExportGolden(p, dir);
  // The first and last position coincide when the rule occurs once. With procedures a second one
  // follows their section, as the next test's page shows.
  EXPECT_EQ(page.find("<br><hr size=\"3\""), page.rfind("<br><hr size=\"3\""));
}

TEST(Writer, WorkedExamplePage) {
  TempDir dir;
  Project p;
  IncludeFile& f = AddIncludeFile(p, u"demo.pb");
  ScanIncludeText(p, f,
                  ";@title Demo\nProcedure.i Add(a.i, b.i)\n  ;@ Adds two numbers.\n  ;@param a First number\n"
                  "  ;@return The sum\n  ProcedureReturn a + b\nEndProcedure\n");
  // Blocks outside a chapter are listed under an empty h3. The one procedure fills one cell of a
  // table with the default five columns, hence the width of 20%. Its description is stored with a
  // line break at the end, which does not reach the page, while the space kept in the parameter
  // name "a " does.
  const std::string expected =
      Head("<h1>Demo</h1>") +
      "<center><h2>Content</h2></center>\r\n<h3></h3>\r\n<h4>Procedures</h4>\r\n"
      "<table border=1 width=\"100%\" frame=\"void\" cellspacing=0 rules=\"none\">\r\n<colgroup>\r\n"
      "  <col width=\"20%\">\r\n  <col width=\"20%\">\r\n  <col width=\"20%\">\r\n  <col width=\"20%\">\r\n"
      "  <col width=\"20%\">\r\n</colgroup>\r\n<tr>\r\n<td><a href=\"#add()\">Add()</a></td>\r\n"
      "</tr></table>\r\n<br><hr size=\"3\" align=\"center\">\r\n"
      "<center>\r\n</center>\r\n<h3>Procedures</h3>\r\n<h4><a name=\"add()\">Add()</a></h4>\r\n"
      "Adds two numbers.<br><br>\r\n<b><u>Syntax:</u></b><br>\r\nAdd(a.i, b.i)<br><br>\r\n"
      "<b><u>Parameters:</u></b><br>\r\n"
      "<table border=1 width=\"50%\" frame=\"void\" bgcolor=\"7878FF\" bordercolor=\"000000\" cellspacing=0>\r\n"
      "<colgroup>\r\n  <col width=\"30%\">\r\n  <col width=\"70%\">\r\n</colgroup>\r\n"
      "<tr>\r\n<th>Parameter</th>\r\n<th>Description</th>\r\n</tr>\r\n"
      "<tr>\r\n<td>\r\na \r\n</td><td>\r\nFirst number\r\n</td>\r\n</tr>\r\n</table><br>\r\n"
      "<b><u>Returns:</u></b><br>\r\nThe sum<br><br>\r\n<hr width=\"20%\" size=\"1\" align=\"left\">\r\n"
      "<br><hr size=\"3\" align=\"center\">\r\n</body>\r\n</html>\r\n";
  ExpectSamePage(WritePage(p, dir), expected);
}

TEST(Writer, ProjectWithoutFilesWritesThePageOfAnEmptyFile) {
  TempDir dir;
  Project p;
  // With no entry to name, the heading ends after "file ", and the contents part is written
  // although nothing is listed in it.
  const std::string expected = Head("<h1>Documentation for file </h1>") +
                               "<center><h2>Content</h2></center>\r\n<h3></h3>\r\n"
                               "<br><hr size=\"3\" align=\"center\">\r\n"
                               "<center>\r\n</center>\r\n</body>\r\n</html>\r\n";
  ExpectSamePage(WritePage(p, dir), expected);
}

TEST(Writer, WithoutContentsTheFirstSectionFollowsTheTitleBlock) {
  TempDir dir;
  Project p;
  p.WriteTOC = 0;
  IncludeFile& f = AddIncludeFile(p, u"C:\\Sources\\lib.pbi");
  ScanIncludeText(p, f, ";@ Text.\nProcedure P()\nEndProcedure\n");
  const std::string page = WritePage(p, dir);
  // No title tag is given, so the heading falls back to the file name without its Windows folders.
  const std::string title = "<h1>Documentation for file lib.pbi</h1>\r\n</center>\r\n";
  ASSERT_NE(page.find(title), std::string::npos);
  // The 25 characters end just inside the closing center tag. Unlike a procedure's description,
  // the file's text keeps its LF in front of the break.
  EXPECT_EQ(page.substr(page.find(title) + title.size(), 25), "<center>\r\nText.\n<br>\r\n</c");
  EXPECT_EQ(page.find("Content"), std::string::npos);
  // The procedure has no link tags, so only the contents could have produced a link.
  EXPECT_EQ(page.find("href="), std::string::npos);
}

// The contents grid: how many columns, how wide, and how many cells each row holds.
TEST(Writer, ContentsGridBreaksRowsEveryTocColumnsCells) {
  // TocColumns is the setting and Columns the number really used, which is 1 for zero and below.
  // Width is 100 divided by the columns without the remainder: 33 for 3 columns and 0 for 127.
  // Rows gives the cells in each row, the empty last one included.
  struct Case {
    int TocColumns;
    int Procedures;
    int Columns;
    const char* Width;
    std::vector<int> Rows;
  };
  const Case cases[] = {
      {5, 7, 5, "20%", {5, 2}},
      {3, 3, 3, "33%", {3, 0}},  // a multiple of the columns ends with an empty row
      {3, 6, 3, "33%", {3, 3, 0}},
      {0, 2, 1, "100%", {1, 1, 0}},
      {-4, 1, 1, "100%", {1, 0}},
      {127, 1, 127, "0%", {1}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Project p;
    p.TocColumns = static_cast<std::int8_t>(c.TocColumns);
    IncludeFile& f = AddIncludeFile(p, u"grid.pb");
    std::string source;
    for (int i = 0; i < c.Procedures; ++i) source += "Procedure P" + std::to_string(i) + "(x)\nEndProcedure\n";
    ScanIncludeText(p, f, source);
    std::vector<std::string> expected = {
        "<table border=1 width=\"100%\" frame=\"void\" cellspacing=0 rules=\"none\">", "<colgroup>"};
    for (int i = 0; i < c.Columns; ++i) expected.push_back(std::string("  <col width=\"") + c.Width + "\">");
    expected.insert(expected.end(), {"</colgroup>", "<tr>"});
    int cell = 0;
    for (std::size_t row = 0; row < c.Rows.size(); ++row) {
      // The cell number runs on across rows, since it also picks the procedure that the cell
      // names.
      for (int i = 0; i < c.Rows[row]; ++i, ++cell) {
        const std::string n = std::to_string(cell);
        expected.push_back("<td><a href=\"#p" + n + "()\">P" + n + "()</a></td>");
      }
      // Row breaks stand between rows only; the last row is closed together with the table.
      if (row + 1 < c.Rows.size()) expected.push_back("</tr><tr>");
    }
    expected.push_back("</tr></table>");

    const std::vector<std::string> lines = Lines(WritePage(p, dir));
    // The h4 heading is the one in the contents. The range compared starts after it and includes
    // the line that closes the table.
    const auto start = std::find(lines.begin(), lines.end(), "<h4>Procedures</h4>");
    ASSERT_NE(start, lines.end());
    const auto end = std::find(start, lines.end(), "</tr></table>");
    ASSERT_NE(end, lines.end());
    EXPECT_EQ(std::vector<std::string>(start + 1, end + 1), expected) << "TocColumns " << c.TocColumns;
  }
}

// Several megabytes, with lines much longer than the output is gathered in, so
// that the page is handed to the file in many pieces; not a byte may go astray.
TEST(Writer, LargePageIsWrittenWhole) {
  TempDir dir;
  Project p;
  p.WriteTOC = 0;
  IncludeFile& f = AddIncludeFile(p, u"big.pb");
  std::string expected = Head("<h1>Documentation for file big.pb</h1>") +
                         "<center>\r\n</center>\r\n<h3>Procedures</h3>\r\n";
  // The piece is 16 bytes long and mixes characters of one, two and four bytes, so cuts between
  // output pieces can fall inside a character.
  const std::string piece = "abc \xC3\xA9 \xF0\x9F\x98\x80 xyz ";
  std::string source;
  constexpr int kProcedures = 1500;
  for (int i = 0; i < kProcedures; ++i) {
    std::string text;
    // Lengths are scattered between 0 and 4999, apart from number 750, which asks for 1,500,000
    // bytes. That number is even, so the long text keeps its non-ASCII characters.
    const std::size_t length = i == kProcedures / 2 ? 1500000 : static_cast<std::size_t>(i * 7919 % 5000);
    while (text.size() < length) text += piece;
    const std::string n = std::to_string(i);
    // Every other text is ASCII, which the scan keeps as bytes.
    if (i % 2 == 1) std::replace_if(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }, '?');
    source += "Procedure P" + n + "(x)\n;@ " + text + "\n;@link proc Target" + n + "()\nEndProcedure\n";
    expected += "<h4><a name=\"p" + n + "()\">P" + n + "()</a></h4>\r\n" + text + "<br><br>\r\n" +
                "<b><u>Syntax:</u></b><br>\r\nP" + n + "(x)<br><br>\r\n<b><u>See also:</u></b><br>\r\n" +
                "<a href=\"#target" + n + "()\">Target" + n + "()</a><br><br>\r\n" +
                "<hr width=\"20%\" size=\"1\" align=\"left\">\r\n";
  }
  expected += "<br><hr size=\"3\" align=\"center\">\r\n</body>\r\n</html>\r\n";
  ScanIncludeText(p, f, source);
  const std::string page = WritePage(p, dir);
  // Comparing the sizes first tells lost or doubled output from changed bytes.
  ASSERT_EQ(page.size(), expected.size());
  EXPECT_TRUE(page == expected);  // a failure would print megabytes
}

TEST(Writer, AnchorsAreLowerCasedAndKeepEveryCharacter) {
  TempDir dir;
  Project p;
  IncludeFile& f = AddIncludeFile(p, u"a.pb");
  // The emoji takes two UTF-16 units that have no lower case of their own. Treating them one at a
  // time must not break the pair, or replacement characters would appear in the page.
  ScanIncludeText(p, f,
                  "Enumeration ;@name Smile\xF0\x9F\x98\x80\xC3\x84\nEndEnumeration\n"
                  "Procedure \xC3\x84rger\xF0\x9F\x98\x80(x)\n;@link ext Dok\xF0\x9F\x98\x80.HTML\nEndProcedure\n");
  const std::string page = WritePage(p, dir);
  EXPECT_NE(page.find("<a href=\"#smile\xF0\x9F\x98\x80\xC3\xA4\">Smile\xF0\x9F\x98\x80\xC3\x84</a>"),
            std::string::npos);
  EXPECT_NE(page.find("<a name=\"\xC3\xA4rger\xF0\x9F\x98\x80()\">\xC3\x84rger\xF0\x9F\x98\x80()</a>"),
            std::string::npos);
  // The target of an ext link is lower-cased as well, while the visible text keeps its case.
  EXPECT_NE(page.find("<a href=\"dok\xF0\x9F\x98\x80.html\">Dok\xF0\x9F\x98\x80.HTML</a><br><br>"),
            std::string::npos);
  EXPECT_EQ(page.find("\xEF\xBF\xBD"), std::string::npos);  // no U+FFFD anywhere
}

TEST(Writer, HelpersForNamesAndColours) {
  EXPECT_EQ(ColorToHex(RGB(220, 220, 255)), "DCDCFF");
  EXPECT_EQ(ColorToHex(RGB(1, 0xAB, 0)), "01AB00");
  // The top byte is no part of the colour and is dropped.
  EXPECT_EQ(ColorToHex(0xFF000000u | RGB(1, 2, 3)), "010203");
  EXPECT_EQ(ProcName(u"Add(a.i, b.i)"), u"Add()");
  EXPECT_EQ(ProcName(u"NoParens"), u"NoParens()");
  // The name ends at the first parenthesis, and an empty pair is added whether or not there was
  // one.
  EXPECT_EQ(ProcName(u"A(b(c))"), u"A()");
  EXPECT_EQ(FileName(u"C:\\dir\\x.pbi"), u"x.pbi");
  // Both kinds of slash separate folders and the last one counts, so a path that ends in a slash
  // has an empty name.
  EXPECT_EQ(FileName(u"/home/me/mixed\\y.pb"), u"y.pb");
  EXPECT_EQ(FileName(u"plain.pb"), u"plain.pb");
  EXPECT_EQ(FileName(u"/dir/"), u"");
}

TEST(Writer, ExportGoesOnPastAFileThatCannotBeOpened) {
  TempDir dir;
  WriteBytes(dir / "good.pb", ";@title Not the page's\nProcedure Good()\nEndProcedure\n");
  Project p;
  // The unreadable file comes first on purpose: the page takes its heading from the first entry,
  // so it names missing.pb, and the title tag in good.pb is not used.
  AddIncludeFile(p, U16(dir / "missing.pb"));
  AddIncludeFile(p, U16(dir / "good.pb"));
  std::vector<std::u16string> unopened;
  // A file that cannot be opened is reported to the callback but does not make the export fail.
  ASSERT_TRUE(ExportDocumentation(p, dir / "page.html",
                                  [&](const IncludeFile& f, const std::string&) { unopened.push_back(f.Path); }));
  EXPECT_EQ(unopened, std::vector<std::u16string>{U16(dir / "missing.pb")});
  const std::string page = ReadBytes(dir / "page.html");
  EXPECT_NE(page.find("<h1>Documentation for file missing.pb</h1>"), std::string::npos);
  EXPECT_NE(page.find("<h4><a name=\"good()\">Good()</a></h4>"), std::string::npos);
}

TEST(Writer, FailedWriteGivesAReasonAndLeavesTheTargetAlone) {
  TempDir dir;
  Project p;
  AddIncludeFile(p, u"a.pb");
  std::string reason;
  // The folder of the target does not exist and is not created.
  EXPECT_FALSE(WriteDocumentation(p, dir / "no folder/page.html", &reason));
  EXPECT_FALSE(reason.empty());

  // A folder with something in it stands where the page should go, so the write fails and its
  // content must survive.
  fs::create_directory(dir / "page.html");
  WriteBytes(dir / "page.html/inside", "keep");
  // Cleared so that the second failure has to supply its own reason.
  reason.clear();
  EXPECT_FALSE(WriteDocumentation(p, dir / "page.html", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(ReadBytes(dir / "page.html/inside"), "keep");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"page.html"});  // no temporary file left
}

TEST(Writer, SuccessfulWriteReplacesTheTargetInPlace) {
  TempDir dir;
  Project p;
  AddIncludeFile(p, u"a.pb");
  const std::string target = dir / "page.html";
  WriteBytes(target, "old page");
  // Sets a mode to compare with afterwards, since replacing the content must not reset the
  // target's permissions.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ::symlink("page.html", (dir / "link.html").c_str());

  ASSERT_TRUE(WriteDocumentation(p, target));
  EXPECT_EQ(ReadBytes(target).substr(0, 8), "<html>\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask removes the file type, which st_mode holds along with the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // Through a link the file behind it is written and the link stays.
  WriteBytes(target, "old page");
  ASSERT_TRUE(WriteDocumentation(p, dir / "link.html"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.html"));
  EXPECT_EQ(ReadBytes(target).substr(0, 8), "<html>\r\n");
  // The exact list also shows that neither write left a temporary file behind.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.html", "page.html"}));
}

}  // namespace
}  // namespace quillbox

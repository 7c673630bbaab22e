#include "docengine/page_extras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docengine/export.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::U16;
using testing::WriteBytes;

TEST(PageExtras, SharedAnchorsGetTheFirstFreeNumberInPageOrder) {
  struct Case {
    std::vector<std::string> Anchors;
    std::vector<std::uint32_t> Suffixes;
  };
  const Case cases[] = {
      {{"a()", "b()", "c"}, {0, 0, 0}},
      {{"a()", "a()", "a()"}, {0, 2, 3}},
      // An item whose own anchor looks like a numbered one keeps it, wherever
      // it stands; the shared anchor passes over it.
      {{"a()", "a()", "a()-2"}, {0, 3, 0}},
      {{"a()-2", "a()", "a()"}, {0, 0, 3}},
      // An empty anchor is no id; empty ones are numbered from 2.
      {{"", "", "x"}, {2, 3, 0}},
      {{"", "-2"}, {3, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UniqueSuffixes(c.Anchors), c.Suffixes) << ::testing::PrintToString(c.Anchors);
  }
  // Many items of one name cost no more than as many names.
  const std::vector<std::uint32_t> many = UniqueSuffixes(std::vector<std::string>(100000, "same()"));
  EXPECT_EQ(many.back(), 100000u);
}

class PageExtrasPage : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(dir_ / "a.pb",
               ";@title A\r\n;@chapter One\r\nProcedure Twice()\r\nEndProcedure\r\n"
               "Enumeration\r\n;@name Twice()\r\n#X\r\nEndEnumeration\r\n"
               "Structure Point\r\nEndStructure\r\n");
    WriteBytes(dir_ / "b.pb", ";@chapter One\r\nProcedure TWICE(x)\r\nEndProcedure\r\n");
  }
  std::string Page(const PageExtras& extras) {
    Project p;
    AddIncludeFile(p, U16(dir_ / "a.pb"));
    AddIncludeFile(p, U16(dir_ / "b.pb"));
    p.LinkColor = RGB(0x12, 0x34, 0x56);
    p.ParameterBGColor = RGB(0xAB, 0xCD, 0xEF);
    std::string reason;
    EXPECT_TRUE(ExportDocumentation(p, dir_ / "page.html", nullptr, &reason, nullptr, extras)) << reason;
    return ReadBytes(dir_ / "page.html");
  }
  TempDir dir_;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(PageExtrasPage, EachExtraAddsOnlyItsOwnParts) {
  const std::string plain = Page({});
  EXPECT_EQ(plain.find("qb-"), std::string::npos);
  EXPECT_EQ(plain.find("<script"), std::string::npos);

  const std::string search = Page({true, false, false});
  EXPECT_EQ(Count(search, "<script>"), 1u);
  EXPECT_EQ(Count(search, "id=\"qb-query\""), 1u);
  EXPECT_NE(search.find("border:1px solid #123456"), std::string::npos);  // the project's link colour
  EXPECT_NE(search.find("background-color:#ABCDEF"), std::string::npos);  // its parameter colour
  EXPECT_EQ(search.find("qb-link"), std::string::npos);
  EXPECT_EQ(search.find("viewport"), std::string::npos);
  // Each item stands in a block of its own that a browser lays out only when
  // it is on screen: the largest pages load and filter quickly.
  EXPECT_EQ(Count(search, "<div class=\"qb-item\">\r\n<h4>"), 4u);
  const std::string searchMarkup = search.substr(0, search.find("<script>"));
  EXPECT_EQ(Count(searchMarkup, "<div"), Count(searchMarkup, "</div>"));
  EXPECT_NE(search.find("content-visibility:auto"), std::string::npos);

  const std::string links = Page({false, true, false});
  EXPECT_EQ(links.find("<script"), std::string::npos);
  EXPECT_EQ(links.find("qb-query"), std::string::npos);
  EXPECT_EQ(Count(links, "class=\"qb-link\""), 4u);
  EXPECT_EQ(Count(links, "class=\"qb-item\""), 4u);
  EXPECT_EQ(Count(links, "<div"), Count(links, "</div>"));
  EXPECT_EQ(links.find("content-visibility"), std::string::npos);
  // Both: one block per item, with its id.
  const std::string both = Page({true, true, false});
  EXPECT_EQ(Count(both, "class=\"qb-item\""), 4u);
  EXPECT_EQ(Count(both, "<div class=\"qb-item\">"), 0u);
  const std::string bothMarkup = both.substr(0, both.find("<script>"));
  EXPECT_EQ(Count(bothMarkup, "<div"), Count(bothMarkup, "</div>"));

  const std::string phone = Page({false, false, true});
  EXPECT_NE(phone.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
  EXPECT_NE(phone.find("@media print"), std::string::npos);
  EXPECT_EQ(phone.find("<script"), std::string::npos);
  EXPECT_EQ(phone.find("qb-link"), std::string::npos);

  // The plain page's lines all stay, in order; the extras only add lines.
  // Only permalinks change lines: headings gain their link, and the contents
  // link to unique ids.
  for (const std::string* page : {&search, &links, &phone}) {
    std::size_t at = 0;
    for (std::size_t from = 0, end; (end = plain.find("\r\n", from)) != std::string::npos; from = end + 2) {
      const std::string line = plain.substr(from, end - from + 2);
      if (page == &links && (line.rfind("<h4><a name=", 0) == 0 || line.rfind("<td><a href=", 0) == 0)) continue;
      at = page->find(line, at);
      ASSERT_NE(at, std::string::npos) << "missing: " << line;
    }
  }
}

TEST_F(PageExtrasPage, ItemsOfOneAnchorGetUniqueIdsAndTheContentsLinksFollowThem) {
  const std::string page = Page({false, true, false});
  // In page order: the enumeration, the structure, then both procedures.
  EXPECT_NE(page.find("<div class=\"qb-item\" id=\"twice()\">\r\n<h4><a name=\"twice()\">Twice()</a>"
                      "<a class=\"qb-link\" href=\"#twice()\" title=\"Link to this item\">\xC2\xB6</a></h4>"),
            std::string::npos);
  EXPECT_NE(page.find("<div class=\"qb-item\" id=\"twice()-2\">\r\n<h4><a name=\"twice()\">Twice()</a>"),
            std::string::npos);
  EXPECT_NE(page.find("<div class=\"qb-item\" id=\"twice()-3\">\r\n<h4><a name=\"twice()\">TWICE()</a>"),
            std::string::npos);
  EXPECT_NE(page.find("<div class=\"qb-item\" id=\"point\">"), std::string::npos);
  EXPECT_LT(page.find("<td><a href=\"#twice()\">Twice()</a></td>"), page.find("<h4>Procedures</h4>"));
  EXPECT_NE(page.find("<td><a href=\"#twice()-2\">Twice()</a></td>"), std::string::npos);
  EXPECT_NE(page.find("<td><a href=\"#twice()-3\">TWICE()</a></td>"), std::string::npos);
  // Asked twice, the same ids.
  EXPECT_EQ(Page({false, true, false}), page);
}

}  // namespace
}  // namespace quillbox

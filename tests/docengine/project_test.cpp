/*
 * Checks the operations that edit a project's entry list and options: resetting, adding, removing,
 * swapping, and clearing what a scan stored. Entries come from AddIncludeFile and, where
 * documentation is needed, are filled from literal text by ScanIncludeText. Several tests keep
 * references or pointers to entries across later changes, so they also pin that an entry keeps its
 * address while others are added, removed or moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docengine/project.h"
#include "docengine/tag_scanner.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::U8;

std::vector<std::string> Paths(const Project& p) {
  std::vector<std::string> paths;
  for (const IncludeFile& f : p.Files) paths.push_back(U8(f.Path));
  return paths;
}

TEST(Project, NewProjectResetsEveryField) {
  Project p;
  AddIncludeFile(p, u"a.pb");
  p.WriteTOC = 0;
  p.TocColumns = -3;
  p.ReservedFlag2 = 0;
  p.BGColor = 7;
  p.EnumerationTextColor = 9;
  NewProject(p);
  EXPECT_TRUE(p.Files.empty());
  // WriteTOC and ReservedFlag2 were set to 0 above, so the loop fails if the reset skips either of
  // them.
  for (std::int8_t Project::*f : {&Project::WriteEnumerations, &Project::WriteProcedures,
                                  &Project::WriteStructures, &Project::ReservedFlag1, &Project::ReservedFlag2,
                                  &Project::WriteTOC}) {
    EXPECT_EQ(p.*f, 1);
  }
  EXPECT_EQ(p.TocColumns, 5);
  EXPECT_EQ(p.BGColor, RGB(220, 220, 255));
  EXPECT_EQ(p.TextColor, RGB(0, 0, 0));
  EXPECT_EQ(p.LinkColor, RGB(0, 0, 200));
  EXPECT_EQ(p.LinkVisitedColor, RGB(0, 0, 255));
  EXPECT_EQ(p.LinkActiveColor, RGB(20, 20, 255));
  EXPECT_EQ(p.ParameterBGColor, RGB(120, 120, 255));
  EXPECT_EQ(p.ParameterTextColor, RGB(0, 0, 0));
  EXPECT_EQ(p.AttributeBGColor, RGB(200, 200, 120));
  EXPECT_EQ(p.AttributeTextColor, RGB(0, 0, 0));
  EXPECT_EQ(p.EnumerationBGColor, RGB(120, 255, 120));
  EXPECT_EQ(p.EnumerationTextColor, RGB(0, 0, 0));
}

TEST(Project, SamePathTwiceGivesTwoEntriesAndRemovalTakesTheOneGiven) {
  Project p;
  IncludeFile& first = AddIncludeFile(p, u"a.pb");
  IncludeFile& second = AddIncludeFile(p, u"a.pb");
  AddIncludeFile(p, u"b.pb");
  EXPECT_NE(&first, &second);
  EXPECT_EQ(&first, &p.Files.front());
  // Only the second entry gets a title. Both have the same path, so the empty title checked after
  // the removal is what shows that the right one went.
  ScanIncludeText(p, second, ";@title second\n");
  RemoveIncludeFile(p, second);
  EXPECT_EQ(Paths(p), (std::vector<std::string>{"a.pb", "b.pb"}));
  EXPECT_TRUE(p.Files.front().Title.Empty());

  RemoveIncludeFile(p, p.Files.front());
  // A new entry goes to the end, not into the place that the removed one left.
  IncludeFile& added = AddIncludeFile(p, u"c.pb");
  EXPECT_EQ(Paths(p), (std::vector<std::string>{"b.pb", "c.pb"}));
  EXPECT_EQ(&added, &p.Files.back());
}

TEST(Project, SwapExchangesPositionsAndEntriesStayPut) {
  struct Case {
    std::size_t I, J;
    std::vector<std::string> Order;
  };
  // Swapping 1, 0 must give the same order as 0, 1. Equal indexes change nothing, and neither does
  // index 4, which is one past the last of the four entries.
  const Case cases[] = {
      {0, 1, {"b", "a", "c", "d"}}, {1, 0, {"b", "a", "c", "d"}}, {2, 3, {"a", "b", "d", "c"}},
      {3, 2, {"a", "b", "d", "c"}}, {0, 3, {"d", "b", "c", "a"}}, {3, 0, {"d", "b", "c", "a"}},
      {1, 3, {"a", "d", "c", "b"}}, {2, 2, {"a", "b", "c", "d"}}, {0, 4, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    Project p;
    std::vector<const IncludeFile*> entries;
    // The one-letter paths encode the insertion index: the entry with path "d" was added as number
    // 3, so its address is entries[3] wherever it stands after the swap.
    for (const char16_t* path : {u"a", u"b", u"c", u"d"}) entries.push_back(&AddIncludeFile(p, path));
    SwapIncludeFiles(p, c.I, c.J);
    EXPECT_EQ(Paths(p), c.Order) << "swap " << c.I << ", " << c.J;
    // Each entry is still the same object at its new position.
    for (const IncludeFile& f : p.Files) EXPECT_EQ(&f, entries[static_cast<std::size_t>(f.Path[0] - u'a')]);
  }
}

TEST(Project, ClearDocumentationKeepsOnlyThePaths) {
  Project none;
  ClearDocumentation(none);
  EXPECT_TRUE(none.Files.empty());

  Project p;
  IncludeFile& f = AddIncludeFile(p, u"a.pb");
  // The text has a tag or a block for each field and list that is checked after the clearing.
  ScanIncludeText(p, f,
                  ";@title t\n;@author a\n;@version v\n;@ d\n;@chapter c\nProcedure P()\nEndProcedure\n"
                  "Enumeration\nEndEnumeration\nStructure S\nEndStructure\n");
  ScanIncludeText(p, AddIncludeFile(p, u"b.pb"), "Procedure Q()\nEndProcedure\n");
  ClearDocumentation(p);
  EXPECT_EQ(Paths(p), (std::vector<std::string>{"a.pb", "b.pb"}));
  EXPECT_EQ(&f, &p.Files.front());
  for (const IncludeFile& e : p.Files) {
    EXPECT_TRUE(e.Title.Empty() && e.Author.Empty() && e.Version.Empty() && e.Description.Empty());
    EXPECT_TRUE(e.Procedures.Count == 0 && e.Enumerations.Count == 0 && e.Chapters.Count == 0 &&
                e.Structures.Count == 0);
  }
  // The store's memory is given back, not only forgotten.
  EXPECT_EQ(p.Docs.Procedures.Size, 0u);
  EXPECT_TRUE(p.Docs.Text.Chunks.empty());
}

}  // namespace
}  // namespace quillbox

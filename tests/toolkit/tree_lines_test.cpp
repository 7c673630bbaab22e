#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/row_cells.h"

namespace quillbox::toolkit::testing {
namespace {

using Patterns = std::vector<std::u16string>;

class TreeLinesTest : public ToolkitTest {
 protected:
  std::int32_t TreeTable() {
    const std::int32_t root = OpenRoot();
    const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
    UI_AddTableColumn(table, u"Tree", UI_GadgetType_Tree);
    UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
    return table;
  }

  static Patterns PatternsOf(std::int32_t table) {
    Patterns patterns;
    for (const UIGadget& row : Record(table).Children) patterns.push_back(row.Content->TreeLinePattern);
    return patterns;
  }

  // The rule written out directly: a row's flag says whether a later row of
  // its level comes before any row of a smaller level; its pattern is the
  // previous row's first level - 1 characters and that flag.
  static Patterns Expected(const std::vector<std::int32_t>& levels) {
    Patterns patterns;
    std::u16string carried;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      bool flag = false;
      for (std::size_t j = i + 1; j < levels.size(); ++j) {
        if (levels[j] < levels[i]) break;
        if (levels[j] == levels[i]) {
          flag = true;
          break;
        }
      }
      const auto keep = static_cast<std::size_t>(std::max(levels[i] - 1, 0));
      carried = carried.substr(0, std::min(keep, carried.size())) + (flag ? u'1' : u'0');
      patterns.push_back(carried);
    }
    return patterns;
  }

  static std::vector<std::int32_t> Levels(std::int32_t table) {
    std::vector<std::int32_t> levels;
    for (const UIGadget& row : Record(table).Children) levels.push_back(row.SubLevel);
    return levels;
  }
};

TEST_F(TreeLinesTest, PatternsTellWhereVerticalLinesContinue) {
  const std::int32_t table = TreeTable();
  for (std::int32_t level : {0, 1, 2, 2, 1, 0, 1}) UI_AddGadgetItem(table, -1, u"", level);
  EXPECT_EQ(PatternsOf(table), (Patterns{u"1", u"1", u"11", u"10", u"0", u"0", u"0"}));
  for (UIGadget& row : Record(table).Children) {
    EXPECT_EQ(_UI_RowCells(row).front().Type, UI_GadgetType_Tree);
    EXPECT_EQ(row.Children.front().SubLevel, row.SubLevel);
  }

  // Inserting a sibling under the second row changes the lines above it.
  UI_AddGadgetItem(table, 4, u"", 2, UI_Insert_Before);
  EXPECT_EQ(PatternsOf(table), (Patterns{u"1", u"1", u"11", u"11", u"10", u"0", u"0", u"0"}));
  UI_RemoveGadgetItem(table, 4);
  UI_RemoveGadgetItem(table, 3);
  EXPECT_EQ(PatternsOf(table), (Patterns{u"1", u"1", u"10", u"0", u"0", u"0"}));
}

TEST_F(TreeLinesTest, TablesWithoutATreeColumnGetNoPatterns) {
  const std::int32_t root = OpenRoot();
  const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
  for (std::int32_t level : {0, 1, 1}) UI_AddGadgetItem(table, -1, u"", level);
  EXPECT_EQ(PatternsOf(table), (Patterns{u"", u"", u""}));
}

// Appending and removing the last row rebuild only part of the patterns, and
// the table's size is kept as a running sum: after any sequence of changes
// both must equal what the rules give for the whole table.
TEST_F(TreeLinesTest, PartialRebuildsAndTheRunningSizeMatchAFullRecomputation) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 20; ++round) {
    const std::int32_t table = TreeTable();
    UIGadget& t = Record(table);
    for (int step = 0; step < 60; ++step) {
      const auto count = static_cast<std::int32_t>(t.Children.size());
      const auto action = random() % 10;
      const auto level = static_cast<std::int32_t>(random() % 4);
      const std::int32_t position = count == 0 ? 0 : static_cast<std::int32_t>(random() % count);
      if (action < 5 || count == 0) {
        UI_AddGadgetItem(table, -1, u"", level);
      } else if (action < 6) {
        UI_AddGadgetItem(table, position, u"", level, static_cast<std::int32_t>(random() % 3));
      } else if (action < 8) {
        UI_RemoveGadgetItem(table, -1);
      } else if (action < 9) {
        UI_RemoveGadgetItem(table, position);
      } else {
        // A row folded away (hidden) and measured, as tree folding does.
        UIGadget& folded = *std::next(t.Children.begin(), position);
        _UI_SetTableRowHidden(folded, folded.Hidden ^ 1);
        _UI_CalculateGadgetDimensions(t);
      }
      ASSERT_EQ(PatternsOf(table), Expected(Levels(table))) << "round " << round << " step " << step;
      const std::int32_t width = t.Width, height = t.Height;
      _UI_EditExtra(t).RowsSum.Valid = false;
      _UI_CalculateGadgetDimensions(t);
      ASSERT_EQ(t.Width, width);
      ASSERT_EQ(t.Height, height) << "round " << round << " step " << step;
    }
  }
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

}  // namespace
}  // namespace quillbox::toolkit::testing

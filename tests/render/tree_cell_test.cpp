#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "tests/render/value_probes.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit::testing {
namespace {

// A one-column tree table without titles in a ScrollArea at (20, 30): row r
// spans canvas y 30 + 22 r to 30 + 22 r + 20, its tree cell starts at x 20.
constexpr int kX = 20;
constexpr int kY = 30;

class TreeCellTest : public PixelProbeTest {
 protected:
  void MakeTree(std::initializer_list<std::int32_t> levels) {
    area_ = UI_ScrollArea(-1, Root(), 400, 300);
    table_ = UI_Table(-1, area_, 0, 0, 1);
    UI_AddTableColumn(table_, u"Tree", UI_GadgetType_Tree);
    UI_SetTableColumnAttribute(table_, 0, 5, 200);
    for (std::int32_t level : levels) ASSERT_NE(UI_AddGadgetItem(table_, -1, u"", level), 0);
  }
  UIGadget& Table() { return Record(table_); }
  UIGadget& Row(int index) { return *std::next(Table().Children.begin(), index); }
  static int RowY(int index) { return kY + 22 * index; }

  void Draw() {
    UIGadget& area = Record(area_);
    area.DrawX = kX;
    area.DrawY = kY;
    area.DrawWidth = 400;
    area.DrawHeight = 300;
    _UI_LayoutScrollArea(area);
    Table().Dirty = 1;
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    _UI_DrawGadget(Table());
    platform::StopDrawing();
  }

  // Something was drawn within a pixel of (x, y): lines on whole
  // coordinates spread over two pixels.
  static bool Inked(int x, int y) {
    for (int j = y - 1; j <= y + 1; ++j) {
      for (int i = x - 1; i <= x + 1; ++i) {
        if (Touched(i, j)) return true;
      }
    }
    return false;
  }

  std::int32_t area_ = 0;
  std::int32_t table_ = 0;
};

TEST_F(TreeCellTest, ExpandersSitAtTheirLevelAndTextStartsAfterThem) {
  MakeTree({0, 1, 2, 3});
  Row(1).Expand = 0;
  Row(2).Value = 1;     // selected: its cell is drawn in the Clicked block
  _UI_EditExtra(Table()).HoverRow = 3;  // hovered leaf: MouseOver block
  Draw();

  const std::vector<RGBA> plus = IconPixels(kX + 20, RowY(1) + 5, 10, 10);
  const std::vector<RGBA> minus = IconPixels(kX + 40, RowY(2) + 5, 10, 10);
  // The highlight behind the text starts at x + 2 N L + N + Margin.
  EXPECT_TRUE(ColorNear(Pixel(kX + 55, RowY(2) + 1), kClickedBack));
  EXPECT_TRUE(ColorNear(Pixel(kX + 54, RowY(2) + 1), kWindowBack));
  EXPECT_TRUE(ColorNear(Pixel(kX + 75, RowY(3) + 1), kOverBack));
  EXPECT_TRUE(ColorNear(Pixel(kX + 74, RowY(3) + 1), kWindowBack));
  EXPECT_TRUE(ColorNear(Pixel(kX + 55, RowY(1) + 1), kWindowBack));  // neither selected nor hovered

  EXPECT_TRUE(Varied(plus));
  EXPECT_EQ(plus, ReferenceIcon(kX + 20, RowY(1) + 5, 10, 10, UI_Icon_Box_Plus, kNormalText, kWindowBack));
  EXPECT_EQ(minus, ReferenceIcon(kX + 40, RowY(2) + 5, 10, 10, UI_Icon_Box_Minus, kClickedText, kWindowBack));
}

TEST_F(TreeCellTest, TreeLinesJoinSiblingsAndEndAtTheLastLeaf) {
  // 0
  // +- 1   leaf with a later sibling: the line runs on, a stub to the text
  // +- 1   expanded, with a child and a later sibling
  // |  '- 2   last leaf: a corner line
  // '- 1   last leaf
  MakeTree({0, 1, 1, 2, 1});
  _UI_EditExtra(Table()).TreeLineStyle = 1;
  Draw();

  // Offsets from the cell's top-left corner; N = 10, so level L's line runs
  // at x 2 N L + N / 2.
  struct Probe {
    int Row, X, Y;
    bool Ink;
  };
  const std::vector<Probe> probes = {
      {1, 25, 17, true},   // the level-1 line continues below row 1's middle
      {1, 28, 10, true},   // row 1's stub
      {2, 25, 2, true},    // the line down to row 2's expander
      {2, 25, 19, true},   // and on below it towards the sibling in row 4
      {2, 37, 18, true},   // the diagonal from the expander to the child's level
      {3, 25, 10, true},   // the level-1 line passes row 3
      {3, 45, 4, true},    // row 3's corner: down from the top ...
      {3, 48, 10, true},   // ... and right to the text
      {3, 45, 17, false},  // ... but not below the middle
      {4, 25, 4, true},
      {4, 25, 17, false},  // the last leaf ends the level-1 line
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(::testing::Message() << "row " << probe.Row << " at " << probe.X << ", " << probe.Y);
    EXPECT_EQ(Inked(kX + probe.X, RowY(probe.Row) + probe.Y), probe.Ink);
  }
}

TEST_F(TreeCellTest, NextSiblingStopsAtAShallowerRow) {
  MakeTree({0, 1, 2, 1, 0});
  const std::int32_t expected[] = {_UI_GadgetHandle(Row(4)), _UI_GadgetHandle(Row(3)), -1, -1, -1};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(_UI_NextSiblingRow(Row(r)), expected[r]);
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

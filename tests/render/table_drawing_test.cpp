#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tests/render/value_probes.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/renderer.h"
#include "toolkit/core/row_cells.h"

namespace quillbox::toolkit::testing {
namespace {

// The ScrollArea sits at (20, 30), 400 x 300; the table starts at its
// top-left corner minus the scroll position.
constexpr int kAreaX = 20;
constexpr int kAreaY = 30;

class TableDrawingTest : public PixelProbeTest {
 protected:
  void MakeTable(std::int32_t mode) {
    area_ = UI_ScrollArea(-1, Root(), 400, 300);
    table_ = UI_Table(-1, area_, 0, 0, mode);
    ASSERT_NE(table_, 0);
  }
  void AddColumns(int count, std::int32_t flags = 0) {
    for (int i = 0; i < count; ++i) UI_AddTableColumn(table_, u"N", UI_GadgetType_Text, flags);
  }
  void AddRows(int count) {
    for (int i = 0; i < count; ++i) ASSERT_NE(UI_AddGadgetItem(table_, -1, u""), 0);
    for (UIGadget& row : Table().Children) {
      _UI_MakeRowCells(row);
      row.Text.clear();  // no row-title text over the probes
    }
  }
  UIGadget& Table() { return Record(table_); }
  UIGadget& Row(int index) { return *std::next(Table().Children.begin(), index); }
  UIGadget& Cell(int row, int column) { return *std::next(_UI_RowCells(Row(row)).begin(), column); }

  // What the ScrollArea does before drawing its content: place the table at
  // minus the (clamped) scroll position, then draw it.
  void Draw(std::int32_t positionX = 0, std::int32_t positionY = 0) {
    UIGadget& area = Record(area_);
    area.DrawX = kAreaX;
    area.DrawY = kAreaY;
    area.DrawWidth = 400;
    area.DrawHeight = 300;
    _UI_EditExtra(area).PositionX = positionX;
    _UI_EditExtra(area).PositionY = positionY;
    _UI_LayoutScrollArea(area);
    Table().Dirty = 1;
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    _UI_DrawGadget(Table());
    platform::StopDrawing();
  }

  std::int32_t area_ = 0;
  std::int32_t table_ = 0;
};

TEST_F(TableDrawingTest, TitleRowHasTextBoxesSortMarksHoverAndResizeMarker) {
  MakeTable(0);
  AddColumns(3, UI_Column_Sortable);
  _UI_EditExtra(Table()).Columns[0].Title = u"WWWWWWWWWWWWWWWWWWWWWWWW";
  _UI_EditExtra(Table()).Columns[1].SortDirection = 0;
  _UI_EditExtra(Table()).Columns[2].SortDirection = 1;
  _UI_EditExtra(Table()).HoverColumn = 1;
  _UI_EditExtra(Table()).ResizeColumn = 0;
  Draw();

  // Column 0 spans x 20..119; its title text is cut off at 20 + 86.
  EXPECT_TRUE(AnyNear(96, kAreaY, 106, kAreaY + 20, kNormalText, 100));
  EXPECT_TRUE(AllNear(106, kAreaY, 108, kAreaY + 20, kNormalFore));
  EXPECT_TRUE(ColorNear(Pixel(21, kAreaY + 19), kNormalFore));
  EXPECT_TRUE(ColorNear(Pixel(20 + 102 + 50, kAreaY + 19), kOverFore));  // hovered title
  EXPECT_TRUE(ColorNear(Pixel(20 + 100 + 1, kAreaY + 10), kOverFore));  // resize marker, ColSpacing / 2 right
  EXPECT_TRUE(ColorNear(Pixel(20 + 100, kAreaY + 10), kWindowBack));

  // Sort marks 12 pixels left of each column's right edge, vertically centred.
  struct Mark {
    int Left;
    std::int32_t Icon;
    RGBA Back;
  };
  const std::vector<Mark> marks = {{20, UI_Icon_Diamond, kNormalFore},
                                   {20 + 102, UI_Icon_ArrowUp, kOverFore},
                                   {20 + 204, UI_Icon_ArrowDown, kNormalFore}};
  std::vector<std::vector<RGBA>> drawn;
  for (const Mark& mark : marks) drawn.push_back(IconPixels(mark.Left + 88, kAreaY + 5, 10, 10));
  for (std::size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Varied(drawn[i]));
    EXPECT_EQ(drawn[i], ReferenceIcon(marks[i].Left + 88, kAreaY + 5, 10, 10, marks[i].Icon, kNormalText,
                                      marks[i].Back));
  }
}

TEST_F(TableDrawingTest, RowsStartBelowTitlesAndHiddenRowsTakeNoSpace) {
  MakeTable(2);
  AddColumns(2);
  AddRows(4);
  Row(1).Hidden = 1;
  Row(1).DrawY = -7;
  Draw();

  EXPECT_EQ(Row(0).DrawY, 22);  // titles 20 + spacing 2
  EXPECT_EQ(Row(1).DrawY, -7);  // never placed
  EXPECT_EQ(Row(2).DrawY, 44);
  EXPECT_EQ(Row(3).DrawY, 66);
  EXPECT_EQ(Table().Extra->Columns[0].X, 102);  // row titles 100 + spacing 2
  EXPECT_EQ(Table().Extra->Columns[1].X, 204);
  const UIGadget& cell = Cell(2, 1);
  EXPECT_EQ(cell.DrawX, 204);
  EXPECT_EQ(cell.DrawY, 0);
  EXPECT_EQ(cell.DrawWidth, 100);
  EXPECT_EQ(cell.DrawHeight, 20);

  // Row 0's title fills from canvas y 52; the corner box above it is empty.
  EXPECT_TRUE(ColorNear(Pixel(kAreaX + 90, kAreaY + 22), kNormalFore));
  EXPECT_TRUE(ColorNear(Pixel(kAreaX + 90, kAreaY + 21), kWindowBack));
  // Its cells' grid lines show outside them, in the spacing below.
  EXPECT_TRUE(Touched(kAreaX + 102 + 50, kAreaY + 42));
}

TEST_F(TableDrawingTest, FixedTitlesStayAtTheViewportTopAndCoverTheirCorner) {
  struct Case {
    std::uint8_t Fixed;
    bool TitleAtTop;
  };
  for (const Case& test : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(static_cast<int>(test.Fixed));
    ClearCanvas(kWindowBack);
    MakeTable(2);
    AddColumns(1);
    AddRows(40);
    _UI_EditExtra(Table()).FixedColumnTitles = test.Fixed;
    _UI_EditContent(Table()).DrawBackground = 1;
    Draw(0, 50);
    ASSERT_EQ(Table().Extra->PositionY, 50);

    // Row 2's grid line would run along canvas y 46, inside the title row.
    const int x = kAreaX + 102 + 50;
    EXPECT_EQ(AllNear(x, kAreaY + 14, x + 1, kAreaY + 20, kNormalFore), test.TitleAtTop);
    EXPECT_EQ(Touched(x, 45, kNormalFore), !test.TitleAtTop);
    EXPECT_TRUE(Touched(x, 2 + 22 * 3 - 1, kNormalBack));  // row 3 shows in both
    if (test.TitleAtTop) {
      // Row 1's title (canvas y 24..43) would overlap the corner box.
      EXPECT_TRUE(ColorNear(Pixel(kAreaX + 50, kAreaY + 10), kNormalBack));
    }
  }
}

TEST_F(TableDrawingTest, OnlyRowsAndCellsInTheViewportArePlaced) {
  MakeTable(0);
  AddColumns(8);
  AddRows(1000);
  for (UIGadget& row : Table().Children) {
    row.DrawY = -7;
    for (UIGadget& cell : _UI_RowCells(row)) cell.DrawX = -7;
  }
  struct Case {
    std::int32_t PositionX, PositionY;
    std::int32_t FirstRow, LastRow, FirstColumn, LastColumn;
  };
  // Rows are 22 apart from y 22; the viewport is 300 high. Columns are 102
  // apart; the viewport is 400 wide.
  for (const Case& test : {Case{0, 0, 0, 12, 0, 3}, Case{150, 1000, 44, 58, 1, 5}}) {
    SCOPED_TRACE(test.PositionY);
    Draw(test.PositionX, test.PositionY);
    ASSERT_EQ(Table().Extra->PositionY, test.PositionY);
    ASSERT_EQ(Table().Extra->PositionX, test.PositionX);
    EXPECT_EQ(Table().Extra->FirstVisibleRow, test.FirstRow);
    EXPECT_EQ(Table().Content->LastVisibleRow, test.LastRow);
    EXPECT_EQ(Table().Extra->FirstVisibleColumn, test.FirstColumn);
    EXPECT_EQ(Table().Content->LastVisibleColumn, test.LastColumn);
    EXPECT_EQ(Row(test.LastRow + 1).DrawY, 22 + 22 * (test.LastRow + 1));  // the row that ends the pass
    EXPECT_EQ(Row(test.LastRow + 2).DrawY, -7);
    EXPECT_EQ(Row(999).DrawY, -7);
    EXPECT_EQ(Cell(test.LastRow, test.LastColumn).DrawX, 102 * test.LastColumn);
    EXPECT_EQ(Cell(test.LastRow, test.LastColumn + 1).DrawX, -7);
    if (test.FirstColumn > 0) {
      EXPECT_EQ(Cell(test.FirstRow, test.FirstColumn - 1).DrawX, -7);
    }
    if (test.FirstRow > 0) {
      EXPECT_EQ(Cell(test.FirstRow - 1, test.FirstColumn).DrawX, -7);
    }
  }
}

TEST_F(TableDrawingTest, RowTitlesAndCellsFollowSelectionHoverAndFocus) {
  MakeTable(2);
  AddColumns(2);
  AddRows(4);
  Row(0).Value = 1;
  _UI_EditExtra(Table()).HoverRow = 1;
  Cell(2, 1).Editable = 1;
  UIState.FocusGadget = _UI_GadgetHandle(Cell(0, 1));
  Draw();

  struct Expect {
    RGBA Title;
    std::int32_t States[2];
  };
  const Expect expected[] = {{kClickedFore, {2, 4}}, {kOverFore, {1, 1}}, {kNormalFore, {0, 4}}, {kNormalFore, {0, 0}}};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(ColorNear(Pixel(kAreaX + 90, kAreaY + 22 + 22 * r + 10), expected[r].Title));
    EXPECT_EQ(Cell(r, 0).VisualState, expected[r].States[0]);
    EXPECT_EQ(Cell(r, 1).VisualState, expected[r].States[1]);
    EXPECT_EQ(Cell(r, 0).Dirty, 0);
  }

  // Moving the hover row takes the old one back to its resting state.
  _UI_EditExtra(Table()).HoverRow = 3;
  Draw();
  EXPECT_EQ(Cell(1, 0).VisualState, 0);
  EXPECT_EQ(Cell(3, 0).VisualState, 1);
}

TEST_F(TableDrawingTest, TheRedrawPassDrawsTheTableThroughItsScrollArea) {
  MakeTable(2);
  AddColumns(1);
  AddRows(100);
  _UI_EditExtra(Record(area_)).PositionY = 100;
  Row(5).Value = 1;
  _UI_RedrawWindows();

  // Rows above 100 - 22 end before the viewport: row 3 (table y 88) is the
  // first in view, 12 pixels above its top edge, under the fixed titles.
  EXPECT_EQ(Table().Extra->PositionY, 100);
  EXPECT_EQ(Table().Extra->FirstVisibleRow, 3);
  const int x = _UI_AbsoluteX(Record(area_));
  const int y = _UI_AbsoluteY(Record(area_));
  EXPECT_TRUE(ColorNear(Pixel(x + 90, y + 5), kWindowBack));     // the corner box over rows 3 and 4
  EXPECT_TRUE(ColorNear(Pixel(x + 90, y + 40), kClickedFore));   // row 5's title, selected
  EXPECT_TRUE(ColorNear(Pixel(x + 90, y + 60), kNormalFore));    // row 6's
}

TEST_F(TableDrawingTest, ATableWithoutColumnsStillDrawsRowTitles) {
  MakeTable(2);
  AppendRow(table_);
  Row(0).Height = 20;
  Row(0).Value = 1;
  _UI_CalculateGadgetDimensions(Table());
  Draw();
  EXPECT_TRUE(ColorNear(Pixel(kAreaX + 90, kAreaY + 32), kClickedFore));
  EXPECT_EQ(Table().Extra->FirstVisibleColumn, -1);
  EXPECT_EQ(Table().Content->LastVisibleColumn, 0);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

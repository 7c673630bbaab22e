/*
 * Works tables with the pointer, in one test with keys too, and checks selection, order, column
 * widths, row heights, hidden rows and posted drops. MakeTable builds an empty table, and AddRows
 * fills it and pumps so that the rows have places. The helpers turn a row index into a pixel or a
 * cell handle at the time of the call, so values taken before a row change may point elsewhere
 * after it. Expected numbers rest on a step of 22 pixels per row, its height of 20 and the gap.
 */
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tests/input/input_fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

// A table filling the window through its scroll area: columns 100 wide
// with 2-pixel gaps, rows 20 high with 2-pixel gaps under a 20-pixel title
// row (and, in mode 2, right of a 100-pixel title column).
class TablePointerTest : public InputTest {
 protected:
  void MakeTable(std::int32_t mode, std::int32_t cellType = UI_GadgetType_Text) {
    area_ = UI_ScrollArea(-1, Root(), 0, 0);
    table_ = UI_Table(70, area_, 0, 0, mode);
    UI_AddTableColumn(table_, u"Name", cellType, UI_Column_Sortable);
  }
  // Levels may be shorter than the texts: rows without one get level 0, so a flat table passes
  // none.
  void AddRows(std::initializer_list<const char16_t*> texts, std::vector<std::int32_t> levels = {}) {
    std::size_t i = 0;
    for (const char16_t* text : texts) {
      UI_AddGadgetItem(table_, -1, text, i < levels.size() ? levels[i] : 0);
      ++i;
    }
    Pump();
  }
  UIGadget& Table() { return Record(table_); }
  // Index counts hidden rows as well and must be inside the list, since stepping past its end is
  // undefined.
  UIGadget& Row(int index) { return *std::next(Table().Children.begin(), index); }
  // Takes the first cell directly and does not make it, so the row must have been in view or
  // reached some other way; a pending row has no front().
  std::int32_t Cell(int row) { return _UI_GadgetHandle(Row(row).Children.front()); }
  int TitleLeft() { return _UI_AbsoluteX(table_) + (Table().Extra->ShowRowTitles ? 102 : 0); }
  int RowY(int row) { return _UI_AbsoluteY(table_) + Row(row).DrawY + 10; }
  // A row's Value is 1 while it is selected, else 0. The table's own Value is separate and holds
  // the index of the current row.
  std::vector<double> Selection() {
    std::vector<double> values;
    for (const UIGadget& row : Table().Children) values.push_back(row.Value);
    return values;
  }
  std::u16string Order() {
    std::u16string order;
    for (const UIGadget& row : Table().Children) order += row.Children.front().Text;
    return order;
  }
  // The table's height as a fresh walk over all rows measures it.
  std::int32_t MeasuredHeight() {
    const std::int32_t kept = Table().Height;
    // Marking the kept sum invalid forces the full walk. Height is put back afterwards, so that
    // measuring does not itself correct the value under test; the sum is not put back.
    _UI_EditExtra(Table()).RowsSum.Valid = false;
    _UI_CalculateGadgetDimensions(Table());
    const std::int32_t measured = Table().Height;
    Table().Height = kept;
    return measured;
  }

  std::int32_t area_ = 0;
  std::int32_t table_ = 0;
};

TEST_F(TablePointerTest, APressInACellSelectsThatRowAloneBeforeTheRelease) {
  MakeTable(0);
  AddRows({u"a", u"b", u"c", u"d"});
  // Selected by hand, so that the press has something to clear.
  Row(0).Value = 1;
  Move(CenterX(Cell(1)), CenterY(Cell(1)));
  Move(CenterX(Cell(2)), CenterY(Cell(2)));  // straight from one row to the next
  EXPECT_EQ(Table().Extra->HoverRow, 2);
  Press(CenterX(Cell(2)), CenterY(Cell(2)));
  EXPECT_EQ(Table().Value, 2);
  EXPECT_EQ(Selection(), (std::vector<double>{0, 0, 1, 0}));
}

// A row or cell that carried the rarely used part would cost a table of many
// rows most of what the part saves: using a plain table must not make one.
class PlainTableTest : public TablePointerTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(PlainTableTest, UsingItLeavesRowsWithoutPartsAndCellsWithoutTheExtraPart) {
  MakeTable(0, GetParam());
  for (int i = 0; i < 60; ++i)
    UI_AddGadgetItem(table_, -1, u"row " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
  Pump();
  // Only the first rows, which the Pump has drawn and so given cells.
  for (int row : {0, 1, 2, 3}) Move(CenterX(Cell(row)), RowY(row));
  Click(CenterX(Cell(2)), RowY(2));
  // The keys carry the selection to rows out of view, so rows filled late are covered as well.
  for (int i = 0; i < 30; ++i) Key(platform::kKeyDown);
  Key(platform::kKeyEnd);
  Click(_UI_AbsoluteX(table_) + 100 - 5, _UI_AbsoluteY(table_) + 10);  // sort by the column
  // Asked for again, as the sort may have put another row first.
  Move(CenterX(Cell(0)), RowY(0));
  for (const UIGadget& row : Table().Children) {
    EXPECT_FALSE(row.Extra) << "row " << row.Handle;
    EXPECT_FALSE(row.Content) << "row " << row.Handle;
    // A cell may own Content; only Extra is ruled out. Rows still without cells pass through this
    // loop untouched.
    for (const UIGadget& cell : row.Children) EXPECT_FALSE(cell.Extra) << "cell " << cell.Handle;
  }
}

INSTANTIATE_TEST_SUITE_P(CellTypes, PlainTableTest,
                         ::testing::Values(UI_GadgetType_Text, UI_GadgetType_Button, UI_GadgetType_CheckBox,
                                           UI_GadgetType_ComboBox, UI_GadgetType_Image));

TEST_F(TablePointerTest, ClickingTheSortMarkThreeTimesSortsAscendingDescendingAscending) {
  MakeTable(0);
  AddRows({u"b", u"c", u"a"});
  // The sort mark sits at the right end of the title: 5 pixels inside the column's edge hits it,
  // 55 pixels does not.
  const int markX = _UI_AbsoluteX(table_) + 100 - 5;
  const int titleY = _UI_AbsoluteY(table_) + 10;
  // The rows start as b, c, a, which is neither order, so even the first click has to change
  // something.
  for (const char16_t* expected : {u"abc", u"cba", u"abc"}) {
    Click(markX, titleY);
    EXPECT_EQ(Order(), expected);
    Move(markX - 50, titleY);  // a click away from the mark only hovers
  }
  Click(markX - 50, titleY);
  EXPECT_EQ(Order(), u"abc");
}

TEST_F(TablePointerTest, TheSortMarkOfATreeTableDoesNothing) {
  MakeTable(0);
  // The click below goes to the mark of the text column: one tree column is enough to keep the
  // whole table from being sorted.
  UI_AddTableColumn(table_, u"Tree", UI_GadgetType_Tree);
  AddRows({u"b", u"a"});
  UIState.DebugLevel = 1;  // a refused sort would open an error box
  Click(_UI_AbsoluteX(table_) + 100 - 5, _UI_AbsoluteY(table_) + 10);
  EXPECT_EQ(Order(), u"ba");
  // Still -1, so the click left no sort direction behind either.
  EXPECT_EQ(Table().Extra->Columns[0].SortDirection, -1);
  EXPECT_TRUE(headless::Dialogs().empty());
}

TEST_F(TablePointerTest, AResizableColumnsGapShowsTheResizeCursorAndADragResizesWithinLimits) {
  MakeTable(0);
  AddRows({u"a"});
  // The first column is 100 wide, so the gap to grab begins right here.
  const int gapX = _UI_AbsoluteX(table_) + 100;
  const int titleY = _UI_AbsoluteY(table_) + 10;
  Move(gapX, titleY);
  EXPECT_EQ(Table().Extra->ResizeColumn, 0);
  EXPECT_EQ(headless::CanvasCursor(Canvas()), UI_Cursor_LeftRight);
  Press(gapX, titleY);
  EXPECT_EQ(UIState.ThumbDrag, 1);
  Move(gapX + 40, titleY);
  // Width follows the distance from the press: 100 + 40.
  EXPECT_EQ(Table().Extra->Columns[0].Width, 140);
  Move(gapX - 500, titleY);
  // 100 - 500 would be negative, so the lower limit of 14 holds.
  EXPECT_EQ(Table().Extra->Columns[0].Width, 14);
  // Only the desktop position changes, with no move sent to the canvas: during a drag a Pump has
  // to pick it up, so that pulling goes on outside the window.
  headless::SetDesktopMouse(100000, 0);
  Pump();
  EXPECT_EQ(Table().Extra->Columns[0].Width, 9999);
  // The release is back where the press was, yet the width stays at 9999: letting go does not
  // resize again.
  Release(gapX, titleY);
  EXPECT_EQ(UIState.ThumbDrag, 0);
  EXPECT_EQ(Table().Width, 9999 + Table().Extra->ColSpacing);
}

TEST_F(TablePointerTest, RowTitlesSelectOneRowOrWithControlAndShiftSeveral) {
  MakeTable(2);
  UI_SetGadgetAttribute(table_, UI_Attribute_MultiSelect, 1);
  AddRows({u"a", u"b", u"c", u"d", u"e"});
  // The middle of the 100-pixel title column, left of the cells.
  const int x = _UI_AbsoluteX(table_) + 50;
  Click(x, RowY(1));
  EXPECT_EQ(Selection(), (std::vector<double>{0, 1, 0, 0, 0}));
  Click(x, RowY(3), 1, platform::kModifierControl);
  // Control flips the clicked row and leaves the others; the table's Value moves to the row
  // clicked.
  EXPECT_EQ(Selection(), (std::vector<double>{0, 1, 0, 1, 0}));
  EXPECT_EQ(Table().Value, 3);
  Click(x, RowY(1), 1, platform::kModifierControl);
  EXPECT_EQ(Selection(), (std::vector<double>{0, 0, 0, 1, 0}));
  UI_SetGadgetState(table_, 0);  // the first row as anchor of a range
  Click(x, RowY(2), 1, platform::kModifierShift);
  // The range runs from the table's Value, 0, to the clicked row 2. Row 3, selected until now, is
  // no longer part of it.
  EXPECT_EQ(Selection(), (std::vector<double>{1, 1, 1, 0, 0}));
  EXPECT_EQ(Table().Value, 2);
  Click(x, RowY(4));
  EXPECT_EQ(Selection(), (std::vector<double>{0, 0, 0, 0, 1}));
}

TEST_F(TablePointerTest, PressingCellsOfAMultiSelectTableFollowsTheSameRulesOncePerPress) {
  MakeTable(0);
  UI_SetGadgetAttribute(table_, UI_Attribute_MultiSelect, 1);
  AddRows({u"a", u"b", u"c"});
  ClickOn(Cell(0));
  Move(CenterX(Cell(2)), CenterY(Cell(2)));
  Press(CenterX(Cell(2)), CenterY(Cell(2)), 1, platform::kModifierControl);
  Move(CenterX(Cell(2)) + 3, CenterY(Cell(2)), platform::kModifierControl);  // held: no second flip
  Release(CenterX(Cell(2)) + 3, CenterY(Cell(2)), 1, platform::kModifierControl);
  // A second flip during the held move would have left 1, 0, 0.
  EXPECT_EQ(Selection(), (std::vector<double>{1, 0, 1}));
}

TEST_F(TablePointerTest, TheExpanderFoldsABranchAndUnfoldsWhatItsOwnExpandedRowsShow) {
  MakeTable(1, UI_GadgetType_Tree);
  // The levels make r the parent of a and b, a the parent of a1, and s a root of its own.
  AddRows({u"r", u"a", u"a1", u"b", u"s"}, {0, 1, 2, 1, 0});
  const std::int32_t full = Table().Height;
  // The expander moves right by 20 pixels per level: for row a at level 1 the click lands 25
  // pixels into the cell.
  auto expander = [&](int row) { Click(_UI_AbsoluteX(Cell(row)) + Row(row).SubLevel * 20 + 5, RowY(row)); };
  auto hidden = [&] {
    std::vector<int> flags;
    for (const UIGadget& row : Table().Children) flags.push_back(row.Hidden);
    return flags;
  };
  expander(1);  // fold a: only a1 goes
  EXPECT_EQ(hidden(), (std::vector<int>{0, 0, 1, 0, 0}));
  expander(0);  // fold r: its whole branch goes
  EXPECT_EQ(hidden(), (std::vector<int>{0, 1, 1, 1, 0}));
  // Three hidden rows take their gaps with them: 3 * (20 + 2) = 66 pixels less.
  EXPECT_EQ(Table().Height, full - 3 * 22);
  EXPECT_EQ(Table().Height, MeasuredHeight());
  expander(0);  // unfold r: a stays folded, so a1 stays hidden
  EXPECT_EQ(hidden(), (std::vector<int>{0, 0, 1, 0, 0}));
  EXPECT_EQ(Table().Height, MeasuredHeight());
}

// Drawing and the pointer reach the rows in view from where the last drawing
// started; whatever changes the rows in between must not make either of
// them land on the wrong row.
TEST_F(TablePointerTest, ThePointerFindsTheRowUnderItAfterScrollingAndEveryKindOfRowChange) {
  MakeTable(0);
  for (int i = 0; i < 300; ++i) UI_AddGadgetItem(table_, -1, std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
  Pump();
  const int x = _UI_AbsoluteX(area_) + 50;  // over the first column's cells
  const int y = _UI_AbsoluteY(area_) + 150;
  // The row whose box holds canvas row y, summed from the top.
  auto expected = [&] {
    // Worked out from the rows alone, without the remembered starting point that is under test.
    std::int64_t top = _UI_AbsoluteY(table_) + Table().Extra->ColumnTitleHeight + Table().Extra->RowSpacing;
    int index = 0;
    for (const UIGadget& row : Table().Children) {
      if (!row.Hidden) {
        // The lower edge is excluded and gaps belong to no row: with top 100 and height 20, y 119
        // is in the row, 120 and 121 are in none, and 122 starts the next.
        if (top <= y && y < top + row.Height) return index;
        top += row.Height + Table().Extra->RowSpacing;
      }
      ++index;
    }
    return -1;
  };
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    Pump();
    // One pixel away and back, so that the pointer really moves after the change and the row under
    // it is looked up again.
    Move(x, y + 1);
    Move(x, y);
    // The scroll positions must put y inside a row, not in a gap, because Cell cannot take -1.
    const int row = expected();
    EXPECT_EQ(Table().Extra->HoverRow, row);
    EXPECT_EQ(UIState.HoverGadget, Cell(row));
  };
  auto scroll = [&](std::int32_t position) {
    // The position is written straight into the record, so the area has to be marked for redrawing
    // by hand.
    _UI_EditExtra(Record(area_)).PositionY = position;
    _UI_InvalidateGadget(area_, false);
    check("scrolled");
  };
  scroll(3000);
  // Back up and then further down, so the starting point has to move in both directions.
  scroll(2000);
  scroll(4000);
  // At 4000 pixels the view starts near row 180, so this removal shifts both the index and the
  // place of the rows in view.
  UI_RemoveGadgetItem(table_, 10);
  check("a row above removed");
  UI_AddGadgetItem(table_, 5, u"new");
  check("a row above added");
  UI_SetGadgetAttribute(_UI_GadgetHandle(Row(20)), UI_Attribute_Height, 60);
  check("a row above taller");
  // A hidden row keeps its index but gives up its height, so indexes and pixels shift differently
  // here.
  _UI_SetTableRowHidden(Row(30), 1);
  check("a row above hidden");
  UI_SortTable(table_, 0, 1, 0);
  check("sorted");
  // Removes the very row the last drawing started from, so a remembered reference to it must not
  // be used again.
  UI_RemoveGadgetItem(table_, Table().Extra->FirstVisibleRow);
  check("the first row drawn removed");
  scroll(0);
  // No old row survives this, and the new list is shorter than the old starting points.
  UI_ClearGadgetItems(table_);
  for (int i = 0; i < 50; ++i) UI_AddGadgetItem(table_, -1, u"z");
  scroll(500);
}

TEST_F(TablePointerTest, ARowsHeightOrVisibilityChangedAfterMeasuringIsInTheTablesHeight) {
  MakeTable(0);
  AddRows({u"a", u"b", u"c"});
  const std::int32_t before = Table().Height;
  UI_SetGadgetAttribute(_UI_GadgetHandle(Row(1)), UI_Attribute_Height, 50);
  // The kept sum is not marked invalid here: changing the height or the visibility must itself
  // keep it right.
  _UI_CalculateGadgetDimensions(Table());
  // 50 instead of 20 makes 30 more; hiding a row below takes off 22, its height and its gap.
  EXPECT_EQ(Table().Height, before + 30);
  _UI_SetTableRowHidden(Row(2), 1);
  _UI_CalculateGadgetDimensions(Table());
  EXPECT_EQ(Table().Height, before + 30 - 22);
  EXPECT_EQ(Table().Height, MeasuredHeight());
}

TEST_F(TablePointerTest, ARowEdgeDraggedInTheTitleColumnResizesThatRow) {
  MakeTable(2);
  UI_SetGadgetAttribute(table_, UI_Attribute_RowsResizable, 1);
  UI_AddGadgetItem(table_, -1, u"a");  // rows take the table's setting when added
  UI_AddGadgetItem(table_, -1, u"b");
  Pump();
  const int x = _UI_AbsoluteX(table_) + 50;
  // The gap under the first row begins where its height ends.
  const int gapY = _UI_AbsoluteY(table_) + Row(0).DrawY + Row(0).Height;
  Move(x, gapY);
  EXPECT_EQ(Table().Extra->ResizeRow, 0);
  EXPECT_EQ(headless::CanvasCursor(Canvas()), UI_Cursor_UpDown);
  Press(x, gapY);
  Move(x, gapY + 25);
  Release(x, gapY + 25);
  // 20 + 25, the distance pulled since the press.
  EXPECT_EQ(Row(0).Height, 45);
  EXPECT_EQ(Table().Height, MeasuredHeight());
}

TEST_F(TablePointerTest, DroppingARowPostsADropOnlyOnAnotherRowThatTakesItsType) {
  MakeTable(0);
  UI_SetGadgetAttribute(table_, UI_Attribute_RowsDraggable, 1);
  // Set before AddRows, so that the rows start out taking this type; further down row 2 loses its
  // own list.
  _UI_EditContent(Table()).DropTypes = {UI_GadgetType_Item};
  AddRows({u"a", u"b", u"c"});
  const std::int32_t source = _UI_GadgetHandle(Row(0));
  auto drag = [&](int from, int to) {
    Move(CenterX(Cell(from)), CenterY(Cell(from)));
    Press(CenterX(Cell(from)), CenterY(Cell(from)));
    // A small move with the button held starts the drag and makes its image. The release must
    // clear both, whether or not the row below takes the drop.
    Move(CenterX(Cell(from)) + 5, CenterY(Cell(from)) + 3);
    EXPECT_EQ(UIState.DragActive, 1);
    EXPECT_NE(UIState.DragImage, 0);
    Move(CenterX(Cell(to)), CenterY(Cell(to)));
    Release(CenterX(Cell(to)), CenterY(Cell(to)));
    EXPECT_EQ(UIState.DragActive, 0);
    EXPECT_EQ(UIState.DragImage, 0);
  };
  // Dropped on itself: the type would be taken, but source and target are the same row.
  drag(0, 0);
  for (const Posted& p : TakePosted()) EXPECT_NE(p.Type, UI_EventType_Drop) << p;
  drag(0, 2);
  const std::vector<Posted> events = TakePosted();
  const std::int32_t target = _UI_GadgetHandle(Row(2));
  // Rows appear in events by handle. The count must be exactly one, and Data names the row that
  // was dragged.
  ASSERT_EQ(CountOf(events, target, UI_EventType_Drop), 1);
  for (const Posted& p : events) {
    if (p.Type == UI_EventType_Drop) {
      EXPECT_EQ(p.Data, source);
    }
  }
  // The same drag as before, now without a drop: the target row's own list decides, not the
  // table's.
  _UI_EditContent(Row(2)).DropTypes.clear();
  drag(0, 2);
  for (const Posted& p : TakePosted()) EXPECT_NE(p.Type, UI_EventType_Drop) << p;
}

}  // namespace
}  // namespace quillbox::toolkit::testing

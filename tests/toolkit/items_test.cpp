/*
 * Tests the rows of tables, the entries of combo boxes and the lines of texts, which share one set
 * of item calls. A table needs columns first; a row added afterwards is split at line feeds into
 * one cell per column. Positions count from 0, and -1 stands for the last item or, when adding,
 * for the end. The tests follow what depends on that order: the selected index, the measured size
 * of the table and the handles of removed rows. A final table of calls covers the error messages.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

// Fixture with an open root gadget and short builders for tables. The builders return handles, and
// Record turns a handle into the gadget itself.
class ItemsTest : public ToolkitTest {
 protected:
  // The base class is set up first because OpenRoot relies on the toolkit state it prepares.
  void SetUp() override {
    ToolkitTest::SetUp();
    root = OpenRoot();
  }

  // Builds a table in a scroll area of its own with one column per cell type. An empty list gives
  // a table without columns, which refuses rows.
  std::int32_t Table(const std::vector<std::int32_t>& cellTypes, std::int32_t mode = 0) {
    const std::int32_t area = UI_ScrollArea(-1, root, 0, 0);
    const std::int32_t table = UI_Table(-1, area, 0, 0, mode);
    for (std::int32_t type : cellTypes) UI_AddTableColumn(table, u"Column", type, 0);
    return table;
  }

  // A one-column text table with rows of these texts and sub-levels.
  std::int32_t TextTable(const std::vector<std::pair<std::u16string, std::int32_t>>& rows) {
    // Rows are appended in the order given, so the index in the list is also the row's position.
    const std::int32_t table = Table({UI_GadgetType_Text});
    for (const auto& [text, level] : rows) UI_AddGadgetItem(table, -1, text, level);
    return table;
  }

  // The Text of every row's first cell.
  static std::vector<std::u16string> FirstCells(std::int32_t table) {
    // Every row must have at least one cell, because front() on an empty list is undefined. Tables
    // made by TextTable meet this.
    std::vector<std::u16string> texts;
    for (UIGadget& row : Record(table).Children) texts.push_back(_UI_RowCells(row).front().Text);
    return texts;
  }

  // Children is a linked list without indexing, so this walks from the front. The index must be
  // below the size, or the end iterator would be dereferenced.
  static const UIGadget& Nth(const std::list<UIGadget>& list, std::size_t index) {
    return *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
  }

  // Filled by SetUp before each test; 0 is not a valid handle.
  std::int32_t root = 0;
};

using Texts = std::vector<std::u16string>;

TEST_F(ItemsTest, EveryCellTypeTakesItsFieldAndTheCommonSettings) {
  // The order matters: column k receives field k of the row text below, and the expected cells are
  // listed in the same order.
  const std::vector<std::int32_t> types = {UI_GadgetType_Text,     UI_GadgetType_Button,   UI_GadgetType_CheckBox,
                                           UI_GadgetType_ComboBox, UI_GadgetType_Image,    UI_GadgetType_ProgressBar,
                                           UI_GadgetType_TrackBar, UI_GadgetType_Tree};
  const std::int32_t table = Table(types);
  UIGadget& t = Record(table);
  // These settings are made before the row is added because a new row copies them from its table.
  // Column 0 is narrowed to 80 for the same reason, while the others stay at 100.
  _UI_EditExtra(t).RowsDraggable = 1;
  _UI_EditExtra(t).RowsResizable = 1;
  _UI_EditExtra(t).DefaultRowHeight = 24;
  _UI_EditContent(t).DropTypes = {14, 7};
  UI_SetTableColumnAttribute(table, 0, UI_Attribute_Width, 80);

  const std::int32_t row = UI_AddGadgetItem(table, -1, u"a\nb\n1\nc\n2.6\n 42.5\n-3e1\nleaf", 2);
  // The test stops here on 0, since the record looked up next would not exist.
  ASSERT_NE(row, 0);
  const UIGadget& r = Record(row);
  EXPECT_EQ(r.Type, UI_GadgetType_Item);
  EXPECT_EQ(r.Text, u"RowText");
  EXPECT_EQ(r.Height, 24);
  EXPECT_EQ(r.Expand, 1);
  EXPECT_EQ(r.SubLevel, 2);
  EXPECT_EQ(r.AllowDrag, 1);
  EXPECT_EQ(r.Resizable, 1);
  EXPECT_EQ(r.Content->DropTypes, t.Content->DropTypes);
  EXPECT_EQ(r.Parent, table);
  EXPECT_EQ(r.Window, t.Window);
  EXPECT_FALSE(r.Name.empty());
  EXPECT_EQ(r.Name.find_first_not_of(u"0123456789"), std::u16string::npos) << "the time in seconds";

  struct Cell {
    std::u16string text;
    double value;
    std::int32_t image;
  };
  // What a field means depends on the cell type. Text, button, combo box and tree keep it as text;
  // check box, progress bar and track bar read a number, so " 42.5" with its leading blank gives
  // 42.5 and "-3e1" gives -30. The image cell rounds 2.6 to image 3. A button starts with image
  // -1, and a combo box with value -1, so nothing is selected.
  const std::vector<Cell> cells = {{u"a", 0, 0},   {u"b", 0, -1},    {u"", 1, 0},   {u"c", -1, 0},
                                   {u"", 0, 3},    {u"", 42.5, 0},  {u"", -30, 0}, {u"leaf", 0, 0}};
  ASSERT_EQ(r.Children.size(), cells.size());
  for (std::size_t k = 0; k < cells.size(); ++k) {
    SCOPED_TRACE(k);
    const UIGadget& cell = Nth(r.Children, k);
    EXPECT_EQ(cell.Type, types[k]);
    EXPECT_EQ(cell.Text, cells[k].text);
    EXPECT_EQ(cell.Value, cells[k].value);
    EXPECT_EQ(cell.Content->Image, cells[k].image);
    EXPECT_EQ(cell.Content->TextMode, 1);
    EXPECT_EQ(cell.Content->TextAlign, 0x44);
    EXPECT_EQ(cell.Width, k == 0 ? 80 : 100);
    EXPECT_EQ(cell.Content->DropTypes, t.Content->DropTypes);
    // The search upward from a cell has to end at its row, which proves that the cells are linked
    // to the tree and can be looked up by handle.
    EXPECT_EQ(UI_IsGadgetChildOfType(_UI_GadgetHandle(cell), UI_GadgetType_Item), row);
  }
  EXPECT_EQ(r.Children.front().Content->TextLines.size(), 1u) << "a Text cell's field is split into lines";
  // The tree cell takes over the row's sub-level, 2 here.
  EXPECT_EQ(Nth(r.Children, 7).SubLevel, 2);
  // Measured: 80 + 7 * 100 wide plus spacing; title row and one row high.
  EXPECT_EQ(t.Width, 82 + 7 * 102);
  // Spacing adds 2 to every column and to the row: 80 becomes 82, 100 becomes 102 and the row
  // height 24 becomes 26. The totals are 796 wide and 48 high.
  EXPECT_EQ(t.Height, 22 + 26);
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(ItemsTest, FieldsAreSeparatedByLineFeeds) {
  // With two columns, a row with too few fields gets empty cells for the rest, and a third field
  // is dropped. Only the line feed separates, so a carriage return before it stays in the cell as
  // "a\r".
  const std::vector<std::pair<std::u16string, Texts>> cases = {
      {u"a\nb", {u"a", u"b"}},   {u"a", {u"a", u""}},      {u"", {u"", u""}},
      {u"\nb", {u"", u"b"}},     {u"a\nb\nc", {u"a", u"b"}}, {u"a\r\nb", {u"a\r", u"b"}},
  };
  for (const auto& [text, expected] : cases) {
    const std::int32_t table = Table({UI_GadgetType_Text, UI_GadgetType_Text});
    const UIGadget& row = Record(UI_AddGadgetItem(table, -1, text));
    EXPECT_EQ((Texts{row.Children.front().Text, row.Children.back().Text}), expected);
  }
}

// One insertion into the rows A, B, C and D, which have the sub-levels 0, 1, 1 and 0.
struct InsertCase {
  const char* label;
  std::int32_t position, subLevel, mode;
  Texts order;  // empty: nothing added, result 0
};

TEST_F(ItemsTest, InsertModesPlaceTheRowOrRefuse) {
  const Texts unchanged = {u"A", u"B", u"C", u"D"};
  // FirstChild looks upward from the position for a row of a smaller level and inserts right below
  // it: at 2 with level 1 it passes B and finds A, so X lands at index 1. AfterLevel looks
  // downward for a row of a smaller level and inserts before it: from 1 with level 1 that is D.
  // The mode is looked at only if the position names an existing row, which is why mode 9 works at
  // -1 and 4 but mode 3 is refused at 1.
  const std::vector<InsertCase> cases = {
      {"before the first", 0, 0, UI_Insert_Before, {u"X", u"A", u"B", u"C", u"D"}},
      {"before the third", 2, 1, UI_Insert_Before, {u"A", u"B", u"X", u"C", u"D"}},
      {"-1 appends whatever the mode", -1, 0, 9, {u"A", u"B", u"C", u"D", u"X"}},
      {"beyond the last appends", 7, 0, UI_Insert_Before, {u"A", u"B", u"C", u"D", u"X"}},
      {"at the count appends", 4, 0, 9, {u"A", u"B", u"C", u"D", u"X"}},
      {"first child of the row above", 2, 1, UI_Insert_FirstChild, {u"A", u"X", u"B", u"C", u"D"}},
      {"first child of a deeper row", 3, 2, UI_Insert_FirstChild, {u"A", u"B", u"C", u"X", u"D"}},
      {"no row above of a smaller level", 1, 0, UI_Insert_FirstChild, {}},
      {"before the next smaller level", 1, 1, UI_Insert_AfterLevel, {u"A", u"B", u"C", u"X", u"D"}},
      {"no smaller level below: the end", 0, 0, UI_Insert_AfterLevel, {u"A", u"B", u"C", u"D", u"X"}},
      {"unknown mode", 1, 0, 3, {}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a new table, so an insertion does not shift the positions of the next case.
    const std::int32_t table = TextTable({{u"A", 0}, {u"B", 1}, {u"C", 1}, {u"D", 0}});
    const std::int32_t row = UI_AddGadgetItem(table, c.position, u"X", c.subLevel, c.mode);
    EXPECT_EQ(FirstCells(table), c.order.empty() ? unchanged : c.order);
    EXPECT_EQ(row == 0, c.order.empty());
    if (row != 0) {
      // The row may land elsewhere than the position asked for, so the expected index is taken
      // from the resulting order.
      const auto at = std::find(c.order.begin(), c.order.end(), u"X") - c.order.begin();
      EXPECT_EQ(UI_GetGadgetItemPosition(row), at);
    }
    EXPECT_TRUE(_UI_ErrorLog().empty()) << "refusals are silent";
  }
}

TEST_F(ItemsTest, SelectionFollowsItsItemWhenOneIsInsertedBefore) {
  const std::int32_t table = TextTable({{u"A", 0}, {u"B", 0}, {u"C", 0}});
  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"", 0);
  for (const char16_t* entry : {u"a", u"b", u"c"}) UI_AddGadgetItem(box, -1, entry);
  // Tables and combo boxes must behave alike here, so both go through the same steps with the
  // middle item selected.
  for (std::int32_t gadget : {table, box}) {
    UI_SetGadgetState(gadget, 1);
    // Inserting at 0 moves B from 1 to 2. The next insertion at 2 hits the selected index itself
    // and pushes B on to 3, so the index must move for positions equal to it as well as smaller
    // ones.
    UI_AddGadgetItem(gadget, 0, u"X");
    EXPECT_EQ(Record(gadget).Value, 2);
    UI_AddGadgetItem(gadget, 2, u"Y");
    EXPECT_EQ(Record(gadget).Value, 3);
    UI_AddGadgetItem(gadget, 4, u"Z");
    UI_AddGadgetItem(gadget, -1, u"W");
    EXPECT_EQ(Record(gadget).Value, 3) << "items after it do not move it";
  }
  // For a table the selection is kept twice, as the index in Value and as a 1 in the row. Both
  // must name the same row after the insertions.
  EXPECT_EQ(Nth(Record(table).Children, 3).Value, 1) << "the row marked selected is the one the index names";
  EXPECT_EQ(FirstCells(table)[3], u"B");
  EXPECT_EQ(Nth(Record(box).Children, 3).Text, u"b");
}

TEST_F(ItemsTest, ComboBoxEntriesAreItemsWithoutChildren) {
  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"Pick", 0);
  // The entries are added out of order: a goes in front of b, and c at 5 lies beyond the end and
  // is appended. The handles still lead to their own entries afterwards.
  const std::int32_t b = UI_AddGadgetItem(box, -1, u"b");
  const std::int32_t a = UI_AddGadgetItem(box, 0, u"a");
  const std::int32_t c = UI_AddGadgetItem(box, 5, u"c");
  Texts texts;
  for (const UIGadget& entry : Record(box).Children) {
    texts.push_back(entry.Text);
    EXPECT_EQ(entry.Type, UI_GadgetType_Item);
    EXPECT_TRUE(entry.Children.empty());
    EXPECT_EQ(entry.Parent, box);
  }
  EXPECT_EQ(texts, (Texts{u"a", u"b", u"c"}));
  EXPECT_EQ(UI_GetGadgetItemPosition(a), 0);
  EXPECT_EQ(UI_GetGadgetItemPosition(b), 1);
  EXPECT_EQ(UI_GetGadgetItemPosition(c), 2);
  EXPECT_EQ(Record(box).Text, u"Pick");
  // Adding entries does not select one, and the caption given at creation is not replaced by an
  // entry's text.
  EXPECT_EQ(Record(box).Value, -1);
  EXPECT_EQ(UI_GetGadgetItemPosition(box), -1) << "failure is not the valid position 0";
  EXPECT_EQ(UI_GetGadgetItemPosition(0), -1);
}

TEST_F(ItemsTest, RemovingARowDropsItsCellsAndTheSelection) {
  const std::int32_t table = TextTable({{u"A", 0}, {u"B", 0}, {u"C", 0}, {u"D", 0}});
  UIGadget& t = Record(table);
  // Both handles are taken before the removal, to show afterwards that the row and the cell inside
  // it no longer resolve.
  const std::int32_t second = _UI_GadgetHandle(Nth(t.Children, 1));
  const std::int32_t secondCell = _UI_GadgetHandle(Record(second).Children.front());
  // Row 2 is selected and row 1 removed. Unlike an insertion, a removal does not shift the index
  // to 1: it drops the selection altogether, so callers have to select again.
  UI_SetGadgetState(table, 2);

  UI_RemoveGadgetItem(table, 1);
  EXPECT_EQ(FirstCells(table), (Texts{u"A", u"C", u"D"}));
  EXPECT_EQ(_UI_Gadget(second), nullptr);
  EXPECT_EQ(_UI_Gadget(secondCell), nullptr);
  EXPECT_EQ(t.Value, -1);
  for (const UIGadget& row : t.Children) EXPECT_EQ(row.Value, 0) << "no row is left drawn as selected";
  // The title row and each remaining row count 22, so three rows give 88. The removal itself must
  // measure the table again.
  EXPECT_EQ(t.Height, 22 + 3 * 22);
  EXPECT_EQ(t.Dirty, 1);

  // -1 removes the last row, which is D at this point.
  UI_RemoveGadgetItem(table, -1);
  EXPECT_EQ(FirstCells(table), (Texts{u"A", u"C"}));
  EXPECT_EQ(t.Height, 22 + 2 * 22);

  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"", 0);
  UI_AddGadgetItem(box, -1, u"x");
  // The only entry is selected and then removed, so a Value left at 0 would point at an entry that
  // is gone.
  UI_SetGadgetState(box, 0);
  UI_RemoveGadgetItem(box, 0);
  EXPECT_EQ(UI_CountGadgetItems(box), 0);
  EXPECT_EQ(Record(box).Value, -1);

  const std::int32_t text = UI_Text(-1, root, 0, 0, u"one\ntwo", 0, 0, 0);
  // A text is an accepted type for this call, so nothing is reported, but its lines are left as
  // they are. UI_ClearGadgetItems does empty it.
  UI_RemoveGadgetItem(text, 0);
  EXPECT_EQ(Record(text).Text, u"one\ntwo") << "a Text keeps its lines";
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(ItemsTest, ClearingEmptiesTablesComboBoxesAndTexts) {
  const std::int32_t table = TextTable({{u"A", 0}, {u"B", 0}});
  UIGadget& t = Record(table);
  const std::int32_t row = _UI_GadgetHandle(t.Children.front());
  // Value is written directly into the record, without marking a row, because only the reset of
  // the index is of interest here.
  t.Value = 1;
  // Puts 4 into the visible range as if the table had been scrolled. After clearing, these
  // positions would name rows that no longer exist, so all four must return to 0.
  _UI_EditExtra(t).FirstVisibleRow = _UI_EditContent(t).LastVisibleRow = _UI_EditExtra(t).FirstVisibleColumn = _UI_EditContent(t).LastVisibleColumn = 4;
  UI_ClearGadgetItems(table);
  EXPECT_EQ(UI_CountGadgetItems(table), 0);
  EXPECT_EQ(_UI_Gadget(row), nullptr);
  EXPECT_EQ(t.Value, -1);
  EXPECT_EQ(t.Extra->FirstVisibleRow + t.Content->LastVisibleRow + t.Extra->FirstVisibleColumn + t.Content->LastVisibleColumn, 0);
  EXPECT_EQ(t.Height, 22) << "only the title row is left";
  EXPECT_EQ(t.Extra->Columns.size(), 1u) << "columns stay";
  // The kept column makes the table usable at once: one new row brings the height from 22 back to
  // 44.
  EXPECT_NE(UI_AddGadgetItem(table, -1, u"again"), 0);
  EXPECT_EQ(t.Height, 44);

  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"", 0);
  UI_AddGadgetItem(box, -1, u"x");
  Record(box).Value = 0;
  UI_ClearGadgetItems(box);
  EXPECT_TRUE(Record(box).Children.empty());
  EXPECT_EQ(Record(box).Value, -1);

  const std::int32_t text = UI_Text(-1, root, 0, 0, u"one\ntwo", 0, 0, 0);
  // For a text, both the string and the lines split from it must go, or the two would disagree.
  UI_ClearGadgetItems(text);
  EXPECT_EQ(Record(text).Text, u"");
  EXPECT_TRUE(Record(text).Content->TextLines.empty());
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(ItemsTest, OnlyTablesAndComboBoxesCountTheirItems) {
  const std::int32_t table = TextTable({{u"A", 0}, {u"B", 0}, {u"C", 0}});
  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"", 0);
  UI_AddGadgetItem(box, -1, u"x");
  // Two lines in a text and a button in a box show that neither lines nor ordinary children count
  // as items.
  const std::int32_t text = UI_Text(-1, root, 0, 0, u"one\ntwo", 0, 0, 0);
  const std::int32_t vbox = UI_VBox(-1, root, 0, 0);
  UI_Button(-1, vbox, 0, 0, u"", 0);
  EXPECT_EQ(UI_CountGadgetItems(table), 3);
  EXPECT_EQ(UI_CountGadgetItems(box), 1);
  EXPECT_EQ(UI_CountGadgetItems(text), 0);
  EXPECT_EQ(UI_CountGadgetItems(vbox), 0);
}

TEST_F(ItemsTest, ItemDataIsAddressedByPosition) {
  const std::int32_t table = TextTable({{u"A", 0}, {u"B", 0}, {u"C", 0}});
  UI_SetGadgetItemData(table, 0, 10);
  // -1 addresses the last row, so this writes to position 2 and can be read back under either
  // number. Row 1 is not written and reads 0.
  UI_SetGadgetItemData(table, -1, 30);
  EXPECT_EQ(UI_GetGadgetItemData(table, 0), 10);
  EXPECT_EQ(UI_GetGadgetItemData(table, 1), 0);
  EXPECT_EQ(UI_GetGadgetItemData(table, 2), 30);
  EXPECT_EQ(UI_GetGadgetItemData(table, -1), 30);
  // Removing A moves C from position 2 to 1, and its 30 must be found there.
  UI_RemoveGadgetItem(table, 0);
  EXPECT_EQ(UI_GetGadgetItemData(table, 1), 30) << "data travels with its row";

  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"", 0);
  UI_AddGadgetItem(box, -1, u"x");
  UI_SetGadgetItemData(box, -1, -4);
  EXPECT_EQ(UI_GetGadgetItemData(box, 0), -4);
  // Checked before the next block, which causes an error on purpose.
  EXPECT_TRUE(_UI_ErrorLog().empty());

  const std::int32_t empty = Table({UI_GadgetType_Text});
  // In an empty table -1 has no last item to stand for. The result 0 looks like data that was not
  // set, so only the error log tells the two apart.
  EXPECT_EQ(UI_GetGadgetItemData(empty, -1), 0);
  EXPECT_EQ(LastError(), u"ERROR: UI_GetGadgetItemData(): Item number out of range");
}

TEST_F(ItemsTest, ColumnsTakeTheTableDefaultsAndTheirFlags) {
  const std::int32_t table = Table({}, 2);
  UIGadget& t = Record(table);
  // A column copies the default width when it is added, so the default has to be changed before
  // the first column.
  _UI_EditExtra(t).DefaultColumnWidth = 70;
  UI_AddGadgetItem(table, -1, u"");  // refused: no columns yet
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text, 0);
  // This row is added while there is one column, so that the later columns can be checked against
  // an existing row.
  UI_AddGadgetItem(table, -1, u"row");
  UI_AddTableColumn(table, u"Size", UI_GadgetType_ProgressBar, UI_Column_Sortable | UI_Column_Filterable);
  // Switched off between the second and the third column: a column takes the table's setting when
  // it is created, so Size stays resizable and Tree does not.
  _UI_EditExtra(t).ColumnsResizable = 0;
  UI_AddTableColumn(table, u"Tree", UI_GadgetType_Tree, UI_Column_Filterable);

  ASSERT_EQ(t.Extra->Columns.size(), 3u);
  struct Expected {
    std::u16string title;
    std::int32_t cellType, sortable, sortDirection, filterable, resizable;
  };
  // The sortable column starts with sort direction -1, while the others hold 0. Filterable is
  // independent of sortable, as Tree shows.
  const std::vector<Expected> expected = {
      {u"Name", 14, 0, 0, 0, 1}, {u"Size", 10, 1, -1, 1, 1}, {u"Tree", 16, 0, 0, 1, 0}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const UITableColumn& column = t.Extra->Columns[k];
    EXPECT_EQ(column.Title, expected[k].title);
    EXPECT_EQ(column.CellType, expected[k].cellType);
    EXPECT_EQ(column.Sortable, expected[k].sortable);
    EXPECT_EQ(column.SortDirection, expected[k].sortDirection);
    EXPECT_EQ(column.Filterable, expected[k].filterable);
    EXPECT_EQ(column.Resizable, expected[k].resizable);
    EXPECT_EQ(column.SortMode, UI_Sort_Text);
    EXPECT_EQ(column.Width, 70);
  }
  EXPECT_EQ(t.Children.front().Children.size(), 1u) << "an existing row gets no cell for a new column";
  // Every column adds 72, its width of 70 plus 2 for spacing.
  EXPECT_EQ(t.Width, 102 + 3 * 72) << "measured after every column";

  UI_SetTableColumnAttribute(table, 0, UI_Attribute_Width, 55);
  // -1 addresses the last column, which is index 2 here.
  UI_SetTableColumnAttribute(table, -1, UI_Attribute_Sortable, 1);
  UI_SetTableColumnAttribute(table, 1, UI_Attribute_Resizable, 0);
  UI_SetTableColumnAttribute(table, 1, UI_Attribute_CellType, UI_GadgetType_TrackBar);
  UI_SetTableColumnAttribute(table, 0, UI_Attribute_SortMode, UI_Sort_WholeNumber);
  UI_SetTableColumnAttribute(table, 0, UI_Attribute_Height, 9);  // not a column attribute: ignored
  EXPECT_EQ(t.Extra->Columns[0].Width, 55);
  EXPECT_EQ(t.Extra->Columns[2].Sortable, 1);
  EXPECT_EQ(t.Extra->Columns[1].Resizable, 0);
  EXPECT_EQ(t.Extra->Columns[1].CellType, UI_GadgetType_TrackBar);
  EXPECT_EQ(t.Extra->Columns[0].SortMode, UI_Sort_WholeNumber);
  // Column 0 has just shrunk from 70 to 55, but the table still has its earlier width. The change
  // asks for a redraw, not for a new measurement.
  EXPECT_EQ(t.Width, 102 + 3 * 72) << "column attributes do not measure the table";
  EXPECT_EQ(t.Dirty, 1);
  // The one entry comes from the row refused at the start, so the ignored Height attribute was not
  // reported.
  EXPECT_EQ(_UI_ErrorLog().size(), 1u);
}

// One insertion: the text before it, the position, the line to add and the full text afterwards.
struct TextLineCase {
  const char* label;
  std::u16string text;
  std::int32_t position;
  std::u16string line;
  std::u16string result;
};

TEST_F(ItemsTest, ALineAddedToATextBecomesPartOfItsText) {
  // A line feed is added only where two lines would otherwise run together. Appending "cd" to
  // "ab\n" needs none, and neither does the first line of an empty text. An inserted line gets its
  // line feed behind it, so x at 1 in "ab\ncd" goes in front of "cd". A position equal to the
  // number of lines appends, and the new text may itself hold several lines.
  const std::vector<TextLineCase> cases = {
      {"append", u"ab\ncd", -1, u"ef", u"ab\ncd\nef"},
      {"append at the line count", u"ab\ncd", 2, u"ef", u"ab\ncd\nef"},
      {"append after a final line feed", u"ab\n", -1, u"cd", u"ab\ncd"},
      {"append to nothing", u"", -1, u"x", u"x"},
      {"insert first", u"ab\ncd", 0, u"x", u"x\nab\ncd"},
      {"insert before the last line", u"ab\ncd", 1, u"x", u"ab\nx\ncd"},
      {"insert two lines", u"ab", 0, u"x\ny", u"x\ny\nab"},
  };
  for (const TextLineCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::int32_t text = UI_Text(-1, root, 0, 0, c.text, 0, 0, 1);
    // No item gadget is created for a line, so the call returns the handle of the text itself.
    EXPECT_EQ(UI_AddGadgetItem(text, c.position, c.line), text);
    const UIGadget& gadget = Record(text);
    EXPECT_EQ(gadget.Text, c.result);
    // The lines are exactly the text split again: the new line survives.
    UIGadget resplit;
    // Start and End are compared as well as the text, because an insertion at the front moves the
    // offsets of all later lines.
    resplit.Text = c.result;
    _UI_SplitTextLines(resplit);
    ASSERT_EQ(gadget.Content->TextLines.size(), resplit.Content->TextLines.size());
    for (std::size_t i = 0; i < resplit.Content->TextLines.size(); ++i) {
      EXPECT_EQ(gadget.Content->TextLines[i].Text, resplit.Content->TextLines[i].Text);
      EXPECT_EQ(gadget.Content->TextLines[i].Start, resplit.Content->TextLines[i].Start);
      EXPECT_EQ(gadget.Content->TextLines[i].End, resplit.Content->TextLines[i].End);
    }
  }
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(ItemsTest, FailuresReportTheirMessageAndChangeNothing) {
  const std::int32_t table = TextTable({{u"A", 0}, {u"B", 0}, {u"C", 0}});
  // The tables cover different reasons for refusal: bare has no columns, empty has a column but no
  // rows, and tree already holds the single tree column it may have.
  const std::int32_t bare = Table({});
  const std::int32_t empty = Table({UI_GadgetType_Text});
  const std::int32_t tree = Table({UI_GadgetType_Tree});
  const std::int32_t box = UI_ComboBox(-1, root, 0, 0, u"", 0);
  const std::int32_t text = UI_Text(-1, root, 0, 0, u"one\ntwo", 0, 0, 0);
  const std::int32_t button = UI_Button(-1, root, 0, 0, u"", 0);
  // A cell is a valid gadget but not an item, which separates that error from an unknown handle.
  const std::int32_t cell = _UI_GadgetHandle(_UI_RowCells(Record(table).Children.front()).front());
  // An Item whose parent cannot be found.
  const std::int32_t orphan = AppendRow(UI_VBox(-1, root, 0, 0));
  Record(orphan).Parent = -1;

  const std::u16string notInitialized = u"Gadget not initialized";
  // Apart from -1, negative positions are errors, and -1 itself fails where there is no last item
  // or column. UI_SortTable does not accept -1 at all. A text with two lines refuses position 3,
  // although tables and combo boxes append beyond their end. For handle 0, UI_AddTableColumn says
  // that the gadget is not a table instead of reporting it as uninitialized, so callers cannot
  // expect the same wording everywhere.
  const std::vector<std::pair<std::function<void()>, std::u16string>> cases = {
      {[] { UI_AddGadgetItem(0, -1, u"x"); }, u"ERROR: UI_AddGadgetItem(): Gadget not initialized"},
      {[&] { UI_AddGadgetItem(button, -1, u"x"); }, u"ERROR: UI_AddGadgetItem(): Gadget is not a Table or a ComboBox"},
      {[&] { UI_AddGadgetItem(bare, -1, u"x"); }, u"ERROR: UI_AddGadgetItem(): Table has no columns"},
      {[&] { UI_AddGadgetItem(text, 3, u"x"); },
       u"ERROR: UI_AddGadgetItem(): Inserting at position 3 not possible. The Gadget has only 2 lines."},
      {[&] { UI_AddGadgetItem(text, -2, u"x"); },
       u"ERROR: UI_AddGadgetItem(): Inserting at position -2 not possible. The Gadget has only 2 lines."},
      {[&] { UI_AddGadgetItem(table, -2, u"x"); },
       u"ERROR: UI_AddGadgetItem(): Inserting at position -2 not possible. The Gadget has only 3 lines."},
      {[&] { UI_AddGadgetItem(box, -5, u"x"); },
       u"ERROR: UI_AddGadgetItem(): Inserting at position -5 not possible. The Gadget has only 0 lines."},
      {[] { UI_RemoveGadgetItem(0, 0); }, u"ERROR: UI_RemoveGadgetItem(): Gadget not initialized"},
      {[&] { UI_RemoveGadgetItem(table, 3); },
       u"ERROR: UI_RemoveGadgetItem(): Removing at position 3 not possible. The Gadget has only 3 entries."},
      {[&] { UI_RemoveGadgetItem(table, -2); },
       u"ERROR: UI_RemoveGadgetItem(): Removing at position -2 not possible. The Gadget has only 3 entries."},
      {[&] { UI_RemoveGadgetItem(box, -1); },
       u"ERROR: UI_RemoveGadgetItem(): Removing at position -1 not possible. The Gadget has only 0 entries."},
      {[&] { UI_RemoveGadgetItem(button, 0); },
       u"ERROR: UI_RemoveGadgetItem(): Only Gadgets of type ComboBox, Table and Text have items"},
      {[] { UI_ClearGadgetItems(0); }, u"ERROR: UI_ClearGadgetItems(): Gadget not initialized"},
      {[&] { UI_ClearGadgetItems(button); },
       u"ERROR: UI_ClearGadgetItems(): Only Gadgets of type ComboBox, Table and Text have items"},
      {[] { UI_CountGadgetItems(0); }, u"ERROR: UI_CountGadgetItems(): Gadget not initialized"},
      {[] { UI_GetGadgetItemData(0, 0); }, u"ERROR: UI_GetGadgetItemData(): Gadget not initialized"},
      {[&] { UI_GetGadgetItemData(button, 0); },
       u"ERROR: UI_GetGadgetItemData(): Gadget is not a Table or a ComboBox"},
      {[&] { UI_GetGadgetItemData(table, 3); }, u"ERROR: UI_GetGadgetItemData(): Item number out of range"},
      {[&] { UI_GetGadgetItemData(table, -2); }, u"ERROR: UI_GetGadgetItemData(): Item number out of range"},
      {[&] { UI_GetGadgetItemData(empty, -1); }, u"ERROR: UI_GetGadgetItemData(): Item number out of range"},
      {[] { UI_SetGadgetItemData(0, 0, 1); }, u"ERROR: UI_SetGadgetItemData(): Gadget not initialized"},
      {[&] { UI_SetGadgetItemData(button, 0, 1); },
       u"ERROR: UI_SetGadgetItemData(): Gadget is not a Table or a ComboBox"},
      {[&] { UI_SetGadgetItemData(empty, -1, 1); }, u"ERROR: UI_SetGadgetItemData(): Gadget has no items"},
      {[&] { UI_SetGadgetItemData(table, 3, 1); }, u"ERROR: UI_SetGadgetItemData(): Item number out of range"},
      {[&] { UI_GetGadgetItemPosition(cell); }, u"ERROR: UI_GetGadgetItemPosition(): Given Gadget is not an item"},
      {[&] { UI_GetGadgetItemPosition(orphan); }, u"ERROR: UI_GetGadgetItemPosition(): Parent gadget not found"},
      {[] { UI_GetGadgetItemPosition(0); }, u"ERROR: UI_GetGadgetItemPosition(): Gadget not initialized"},
      {[&] { UI_AddTableColumn(button, u"x", UI_GadgetType_Text); },
       u"ERROR: UI_AddTableColumn(): Gadget is not a table"},
      {[] { UI_AddTableColumn(0, u"x", UI_GadgetType_Text); }, u"ERROR: UI_AddTableColumn(): Gadget is not a table"},
      {[&] { UI_AddTableColumn(table, u"x", UI_GadgetType_VBox); },
       u"ERROR: UI_AddTableColumn(): The given gadget type is not supported by tables"},
      {[&] { UI_AddTableColumn(table, u"x", 1); },
       u"ERROR: UI_AddTableColumn(): The given gadget type is not supported by tables"},
      {[&] { UI_AddTableColumn(tree, u"x", UI_GadgetType_Tree); },
       u"ERROR: UI_AddTableColumn(): A table gadget can only contain one tree column"},
      {[] { UI_SetTableColumnAttribute(0, 0, UI_Attribute_Width, 1); },
       u"ERROR: UI_SetTableColumnAttribute(): Gadget not initialized"},
      {[&] { UI_SetTableColumnAttribute(button, 0, UI_Attribute_Width, 1); },
       u"ERROR: UI_SetTableColumnAttribute(): Gadget is not a table"},
      {[&] { UI_SetTableColumnAttribute(table, 1, UI_Attribute_Width, 1); },
       u"ERROR: UI_SetTableColumnAttribute(): Column number out of range"},
      {[&] { UI_SetTableColumnAttribute(table, -2, UI_Attribute_Width, 1); },
       u"ERROR: UI_SetTableColumnAttribute(): Column number out of range"},
      {[&] { UI_SetTableColumnAttribute(bare, -1, UI_Attribute_Width, 1); },
       u"ERROR: UI_SetTableColumnAttribute(): Column number out of range"},
      {[] { UI_SortTable(0, 0, 0, UI_Sort_Text); }, u"ERROR: UI_SortTable(): Gadget is not initialized"},
      {[&] { UI_SortTable(table, 1, 0, UI_Sort_Text); }, u"ERROR: UI_SortTable(): Column number 1 out of range"},
      {[&] { UI_SortTable(table, -1, 0, UI_Sort_Text); }, u"ERROR: UI_SortTable(): Column number -1 out of range"},
      {[&] { UI_SortTable(tree, 0, 0, UI_Sort_Text); },
       u"ERROR: UI_SortTable(): Tables with a tree column can't be sorted"},
  };
  // Rows and column width are noted before the actions run, since many of the failing calls aim at
  // this table.
  const Texts rows = FirstCells(table);
  const std::int32_t width = Record(table).Extra->Columns.front().Width;
  for (const auto& [action, message] : cases) {
    _UI_ClearErrorLog();
    action();
    // Exactly one entry is required before front() is read, which would be undefined on an empty
    // log.
    ASSERT_EQ(_UI_ErrorLog().size(), 1u) << std::string(message.begin(), message.end());
    EXPECT_EQ(_UI_ErrorLog().front(), message);
  }
  // These checks run once after all actions, so they show that none of the refused calls left a
  // partial change in the shared gadgets.
  EXPECT_EQ(FirstCells(table), rows);
  EXPECT_EQ(Record(table).Extra->Columns.size(), 1u);
  EXPECT_EQ(Record(table).Extra->Columns.front().Width, width);
  EXPECT_EQ(Record(tree).Extra->Columns.size(), 1u);
  EXPECT_TRUE(Record(bare).Children.empty());
  EXPECT_TRUE(Record(box).Children.empty());
  EXPECT_EQ(Record(text).Text, u"one\ntwo");
  EXPECT_EQ(UI_GetGadgetItemData(table, -1), 0) << "nothing was written";
}

}  // namespace
}  // namespace quillbox::toolkit::testing

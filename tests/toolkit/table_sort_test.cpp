/*
 * Sorts tables by a key column and checks the resulting row order. Rows are named a, b, c in the
 * order they are added, so a string such as "bca" states the whole order and shows whether equal
 * keys kept theirs. The fixture builds the table and reads the names back. Later tests cover what
 * must survive a sort: handles, cells and the selection.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/row_cells.h"

namespace quillbox::toolkit::testing {
namespace {

using Texts = std::vector<std::u16string>;

class TableSortTest : public ToolkitTest {
 protected:
  // A table whose first column has the given cell type and whose second,
  // a Text column, names each row; one row per field value.
  std::int32_t Table(std::int32_t cellType, const Texts& values) {
    // Opening the root again forgets the gadgets of the previous one, so a table from an earlier
    // call must not be used after this.
    const std::int32_t root = OpenRoot();
    const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
    UI_AddTableColumn(table, u"Key", cellType, UI_Column_Sortable);
    UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
    char16_t name = u'a';
    // A line feed separates the texts of the columns, so a value must not contain one.
    for (const std::u16string& value : values) UI_AddGadgetItem(table, -1, value + u"\n" + name++);
    return table;
  }

  static std::u16string Names(std::int32_t table) {
    std::u16string names;
    // The name is in the last column, hence back().
    for (UIGadget& row : Record(table).Children) names += _UI_RowCells(row).back().Text;
    return names;
  }
};

struct SortCase {
  const char* label;
  std::int32_t cellType;
  std::int32_t mode;
  Texts values;       // of the key column; rows are named a, b, c, ...
  std::u16string ascending, descending;
};

TEST_F(TableSortTest, RowsSortStablyByTheKeyTheColumnSelects) {
  const std::int32_t text = UI_GadgetType_Text;
  // Some orders worked out: "B" is 0x42, below "a" and "b", giving "bca". The emoji begins with
  // the surrogate 0xD83D and so sorts before 0xFFFD. As whole numbers, $10, %11, 7.9 and x are 16,
  // 3, 7 and 0, giving "dbca". Progress bars round 1.4 and 0.6 both to 1, so those rows tie and
  // stay in order. Check boxes, progress bars, track bars, images and combo boxes use their own
  // key whatever mode is passed.
  const std::vector<SortCase> cases = {
      {"text by UTF-16 code unit", text, UI_Sort_Text, {u"b", u"B", u"a"}, u"bca", u"acb"},
      {"text beyond the basic plane", text, UI_Sort_Text, {u"\U0001F600", u"\uFFFD", u"z"}, u"cab", u"bac"},
      {"equal keys keep their order", text, UI_Sort_Text, {u"x", u"y", u"x", u"x"}, u"acdb", u"bacd"},
      {"numbers with a fraction", text, UI_Sort_Number, {u"10", u"9", u"-1.5", u"9.0"}, u"cbda", u"abdc"},
      {"mode 12 is the same", UI_GadgetType_Button, UI_Sort_Real, {u"10", u"9", u"2e1"}, u"bac", u"cab"},
      {"text of numbers", text, UI_Sort_Text, {u"10", u"9", u"-1.5"}, u"cab", u"bac"},
      {"whole numbers", text, UI_Sort_WholeNumber, {u"$10", u"%11", u"7.9", u"x"}, u"dbca", u"acbd"},
      {"NaN after every number", text, UI_Sort_Number, {u"NaN", u"-Infinity", u"3"}, u"bca", u"acb"},
      {"check boxes by whole number", UI_GadgetType_CheckBox, UI_Sort_Text, {u"1", u"0", u"1"}, u"bac", u"acb"},
      {"progress bars by the rounded value", UI_GadgetType_ProgressBar, UI_Sort_Text, {u"1.4", u"0.6", u"2"},
       u"abc", u"cab"},
      {"track bars by the value", UI_GadgetType_TrackBar, UI_Sort_WholeNumber, {u"1.4", u"0.6", u"2"}, u"bac",
       u"cab"},
      {"images by the empty text: no change", UI_GadgetType_Image, UI_Sort_Text, {u"3", u"1", u"2"}, u"abc",
       u"abc"},
      {"combo boxes by the text they show", UI_GadgetType_ComboBox, UI_Sort_WholeNumber, {u"b", u"c", u"a"},
       u"cab", u"bac"},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::int32_t table = Table(c.cellType, c.values);
    UI_SortTable(table, 0, 0, c.mode);
    EXPECT_EQ(Names(table), c.ascending);
    std::int32_t position = 0;
    // SortPosition must be renumbered from 0 in the new order.
    for (const UIGadget& row : Record(table).Children) EXPECT_EQ(row.SortPosition, position++);
    // Descending from the original order, so equal keys show stability again.
    const std::int32_t fresh = Table(c.cellType, c.values);
    // Descending does not simply reverse the ascending result: the keys x, y, x, x give "bacd",
    // with a, c and d still in order.
    UI_SortTable(fresh, 0, 1, c.mode);
    EXPECT_EQ(Names(fresh), c.descending);
  }
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(TableSortTest, AComboBoxCellWithEntriesSortsByItsChosenEntry) {
  const std::int32_t table = Table(UI_GadgetType_ComboBox, {u"", u"", u"z"});
  const Texts chosen = {u"b", u"a"};
  // Two entries go into the boxes of the first two rows. The third box stays without entries and
  // sorts by its cell text "z".
  auto row = Record(table).Children.begin();
  for (const std::u16string& entry : chosen) {
    const std::int32_t box = _UI_GadgetHandle(_UI_RowCells(*row).front());
    UI_AddGadgetItem(box, -1, u"q");
    UI_AddGadgetItem(box, -1, entry);
    // Value counts entries from 0, so 1 chooses the second one. Sorting by the first, "q" in both
    // boxes, would tie them and give "abc" instead of "bac".
    Record(box).Value = 1;
    ++row;
  }
  UI_SortTable(table, 0, 0, UI_Sort_Text);
  EXPECT_EQ(Names(table), u"bac");
}

TEST_F(TableSortTest, RowsKeepTheirHandlesAndTheSelectionFollowsItsRow) {
  const std::int32_t table = Table(UI_GadgetType_Text, {u"c", u"a", u"b"});
  std::vector<std::int32_t> handles;
  for (const UIGadget& row : Record(table).Children) handles.push_back(_UI_GadgetHandle(row));
  // Selects the row with key "c", which sorting moves from position 0 to 2. The table's Value
  // holds a position and has to change, while the row's own Value of 1 moves along with the row.
  UI_SetGadgetState(table, 0);
  UI_SortTable(table, 0, 0, UI_Sort_Text);
  EXPECT_EQ(UI_GetGadgetItemPosition(handles[0]), 2);
  EXPECT_EQ(UI_GetGadgetItemPosition(handles[1]), 0);
  EXPECT_EQ(Record(handles[0]).Children.back().Text, u"a");
  EXPECT_EQ(Record(table).Value, 2) << "the selected row moved to the end";
  EXPECT_EQ(Record(handles[0]).Value, 1);
  EXPECT_EQ(Record(table).Dirty, 1);
  EXPECT_EQ(Record(table).Height, 22 + 3 * 22) << "the size does not depend on the order";
}

TEST_F(TableSortTest, RowsOlderThanTheColumnSortAsEmpty) {
  const std::int32_t root = OpenRoot();
  const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
  UI_AddGadgetItem(table, -1, u"old");
  UI_AddTableColumn(table, u"Key", UI_GadgetType_Text);
  UI_AddGadgetItem(table, -1, u"new\na");
  // The old row has no cell in column 1 and counts as empty. Descending order puts it last, which
  // makes the sort move a row; ascending would leave the order as it was.
  UI_SortTable(table, 1, 1, UI_Sort_Text);
  EXPECT_EQ(_UI_RowCells(Record(table).Children.front()).front().Text, u"new");
}

}  // namespace
}  // namespace quillbox::toolkit::testing

/*
 * Checks the optional parts of a gadget record, its own theme and its Extra part, and the handle a
 * record keeps. Parts should exist only where something was written to them, move with their
 * record when a table is sorted, and be duplicated when the record is copied. The last test works
 * on the handle registry alone, with records that belong to no window.
 */
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

using GadgetPartsTest = ToolkitTest;

constexpr RGBA kRed = MakeRGBA(200, 0, 0, 255);

// Builds a table with one text column and one row per string. The scroll area is needed because
// UI_Table accepts no other kind of parent.
std::int32_t TextTable(std::int32_t root, const std::vector<std::u16string>& rows) {
  const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
  UI_AddTableColumn(table, u"File", UI_GadgetType_Text);
  for (const std::u16string& text : rows) UI_AddGadgetItem(table, -1, text);
  return table;
}

// Item data and sorting come first because neither may create a part on a row or cell.
TEST_F(GadgetPartsTest, RowsAndCellsOfAPlainTableCarryNoParts) {
  const std::int32_t table = TextTable(OpenRoot(), {u"a", u"b", u"c"});
  UI_SetGadgetItemData(table, 1, 7);
  UI_SortTable(table, 0, 1, UI_Sort_Text);
  for (const UIGadget& row : Record(table).Children) {
    EXPECT_FALSE(row.OwnTheme);
    EXPECT_FALSE(row.Extra);
    for (const UIGadget& cell : row.Children) {
      EXPECT_FALSE(cell.OwnTheme);
      EXPECT_FALSE(cell.Extra);
    }
  }
}

TEST_F(GadgetPartsTest, ColoursOfOneRowGiveOnlyThatRowATheme) {
  const std::int32_t root = OpenRoot();
  const std::int32_t table = TextTable(root, {u"b", u"a", u"c"});
  const std::int32_t button = UI_Button(-1, root, 0, 0, u"OK", 0);
  UI_SetGadgetColors(button, UI_State_All, kRed, UI_Unchanged, UI_Unchanged);
  const RGBA buttonNormal = _UI_OwnTheme(Record(button)).Normal.Background;

  UIGadget& first = Record(table).Children.front();
  // Keeps the handle because sorting changes the row's place; after the sort the row is looked up
  // through it again.
  const std::int32_t coloured = _UI_GadgetHandle(first);
  UI_SetGadgetColors(coloured, UI_State_Normal, MakeRGBA(1, 2, 3, 255), UI_Unchanged, UI_Unchanged);

  // A row with its own theme is drawn with that one, while the rows checked below fall back to the
  // window's theme.
  EXPECT_EQ(_UI_GadgetDrawingTheme(first), first.OwnTheme.get());
  EXPECT_EQ(first.OwnTheme->Normal.Background, MakeRGBA(1, 2, 3, 255));
  EXPECT_EQ(first.OwnTheme->MouseOver.Background, 0u) << "only the masked block";
  EXPECT_EQ(_UI_OwnTheme(Record(button)).Normal.Background, buttonNormal) << "another gadget's theme is its own";
  for (const UIGadget& row : Record(table).Children) {
    if (&row == &first) continue;
    EXPECT_FALSE(row.OwnTheme);
    EXPECT_EQ(_UI_GadgetDrawingTheme(const_cast<UIGadget&>(row)), &_UI_Window(0)->Theme);
  }

  // Sorting moves the row with its theme, and its handle still leads to it.
  UI_SortTable(table, 0, 0, UI_Sort_Text);
  // The row with "b" starts first of b, a, c and belongs in the middle in either sort direction,
  // so it has really moved.
  const UIGadget* moved = _UI_Gadget(coloured);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Children.front().Text, u"b");
  ASSERT_TRUE(moved->OwnTheme);
  EXPECT_EQ(moved->OwnTheme->Normal.Background, MakeRGBA(1, 2, 3, 255));

  // Rows with parts of their own go with the table (ASan sees any leak).
  UI_SetGadgetTooltip(coloured, u"", u"tip");
  UI_ClearGadgetItems(table);
  EXPECT_EQ(_UI_Gadget(coloured), nullptr);
}

TEST_F(GadgetPartsTest, ExtraPartAppearsOnFirstWriteOnly) {
  const std::int32_t root = OpenRoot();
  const std::int32_t text = UI_Text(-1, root, 0, 0, u"", 0, 0, 0);
  const std::int32_t other = UI_Text(-1, root, 0, 0, u"", 0, 0, 0);
  UI_SetGadgetTooltip(text, u"", u"");
  EXPECT_FALSE(Record(text).Extra) << "clearing a tooltip never set";
  // The tooltip can be read as empty although the record has no Extra part.
  EXPECT_TRUE(_UI_Extra(Record(text)).TooltipText.empty());

  UI_SetGadgetTooltip(text, u"Title", u"Body");
  ASSERT_TRUE(Record(text).Extra);
  EXPECT_EQ(Record(text).Extra->TooltipTitle, u"Title");
  EXPECT_FALSE(Record(other).Extra);

  // Once there, a cleared tooltip is cleared in the part.
  UI_SetGadgetTooltip(text, u"", u"");
  EXPECT_TRUE(_UI_Extra(Record(text)).TooltipTitle.empty());
  EXPECT_TRUE(_UI_Extra(Record(text)).TooltipText.empty());

  // A table's row sums live in its part and keep its height right.
  const std::int32_t table = TextTable(root, {u"a", u"b"});
  // Height with rows a and b. Adding c and removing the first row twice leaves one row, which must
  // be lower; adding d makes two again and must give exactly this height.
  const std::int32_t twoRows = Record(table).Height;
  UI_AddGadgetItem(table, -1, u"c");
  UI_RemoveGadgetItem(table, 0);
  UI_RemoveGadgetItem(table, 0);
  EXPECT_LT(Record(table).Height, twoRows);
  UI_AddGadgetItem(table, -1, u"d");
  EXPECT_EQ(Record(table).Height, twoRows);
}

TEST_F(GadgetPartsTest, CopiedRecordHasPartsOfItsOwnAndNoHandle) {
  const std::int32_t button = UI_Button(-1, OpenRoot(), 0, 0, u"OK", 0);
  UI_SetGadgetColors(button, UI_State_Normal, kRed, UI_Unchanged, UI_Unchanged);
  UI_SetGadgetTooltip(button, u"", u"tip");
  UIGadget copy = Record(button);
  // Writes to the copy's theme and tooltip; the checks after it show that the button still has its
  // own values.
  _UI_EditOwnTheme(copy).Normal.Background = MakeRGBA(0, 0, 1, 255);
  _UI_EditExtra(copy).TooltipText = u"other";
  EXPECT_EQ(_UI_OwnTheme(Record(button)).Normal.Background, kRed);
  EXPECT_EQ(_UI_Extra(Record(button)).TooltipText, u"tip");
  // A copy is not registered, so it must not answer with the handle of the record it was copied
  // from.
  EXPECT_EQ(_UI_GadgetHandle(copy), 0);
  EXPECT_EQ(_UI_GadgetHandle(Record(button)), _UI_GadgetFromNumber(button));

  // Assignment is tested as well as construction, onto a record that already has parts: the copy's
  // theme turns red again but is still a separate object.
  copy = Record(button);
  EXPECT_EQ(_UI_OwnTheme(copy).Normal.Background, kRed);
  EXPECT_NE(copy.OwnTheme.get(), Record(button).OwnTheme.get());
}

// A record keeps its own handle; it must stop answering it once the registry
// no longer maps the handle to that record.
TEST_F(GadgetPartsTest, RecordHandleIsTrustedOnlyWhileRegistered) {
  UIGadget loose;
  const std::int32_t first = _UI_RegisterGadget(loose);
  EXPECT_EQ(_UI_RegisterGadget(loose), first) << "registering twice keeps the handle";
  EXPECT_EQ(_UI_GadgetHandle(loose), first);
  _UI_UnregisterGadgetTree(loose);
  EXPECT_EQ(_UI_GadgetHandle(loose), 0);
  EXPECT_EQ(_UI_GadgetRecord(first), nullptr);

  // Without a reset, a handle that was given up is not handed out again, so an old handle cannot
  // lead to a newer record.
  const std::int32_t second = _UI_RegisterGadget(loose);
  EXPECT_NE(second, first);
  // After a reset the next record takes the same id: the old record must not
  // claim it.
  _UI_ResetGadgetHandles();
  EXPECT_EQ(_UI_GadgetHandle(loose), 0);
  UIGadget newer;
  const std::int32_t reused = _UI_RegisterGadget(newer);
  EXPECT_EQ(_UI_GadgetHandle(loose), 0);
  EXPECT_EQ(_UI_GadgetHandle(newer), reused);
  // Registering the old record again gives it a new handle, since its former one now belongs to
  // newer.
  EXPECT_NE(_UI_RegisterGadget(loose), reused);
  // Both records are local variables, so the registry has to forget them before they go out of
  // scope.
  _UI_ResetGadgetHandles();
}

}  // namespace
}  // namespace quillbox::toolkit::testing

/*
 * Follows gadgets from creation to removal and checks what their handles and numbers resolve to at
 * each stage. Creation returns a handle. A number other than -1 is registered beside it, and
 * lookups accept either one. Removing a gadget drops both, after which a lookup gives 0 or a null
 * record. Windows have a registry of their own, whose root gadget heads the tree that the ancestor
 * searches climb.
 */
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using RegistryTest = ToolkitTest;

// Both lookups accept their own result as input: a handle resolves to itself, and 12 is returned
// for 12. A gadget without a number reports its handle instead.
TEST_F(RegistryTest, NumberedGadgetIsFoundByNumberAndHandleAndNamedByNumber) {
  const std::int32_t root = OpenRoot();
  const std::int32_t numbered = UI_Button(12, root, 0, 0, u"", 0);
  const std::int32_t plain = UI_Button(-1, root, 0, 0, u"", 0);
  EXPECT_EQ(_UI_GadgetFromNumber(12), numbered);
  EXPECT_EQ(_UI_GadgetFromNumber(numbered), numbered);
  EXPECT_EQ(_UI_GadgetNumber(numbered), 12);
  EXPECT_EQ(_UI_GadgetNumber(12), 12);
  EXPECT_EQ(_UI_GadgetFromNumber(plain), plain);
  EXPECT_EQ(_UI_GadgetNumber(plain), plain);
  EXPECT_EQ(_UI_Gadget(12), _UI_GadgetRecord(numbered));
}

// A lookup also returns 0 for "not found", so 0 as a result and 0 as a number must be kept apart.
TEST_F(RegistryTest, NumberZeroIsAnOrdinaryNumber) {
  const std::int32_t root = OpenRoot();
  const std::int32_t zero = UI_VBox(0, root, 0, 0);
  EXPECT_EQ(_UI_GadgetFromNumber(0), zero);
  EXPECT_NE(UI_Button(-1, 0, 0, 0, u"", 0), 0) << "number 0 addresses the VBox as a parent";
}

TEST_F(RegistryTest, ReusedNumberAddressesTheNewerGadget) {
  const std::int32_t root = OpenRoot();
  const std::int32_t first = UI_Empty(5, root, 0, 0);
  const std::int32_t second = UI_Empty(5, root, 0, 0);
  EXPECT_NE(first, second);
  // The number moves to the second gadget. The first then has no number left, so _UI_GadgetNumber
  // falls back to its handle.
  EXPECT_EQ(_UI_GadgetFromNumber(5), second);
  EXPECT_EQ(_UI_GadgetFromNumber(first), first) << "the older one stays reachable through its handle";
  EXPECT_EQ(_UI_GadgetNumber(first), first);
  EXPECT_EQ(_UI_GadgetNumber(second), 5);
}

TEST_F(RegistryTest, UnknownAndRemovedHandlesResolveToZero) {
  const std::int32_t root = OpenRoot();
  const std::int32_t area = UI_ScrollArea(-1, root, 0, 0);
  const std::int32_t table = UI_Table(-1, area, 0, 0, 0);
  const std::int32_t row = AppendRow(table);
  const std::int32_t cell = UI_Text(7, row, 0, 0, u"x", 0, 0, 0);
  const std::int32_t kept = UI_Text(8, root, 0, 0, u"y", 0, 0, 0);

  // The values cover -1, the unused numbers 0, 3 and 99999, the value just below the first handle,
  // and one beyond the handles given out so far.
  for (std::int32_t unknown : {-1, 0, 3, 99999, UI_FirstRecordHandle - 1, cell + 1000}) {
    EXPECT_EQ(_UI_GadgetFromNumber(unknown), 0) << unknown;
    EXPECT_EQ(_UI_Gadget(unknown), nullptr) << unknown;
  }

  UIGadget& tableRecord = Record(table);
  // Unregistering comes before pop_front because it needs the row's record and its cells, which
  // the list destroys with the row. One call on the row covers the cell and its number 7 as well.
  _UI_UnregisterGadgetTree(tableRecord.Children.front());
  tableRecord.Children.pop_front();
  EXPECT_EQ(_UI_GadgetFromNumber(row), 0);
  EXPECT_EQ(_UI_GadgetFromNumber(cell), 0);
  EXPECT_EQ(_UI_GadgetFromNumber(7), 0) << "the number of a removed gadget is forgotten";
  EXPECT_EQ(_UI_GadgetFromNumber(8), kept);
  EXPECT_EQ(UI_IsGadgetChildOfType(cell, UI_GadgetType_Item), 0);
  EXPECT_EQ(LastError(), u"ERROR: UI_IsGadgetChildOfType(): Gadget not initialized");

  // A new gadget must not take over a removed handle, or an old copy of that handle would address
  // the wrong gadget.
  const std::int32_t next = UI_Empty(-1, root, 0, 0);
  EXPECT_NE(next, row);
  EXPECT_NE(next, cell);
}

// Handles are kept in pages of a few thousand: pages filled, emptied and
// refilled must keep every live handle and resolve no removed one.
TEST_F(RegistryTest, HandlesStayTrueAcrossManyAddedAndRemovedRows) {
  const std::int32_t root = OpenRoot();
  const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
  std::vector<std::int32_t> removed;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::int32_t> rows;
    for (int i = 0; i < 10000; ++i) rows.push_back(UI_AddGadgetItem(table, -1, u"r"));
    // Handles removed in earlier rounds are looked up while 10000 new rows are present, so a
    // reused handle would show here.
    for (std::int32_t handle : removed) EXPECT_EQ(_UI_GadgetRecord(handle), nullptr) << handle;
    // Steps of 997 sample eleven rows per round, from index 0 to 9970. Rows are appended, so a
    // row's position equals its index.
    for (std::size_t i = 0; i < rows.size(); i += 997) {
      ASSERT_NE(_UI_GadgetRecord(rows[i]), nullptr);
      EXPECT_EQ(_UI_GadgetHandle(*_UI_GadgetRecord(rows[i])), rows[i]);
      EXPECT_EQ(UI_GetGadgetItemPosition(rows[i]), static_cast<std::int32_t>(i));
    }
    UI_ClearGadgetItems(table);
    removed.insert(removed.end(), rows.begin(), rows.end());
  }
  for (std::int32_t handle : removed) ASSERT_EQ(_UI_GadgetRecord(handle), nullptr) << handle;
  EXPECT_NE(_UI_GadgetRecord(table), nullptr);
  EXPECT_NE(_UI_GadgetRecord(root), nullptr);
}

// Opening window 0 a second time replaces its tree. The old root, the old button and the number 4
// must all stop resolving.
TEST_F(RegistryTest, ReopeningAWindowForgetsItsGadgets) {
  const std::int32_t oldRoot = OpenRoot(0);
  const std::int32_t oldButton = UI_Button(4, oldRoot, 0, 0, u"", 0);
  const std::int32_t newRoot = OpenRoot(0);
  EXPECT_NE(newRoot, oldRoot);
  EXPECT_EQ(_UI_GadgetFromNumber(oldRoot), 0);
  EXPECT_EQ(_UI_GadgetFromNumber(oldButton), 0);
  EXPECT_EQ(_UI_GadgetFromNumber(4), 0);
  EXPECT_TRUE(Record(newRoot).Children.empty());
}

TEST_F(RegistryTest, ChildOfTypeLooksAtProperAncestorsOnly) {
  const std::int32_t root = OpenRoot();
  const std::int32_t area = UI_ScrollArea(-1, root, 0, 0);
  const std::int32_t table = UI_Table(-1, area, 0, 0, 0);
  const std::int32_t row = AppendRow(table);
  const std::int32_t cell = UI_Text(-1, row, 0, 0, u"", 0, 0, 0);
  const std::int32_t outer = UI_Panel(-1, root, 0, 0, u"", 0, 0);
  const std::int32_t inner = UI_Panel(-1, outer, 0, 0, u"", 0, 0);
  const std::int32_t button = UI_Button(-1, inner, 0, 0, u"", 0);

  EXPECT_EQ(UI_IsGadgetChildOfType(cell, UI_GadgetType_Item), row);
  EXPECT_EQ(UI_IsGadgetChildOfType(cell, UI_GadgetType_Table), table);
  // The root itself counts as a Panel, so the search climbs past table and scroll area and ends
  // there.
  EXPECT_EQ(UI_IsGadgetChildOfType(cell, UI_GadgetType_Panel), root);
  EXPECT_EQ(UI_IsGadgetChildOfType(area, UI_GadgetType_Panel), root);
  EXPECT_EQ(UI_IsGadgetChildOfType(button, UI_GadgetType_Panel), inner) << "the nearest one";
  EXPECT_EQ(UI_IsGadgetChildOfType(inner, UI_GadgetType_Panel), outer) << "never the gadget itself";
  // Having no matching ancestor is an ordinary answer: the result is 0 and, unlike for a removed
  // handle, no error is logged.
  EXPECT_EQ(UI_IsGadgetChildOfType(cell, UI_GadgetType_VBox), 0);
  EXPECT_EQ(UI_IsGadgetChildOfType(root, UI_GadgetType_Panel), 0);
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(RegistryTest, WindowRootGadgetNeedsAToolkitWindow) {
  const std::int32_t root = OpenRoot(2);
  EXPECT_EQ(UI_WindowRootGadget(2), root);
  // Opened directly through the platform, so the window exists but the toolkit has no entry for
  // it.
  const int bare = platform::OpenWindow(-1, 0, 0, 10, 10, u"not a toolkit window", 0, 0);
  ASSERT_NE(bare, 0);
  EXPECT_EQ(UI_WindowRootGadget(bare), 0);
  EXPECT_EQ(LastError(), u"ERROR: UI_WindowRootGadget(): Window not initialized");
  EXPECT_TRUE(UIState.Windows.contains(2));
  EXPECT_FALSE(UIState.Windows.contains(bare)) << "looking a window up creates no entry";
}

}  // namespace
}  // namespace quillbox::toolkit::testing

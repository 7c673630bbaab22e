/*
 * Builds small gadget trees, then invalidates a gadget or sets its visual state and checks which
 * records are marked for redraw. Dirty marks a gadget to be drawn again, while ChildDirty marks
 * one that merely has such a gadget below it. Marks travel from the gadget towards the root, and
 * some container types turn a ChildDirty into a Dirty on the way. ClearMarks follows the building
 * of the tree, so that the marks checked come from the call under test.
 */
#include <utility>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

using RedrawMarksTest = ToolkitTest;

// (Dirty, ChildDirty)
std::pair<int, int> Marks(const UIGadget& g) { return {g.Dirty, g.ChildDirty}; }

TEST_F(RedrawMarksTest, ButtonInABoxRedrawsOnlyItself) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t button = UI_Button(-1, box, 0, 0, u"", 0);
  const std::int32_t sibling = UI_Button(-1, box, 0, 0, u"", 0);
  ClearMarks(Record(root));

  _UI_InvalidateGadget(button, false);
  EXPECT_EQ(Marks(Record(button)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(sibling)), std::pair(0, 0));
  EXPECT_EQ(Marks(Record(box)), std::pair(0, 1));
  EXPECT_EQ(Marks(Record(root)), std::pair(0, 1));
}

// Row, table and scroll area are marked Dirty themselves, unlike the box in the test above. Beyond
// the scroll area the marks go back to ChildDirty, so the box and the root are not redrawn.
TEST_F(RedrawMarksTest, CellInATableRowRedrawsRowTableAndScrollArea) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t area = UI_ScrollArea(-1, box, 0, 0);
  const std::int32_t table = UI_Table(-1, area, 0, 0, 0);
  const std::int32_t row = AppendRow(table);
  const std::int32_t cell = UI_Text(-1, row, 0, 0, u"", 0, 0, 0);
  ClearMarks(Record(root));

  _UI_InvalidateGadget(cell, false);
  EXPECT_EQ(Marks(Record(cell)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(row)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(table)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(area)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(box)), std::pair(0, 1));
  EXPECT_EQ(Marks(Record(root)), std::pair(0, 1));
}

// The Dirty mark skips a level here: the collapsible panel gets ChildDirty, but the box that holds
// it gets Dirty.
TEST_F(RedrawMarksTest, CollapsiblePanelIsRedrawnWithItsParent) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t panel = UI_Panel(-1, box, 0, 100, u"", UI_PanelMode_Collapsible, 0);
  const std::int32_t button = UI_Button(-1, panel, 0, 0, u"", 0);
  ClearMarks(Record(root));

  _UI_InvalidateGadget(button, false);
  EXPECT_EQ(Marks(Record(button)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(panel)), std::pair(0, 1));
  EXPECT_EQ(Marks(Record(box)), std::pair(1, 0));
  EXPECT_EQ(Marks(Record(root)), std::pair(0, 1));

  ClearMarks(Record(root));
  // With true as the second argument, the gadget named gets ChildDirty instead of Dirty.
  _UI_InvalidateGadget(box, true);
  EXPECT_EQ(Marks(Record(box)), std::pair(0, 1)) << "a descendant mark only";
  _UI_InvalidateGadget(0, false);  // nothing to mark, nothing reported
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(RedrawMarksTest, VisualStateReachesChildrenOnlyOfCompoundOrDisabledGadgets) {
  const std::int32_t root = OpenRoot();
  const std::int32_t plain = UI_HBox(-1, root, 0, 0);
  const std::int32_t plainChild = UI_Button(-1, plain, 0, 0, u"", 0);
  const std::int32_t compound = UI_HBox(-1, root, 0, 0);
  _UI_EditExtra(Record(compound)).Compound = 1;
  const std::int32_t compoundChild = UI_Button(-1, compound, 0, 0, u"", 0);
  ClearMarks(Record(root));

  // The third argument forces a mark and the fourth passes the state down to children. Both are
  // off here, so the child of the plain box stays at 0.
  _UI_SetGadgetVisualState(plain, 1, false, false);
  EXPECT_EQ(Record(plain).VisualState, 1);
  EXPECT_EQ(Record(plainChild).VisualState, 0);
  EXPECT_EQ(Record(plain).Dirty, 1);
  EXPECT_EQ(Record(root).ChildDirty, 1);

  // The same arguments as for the plain box, yet the child follows, because Compound is set on its
  // parent.
  _UI_SetGadgetVisualState(compound, 1, false, false);
  EXPECT_EQ(Record(compoundChild).VisualState, 1);
  EXPECT_EQ(Record(compoundChild).Dirty, 1);

  _UI_SetGadgetVisualState(plain, 2, false, true);
  EXPECT_EQ(Record(plainChild).VisualState, 2) << "recursive";
}

TEST_F(RedrawMarksTest, DisablingReachesTheWholeSubtreeAndEnablingRestoresEditableTexts) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t row = UI_HBox(-1, box, 0, 0);
  const std::int32_t button = UI_Button(-1, row, 0, 0, u"", 0);
  const std::int32_t edit = UI_Text(-1, row, 0, 0, u"", 0, 0, 1);
  // The last argument of UI_Text makes the text editable, and such a text rests in state 4 rather
  // than 0.
  ASSERT_EQ(Record(edit).VisualState, 4);

  // State 3 is the disabled state. It goes down through box and row without the recursive flag and
  // without Compound.
  _UI_SetGadgetVisualState(box, 3, false, false);
  for (std::int32_t g : {box, row, button, edit}) EXPECT_EQ(Record(g).VisualState, 3) << g;

  ClearMarks(Record(root));
  // Leaving state 3 also reaches the whole subtree. The call asks for 0, which the editable text
  // turns into its own resting state 4.
  _UI_SetGadgetVisualState(box, 0, false, false);
  EXPECT_EQ(Record(box).VisualState, 0);
  EXPECT_EQ(Record(row).VisualState, 0);
  EXPECT_EQ(Record(button).VisualState, 0);
  EXPECT_EQ(Record(edit).VisualState, 4);
  for (std::int32_t g : {box, row, button, edit}) EXPECT_EQ(Record(g).Dirty, 1) << g;

  _UI_SetGadgetVisualState(edit, 3, false, false);
  _UI_SetGadgetVisualState(edit, 0, false, false);
  EXPECT_EQ(Record(edit).VisualState, 4) << "an editable text leaves the disabled state to its own";
}

// The button already has state 0, so it gets no mark, yet its direct parent is still given
// ChildDirty. Nothing is cleared between the two calls, so the root's (0, 0) also shows that the
// first call stopped at the box.
TEST_F(RedrawMarksTest, UnchangedVisualStateMarksNothingButItsParent) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t button = UI_Button(-1, box, 0, 0, u"", 0);
  ClearMarks(Record(root));

  _UI_SetGadgetVisualState(button, 0, false, false);
  EXPECT_EQ(Marks(Record(button)), std::pair(0, 0));
  EXPECT_EQ(Marks(Record(box)), std::pair(0, 1));
  _UI_SetGadgetVisualState(box, 0, false, false);
  EXPECT_EQ(Marks(Record(root)), std::pair(0, 0)) << "the root is not marked for a direct child";

  // Forcing marks the button Dirty although its state does not change.
  _UI_SetGadgetVisualState(button, 0, true, false);
  EXPECT_EQ(Marks(Record(button)), std::pair(1, 0)) << "forced";
}

}  // namespace
}  // namespace quillbox::toolkit::testing

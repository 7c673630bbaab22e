/*
 * Checks how injected moves, presses and clicks at canvas positions become hover, focus, changed
 * values and posted events. Each test builds a small tree under Root(), pumps so that layout gives
 * the gadgets their places, then clicks and reads the state back. Positions come from the last
 * layout, so a test pumps again after a change that moves gadgets and before it aims. Counts cover
 * what was posted since the last TakePosted.
 */
#include <cstdint>
#include <vector>

#include "tests/input/input_fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using PointerTest = InputTest;

TEST_F(PointerTest, AGadgetIsHitOnlyStrictlyInsideItsBox) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  // The returned value is what UIState.HoverGadget holds and what the position helpers take here.
  // Posted events carry the number passed in, which is why the tests below count by 7 or 8.
  const std::int32_t button = UI_Button(5, box, 0, 0, u"B", 0);
  Pump();
  const int left = _UI_AbsoluteX(button);
  Move(left, CenterY(button));
  // The pixel on the left edge is still outside: with the edge at 10, x = 10 hits nothing and x =
  // 11 is the first that hits.
  EXPECT_EQ(UIState.HoverGadget, -1);
  Move(left + 1, CenterY(button));
  EXPECT_EQ(UIState.HoverGadget, button);
}

TEST_F(PointerTest, ADisabledGadgetShowsItsStateGetsNoHoverAndHidesItsChildren) {
  const std::int32_t panel = UI_Panel(6, Root(), 0, 0, u"", UI_PanelMode_Single, 0);
  const std::int32_t button = UI_Button(7, panel, 0, 0, u"B", 0);
  Pump();
  UI_DisableGadget(panel, 1);
  Pump();
  Click(CenterX(button), CenterY(button));
  EXPECT_EQ(Record(panel).VisualState, 3);
  // Only the panel is disabled, yet its button is not reached either: the search passes by the
  // whole branch and ends at the root.
  EXPECT_EQ(UIState.HoverGadget, Root());
  const std::vector<Posted> events = TakePosted();
  EXPECT_EQ(CountOf(events, 7, UI_EventType_LeftClick), 0);
  EXPECT_EQ(CountOf(events, 6, UI_EventType_LeftClick), 0);
  UI_DisableGadget(panel, 0);
  // No separate pump is needed after enabling, since Click starts with a Move, which pumps.
  Click(CenterX(button), CenterY(button));
  EXPECT_EQ(CountOf(TakePosted(), 7, UI_EventType_LeftClick), 1);
}

TEST_F(PointerTest, AToggleButtonFlipsOnEachClickAndPostsOneChange) {
  const std::int32_t box = UI_HBox(-1, Root(), 0, 0);
  const std::int32_t toggle = UI_Button(8, box, 0, 0, u"T", 1);
  Pump();
  // Starting from 0, the first click gives 1 and the second 0. Each posts a Change besides its
  // LeftClick.
  for (double expected : {1.0, 0.0}) {
    ClickOn(toggle);
    EXPECT_EQ(Record(toggle).Value, expected);
    const std::vector<Posted> events = TakePosted();
    EXPECT_EQ(CountOf(events, 8, UI_EventType_Change), 1);
    EXPECT_EQ(CountOf(events, 8, UI_EventType_LeftClick), 1);
  }
}

TEST_F(PointerTest, ExclusiveTogglesInOneBoxLeaveOnlyTheClickedOneOn) {
  const std::int32_t box = UI_HBox(-1, Root(), 0, 0);
  std::vector<std::int32_t> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(UI_Button(10 + i, box, 0, 0, u"E", 3));
  // Written straight into the record, so the group starts as 1, 0, 0 without an event. The click
  // on the middle button must turn it into 0, 1, 0.
  Record(buttons[0]).Value = 1;
  Pump();
  ClickOn(buttons[1]);
  EXPECT_EQ(Record(buttons[0]).Value, 0);
  EXPECT_EQ(Record(buttons[1]).Value, 1);
  EXPECT_EQ(Record(buttons[2]).Value, 0);
  ClickOn(buttons[1]);  // stays on: one of the group is always chosen
  EXPECT_EQ(Record(buttons[1]).Value, 1);
}

TEST_F(PointerTest, ACollapsedPanelPassesNothingToItsChildrenAndItsTitleBarTogglesIt) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  const std::int32_t panel = UI_Panel(20, box, 0, 200, u"Title", UI_PanelMode_Collapsible, 0);
  const std::int32_t button = UI_Button(21, panel, 0, 0, u"Inside", 0);
  // Keeps the panel at its requested height instead of stretching it over the window.
  UI_SetGadgetAttribute(box, UI_Attribute_Expand, 1);
  Pump();
  const int titleY = _UI_AbsoluteY(panel) + 5;
  // A collapsible panel starts closed: Value is 0 while collapsed and 1 while open.
  EXPECT_EQ(Record(panel).Value, 0);
  Click(CenterX(panel), titleY);
  EXPECT_EQ(Record(panel).Value, 1);
  EXPECT_EQ(CountOf(TakePosted(), 20, UI_EventType_Change), 1);
  // Opening the panel changes the layout, so it has to settle before the button's centre is read.
  Pump();
  ClickOn(button);
  EXPECT_EQ(CountOf(TakePosted(), 21, UI_EventType_LeftClick), 1);
  // Remembers where the button is while the panel is open. After collapsing, the click goes to
  // that same spot, whatever layout has done with the button since.
  const int buttonX = CenterX(button), buttonY = CenterY(button);
  Click(CenterX(panel), titleY);
  EXPECT_EQ(Record(panel).Value, 0);
  TakePosted();
  Click(buttonX, buttonY);
  EXPECT_EQ(CountOf(TakePosted(), 21, UI_EventType_LeftClick), 0);
}

TEST_F(PointerTest, AClickOnATabShowsThatPageAndOnlyTheShownPageIsHit) {
  const std::int32_t tabs = UI_Panel(30, Root(), 0, 0, u"", UI_PanelMode_Multi, 0);
  const std::int32_t first = UI_Button(31, tabs, 0, 0, u"One", 0);
  const std::int32_t second = UI_Button(32, tabs, 0, 0, u"Two", 0);
  UI_SetGadgetText(first, u"One");
  UI_SetGadgetText(second, u"Two");
  Pump();
  const int barY = _UI_AbsoluteY(tabs) + 4;
  const int width = Record(tabs).DrawWidth;
  // Three quarters along the bar falls in the second of two tabs: for a width of 640 that is 480,
  // beyond the middle at 320.
  Click(_UI_AbsoluteX(tabs) + width * 3 / 4, barY);
  EXPECT_EQ(Record(tabs).Value, 1);
  TakePosted();
  Pump();
  Click(CenterX(second), CenterY(second));
  const std::vector<Posted> events = TakePosted();
  EXPECT_EQ(CountOf(events, 32, UI_EventType_LeftClick), 1);
  EXPECT_EQ(CountOf(events, 31, UI_EventType_LeftClick), 0);
}

TEST_F(PointerTest, PressingElsewhereTakesTheFocusFromAnEditedTextWhichPostsItsChange) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  const std::int32_t text = UI_Text(40, box, 0, 0, u"abc", 0, UI_TextMode_SingleLine, 1);
  const std::int32_t button = UI_Button(41, box, 0, 0, u"B", 0);
  Pump();
  ClickOn(text);
  EXPECT_EQ(UIState.FocusGadget, text);
  ClickOn(button);  // not edited: no change; the button takes the focus
  EXPECT_EQ(UIState.FocusGadget, button);
  EXPECT_EQ(CountOf(TakePosted(), 40, UI_EventType_Change), 0);
  ClickOn(text);
  // From here the text has a change to report. The second click stays in the same text and must
  // not post it; only the click on the button does, exactly once.
  Type(u"x");
  ClickOn(text);  // a second press in the same text keeps the edit pending
  EXPECT_EQ(CountOf(TakePosted(), 40, UI_EventType_Change), 0);
  ClickOn(button);
  EXPECT_EQ(CountOf(TakePosted(), 40, UI_EventType_Change), 1);
  EXPECT_EQ(UIState.FocusGadget, button);
  EXPECT_EQ(Record(text).Extra->Modified, 0);
}

TEST_F(PointerTest, AComboBoxOpensItsListOnAClickInItsCaptionRow) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  // Keeps the combo box at its requested height of 30, so that its centre lies in the caption row.
  UI_SetGadgetAttribute(box, UI_Attribute_Expand, 1);
  const std::int32_t combo = UI_ComboBox(50, box, 200, 30, u"Pick", 0);
  for (const char16_t* entry : {u"a", u"b", u"c"}) UI_AddGadgetItem(combo, -1, entry);
  Pump();
  Click(CenterX(combo), CenterY(combo));
  EXPECT_EQ(UIState.PopupOpen, 1);
  EXPECT_EQ(UIState.PopupGadget, combo);
  EXPECT_EQ(UIState.PopupWindow, 0);
  EXPECT_EQ(CountOf(TakePosted(), 50, UI_EventType_LeftClick), 1);
}

TEST_F(PointerTest, AGadgetFreedWhileHoveredPressedAndFocusedIsForgotten) {
  const std::int32_t area = UI_ScrollArea(-1, Root(), 0, 0);
  const std::int32_t table = UI_Table(60, area, 0, 0, 0);
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
  UI_AddGadgetItem(table, -1, u"one");
  Pump();
  // The reference is good only until the row is removed. The handle taken from it below is a plain
  // number and can still be compared afterwards.
  UIGadget& cell = Record(table).Children.front().Children.front();
  cell.Editable = 1;
  const std::int32_t handle = _UI_GadgetHandle(cell);
  Pump();
  Move(CenterX(handle), CenterY(handle));
  // Pressed without a release, so the cell is hovered, pressed and focused all at once when its
  // row goes. Being editable, it takes the focus itself.
  Press(CenterX(handle), CenterY(handle));
  ASSERT_EQ(UIState.HoverGadget, handle);
  ASSERT_EQ(UIState.FocusGadget, handle);
  UI_RemoveGadgetItem(table, 0);
  // Each field returns to its own value for none: -1 for hover and press, but 0 for the focus.
  EXPECT_EQ(UIState.HoverGadget, -1);
  EXPECT_EQ(UIState.PressedGadget, -1);
  EXPECT_EQ(UIState.FocusGadget, 0);
  // Typing, a key, the late release and a move all arrive after the cell is gone, and none of them
  // may lead back to its handle.
  Type(u"k");
  Key(platform::kKeyBackspace);
  Release(CenterX(area), CenterY(area));
  Move(CenterX(area) + 1, CenterY(area));
  EXPECT_NE(UIState.LastTarget, handle);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

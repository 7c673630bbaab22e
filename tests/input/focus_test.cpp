/*
 * Drives the keyboard focus with injected keys and clicks, then checks where it lands, which
 * toolkit events come out and what is drawn. The tests share one window of numbered gadgets, built
 * anew for each test, and read back UIState, the gadget records and the collected events. Where a
 * key has to match the pointer, a real click is recorded first and the key must post an equal
 * list. Events pile up until TakePosted empties them, so a test drains them before the action it
 * measures.
 */
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/input/input_fixture.h"
#include "toolkit/input/focus.h"
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit::testing {
namespace {

constexpr int kSpace = 0x20;
constexpr int kShift = platform::kModifierShift;
constexpr int kControl = platform::kModifierControl;
constexpr int kAlt = platform::kModifierAlt;

// A window with every kind of gadget, numbered in tree order.
class FocusTest : public InputTest {
 protected:
  enum : std::int32_t {
    // Numbering starts at 1 because Focus() answers 0 when no gadget has the focus.
    kBox = 1, kButton, kLabel, kCheck, kHiddenButton, kDisabledButton, kCombo, kEdit, kArea, kTable, kTrack,
    kOptions, kOptionA, kOptionB, kTabs, kPage0, kPageButton0, kPage1, kPageButton1, kLast, kProgress, kImage
  };
  void SetUp() override {
    InputTest::SetUp();
    UI_VBox(kBox, Root(), 0, 0);
    UI_SetGadgetAttribute(kBox, UI_Attribute_Expand, 1);  // at their requested heights
    UI_Button(kButton, kBox, 0, 20, u"Button", 0);
    UI_Text(kLabel, kBox, 0, 20, u"Label", 0, 1, 0);
    UI_CheckBox(kCheck, kBox, 0, 20, u"Check");
    UI_Button(kHiddenButton, kBox, 0, 20, u"Hidden", 0);
    Record(kHiddenButton).Hidden = 1;
    UI_Button(kDisabledButton, kBox, 0, 20, u"Disabled", 0);
    UI_DisableGadget(kDisabledButton, 1);
    UI_ComboBox(kCombo, kBox, 0, 20, u"Pick", 0);
    for (const char16_t* entry : {u"one", u"two", u"three"}) UI_AddGadgetItem(kCombo, -1, entry, 0);
    UI_Text(kEdit, kBox, 0, 20, u"edit me", 0, 1, 1);
    UI_ScrollArea(kArea, kBox, 0, 100);
    UI_Table(kTable, kArea, 0, 0, 0);
    UI_AddTableColumn(kTable, u"Name", UI_GadgetType_Text, 0);
    // Four rows, so the selections compared in the table tests have four entries.
    for (const char16_t* row : {u"a", u"b", u"c", u"d"}) UI_AddGadgetItem(kTable, -1, row, 0);
    // The range of 0 to 100 gives the track bar test its numbers: arrows move by 1, the page keys
    // by a tenth, which is 10.
    UI_TrackBar(kTrack, kBox, 0, 20, 0, 100, 0x60, 1, 0);
    UI_HBox(kOptions, kBox, 0, 20);
    // The two mode 3 buttons exclude each other within kOptions: a click that turns one on turns
    // the other off.
    UI_Button(kOptionA, kOptions, 0, 0, u"A", 3);
    UI_Button(kOptionB, kOptions, 0, 0, u"B", 3);
    // The first page is the one shown at the start, so kPageButton1 stays out of the Tab order
    // until the tab changes.
    UI_Panel(kTabs, kBox, 0, 60, u"", UI_PanelMode_Multi, 0);
    UI_VBox(kPage0, kTabs, 0, 0);
    UI_Button(kPageButton0, kPage0, 0, 20, u"On page 0", 0);
    UI_VBox(kPage1, kTabs, 0, 0);
    UI_Button(kPageButton1, kPage1, 0, 20, u"On page 1", 0);
    UI_Button(kLast, kBox, 0, 20, u"Last", 0);
    UI_ProgressBar(kProgress, kBox, 0, 20, u"", 0, 100);
    // Layout has to run before a test can aim at a gadget. What building the window posted is
    // dropped, so that a test counts only its own events.
    Pump();
    TakePosted();
  }
  static std::int32_t Focus() {
    UIGadget* focus = _UI_FocusedGadget();
    return focus ? _UI_GadgetNumber(_UI_GadgetHandle(*focus)) : 0;
  }
  // Pumps after the press alone, so a test can look at the state while the key is held. Key()
  // injects press and release before a single pump and would miss it.
  void Down(int key, int modifiers = 0) {
    headless::InjectKeyDown(Canvas(), key, modifiers);
    Pump();
  }
  void Up(int key, int modifiers = 0) {
    headless::InjectKeyUp(Canvas(), key, modifiers);
    Pump();
  }
  // Sets the focus without a key or a click, then drops whatever that posted.
  void FocusOn(std::int32_t gadget) {
    _UI_SetFocus(_UI_Gadget(gadget), true);
    Pump();
    TakePosted();
  }
  // The events a pointer click on the gadget posts, the hover's aside.
  std::vector<Posted> PointerClick(std::int32_t gadget) {
    headless::AdvanceClock(1000);  // no double click with the click before
    ClickOn(gadget);
    std::vector<Posted> events;
    for (const Posted& p : TakePosted()) {
      if (p.Type != UI_EventType_MouseEnter && p.Type != UI_EventType_MouseLeave) events.push_back(p);
    }
    // Parks the pointer in the last pixel of the 640 x 480 canvas, so the gadget is no longer
    // hovered when the keyboard half of a test begins. The events of leaving it are dropped as
    // well.
    Move(639, 479);
    TakePosted();
    return events;
  }
};

// The list leaves out the boxes, the label, the scroll area, the progress bar and the button on
// the unshown page, besides the hidden and the disabled button. The first round starts with no
// focus and the second from kLast, so the second also proves the wrap to kButton.
TEST_F(FocusTest, TabVisitsWhatCanActInTreeOrderSkippingHiddenDisabledAndUnshownAndWraps) {
  const std::vector<std::int32_t> order = {kButton, kCheck, kCombo, kEdit, kTable, kTrack,
                                           kOptionA, kOptionB, kTabs, kPageButton0, kLast};
  for (int round = 0; round < 2; ++round) {
    for (std::int32_t expected : order) {
      Key(platform::kKeyTab);
      EXPECT_EQ(Focus(), expected) << "round " << round;
    }
  }
  // The forward rounds end on kLast, so the way back is expected to begin one before it, at
  // kPageButton0. It ends on kButton, from where one more Shift+Tab has to wrap.
  for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
    Key(platform::kKeyTab, kShift);
    EXPECT_EQ(Focus(), *it);
  }
  Key(platform::kKeyTab, kShift);
  EXPECT_EQ(Focus(), kLast) << "Shift+Tab wraps to the end";
  EXPECT_TRUE(TakePosted().empty()) << "moving the focus posts nothing";
}

TEST_F(FocusTest, ShiftTabWithoutAFocusStartsAtTheEndAndAWindowWithNothingToFocusKeepsNone) {
  Key(platform::kKeyTab, kShift);
  EXPECT_EQ(Focus(), kLast);
  for (std::int32_t g : {kButton, kCheck, kCombo, kEdit, kTrack, kOptionA, kOptionB, kTabs, kPageButton0,
                         kPageButton1, kLast}) {
    UI_DisableGadget(g, 1);
  }
  // The table is hidden while the others are disabled, so both ways of dropping out of the order
  // are in play when Tab finds nothing.
  Record(kTable).Hidden = 1;
  Pump();
  EXPECT_EQ(Focus(), 0) << "a disabled focus gadget gives the focus up";
  Key(platform::kKeyTab);
  EXPECT_EQ(Focus(), 0);
}

// The next gadget in tree order that can act takes over: after kCheck come the hidden and the
// disabled button, both passed by, and then kCombo.
TEST_F(FocusTest, AFocusGadgetThatIsDisabledPassesTheFocusOn) {
  FocusOn(kCheck);
  UI_DisableGadget(kCheck, 1);
  Pump();
  EXPECT_EQ(Focus(), kCombo);
}

TEST_F(FocusTest, AClickGivesTheFocusWithoutTheRingAndAKeyShowsTheRing) {
  ClickOn(kCheck);
  EXPECT_EQ(Focus(), kCheck);
  EXPECT_EQ(UIState.FocusVisible, 0);
  // A cell gives the focus to its table.
  const UIGadget& row = *std::next(Record(kTable).Children.begin(), 1);
  // Aims at the middle of the second row, whose DrawY is added to the table's own position. The
  // cell there is not editable, so the table itself is expected to end up with the focus.
  Click(_UI_AbsoluteX(kTable) + 20, _UI_AbsoluteY(kTable) + row.DrawY + row.DrawHeight / 2);
  EXPECT_EQ(Focus(), kTable);
  EXPECT_EQ(UIState.FocusVisible, 0);
  // The focus stays on the table here; only the use of a key turns the ring on.
  Key(platform::kKeyDown);
  EXPECT_EQ(UIState.FocusVisible, 1);
  // A label takes nothing: the focus goes.
  ClickOn(kLabel);
  EXPECT_EQ(Focus(), 0);
}

TEST_F(FocusTest, TheRingIsDrawnInTheGadgetAfterKeyboardUseOnlyAndLeavesWithTheFocus) {
  ClickOn(kButton);
  // Takes the pointer off the button before sampling, so that a hover look cannot get into the
  // plain colour.
  Move(639, 479);
  const int x = _UI_AbsoluteX(kButton) + 1;
  const int y = CenterY(kButton);
  const RGBA plain = platform::CanvasPixel(Canvas(), x + 1, y);
  ASSERT_EQ(Focus(), kButton);
  // The button had its focus by click and so without a ring. Leaving it and coming back with
  // Shift+Tab, which skips the label between the two, gives it the same focus by key. The pixel
  // compared is two in from the left edge at half height.
  FocusOn(kCheck);
  Key(platform::kKeyTab, kShift);
  ASSERT_EQ(Focus(), kButton);
  const RGBA ring = platform::CanvasPixel(Canvas(), x + 1, y);
  EXPECT_NE(ring, plain);
  EXPECT_EQ(ring, _UI_FocusRingColor(Record(kButton)));
  Key(platform::kKeyTab);
  EXPECT_EQ(platform::CanvasPixel(Canvas(), x + 1, y), plain) << "the ring goes with the focus";
}

TEST_F(FocusTest, SpaceOnAButtonShowsItPressedWhileHeldAndPostsWhatAClickPosts) {
  const std::vector<Posted> byPointer = PointerClick(kButton);
  // An empty list would make the comparisons below pass without proving anything.
  ASSERT_FALSE(byPointer.empty());
  FocusOn(kButton);
  Down(kSpace);
  EXPECT_EQ(Record(kButton).VisualState, 2);
  // Nothing may be posted while Space is down; the click's events belong to the release.
  EXPECT_TRUE(TakePosted().empty());
  Up(kSpace);
  EXPECT_EQ(Record(kButton).VisualState, 0);
  EXPECT_EQ(TakePosted(), byPointer);
  Key(platform::kKeyReturn);
  EXPECT_EQ(TakePosted(), byPointer) << "Return too";
}

TEST_F(FocusTest, SpaceTogglesACheckBoxAndArrowsChooseAmongOptionsAsClicksDo) {
  struct Case {
    std::int32_t focus;
    int key;
    std::int32_t clicked;  // what a pointer clicks for the same change
  };
  // With two options the arrows wrap: Left from kOptionA, the first, reaches kOptionB, just as
  // Right does.
  for (const Case& c : {Case{kCheck, kSpace, kCheck}, Case{kOptionA, platform::kKeyRight, kOptionB},
                        Case{kOptionB, platform::kKeyLeft, kOptionA}, Case{kOptionA, platform::kKeyLeft, kOptionB}}) {
    // Undo by pointer what the key will do, then compare the two.
    const double before = Record(c.clicked).Value;
    const std::vector<Posted> byPointer = PointerClick(c.clicked);
    const double after = Record(c.clicked).Value;
    // Puts the values back by writing the fields, so the key starts from where the click did. If
    // kOptionB was 0 and the click made it 1, it returns to 0 and kOptionA becomes 1 - 0 = 1.
    // Without the second write neither option would be on.
    Record(c.clicked).Value = before;
    if (c.clicked == kOptionA || c.clicked == kOptionB) Record(c.clicked == kOptionA ? kOptionB : kOptionA).Value = 1 - before;
    FocusOn(c.focus);
    Key(c.key);
    EXPECT_EQ(Record(c.clicked).Value, after) << c.clicked;
    EXPECT_EQ(TakePosted(), byPointer) << c.clicked;
    EXPECT_EQ(Focus(), c.clicked);
  }
}

TEST_F(FocusTest, TableKeysMoveTheSelectionAndPostTheClickOfTheRowReached) {
  FocusOn(kTable);
  struct Step {
    int key;
    int modifiers;
    std::vector<double> selection;
  };
  // The first Down has no selection to move from and takes row 0. Down on the last row and Up on
  // the first leave the selection alone, so eight keys make six moves, which is the number of
  // clicks counted after the loop.
  const std::vector<Step> steps = {
      {platform::kKeyDown, 0, {1, 0, 0, 0}},    {platform::kKeyDown, 0, {0, 1, 0, 0}},
      {platform::kKeyEnd, 0, {0, 0, 0, 1}},     {platform::kKeyDown, 0, {0, 0, 0, 1}},
      {platform::kKeyHome, 0, {1, 0, 0, 0}},    {platform::kKeyUp, 0, {1, 0, 0, 0}},
      {platform::kKeyPageDown, 0, {0, 0, 0, 1}}, {platform::kKeyPageUp, 0, {1, 0, 0, 0}},
  };
  for (const Step& step : steps) {
    Key(step.key, step.modifiers);
    std::vector<double> selection;
    for (const UIGadget& row : Record(kTable).Children) selection.push_back(row.Value);
    EXPECT_EQ(selection, step.selection) << "key " << step.key;
  }
  const std::vector<Posted> events = TakePosted();
  EXPECT_EQ(CountOf(events, kTable, UI_EventType_LeftClick), 6) << "one click per move; none at either end";
}

TEST_F(FocusTest, ShiftAndControlExtendAMultiSelectionAsThePointerDoes) {
  UI_SetGadgetAttribute(kTable, UI_Attribute_MultiSelect, 1);
  FocusOn(kTable);
  // The plain Down selects row 0, where the range begins. Two Shift+Downs stretch it to rows 0 to
  // 2, and Control+Down then adds row 3 without dropping the others.
  Key(platform::kKeyDown);
  Key(platform::kKeyDown, kShift);
  Key(platform::kKeyDown, kShift);
  std::vector<double> selection;
  for (const UIGadget& row : Record(kTable).Children) selection.push_back(row.Value);
  EXPECT_EQ(selection, (std::vector<double>{1, 1, 1, 0}));
  Key(platform::kKeyDown, kControl);
  selection.clear();
  for (const UIGadget& row : Record(kTable).Children) selection.push_back(row.Value);
  EXPECT_EQ(selection, (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(FocusTest, AComboBoxOpensByKeyArrowsChooseReturnTakesEscapeRestores) {
  FocusOn(kCombo);
  Key(platform::kKeyDown, kAlt);
  ASSERT_EQ(UIState.PopupOpen, 1);
  EXPECT_EQ(CountOf(TakePosted(), kCombo, UI_EventType_LeftClick), 1) << "as the click that opens it";
  Key(platform::kKeyDown);
  Key(platform::kKeyDown);
  // Two Downs end on index 1, the second of three entries. The Change is looked for only after
  // Return.
  EXPECT_EQ(Record(kCombo).Value, 1);
  Key(platform::kKeyReturn);
  EXPECT_EQ(UIState.PopupOpen, 0);
  EXPECT_EQ(CountOf(TakePosted(), kCombo, UI_EventType_Change), 1);

  // Opens the list again with entry 1 chosen. Down moves off it, and Escape has to bring 1 back
  // without a Change.
  Key(kSpace);
  ASSERT_EQ(UIState.PopupOpen, 1);
  Key(platform::kKeyDown);
  Key(platform::kKeyEscape);
  EXPECT_EQ(UIState.PopupOpen, 0);
  EXPECT_EQ(Record(kCombo).Value, 1);
  EXPECT_EQ(CountOf(TakePosted(), kCombo, UI_EventType_Change), 0);
  EXPECT_EQ(Focus(), kCombo);
}

TEST_F(FocusTest, ATrackBarMovesByStepTenthAndToItsEnds) {
  FocusOn(kTrack);
  struct Step {
    int key;
    double value;
  };
  // From 0 the value goes 1, 11, 10, 100, stays at 100, then 90 and 0. The second Right is already
  // at the end, so seven keys give six Change events.
  for (const Step& step : {Step{platform::kKeyRight, 1}, Step{platform::kKeyPageUp, 11}, Step{platform::kKeyLeft, 10},
                           Step{platform::kKeyEnd, 100}, Step{platform::kKeyRight, 100},
                           Step{platform::kKeyPageDown, 90}, Step{platform::kKeyHome, 0}}) {
    Key(step.key);
    EXPECT_EQ(Record(kTrack).Value, step.value) << "key " << step.key;
  }
  EXPECT_EQ(CountOf(TakePosted(), kTrack, UI_EventType_Change), 6) << "none for a key that moves nothing";
}

TEST_F(FocusTest, ControlTabSwitchesTabsAndTakesTheFocusOffTheHiddenPage) {
  FocusOn(kPageButton0);
  Key(platform::kKeyTab, kControl);
  EXPECT_EQ(UI_GetGadgetState(kTabs), 1);
  // The focused button was on the page that just went away, so the focus moves up to the panel.
  // From there a plain Right switches tabs too, and Tab enters the page now shown.
  EXPECT_EQ(Focus(), kTabs);
  Key(platform::kKeyPageUp, kControl);
  EXPECT_EQ(UI_GetGadgetState(kTabs), 0);
  Key(platform::kKeyRight);
  EXPECT_EQ(UI_GetGadgetState(kTabs), 1);
  Key(platform::kKeyTab);
  EXPECT_EQ(Focus(), kPageButton1);
}

TEST_F(FocusTest, TabLeavesAnEditedTextWithItsChangeAndTypedTextStaysTheTexts) {
  FocusOn(kEdit);
  Type(u" x");
  Key(platform::kKeyTab);
  // kTable follows kEdit because the scroll area around it takes no focus itself.
  EXPECT_EQ(Focus(), kTable);
  EXPECT_EQ(CountOf(TakePosted(), kEdit, UI_EventType_Change), 1);
  Key(platform::kKeyTab, kShift);
  ASSERT_EQ(Focus(), kEdit);
  Key(kSpace);
  Type(u"y");
  EXPECT_EQ(Focus(), kEdit) << "Space is the text's";
  // The text is in no tab panel, so Control+Tab has no tab to switch and moves the focus on,
  // unlike on a page of kTabs.
  Key(platform::kKeyTab, kControl);
  EXPECT_EQ(Focus(), kTable) << "Control+Tab leaves too";
}

TEST_F(FocusTest, EscapeClosesAnOpenTooltipFirst) {
  UI_SetGadgetTooltip(kButton, u"", u"tip");
  Move(CenterX(kButton), CenterY(kButton));
  // Move has already pumped, so the hover is known before the clock advances. The next pump runs
  // the idle step that opens the tooltip.
  headless::AdvanceClock(1500);
  Pump();
  ASSERT_NE(UIState.TooltipWindow, -1);
  Key(platform::kKeyEscape);
  EXPECT_EQ(UIState.TooltipWindow, -1);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

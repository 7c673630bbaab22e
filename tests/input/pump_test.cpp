/*
 * Drives a window of two buttons with injected pointer input and checks which events are posted,
 * in what order, and what the shared UIState and the gadget records hold afterwards. The fixture
 * builds the window and drains the queue, so a test reads only what its own input caused.
 * TakePosted empties the queue as it returns it: a call after a preparing Move keeps that move's
 * enter event out of the next comparison. The last test uses the plain base fixture and ends a
 * child process.
 */
#include <cstdint>
#include <vector>

#include "tests/input/input_fixture.h"

namespace quillbox::toolkit::testing {
namespace {

class PumpTest : public InputTest {
 protected:
  // Two buttons side by side in an HBox that fills the window.
  void SetUp() override {
    InputTest::SetUp();
    box_ = UI_HBox(1, Root(), 0, 0);
    left_ = UI_Button(2, box_, 0, 0, u"Left", 0);
    right_ = UI_Button(3, box_, 0, 0, u"Right", 0);
    // Pump and TakePosted come last, so that events from building the window are gone before a
    // test starts.
    Pump();
    TakePosted();
  }
  std::int32_t box_ = 0, left_ = 0, right_ = 0;
};

TEST_F(PumpTest, AClickPostsLeftClickForEveryGadgetOnThePathOutermostFirstAndNoDoubleClick) {
  Move(CenterX(left_), CenterY(left_));
  // Events carry the numbers given in SetUp (1 box, 2 left, 3 right), while records and UIState
  // are addressed by the handles kept in the fields.
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{{2, UI_EventType_MouseEnter, 0}}));
  Press(CenterX(left_), CenterY(left_));
  EXPECT_EQ(Record(left_).VisualState, 2);
  EXPECT_EQ(UIState.PressedGadget, left_);
  Release(CenterX(left_), CenterY(left_));
  const std::int32_t rootNumber = _UI_GadgetNumber(Root());
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{{rootNumber, UI_EventType_LeftClick, 0},
                                              {1, UI_EventType_LeftClick, 0},
                                              {2, UI_EventType_LeftClick, 0}}));
  // Back to 1, not 0, since the pointer is still over the button after the release.
  EXPECT_EQ(Record(left_).VisualState, 1);
  EXPECT_EQ(UIState.PressedGadget, -1);
}

TEST_F(PumpTest, TwoReleasesCountAsADoubleClickOnlyWithinTheDoubleClickTime) {
  struct Case {
    int gap;
    int doubleClicks;
  };
  // The double-click time has to lie between these gaps: 150 falls inside it, 250 outside.
  for (const Case& c : {Case{150, 1}, Case{250, 0}}) {
    SCOPED_TRACE(c.gap);
    ClickOn(left_);
    headless::AdvanceClock(c.gap);
    ClickOn(left_);
    const std::vector<Posted> events = TakePosted();
    // Both clicks post a LeftClick in either case; a double click comes in addition to the second.
    EXPECT_EQ(CountOf(events, 2, UI_EventType_LeftClick), 2);
    EXPECT_EQ(CountOf(events, 2, UI_EventType_LeftDoubleClick), c.doubleClicks);
    // Without this wait the first click of the next case could pair with the last click of this
    // one.
    headless::AdvanceClock(1000);
  }
}

TEST_F(PumpTest, APressMovedToAnotherGadgetBeforeTheReleaseClicksNothing) {
  Press(CenterX(left_), CenterY(left_));
  Move(CenterX(right_), CenterY(right_));
  Release(CenterX(right_), CenterY(right_));
  const std::vector<Posted> events = TakePosted();
  // The number is not looked at, so a click for the box or the root, which both buttons share,
  // fails too.
  for (const Posted& p : events) EXPECT_NE(p.Type, UI_EventType_LeftClick) << p;
  EXPECT_EQ(Record(left_).VisualState, 0);
}

TEST_F(PumpTest, MovingFromOneGadgetToAnotherEntersTheNewOneBeforeLeavingTheOld) {
  Move(CenterX(left_), CenterY(left_));
  TakePosted();
  headless::InjectMouseMove(Canvas(), CenterX(right_), CenterY(right_));
  UI_WindowEvent();  // one call posts both
  Pump();
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{{3, UI_EventType_MouseEnter, 0}, {2, UI_EventType_MouseLeave, 0}}));
  EXPECT_EQ(Record(left_).VisualState, 0);
  EXPECT_EQ(Record(right_).VisualState, 1);
}

TEST_F(PumpTest, AWheelNotchIsPostedForTheGadgetUnderThePointerEvenIfNothingScrolls) {
  Move(CenterX(right_), CenterY(right_));
  TakePosted();
  headless::InjectWheel(Canvas(), -1, CenterX(right_), CenterY(right_));
  Pump();
  // The third value is 0 although the notch was -1, so it does not tell the direction.
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{{3, UI_EventType_MouseWheel, 0}}));
}

TEST_F(PumpTest, APlainBoxIsNeverTheHoverGadgetButACompoundOneIs) {
  // The gap between the two buttons belongs to the box alone.
  const int gapX = _UI_AbsoluteX(right_) - 2;
  Move(gapX, CenterY(left_));
  EXPECT_EQ(UIState.HoverGadget, -1);
  EXPECT_TRUE(TakePosted().empty());
  UI_SetGadgetAttribute(box_, UI_Attribute_Compound, 1);
  // Over the left button the first test got an enter for 2; now the box takes the hit and its 1 is
  // posted.
  Move(CenterX(left_), CenterY(left_));
  EXPECT_EQ(UIState.HoverGadget, box_);  // its children are not visited
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{{1, UI_EventType_MouseEnter, 0}}));
}

TEST_F(PumpTest, ThePointerShapeFollowsTheGadgetUnderIt) {
  const std::int32_t text = UI_Text(4, box_, 0, 0, u"edit me", 0, UI_TextMode_SingleLine, 1);
  Pump();
  Move(CenterX(text), CenterY(text));
  EXPECT_EQ(headless::CanvasCursor(Canvas()), UI_Cursor_Text);
  Move(CenterX(left_), CenterY(left_));
  // Moving off the text must set the shape back, not just leave the last one standing.
  EXPECT_EQ(headless::CanvasCursor(Canvas()), UI_Cursor_Default);
}

TEST_F(PumpTest, ThePointerLeavingTheCanvasLeavesTheGadgetAndIsNowhere) {
  Move(CenterX(left_), CenterY(left_));
  TakePosted();
  headless::InjectPointerLeave(Canvas(), CenterX(left_), 0);
  Pump();
  // -1 means nowhere, as 0 is a real coordinate.
  EXPECT_EQ(UIState.MouseX, -1);
  EXPECT_EQ(UIState.HoverGadget, -1);
  EXPECT_EQ(TakePosted(), (std::vector<Posted>{{2, UI_EventType_MouseLeave, 0}}));
}

using PumpDeathTest = InputTest;

TEST_F(PumpDeathTest, WithEveryWindowClosedTheNextCallEndsTheProgram) {
  // A forked child lacks the parent's other threads, whose stacks alone
  // hold some of fontconfig's memory, and LeakSanitizer would report it:
  // the child runs the test from the start instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The list is cleared in the child alone, so this process keeps its window for the teardown.
  EXPECT_EXIT(
      {
        UIState.Windows.clear();
        UI_WindowEvent();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillbox::toolkit::testing

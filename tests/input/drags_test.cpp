/*
 * Drives the toolkit's pointer and timing behaviour through a headless platform: thumb drags,
 * wheel steps, drop-down lists, tooltips and the time the main loop may sleep. A test builds
 * gadgets in a box, pumps so that they get their drawn positions, then injects pointer input at
 * places computed from those positions. Results are read from the gadget records, the shared
 * UIState and the posted events. Time passes when a test advances the clock or waits, so deadlines
 * can be checked to the millisecond. Tests that loop over cases hide each gadget afterwards or
 * move the pointer away, so that one case does not disturb the next.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/input/input_fixture.h"
#include "toolkit/input/drags.h"
#include "toolkit/render/drop_down_list.h"
#include "toolkit/render/value_gadgets.h"

namespace quillbox::toolkit::testing {
namespace {

// Gadgets at their requested heights, stacked from the window's top, as
// wide as the window.
class DragsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    box_ = UI_VBox(-1, Root(), 0, 0);
    UI_SetGadgetAttribute(box_, UI_Attribute_Expand, 1);
  }
  std::int32_t box_ = 0;
};

TEST_F(DragsTest, AScrollThumbFollowsThePointerByTheTrackToContentRatioAndStopsAtTheEnd) {
  const std::int32_t area = UI_ScrollArea(-1, box_, 200, 100);
  UI_VBox(-1, area, 150, 300);
  Pump();
  const int barX = _UI_AbsoluteX(area) + Record(area).DrawWidth - 10;
  const int barY = _UI_AbsoluteY(area) + 10;
  Move(barX, barY);
  Press(barX, barY);
  ASSERT_EQ(UIState.ThumbDrag, 1);
  Move(barX, barY + 10);
  const double thumb = 100.0 * 100.0 / 300.0;
  EXPECT_EQ(Record(area).Extra->PositionY, std::lround(10 / ((100 - thumb - 4) / 198.0)));
  // Unclamped, 400 pixels would scroll to more than 1200. The position stops at the end of the
  // range instead.
  Move(barX, barY + 400);
  EXPECT_EQ(Record(area).Extra->PositionY, 198);
  Release(barX, barY + 400);
  EXPECT_EQ(UIState.ThumbDrag, 0);
}

TEST_F(DragsTest, ATextsOwnScrollThumbScrollsItsLines) {
  std::u16string lines;
  for (int i = 0; i < 60; ++i) lines += u"row\n";
  const std::int32_t text = UI_Text(-1, box_, 200, 100, lines, 0, UI_TextMode_MultiLine, 1);
  Pump();
  Pump();
  const int barX = _UI_AbsoluteX(text) + Record(text).DrawWidth - 10;
  const int barY = _UI_AbsoluteY(text) + 12;
  Move(barX, barY);
  Press(barX, barY);
  ASSERT_EQ(UIState.ThumbDrag, 1);
  ASSERT_EQ(UIState.ThumbDragGadget, text);
  Move(barX, barY + 30);
  UIGadget& record = Record(text);
  EXPECT_GT(record.Extra->PositionY, 0);
  // The position is in pixels and the division drops the remainder, so a row that is only partly
  // scrolled away still counts as the first visible one. With rows 20 high, position 50 would give
  // row 2.
  EXPECT_EQ(record.Extra->FirstVisibleRow, record.Extra->PositionY / record.Content->TextLines.front().Height);
  Release(barX, barY + 30);
}

TEST_F(DragsTest, ATrackBarFollowsThePointerInStepsAndPostsAChangeOnRelease) {
  struct Case {
    int min, max;
    double steps;
    double at;  // share of the track
    double expected;
  };
  // With 10 steps over 0 to 100 the values lie 10 apart, so 34 goes to 30. The two cases with 0
  // steps are pressed at the middle of the track and expect the middle of their range, which for
  // 10 to 20 is 15, so a minimum other than 0 has to be added in.
  for (const Case& c : {Case{0, 100, 10, 0.34, 30}, Case{10, 20, 0, 0.5, 15}, Case{-50, 50, 0, 0.5, 0}}) {
    SCOPED_TRACE(c.min);
    const std::int32_t bar = UI_TrackBar(90, box_, 200, 30, c.min, c.max, 0, 0, 0);
    UI_SetGadgetAttribute(bar, UI_Attribute_Steps, c.steps);
    Pump();
    // Read after the pump, as the track's origin and length depend on where the bar was laid out.
    // The press aims at a share of that track, not of the whole gadget.
    const UITrackBarGeometry track = _UI_TrackBarGeometry(Record(bar));
    const int x = static_cast<int>(std::lround(track.Origin + track.Start + c.at * track.Length));
    const int y = CenterY(bar);
    Move(x, y);
    Press(x, y);
    Release(x, y);
    EXPECT_DOUBLE_EQ(Record(bar).Value, c.expected);
    EXPECT_EQ(CountOf(TakePosted(), 90, UI_EventType_Change), 2);  // the press and the release
    // Hiding the bar frees its place for the next one, and the second that passes keeps the next
    // press from counting as a double click.
    Record(bar).Hidden = 1;
    headless::AdvanceClock(1000);
  }
}

// Ten children in 500 pixels of content average 50 each, which is the single step, and the double
// step is twice that. The percentage modes take their share of the content height, so 25 percent
// is 125. With no child, or with one child in double mode, the step falls back to a tenth of the
// content, again 50.
TEST_F(DragsTest, TheWheelScrollsByTheModesStepAndByATenthWithNothingToCount) {
  struct Case {
    std::int32_t mode;
    int children;
    int step;
  };
  for (const Case& c : {Case{UI_ScrollMode_Single, 10, 50}, Case{UI_ScrollMode_Double, 10, 100},
                        Case{UI_ScrollMode_10Percent, 10, 50}, Case{UI_ScrollMode_25Percent, 10, 125},
                        Case{UI_ScrollMode_Single, 0, 50}, Case{UI_ScrollMode_Double, 1, 50}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.children << " children");
    const std::int32_t area = UI_ScrollArea(-1, box_, 200, 100);
    const std::int32_t content = UI_VBox(-1, area, 150, 500);
    for (int i = 0; i < c.children; ++i) UI_Button(-1, content, 0, 0, u"", 0);
    UI_SetGadgetAttribute(area, UI_Attribute_WheelScrollMode, c.mode);
    Pump();
    headless::InjectWheel(Canvas(), -1, CenterX(area), CenterY(area));
    Pump();
    EXPECT_EQ(Record(area).Extra->PositionY, c.step);
    // Three notches up are more than the one notch down in every case, so the position would turn
    // negative without a limit at 0.
    headless::InjectWheel(Canvas(), 3, CenterX(area), CenterY(area));
    Pump();
    EXPECT_EQ(Record(area).Extra->PositionY, 0);  // back into range
    Record(area).Hidden = 1;
  }
}

class ComboListTest : public DragsTest {
 protected:
  // Returns with the list already open, since the click on the combo box opens it. A positive top
  // puts a spacer of that height above the box to push it down the window. The events posted so
  // far are thrown away, so a test counts only what its own clicks cause.
  std::int32_t MakeCombo(int top, int entries, std::int32_t flags = 0) {
    if (top > 0) UI_Empty(-1, box_, 10, top);
    const std::int32_t combo = UI_ComboBox(95, box_, 200, 24, u"Pick", flags);
    for (int i = 0; i < entries; ++i) UI_AddGadgetItem(combo, -1, u"entry");
    Pump();
    ClickOn(combo);
    TakePosted();
    return combo;
  }
  // Aims at the middle of a row counted from the top of the list as shown, so row is the entry's
  // index only while the list is not scrolled. With rows 20 high, row 2 is hit 50 pixels below the
  // top. The list must be open.
  void ClickEntry(std::int32_t combo, int row) {
    const UIDropDownGeometry g = _UI_DropDownGeometry(Record(combo));
    Click(CenterX(combo) - 20, g.Top + g.RowHeight * row + g.RowHeight / 2);
    headless::AdvanceClock(1000);
  }
};

TEST_F(ComboListTest, AListOpensDownwardNearTheTopAndUpwardNearTheBottom) {
  const std::int32_t high = MakeCombo(0, 3);
  UIDropDownGeometry g = _UI_DropDownGeometry(Record(high));
  EXPECT_FALSE(g.Upward);
  EXPECT_EQ(g.Height, 3 * g.RowHeight);
  // Closed before its owner is hidden, so that the click in the next MakeCombo opens the second
  // list and does not meet the first one.
  _UI_CloseComboList();
  Record(high).Hidden = 1;
  const std::int32_t low = MakeCombo(440, 3);
  g = _UI_DropDownGeometry(Record(low));
  EXPECT_TRUE(g.Upward);
  EXPECT_EQ(UIState.PopupGadget, low);
}

TEST_F(ComboListTest, ClickingAnEntryChoosesItAndClosesTheList) {
  const std::int32_t combo = MakeCombo(0, 3);
  ClickEntry(combo, 2);
  EXPECT_EQ(Record(combo).Value, 2);
  EXPECT_EQ(UIState.PopupOpen, 0);
  // Taking the events also removes them, so the count after the second click starts from zero.
  EXPECT_EQ(CountOf(TakePosted(), 95, UI_EventType_Change), 1);
  ClickOn(combo);
  ClickEntry(combo, 2);  // the same entry again: no change
  EXPECT_EQ(CountOf(TakePosted(), 95, UI_EventType_Change), 0);
}

// The two ticks on their own post no separate changes: the single event counted at the end covers
// everything since the list opened.
TEST_F(ComboListTest, ACheckBoxListTicksEntriesStaysOpenAndReportsWhenClosed) {
  const std::int32_t combo = MakeCombo(0, 3, 4);
  ClickEntry(combo, 0);
  ClickEntry(combo, 2);
  EXPECT_EQ(UIState.PopupOpen, 1);
  std::vector<double> ticks;
  for (const UIGadget& entry : Record(combo).Children) ticks.push_back(entry.Value);
  EXPECT_EQ(ticks, (std::vector<double>{1, 0, 1}));
  // A point away from the box and its list, which closes the list without ticking anything.
  Click(600, 400);
  EXPECT_EQ(UIState.PopupOpen, 0);
  EXPECT_EQ(CountOf(TakePosted(), 95, UI_EventType_Change), 1);
}

// The list's position counts rows, not pixels, and ends at the entry count less the rows that fit.
// If 8 of the 40 fit, the thumb's end is 32, and three notches of the wheel upward lead back to
// 29.
TEST_F(ComboListTest, ALongListShowsWholeRowsAndItsThumbScrollsIt) {
  const std::int32_t combo = MakeCombo(300, 40);
  const UIDropDownGeometry g = _UI_DropDownGeometry(Record(combo));
  ASSERT_GT(g.ScrollBar, 0);
  EXPECT_EQ(g.Height % g.RowHeight, 0);
  const int barX = _UI_AbsoluteX(combo) + Record(combo).DrawWidth - g.ScrollBar / 2;
  Move(barX, g.Top + 2);
  Press(barX, g.Top + 2);
  Move(barX, g.Top + g.Height - 2);
  Release(barX, g.Top + g.Height - 2);
  EXPECT_EQ(Record(combo).Extra->PositionY, 40 - g.Rows);
  EXPECT_EQ(UIState.PopupOpen, 1);  // the thumb's release is no click on an entry
  headless::InjectWheel(Canvas(), 3, CenterX(combo), g.Top + 5);
  Pump();
  EXPECT_EQ(Record(combo).Extra->PositionY, 40 - g.Rows - 3);
}

TEST_F(DragsTest, ATooltipOpensAfterTheRestDelayNearThePointerStaysOnTheDesktopAndClosesOnMovement) {
  const std::int32_t button = UI_Button(96, box_, 100, 30, u"B", 0);
  UI_Button(97, box_, 100, 30, u"Other", 0);
  UI_SetGadgetTooltip(button, u"Title", u"Some words of help");
  // A fixed desktop width makes the right edge known: with the window at 600 and the pointer at
  // 60, the popup would start at 660 and is moved left to end at 700.
  headless::SetDesktopSize(700, 600);
  platform::MoveWindow(0, 10, 20);
  Pump();
  Move(50, 45);  // from another gadget straight onto the one with the tooltip
  Move(50, 15);
  // The delay must be exceeded, not just reached: after exactly 1000 ms nothing is open, and one
  // more millisecond opens the tooltip.
  headless::AdvanceClock(1000);
  Pump();
  EXPECT_EQ(UIState.TooltipWindow, -1);
  headless::AdvanceClock(1);
  Pump();
  ASSERT_NE(UIState.TooltipWindow, -1);
  const int popup = UIState.TooltipWindow;
  EXPECT_EQ(platform::WindowWidth(popup), Window().TooltipWidth);
  EXPECT_EQ(platform::WindowX(popup), 10 + 50);
  EXPECT_GT(platform::WindowHeight(popup), 20);
  // One pixel of movement is enough to close the tooltip, and its window is destroyed, not merely
  // hidden.
  Move(51, 15);
  EXPECT_EQ(UIState.TooltipWindow, -1);
  EXPECT_FALSE(platform::IsWindow(popup));
  // Near the desktop's right edge the popup moves left to end there.
  platform::MoveWindow(0, 600, 20);
  Pump();
  Move(60, 15);
  headless::AdvanceClock(1001);
  Pump();
  ASSERT_NE(UIState.TooltipWindow, -1);
  EXPECT_EQ(platform::WindowX(UIState.TooltipWindow) + Window().TooltipWidth, 700);
}

// The clock has no end: a program left running for a month still opens
// tooltips (a 32-bit millisecond count stopped after 24.8 days).
TEST_F(DragsTest, ATooltipStillOpensAfterAMonthOfRunning) {
  const std::int32_t button = UI_Button(96, box_, 100, 30, u"B", 0);
  UI_SetGadgetTooltip(button, u"Title", u"Some words of help");
  // 31 days are 2,678,400,000 ms, beyond the 2,147,483,647 that a signed 32-bit count can hold.
  // The first factor is 64 bits wide so that the product itself does not overflow.
  headless::AdvanceClock(std::int64_t{31} * 24 * 3600 * 1000);
  Pump();
  Move(50, 15);
  headless::AdvanceClock(1000);
  Pump();
  EXPECT_EQ(UIState.TooltipWindow, -1);
  headless::AdvanceClock(1);
  Pump();
  EXPECT_NE(UIState.TooltipWindow, -1);
}

// ---------------------------------------------------------------- idle timeout

TEST_F(DragsTest, TheIdleTimeoutIsTheTimeLeftUntilATooltipOpensOrCloses) {
  // The timeout is -1 when no deadline is pending. Otherwise it is the delay or duration plus one
  // millisecond, less the time already passed: 1000 gives 1001, and 601 after 400 ms. A sum too
  // large for 32 bits is held at the maximum instead of wrapping to a negative number.
  const std::int32_t helped = UI_Button(96, box_, 100, 30, u"B", 0);
  UI_SetGadgetTooltip(helped, u"Title", u"Some words of help");
  UI_Button(97, box_, 100, 30, u"Plain", 0);
  Pump();
  EXPECT_EQ(_UI_IdleTimeout(), -1);  // the pointer was never here

  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    int y;  // where the pointer comes to rest
    std::int32_t delay;
    std::int32_t duration;
    std::int32_t tooltipWidth;  // of the window
    std::int64_t later;         // the clock moves on, then the idle step runs
    bool open;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"resting on a tooltip's gadget", 15, 1000, 0, 200, 0, false, 1001},
      {"part of the delay gone", 15, 1000, 0, 200, 400, false, 601},
      {"on a gadget without a tooltip", 45, 1000, 0, 200, 0, false, -1},
      {"a delay at the top of 32 bits", 15, kMax, 0, 200, 0, false, kMax},
      {"open until the pointer moves", 15, 1000, 0, 200, 1001, true, -1},
      {"open for 3 s", 15, 1000, 3000, 200, 1001, true, 3001},
      {"open for longer than 32 bits reach", 15, 1000, kMax, 200, 1001, true, kMax},
      // The timer keeps running though nothing opens: no wake-up is due.
      {"the window shows no tooltips", 15, 1000, 0, 0, 1001, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This move also closes a tooltip left open by the previous case, and the new delay, duration
    // and width are set before the pointer enters the gadget.
    Move(300, 300);  // on the box, so the next move enters the gadget anew
    UIState.TooltipDelay = c.delay;
    UIState.TooltipDuration = c.duration;
    Window().TooltipWidth = c.tooltipWidth;
    Move(50, c.y);
    headless::AdvanceClock(c.later);
    Pump();
    EXPECT_EQ(UIState.TooltipWindow != -1, c.open);
    EXPECT_EQ(_UI_IdleTimeout(), c.expected);
  }
}

// With a delay of 1000 and a duration of 3000 the tooltip opens 1001 ms after the pointer came to
// rest and closes 3001 ms later, at 4002. The loop sleeps for exactly the timeout it is given, so
// a value that is too short would leave the idle step with nothing to do.
TEST_F(DragsTest, ALoopThatWaitsForTheIdleTimeoutOpensAndClosesATooltipOnTime) {
  const std::int32_t helped = UI_Button(96, box_, 100, 30, u"B", 0);
  UI_SetGadgetTooltip(helped, u"Title", u"Some words of help");
  UIState.TooltipDuration = 3000;
  Pump();
  Move(50, 15);
  const std::int64_t start = platform::Milliseconds();
  // A millisecond short of the deadline is too early: it is exact.
  headless::AdvanceClock(_UI_IdleTimeout() - 1);
  _UI_UpdateWindows();
  EXPECT_EQ(UIState.TooltipWindow, -1);
  EXPECT_EQ(_UI_IdleTimeout(), 1);

  // The application's loop with nothing queued: each wait lets the time
  // pass, and the one idle step after each wake does the work.
  platform::WaitEvent(_UI_IdleTimeout());
  _UI_UpdateWindows();
  EXPECT_EQ(platform::Milliseconds() - start, 1001);
  EXPECT_NE(UIState.TooltipWindow, -1);
  platform::WaitEvent(_UI_IdleTimeout());
  _UI_UpdateWindows();
  EXPECT_EQ(platform::Milliseconds() - start, 1001 + 3001);
  EXPECT_EQ(UIState.TooltipWindow, -1);
  EXPECT_EQ(_UI_IdleTimeout(), -1);  // no tooltip again until the pointer moves
  EXPECT_EQ(headless::WaitCount(), 2);
}

TEST_F(DragsTest, ADragWakesTheLoopEvery10MsUntilItEnds) {
  const std::int32_t area = UI_ScrollArea(-1, box_, 200, 100);
  UI_VBox(-1, area, 150, 300);
  UI_SetGadgetTooltip(area, u"", u"Scrolls");
  const std::int32_t draggable = UI_Button(-1, box_, 100, 40, u"", 0);
  UI_SetGadgetAttribute(draggable, UI_Attribute_AllowDrag, 1);
  Pump();
  struct Case {
    const char* what;
    int x, y;  // pressed there, then dragged 2 pixels down
    // Points to the UIState flag that tells whether this kind of drag is running, so one loop can
    // check both kinds.
    std::uint8_t UIToolkitState::*active;
  };
  const Case cases[] = {
      {"scroll thumb", _UI_AbsoluteX(area) + Record(area).DrawWidth - 10, _UI_AbsoluteY(area) + 10,
       &UIToolkitState::ThumbDrag},
      {"drag-and-drop", CenterX(draggable), CenterY(draggable), &UIToolkitState::DragActive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Move(c.x, c.y);
    Press(c.x, c.y);
    // Two pixels are enough to turn the press on the button into a drag.
    Move(c.x, c.y + 2);
    ASSERT_EQ(UIState.*c.active, 1);
    EXPECT_EQ(_UI_IdleTimeout(), 10);
    Release(c.x, c.y + 2);
    ASSERT_EQ(UIState.*c.active, 0);
    // The scroll area has a tooltip, so a pointer left resting on it would give the time until
    // that opens instead of -1.
    Move(300, 300);
    EXPECT_EQ(_UI_IdleTimeout(), -1);
  }
  // A tooltip due sooner than the next drag step comes first.
  const int barX = cases[0].x;
  const int barY = cases[0].y;
  Move(barX, barY);
  Press(barX, barY);
  ASSERT_EQ(UIState.ThumbDrag, 1);
  // Of the 1001 ms until the tooltip, 6 are left, which is less than the 10 ms drag step, so the
  // smaller of the two is returned.
  headless::AdvanceClock(995);
  EXPECT_EQ(_UI_IdleTimeout(), 6);
  Release(barX, barY);
}

TEST_F(DragsTest, AMovedWindowRemembersWhereItIs) {
  // The move reaches the toolkit as an event, so the window's record is checked only after a pump
  // has handled it.
  headless::InjectMove(0, 123, 45);
  Pump();
  EXPECT_EQ(Window().X, 123);
  EXPECT_EQ(Window().Y, 45);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

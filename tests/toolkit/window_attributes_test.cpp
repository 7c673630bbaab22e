/*
 * Runs the window attribute getter and setter against the headless platform and checks that a
 * window's record, its platform window, its canvas and its root gadget agree afterwards. The tests
 * open a window through the fixture, set attributes by id, then read the result back from both the
 * toolkit and the platform. PlatformLimits and ExpectSize do the platform side of that comparison.
 * Failures show up in the toolkit's error log, so a test that counts messages clears the log right
 * before the calls it judges.
 */
#include <string>
#include <tuple>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using WindowAttributesTest = ToolkitTest;

// (min width, min height, max width, max height) as the platform holds them.
std::tuple<int, int, int, int> PlatformLimits(int window) {
  // No expected tuple contains -1, so a limit the platform left unwritten cannot pass for 0, which
  // stands for no limit.
  int minWidth = -1, minHeight = -1, maxWidth = -1, maxHeight = -1;
  platform::headless::WindowSizeLimits(window, minWidth, minHeight, maxWidth, maxHeight);
  return {minWidth, minHeight, maxWidth, maxHeight};
}

// The record, the platform window, its canvas and the root all have the size.
void ExpectSize(std::int32_t window, std::int32_t width, std::int32_t height) {
  const UIWindow& w = *_UI_Window(window);
  EXPECT_EQ(w.Width, width);
  EXPECT_EQ(w.Height, height);
  EXPECT_EQ(platform::WindowWidth(window), width);
  EXPECT_EQ(platform::WindowHeight(window), height);
  EXPECT_EQ(platform::CanvasWidth(w.Canvas), width);
  EXPECT_EQ(platform::CanvasHeight(w.Canvas), height);
  // The root holds its size twice, as Width and Height and as DrawWidth and DrawHeight, and both
  // pairs must follow the window.
  EXPECT_EQ(w.Root.Width, width);
  EXPECT_EQ(w.Root.DrawWidth, width);
  EXPECT_EQ(w.Root.Height, height);
  EXPECT_EQ(w.Root.DrawHeight, height);
}

// Only window 0 is open, so the cases with 7 and -1 must fail on the window, whatever the
// attribute is. On window 0 the id itself is refused: 5 has a name in the messages and still is no
// window attribute, and 89 lies between ids that are.
TEST_F(WindowAttributesTest, UnknownWindowOrAttributeIsReportedAndReadsZero) {
  OpenRoot(0);
  const std::u16string getUndefined = u"ERROR: UI_GetWindowAttribute(): Attribute not defined";
  const std::u16string setUndefined = u"ERROR: UI_SetWindowAttribute(): Attribute not defined";
  struct Case {
    bool set;
    std::int32_t window;
    std::int32_t attribute;
    std::u16string message;
  };
  const std::vector<Case> cases = {
      {false, 7, 83, u"ERROR: UI_GetWindowAttribute(undefined): Window not initialized"},
      {false, 7, 80, u"ERROR: UI_GetWindowAttribute(ScrollBarSize): Window not initialized"},
      {true, 7, 90, u"ERROR: UI_SetWindowAttribute(TooltipWidth): Window not initialized"},
      {true, -1, 81, u"ERROR: UI_SetWindowAttribute(undefined): Window not initialized"},
      {true, 7, 5, u"ERROR: UI_SetWindowAttribute(Width): Window not initialized"},
      {false, 0, 89, getUndefined},
      {false, 0, 91, getUndefined},
      {false, 0, 5, getUndefined},
      {false, 0, -1, getUndefined},
      {true, 0, 79, setUndefined},
      {true, 0, 89, setUndefined},
      {true, 0, 93, setUndefined},
  };
  // A copy rather than a reference, since the record behind it is what the rejected calls might
  // change.
  const UIWindow before = *_UI_Window(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window << " " << c.attribute);
    // Cleared for each case, so the count of exactly one message belongs to this call alone.
    _UI_ClearErrorLog();
    if (c.set) {
      UI_SetWindowAttribute(c.window, c.attribute, 321);
    } else {
      EXPECT_EQ(UI_GetWindowAttribute(c.window, c.attribute), 0);
    }
    ASSERT_EQ(_UI_ErrorLog().size(), 1u);
    EXPECT_EQ(LastError(), c.message);
  }
  const UIWindow& after = *_UI_Window(0);
  EXPECT_EQ(std::tie(after.X, after.Y, after.Width, after.Height, after.ScrollBarSize, after.TooltipWidth),
            std::tie(before.X, before.Y, before.Width, before.Height, before.ScrollBarSize, before.TooltipWidth));
  // A rejected set must not leave a record behind for the unknown window.
  EXPECT_EQ(_UI_Window(7), nullptr);
}

TEST_F(WindowAttributesTest, EveryAttributeReadsBackWhatWasSet) {
  OpenRoot(3);
  EXPECT_EQ(UI_GetWindowAttribute(3, UI_Attribute_ScrollBarSize), 20);
  EXPECT_EQ(UI_GetWindowAttribute(3, UI_Attribute_TooltipWidth), 200);
  EXPECT_EQ(UI_GetWindowAttribute(3, UI_Attribute_WindowX), 10);
  EXPECT_EQ(UI_GetWindowAttribute(3, UI_Attribute_WindowY), 20);
  EXPECT_EQ(UI_GetWindowAttribute(3, UI_Attribute_WindowWidth), 640);
  EXPECT_EQ(UI_GetWindowAttribute(3, UI_Attribute_WindowHeight), 480);

  const std::vector<std::pair<std::int32_t, std::int32_t>> values = {
      {UI_Attribute_ScrollBarSize, 14}, {UI_Attribute_WindowX, -30}, {UI_Attribute_WindowY, 45},
      {UI_Attribute_WindowWidth, 500},  {UI_Attribute_WindowHeight, 300}, {UI_Attribute_MinWidth, 100},
      {UI_Attribute_MinHeight, 90},     {UI_Attribute_MaxWidth, 900},  {UI_Attribute_MaxHeight, 800},
      {UI_Attribute_TooltipWidth, 250},
  };
  // Everything is written before anything is read, so a setter that disturbed another attribute
  // would show. The values fit together: width 500 lies within 100 to 900 and height 300 within 90
  // to 800, so the limits set later leave the size alone.
  for (const auto& [attribute, value] : values) UI_SetWindowAttribute(3, attribute, value);
  for (const auto& [attribute, value] : values) EXPECT_EQ(UI_GetWindowAttribute(3, attribute), value) << attribute;
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(WindowAttributesTest, GeometryReachesThePlatformWindowCanvasAndRoot) {
  OpenRoot(0);
  UI_SetWindowAttribute(0, UI_Attribute_WindowX, 150);
  EXPECT_EQ(platform::WindowX(0), 150);
  // Still the opening Y: setting X must not move the window vertically.
  EXPECT_EQ(platform::WindowY(0), 20);
  UI_SetWindowAttribute(0, UI_Attribute_WindowY, 75);
  EXPECT_EQ(platform::WindowX(0), 150);
  EXPECT_EQ(platform::WindowY(0), 75);

  UI_SetWindowAttribute(0, UI_Attribute_WindowWidth, 300);
  ExpectSize(0, 300, 480);
  UI_SetWindowAttribute(0, UI_Attribute_WindowHeight, 200);
  ExpectSize(0, 300, 200);
}

TEST_F(WindowAttributesTest, TheOtherCoordinateStaysWhereTheUserLeftIt) {
  OpenRoot(0);
  // The user's move and resize are not yet seen by the window callbacks.
  platform::headless::InjectMove(0, 300, 400);
  platform::headless::InjectResize(0, 500, 350);

  // The platform has Y at 400 while the window opened at 20. Setting X must keep the 400, not put
  // the window back at 20.
  UI_SetWindowAttribute(0, UI_Attribute_WindowX, 50);
  EXPECT_EQ(platform::WindowX(0), 50);
  EXPECT_EQ(platform::WindowY(0), 400);
  EXPECT_EQ(UI_GetWindowAttribute(0, UI_Attribute_WindowY), 400);

  // The same for sizes: the height stays at the user's 350 instead of returning to 480.
  UI_SetWindowAttribute(0, UI_Attribute_WindowWidth, 300);
  ExpectSize(0, 300, 350);
}

TEST_F(WindowAttributesTest, SettingAnAttributeMarksNothingForRedraw) {
  const std::int32_t root = OpenRoot(0);
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  UIWindow& window = *_UI_Window(0);
  // Opening the window and adding the box may leave marks, so they are cleared first; whatever is
  // set afterwards comes from the attribute calls.
  ClearMarks(Record(root));
  window.Repaint = 0;
  for (std::int32_t attribute = 80; attribute <= 90; ++attribute) {
    // 89 is no defined attribute and would only log an error.
    if (attribute != 89) UI_SetWindowAttribute(0, attribute, 400);
  }
  EXPECT_EQ(window.Repaint, 0);
  EXPECT_EQ(Record(root).Dirty, 0);
  EXPECT_EQ(Record(root).ChildDirty, 0);
  EXPECT_EQ(Record(box).Dirty, 0);
}

TEST_F(WindowAttributesTest, EachSizeLimitAppliesAllFourAgain) {
  OpenRoot(0);
  const std::vector<std::pair<std::int32_t, std::tuple<int, int, int, int>>> steps = {
      {UI_Attribute_MinWidth, {320, 0, 0, 0}},
      {UI_Attribute_MinHeight, {320, 200, 0, 0}},
      {UI_Attribute_MaxWidth, {320, 200, 800, 0}},
      {UI_Attribute_MaxHeight, {320, 200, 800, 600}},
  };
  // 320 by 200 and 800 by 600 enclose the opening 640 by 480, so no step here resizes the window,
  // as the last check confirms.
  const std::vector<std::int32_t> values = {320, 200, 800, 600};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    UI_SetWindowAttribute(0, steps[i].first, values[i]);
    EXPECT_EQ(PlatformLimits(0), steps[i].second) << steps[i].first;
  }
  // A limit back to 0 removes it.
  UI_SetWindowAttribute(0, UI_Attribute_MaxWidth, 0);
  EXPECT_EQ(PlatformLimits(0), std::make_tuple(320, 200, 0, 600));
  ExpectSize(0, 640, 480);
}

TEST_F(WindowAttributesTest, WindowRecordCanvasAndRootTakeTheSizeThePlatformAllows) {
  OpenRoot(0);
  UI_SetWindowAttribute(0, UI_Attribute_MinWidth, 400);
  UI_SetWindowAttribute(0, UI_Attribute_MaxHeight, 300);
  // The new maximum height shrank the window at once.
  ExpectSize(0, 640, 300);

  // 100 is below the minimum of 400, so the platform settles on 400 and the record must take that,
  // not the requested value.
  UI_SetWindowAttribute(0, UI_Attribute_WindowWidth, 100);
  ExpectSize(0, 400, 300);
  UI_SetWindowAttribute(0, UI_Attribute_WindowHeight, 1000);
  ExpectSize(0, 400, 300);
  // A negative width ends at the minimum as well.
  UI_SetWindowAttribute(0, UI_Attribute_WindowWidth, -20);
  ExpectSize(0, 400, 300);

  UI_SetWindowAttribute(0, UI_Attribute_MinWidth, 0);
  // With the minimum gone, a width of 0 ends at 1.
  UI_SetWindowAttribute(0, UI_Attribute_WindowWidth, 0);
  ExpectSize(0, 1, 300);
  // Raising the minimum above the current width of 1 widens the window at once.
  UI_SetWindowAttribute(0, UI_Attribute_MinWidth, 700);
  ExpectSize(0, 700, 300);
}

TEST_F(WindowAttributesTest, RecordOutlivingItsPlatformWindowIsStillWritten) {
  OpenRoot(0);
  // Closes the platform side only; the toolkit's record stays and the calls below must still reach
  // it without logging an error.
  platform::CloseWindow(0);
  _UI_ClearErrorLog();
  UI_SetWindowAttribute(0, UI_Attribute_WindowWidth, 300);
  UI_SetWindowAttribute(0, UI_Attribute_MinWidth, 100);
  EXPECT_EQ(UI_GetWindowAttribute(0, UI_Attribute_WindowWidth), 300);
  EXPECT_EQ(_UI_Window(0)->Root.DrawWidth, 300);
  EXPECT_EQ(UI_GetWindowAttribute(0, UI_Attribute_MinWidth), 100);
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

}  // namespace
}  // namespace quillbox::toolkit::testing

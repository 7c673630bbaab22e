/*
 * Uses the toolkit until its global state differs from the defaults, then initialises it again and
 * checks that registries are emptied and fields are back at their starting values.
 */
#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using StartupTest = ToolkitTest;

TEST_F(StartupTest, StartsWithEmptyRegistriesDefaultThemeIconFontAndTimings) {
  OpenRoot();
  UI_Button(3, UI_WindowRootGadget(0), 0, 0, u"", 0);
  UI_DefineTheme(u"Extra");
  UIState.MouseX = 5;
  // The double-click time is read from the platform during initialisation, so this must be set
  // first.
  platform::headless::SetDoubleClickTime(321);

  UI_InitToolkit();
  EXPECT_TRUE(UIState.Windows.empty());
  EXPECT_TRUE(UIState.GadgetNumbers.empty());
  EXPECT_EQ(_UI_GadgetFromNumber(3), 0);
  // An assertion, because the next line dereferences begin(), which an empty map does not allow.
  ASSERT_EQ(Themes.size(), 1u);
  EXPECT_EQ(Themes.begin()->first, u"Default");
  EXPECT_TRUE(platform::IsFont(IconFont));
  EXPECT_EQ(CurrentLanguage, u"Original");
  EXPECT_EQ(UIState.DebugLevel, 1);
  EXPECT_EQ(UIState.TooltipDelay, 1000);
  EXPECT_EQ(UIState.TooltipDuration, 0);
  EXPECT_EQ(UIState.DoubleClickTime, 321);
  EXPECT_EQ(UIState.HoverGadget, -1);
  EXPECT_EQ(UIState.PrevHoverGadget, -1);
  EXPECT_EQ(UIState.PressedGadget, -1);
  EXPECT_EQ(UIState.TooltipWindow, -1);
  EXPECT_EQ(UIState.MouseX, 0);
  EXPECT_EQ(UIState.FocusGadget, 0);
  EXPECT_EQ(UIState.CurrentWindow, 0);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

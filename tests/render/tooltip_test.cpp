/*
 * Checks _UI_DrawTooltipContent, which paints a tooltip's title bar and text on a popup canvas and
 * returns the height they take. The fixture opens a popup with a tall canvas, and Draw stores the
 * title and text on a button before handing its record over. Heights are compared with measured
 * line heights, and pixels with the tooltip colours of the probe theme.
 */
#include "tests/render/render_fixture.h"

#include <cmath>

#include "tests/render/probe_theme.h"

namespace quillbox::toolkit::testing {
namespace {

constexpr int kPopupWidth = 200;

class TooltipTest : public ProbeThemeTest {
 protected:
  void SetUp() override {
    ProbeThemeTest::SetUp();
    // The window is just 10 high, but the tests read the canvas, which has 1080 rows.
    popup_ = platform::OpenWindow(-1, 0, 0, kPopupWidth, 10, u"", platform::kWindowBorderless, 0);
    ASSERT_NE(popup_, -1);
    canvas_ = platform::CreateCanvas(popup_, 0, 0, kPopupWidth, 1080, false);
    ASSERT_NE(canvas_, 0);
    button_ = UI_Button(-1, Root(), 0, 0, u"", 0);
  }

  std::int32_t Draw(std::u16string_view title, std::u16string_view text) {
    UI_SetGadgetTooltip(button_, title, text);
    return _UI_DrawTooltipContent(canvas_, Record(button_), kPopupWidth);
  }

  // The height of one line of the tooltip font, as text boxes count it.
  static std::int32_t LineHeight(std::u16string_view line) {
    const UIThemeStyle& tip = Window().Theme.Tooltip;
    return static_cast<std::int32_t>(std::nearbyint(platform::MeasureTextHeight(tip.Font, tip.FontSize, line)));
  }

  RGBA PopupPixel(int x, int y) const { return platform::CanvasPixel(canvas_, x, y); }

  int popup_ = -1;
  int canvas_ = 0;
  std::int32_t button_ = 0;
};

// The title bar is round(1.5 x 20) = 30 high.
TEST_F(TooltipTest, HeightIsTheTitleBarPlusTheTextAndFour) {
  ASSERT_GT(LineHeight(u"Hello"), 0);
  // With a line height of 18, title and text give 30 + 18 + 4 = 52, and two lines give 70. The
  // extra four belong to the text, so a title alone stays at 30.
  const struct {
    std::u16string_view Title;
    std::u16string_view Text;
    std::int32_t Expected;
  } cases[] = {
      {u"Title", u"", 30},
      {u"", u"Hello", LineHeight(u"Hello") + 4},
      {u"Title", u"Hello", 30 + LineHeight(u"Hello") + 4},
      // A line feed always ends a wrapped line.
      {u"Title", u"Hello\nworld", 30 + 2 * LineHeight(u"Hello") + 4},
      {u"", u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "title " << c.Title.size() << ", text " << c.Text.size());
    EXPECT_EQ(Draw(c.Title, c.Text), c.Expected);
  }
}

TEST_F(TooltipTest, TitleBarAboveTextStartingTwoPixelsBelowIt) {
  const std::int32_t height = Draw(u"Title", u"Hello");
  const std::int32_t line = LineHeight(u"Hello");
  // The bar fills rows 0 to 29, so row 30 is the first with the background.
  EXPECT_TRUE(ColorNear(PopupPixel(1, 1), kTooltip.Foreground));
  EXPECT_TRUE(ColorNear(PopupPixel(1, 29), kTooltip.Foreground));
  EXPECT_TRUE(ColorNear(PopupPixel(1, 30), kTooltip.Background));
  EXPECT_TRUE(AnyPixelNear(canvas_, 0, 0, kPopupWidth, 30, kTooltip.Text));
  EXPECT_TRUE(AnyPixelNear(canvas_, 0, 32, kPopupWidth, line, kTooltip.Text));
  // Nothing of the text below the height handed back.
  EXPECT_FALSE(AnyPixelNear(canvas_, 0, height, kPopupWidth, 60, kTooltip.Text, 60));
  // The last canvas row has the background too, so the fill does not stop at the returned height.
  EXPECT_TRUE(ColorNear(PopupPixel(100, 1079), kTooltip.Background));
}

TEST_F(TooltipTest, ACanvasThatCannotBeDrawnOnGivesZero) {
  UI_SetGadgetTooltip(button_, u"Title", u"Hello");
  EXPECT_EQ(_UI_DrawTooltipContent(0, Record(button_), kPopupWidth), 0);
  // canvas_ keeps its old number, so the next call passes the handle of a freed canvas.
  platform::FreeCanvas(canvas_);
  EXPECT_EQ(_UI_DrawTooltipContent(canvas_, Record(button_), kPopupWidth), 0);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

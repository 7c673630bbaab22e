/*
 * Checks the low-level painting routines by drawing on a canvas and reading single pixels back.
 * Two plain tests cover the arithmetic of shading and clamping without a canvas. The fixture tests
 * clear the canvas to black, paint between StartDrawing and StopDrawing, and then compare pixels
 * at coordinates worked out by hand. Boxes that share a canvas are placed apart, so one cannot
 * colour another's probes. Because the background is black, a half-covered pixel holds half the
 * paint's channel values, and several expected numbers rest on that.
 */
#include "toolkit/render/painter.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "tests/render/render_fixture.h"
#include "toolkit/core/constants.h"

namespace quillbox::toolkit::testing {
namespace {

constexpr RGBA kBlack = MakeRGBA(0, 0, 0, 255);
constexpr RGBA kWhite = MakeRGBA(255, 255, 255, 255);

// Red is the lowest byte. One channel is enough wherever the paint is grey or white on black.
int Red(RGBA c) { return static_cast<int>(c & 0xFF); }

class PainterTest : public RenderTest {
 protected:
  // ASSERT_TRUE returns from this function only: when drawing cannot start, paint is skipped and
  // the calling test goes on to its pixel checks.
  static void Draw(const std::function<void()>& paint) {
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    paint();
    platform::StopDrawing();
  }
  // Fills whatever outline the callback adds, in white and in a drawing of its own. The path is
  // reset first, or a figure left from earlier would be filled along with it.
  static void FillPath(const std::function<void()>& path) {
    Draw([&] {
      platform::ResetPath();
      path();
      platform::SetColor(kWhite);
      platform::FillPath();
    });
  }
};

TEST(ColorShadeTest, ShiftsChannelsByPercentOf255AndKeepsAlpha) {
  const RGBA teal = MakeRGBA(65, 170, 170, 255);
  // 20 percent of 255 is 51, whatever the channel holds: 65 - 51 = 14 and 170 - 51 = 119, and
  // upwards 116 and 221.
  EXPECT_EQ(_UI_DarkerColor(teal, 20), MakeRGBA(14, 119, 119, 255));
  EXPECT_EQ(_UI_LighterColor(teal, 20), MakeRGBA(116, 221, 221, 255));
  // Saturation at both ends; alpha untouched.
  EXPECT_EQ(_UI_LighterColor(MakeRGBA(250, 250, 250, 128), 10), MakeRGBA(255, 255, 255, 128));
  // With d = 25.5, 5 and 20 fall below zero and stop at 0, while 30 - 25.5 = 4.5 goes to the even
  // 4.
  EXPECT_EQ(_UI_DarkerColor(MakeRGBA(5, 20, 30, 7), 10), MakeRGBA(0, 0, 4, 7));
  // d = 25.5: halves go to the even neighbour (26.5 -> 26, 27.5 -> 28).
  EXPECT_EQ(_UI_LighterColor(MakeRGBA(1, 2, 0, 255), 10), MakeRGBA(26, 28, 26, 255));
  // Percentages that are zero, negative or not a number leave the colour as it is. NaN needs its
  // own case because it compares false with everything, so a test for percent <= 0 alone lets it
  // through.
  for (double percent : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(_UI_LighterColor(teal, percent), teal) << percent;
    EXPECT_EQ(_UI_DarkerColor(teal, percent), teal) << percent;
  }
}

TEST(ColorShadeTest, ClampExchangesReversedBounds) {
  EXPECT_EQ(_UI_Clamp(5, 0, 10), 5);
  EXPECT_EQ(_UI_Clamp(-1, 0, 10), 0);
  EXPECT_EQ(_UI_Clamp(11, 0, 10), 10);
  // Both reversed calls are needed: min(max(v, 10), 0) would turn 11 into 0, and max(min(v, 0),
  // 10) would turn -1 into 10, yet each gets the other call right.
  EXPECT_EQ(_UI_Clamp(11, 10, 0), 10);
  EXPECT_EQ(_UI_Clamp(-1, 10, 0), 0);
}

TEST_F(PainterTest, RoundedBoxRadiusIsLimitedToHalfTheSides) {
  ClearCanvas(kBlack);
  // r = 10 on a 12 x 30 box becomes 6: the left edge is straight from y + 6.
  FillPath([] { _UI_AddRoundedBoxPath(100, 100, 12, 30, 10, UI_Corner_All); });
  // The arc's centre is (106, 106) and this pixel's nearest point to it is (101, 101), 7.07 away
  // and so beyond the radius of 6. No anti-aliasing reaches it, hence the tolerance of 0.
  EXPECT_TRUE(ColorNear(Pixel(100, 100), kBlack, 0));
  // With the radius left at 10 the edge would still be curving here, down to y 110, and the pixel
  // would be only partly covered.
  EXPECT_TRUE(ColorNear(Pixel(100, 107), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(105, 101), kWhite, 40));
  EXPECT_TRUE(ColorNear(Pixel(111, 129), kBlack, 0));
  // A negative radius is a sharp box.
  FillPath([] { _UI_AddRoundedBoxPath(200, 100, 12, 30, -4, UI_Corner_All); });
  EXPECT_TRUE(ColorNear(Pixel(200, 100), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(211, 129), kWhite));
}

TEST_F(PainterTest, CornerBitsChooseWhichCornersAreRounded) {
  ClearCanvas(kBlack);
  FillPath([] { _UI_AddRoundedBoxPath(100, 100, 40, 20, 5, UI_Corner_Bottom); });
  EXPECT_TRUE(ColorNear(Pixel(100, 100), kWhite));  // top corners sharp
  EXPECT_TRUE(ColorNear(Pixel(139, 100), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(100, 119), kBlack, 0));  // bottom corners cut
  EXPECT_TRUE(ColorNear(Pixel(139, 119), kBlack, 0));
  EXPECT_TRUE(ColorNear(Pixel(105, 119), kWhite));  // the arc ends on the bottom edge
  EXPECT_TRUE(ColorNear(Pixel(120, 140), kBlack, 0));

  // A single corner bit on a second box, clear of the first, which ends at x 140: the other three
  // corners must stay sharp.
  FillPath([] { _UI_AddRoundedBoxPath(200, 100, 40, 20, 5, UI_Corner_TopLeft); });
  EXPECT_TRUE(ColorNear(Pixel(200, 100), kBlack, 0));
  EXPECT_TRUE(ColorNear(Pixel(239, 100), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(200, 119), kWhite));
  EXPECT_TRUE(ColorNear(Pixel(239, 119), kWhite));
}

TEST_F(PainterTest, SolidFillUsesTheGivenAlpha) {
  ClearCanvas(kBlack);
  Draw([] {
    // The colour's own alpha is 0 here and the box must still come out opaque: the last argument
    // decides.
    _UI_FillBox(100, 100, 50, 30, 0, MakeRGBA(200, 40, 0, 0), 0, UI_Corner_All, 255);
    _UI_FillBox(200, 100, 50, 30, 0, MakeRGBA(200, 40, 0, 255), 0, UI_Corner_All, 127);
    _UI_FillBox(300, 100, 50, 30, 5, kWhite, 0, UI_Corner_All, 255);  // unknown style
  });
  EXPECT_TRUE(ColorNear(Pixel(100, 100), MakeRGBA(200, 40, 0, 255)));
  EXPECT_TRUE(ColorNear(Pixel(149, 129), MakeRGBA(200, 40, 0, 255)));
  EXPECT_TRUE(ColorNear(Pixel(150, 115), kBlack, 0));
  // 127 of 255 over black: 200 x 127 / 255 = 99.6 and 40 x 127 / 255 = 19.9.
  EXPECT_TRUE(ColorNear(Pixel(220, 115), MakeRGBA(100, 20, 0, 255)));
  EXPECT_TRUE(ColorNear(Pixel(320, 115), kBlack, 0));
}

TEST_F(PainterTest, LinearGradientRunsFromLighterToDarkerLeftToRight) {
  ClearCanvas(kBlack);
  const RGBA grey = MakeRGBA(100, 100, 100, 255);
  Draw([&] { _UI_FillBox(100, 100, 200, 40, 1, grey, 0, UI_Corner_All, 255); });
  // The ends lie 10 percent of 255 either side of the colour: 125.5 and 74.5 round to the even 126
  // and 74. The three probes sit on different rows, since only x may matter.
  EXPECT_TRUE(ColorNear(Pixel(100, 120), MakeRGBA(126, 126, 126, 255)));
  EXPECT_TRUE(ColorNear(Pixel(200, 110), grey));
  EXPECT_TRUE(ColorNear(Pixel(299, 130), MakeRGBA(74, 74, 74, 255)));
}

TEST_F(PainterTest, CircularGradientSpreadsFromTheTopLeftCorner) {
  ClearCanvas(kBlack);
  const RGBA grey = MakeRGBA(100, 100, 100, 255);
  // Radius round(sqrt(60^2 + 80^2)) = 100: the colour itself halfway out.
  Draw([&] { _UI_FillBox(100, 100, 60, 80, 2, grey, 0, UI_Corner_All, 255); });
  EXPECT_TRUE(ColorNear(Pixel(100, 100), MakeRGBA(126, 126, 126, 255)));
  // 30 across and 40 down is 50 from the corner, half of the radius.
  EXPECT_TRUE(ColorNear(Pixel(130, 140), grey));
  EXPECT_TRUE(ColorNear(Pixel(159, 179), MakeRGBA(75, 75, 75, 255)));
}

TEST_F(PainterTest, SimpleFrameIsOnePixelInsideTheBox) {
  ClearCanvas(kBlack);
  UIThemeStyle style;
  style.Frame = 1;
  style.Foreground = MakeRGBA(200, 0, 0, 255);
  Draw([&] { _UI_DrawFrame(100, 100, 50, 40, 0, style); });
  // A width-1 stroke along x = 101 covers half of pixels 100 and 101.
  const RGBA half = MakeRGBA(100, 0, 0, 255);
  EXPECT_TRUE(ColorNear(Pixel(100, 120), half, 3));
  EXPECT_TRUE(ColorNear(Pixel(101, 120), half, 3));
  EXPECT_TRUE(ColorNear(Pixel(102, 120), kBlack, 0));
  // The right and bottom strokes run along x = 149 and y = 139, so they half cover pixels 148 and
  // 138.
  EXPECT_TRUE(ColorNear(Pixel(148, 120), half, 3));
  EXPECT_TRUE(ColorNear(Pixel(120, 138), half, 3));
  EXPECT_TRUE(ColorNear(Pixel(125, 120), kBlack, 0));

  ClearCanvas(kBlack);
  // Frame values on either side of the drawn styles 1 to 3 must leave the canvas black.
  for (std::int32_t frame : {0, 4}) {
    style.Frame = frame;
    Draw([&] { _UI_DrawFrame(100, 100, 50, 40, 0, style); });
  }
  EXPECT_TRUE(ColorNear(Pixel(101, 120), kBlack, 0));
}

TEST_F(PainterTest, ThreeDimensionalFramesShadeOppositeEdges) {
  UIThemeStyle style;
  style.Background = MakeRGBA(150, 150, 150, 255);
  // Unequal, so that shading with the wrong one of the two shows: the first
  // stroke takes DarkColorPercent and the clipped second LightColorPercent.
  style.LightColorPercent = 10;
  style.DarkColorPercent = 40;
  // First is the shade expected on the top and left edges, Second the one on the right and bottom.
  struct Case {
    std::int32_t Frame;
    bool TopLeftLighter;
    RGBA First, Second;
  };
  const RGBA bg = style.Background;
  for (const Case& c : {Case{2, true, _UI_LighterColor(bg, 40), _UI_DarkerColor(bg, 10)},
                        Case{3, false, _UI_DarkerColor(bg, 40), _UI_LighterColor(bg, 10)}}) {
    SCOPED_TRACE(c.Frame);
    ClearCanvas(kBlack);
    style.Frame = c.Frame;
    Draw([&] { _UI_DrawFrame(100, 100, 60, 40, 0, style); });
    const int left = Red(Pixel(101, 120));
    const int top = Red(Pixel(130, 101));
    const int right = Red(Pixel(158, 120));
    const int bottom = Red(Pixel(130, 138));
    EXPECT_EQ(left > right, c.TopLeftLighter) << left << " " << right;
    EXPECT_EQ(top > bottom, c.TopLeftLighter) << top << " " << bottom;
    // A one-pixel stroke on the pixel grid covers half of each pixel it
    // touches: the top and left edges hold half the first shade over black,
    // the right and bottom edges half the second over that.
    const int first = Red(c.First) / 2;
    // Frame 2: 150 + 102 = 252 gives 126, then 124 / 2 + 63 = 125, so the strict comparisons above
    // rest on one level. Frame 3: 48 / 2 = 24, then 176 / 2 + 12 = 100. Other percentages need
    // these sums redone.
    const int second = Red(c.Second) / 2 + first / 2;
    for (int edge : {left, top}) EXPECT_NEAR(edge, first, 2);
    for (int edge : {right, bottom}) EXPECT_NEAR(edge, second, 2);
    // The clip of the second stroke does not outlive the frame.
    Draw([] { _UI_FillBox(0, 0, 20, 20, 0, kWhite, 0, UI_Corner_All, 255); });
    // This pixel lies outside the frame's box, so a clip still in force would keep it black.
    EXPECT_TRUE(ColorNear(Pixel(5, 5), kWhite));
  }
}

TEST_F(PainterTest, BuiltInIconsCoverTheirShapes) {
  // Inside and outside probes relative to a 20 x 20 box, one row per code.
  struct Probe {
    std::int32_t Code;
    int InX, InY, OutX, OutY;
  };
  const Probe probes[] = {
      {UI_Icon_ArrowUp, 10, 15, 2, 2},        {UI_Icon_ArrowDown, 10, 5, 2, 18},
      {UI_Icon_ArrowLeft, 15, 10, 2, 2},      {UI_Icon_ArrowRight, 5, 10, 18, 2},
      {UI_Icon_ArrowUp_Line, 10, 15, 3, 17},  {UI_Icon_ArrowDown_Line, 10, 5, 3, 3},
      {UI_Icon_ArrowLeft_Line, 15, 10, 17, 3}, {UI_Icon_ArrowRight_Line, 5, 10, 3, 3},
      {UI_Icon_Cross, 9, 9, 10, 3},           {UI_Icon_Check, 5, 13, 3, 3},
      {UI_Icon_Plus, 5, 10, 4, 4},            {UI_Icon_Minus, 5, 10, 10, 4},
      {UI_Icon_Box, 0, 10, 10, 10},           {UI_Icon_Box_Cross, 9, 9, 10, 3},
      {UI_Icon_Box_Filled, 10, 10, 1, 10},    {UI_Icon_Box_Checked, 5, 13, 3, 3},
      {UI_Icon_Box_Plus, 5, 10, 4, 4},        {UI_Icon_Box_Minus, 5, 10, 10, 4},
      {UI_Icon_Circle, 0, 9, 10, 10},         {UI_Icon_Circle_Cross, 9, 9, 10, 3},
      {UI_Icon_Circle_Filled, 10, 10, 1, 10}, {UI_Icon_Circle_Checked, 5, 12, 10, 4},
      {UI_Icon_Circle_Plus, 5, 10, 4, 4},     {UI_Icon_Circle_Minus, 5, 10, 10, 4},
      {UI_Icon_Diamond, 10, 10, 2, 2},        {UI_Icon_Menu, 10, 10, 10, 5},
      {UI_Icon_Calendar, 10, 0, 3, 4},        {UI_Icon_Clock, 10, 5, 5, 14},
      {UI_Icon_Filter, 10, 15, 3, 15},
  };
  ClearCanvas(kBlack);
  Draw([&] {
    for (std::size_t i = 0; i < std::size(probes); ++i) {
      // Fifteen icons to a row, in cells of 40 that leave 20 pixels between boxes: probe 16 lands
      // at (50, 50). The checking loop below must use the same formula.
      const int x = 10 + 40 * static_cast<int>(i % 15);
      const int y = 10 + 40 * static_cast<int>(i / 15);
      _UI_DrawIcon(x, y, 20, 20, probes[i].Code, kWhite);
    }
  });
  for (std::size_t i = 0; i < std::size(probes); ++i) {
    const Probe& p = probes[i];
    const int x = 10 + 40 * static_cast<int>(i % 15);
    const int y = 10 + 40 * static_cast<int>(i / 15);
    // The limits leave room for anti-aliasing: a half-covered pixel reads about 127 and counts as
    // inside, while a faint fringe up to 30 still counts as outside.
    EXPECT_GE(Red(Pixel(x + p.InX, y + p.InY)), 80) << "icon " << p.Code;
    EXPECT_LE(Red(Pixel(x + p.OutX, y + p.OutY)), 30) << "icon " << p.Code;
  }
}

TEST_F(PainterTest, GlyphIconsShrinkIntoTheirBox) {
  ClearCanvas(kBlack);
  const std::int32_t glyph = 0xF00C;  // a check mark in the icon font
  Draw([&] {
    // A box without width must draw nothing; whatever it lit would count as outside below.
    _UI_DrawIcon(100, 100, 0, 16, glyph, kWhite);
    _UI_DrawIcon(200, 100, 16, 16, glyph, kWhite);
  });
  bool inside = false;
  bool outside = false;
  for (int y = 90; y < 126; ++y) {
    for (int x = 90; x < 226; ++x) {
      const bool lit = Red(Pixel(x, y)) > 60;
      const bool inBox = x >= 200 && x < 216 && y >= 100 && y < 116;
      (inBox ? inside : outside) |= lit;
    }
  }
  // Without this check a glyph that was never drawn would pass.
  EXPECT_TRUE(inside);
  EXPECT_FALSE(outside);
}

// Returning at all is part of the check: work that grew with a side of 1e12 would not finish.
TEST_F(PainterTest, HugeOrBrokenIconBoxesDoNotHang) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::function<void()> paint;
    bool drawsNothing;  // huge boxes may or may not reach the canvas
  };
  const Case cases[] = {
      {"huge glyph", [] { _UI_DrawIcon(0, 0, 1e12, 1e12, 0xF00C, kWhite); }, false},
      {"NaN width", [] { _UI_DrawIcon(0, 0, std::nan(""), 10, 0xF00C, kWhite); }, true},
      {"unknown code", [] { _UI_DrawIcon(0, 0, 10, 10, -7, kWhite); }, true},
      {"tiny glyph", [] { _UI_DrawIcon(0, 0, 0.2, 0.2, 0xF00C, kWhite); }, true},
      {"huge box", [] { _UI_FillBox(0, 0, kMax, kMax, 2, kWhite, std::numeric_limits<std::int32_t>::min(), UI_Corner_All, 999); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearCanvas(kBlack);
    // What comes after in the same drawing is still drawn: the call left no
    // error state, path or clip behind.
    Draw([&] {
      c.paint();
      _UI_FillBox(300, 300, 20, 20, 0, kWhite, 0, UI_Corner_All, 255);
    });
    EXPECT_TRUE(ColorNear(Pixel(310, 310), kWhite));
    if (c.drawsNothing) {
      for (int y = 0; y < 40; ++y) {
        // The boxes start at (0, 0) and are at most 10 pixels wide or high, so this corner would
        // show any paint. ASSERT ends the whole test at the first stray pixel instead of reporting
        // up to 1600.
        for (int x = 0; x < 40; ++x) ASSERT_TRUE(ColorNear(Pixel(x, y), kBlack, 0)) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

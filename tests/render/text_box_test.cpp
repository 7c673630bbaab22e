/*
 * Draws text with _UI_DrawTextBox and checks both results of a call: the height it returns and the
 * pixels it leaves on the canvas. The fixture draws white on black, so InkIn can find the text by
 * brightness and give its bounding box, while Region copies pixels for exact comparison of two
 * drawings. Expected heights are multiples of a measured, rounded line height. Drawing adds to
 * what is already on the canvas, so a test clears it before a pixel check that earlier text would
 * spoil.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/render/render_fixture.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/localisation.h"
#include "toolkit/render/text_drawing.h"

namespace quillbox::toolkit::testing {
namespace {

constexpr RGBA kBlack = MakeRGBA(0, 0, 0, 255);
constexpr RGBA kWhite = MakeRGBA(255, 255, 255, 255);
constexpr std::int32_t kSize = 16;

// Starts inside out, so the first pixel found sets both ends of each range. MaxX of -1 marks
// "nothing found", which works because canvas coordinates start at 0.
struct Ink {
  int MinX = 1 << 20, MinY = 1 << 20, MaxX = -1, MaxY = -1;
  bool Any() const { return MaxX >= 0; }
};

class TextBoxTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    font_ = Window().Theme.Normal.Font;
    ClearCanvas(kBlack);
  }

  // Returns the height reported by _UI_DrawTextBox. It does not clear the canvas, so text from
  // earlier calls stays visible to InkIn and Region.
  std::int32_t Text(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::u16string_view text,
                    std::int32_t align, std::int32_t mode, std::int32_t size = kSize) {
    std::int32_t used = 0;
    EXPECT_TRUE(platform::StartDrawing(Canvas()));
    used = _UI_DrawTextBox(x, y, w, h, text, align, mode, kWhite, font_, size);
    platform::StopDrawing();
    return used;
  }

  // Where text pixels are inside (x, y, w, h).
  static Ink InkIn(int x, int y, int w, int h) {
    Ink ink;
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) {
        // The threshold of 60 skips the faintest edge pixels of smoothed glyphs, so the bounds
        // follow the solid part of the text.
        if ((Pixel(px, py) & 0xFF) > 60) {
          ink.MinX = std::min(ink.MinX, px), ink.MaxX = std::max(ink.MaxX, px);
          ink.MinY = std::min(ink.MinY, py), ink.MaxY = std::max(ink.MaxY, py);
        }
      }
    }
    return ink;
  }

  static std::vector<RGBA> Region(int x, int y, int w, int h) {
    std::vector<RGBA> pixels;
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) pixels.push_back(Pixel(px, py));
    }
    return pixels;
  }

  double Width(std::u16string_view text) const { return platform::MeasureTextWidth(font_, kSize, text); }
  std::int32_t LineHeight(std::u16string_view text = u"Ag") const {
    return static_cast<std::int32_t>(std::nearbyint(platform::MeasureTextHeight(font_, kSize, text)));
  }

  std::int32_t font_ = 0;
};

TEST_F(TextBoxTest, AlignmentBitsPlaceTheTextInTheBox) {
  struct Case {
    std::int32_t Align;
    int Horizontal;  // -1 left, 0 centre, 1 right
    int Vertical;    // -1 top, 0 centre, 1 bottom
  };
  const Case cases[] = {
      {0, -1, -1},
      {UI_Align_Left | UI_Align_Top, -1, -1},
      {UI_Align_HorizontalCenter | UI_Align_VerticalCenter, 0, 0},
      {UI_Align_Right | UI_Align_Bottom, 1, 1},
      {UI_Align_Left | UI_Align_Right | UI_Align_Bottom | UI_Align_Top, -1, -1},  // left and top win
      {UI_Align_HorizontalCenter, 0, -1},
      {UI_Align_VerticalCenter, -1, 0},
  };
  const int x = 100, y = 100, w = 240, h = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Align);
    ClearCanvas(kBlack);
    // The returned height is that of the one line, whatever the alignment and however tall the
    // box.
    EXPECT_EQ(Text(x, y, w, h, u"HIH", c.Align, UI_TextMode_SingleLine), LineHeight(u"HIH"));
    // The search reaches 20 pixels past the box on every side, so text that leaves the box is
    // found by the four bounds checks.
    const Ink ink = InkIn(x - 20, y - 20, w + 40, h + 40);
    ASSERT_TRUE(ink.Any());
    EXPECT_GE(ink.MinX, x);
    EXPECT_LT(ink.MaxX, x + w);
    EXPECT_GE(ink.MinY, y);
    EXPECT_LT(ink.MaxY, y + h);
    // The tolerances below allow for the blank space a font leaves around its glyphs. Centred text
    // may have its middle from 216 to 224 across, since x + w / 2 is 220.
    const double midX = (ink.MinX + ink.MaxX) / 2.0;
    const double midY = (ink.MinY + ink.MaxY) / 2.0;
    if (c.Horizontal < 0) {
      EXPECT_LE(ink.MinX, x + 4);
    }
    if (c.Horizontal == 0) {
      EXPECT_NEAR(midX, x + w / 2, 4);
    }
    if (c.Horizontal > 0) {
      EXPECT_GE(ink.MaxX, x + w - 6);
    }
    if (c.Vertical < 0) {
      EXPECT_LE(ink.MinY, y + 8);
    }
    if (c.Vertical == 0) {
      EXPECT_NEAR(midY, y + h / 2, 5);
    }
    if (c.Vertical > 0) {
      // The box ends at 220 and HIH has no descenders, so the ink may stop up to 10 pixels above
      // that edge.
      EXPECT_GE(ink.MaxY, y + h - 10);
    }
  }
}

TEST_F(TextBoxTest, CentredLinesCentreEachLineAndTheBlock) {
  const int lh = LineHeight();
  // The block is 2 * lh high in a box 200 high, so when centred it starts at 200 - lh and its two
  // lines meet at y 200. That is why the two searches split the box there.
  EXPECT_EQ(Text(100, 100, 300, 200, u"W\nWWWWWW", 0x60, UI_TextMode_MultiLine), 2 * lh);
  const Ink first = InkIn(100, 100, 300, 100);
  const Ink second = InkIn(100, 200, 300, 100);
  ASSERT_TRUE(first.Any());
  ASSERT_TRUE(second.Any());
  EXPECT_NEAR((first.MinX + first.MaxX) / 2.0, 250, 4);
  EXPECT_NEAR((second.MinX + second.MaxX) / 2.0, 250, 4);
  // Both lines share the middle 250, but the single W must start further right. This fails if the
  // block is centred as a whole with its lines flush left.
  EXPECT_GT(first.MinX, second.MinX + 20);
  EXPECT_GE(first.MinY, 200 - lh);
  EXPECT_LT(second.MaxY, 200 + lh);
}

TEST_F(TextBoxTest, ModesDecideTheLines) {
  const int lh = LineHeight();
  EXPECT_EQ(Text(100, 100, 300, 200, u"one\ntwo", 0, 0), 0);  // no line mode: nothing
  EXPECT_FALSE(InkIn(90, 90, 320, 220).Any());

  // Multi-line stops at the first empty line.
  EXPECT_EQ(Text(100, 100, 300, 200, u"one\n\nthree", 0, UI_TextMode_MultiLine), lh);
  EXPECT_TRUE(InkIn(100, 100, 300, lh).Any());
  // The rows below the first line stay blank, so "three" is neither drawn nor counted.
  EXPECT_FALSE(InkIn(100, 100 + lh, 300, 100).Any());

  // Clears the "one" of the previous call, so the ink found next belongs to this call.
  ClearCanvas(kBlack);
  EXPECT_EQ(Text(100, 100, 300, 200, u"one\ntwo\nthree", 0, UI_TextMode_MultiLine), 3 * lh);
  EXPECT_TRUE(InkIn(100, 100 + 2 * lh, 300, lh).Any());

  // Single line joins the lines.
  ClearCanvas(kBlack);
  EXPECT_EQ(Text(100, 100, 300, 200, u"one\ntwo", 0, UI_TextMode_SingleLine), lh);
  EXPECT_FALSE(InkIn(100, 100 + lh, 300, 100).Any());
  const std::vector<RGBA> joined = Region(100, 100, 300, lh);
  ClearCanvas(kBlack);
  // Equal pixels show that the line feed is dropped without leaving a space in its place.
  Text(100, 100, 300, 200, u"onetwo", 0, UI_TextMode_SingleLine);
  EXPECT_EQ(Region(100, 100, 300, lh), joined);
}

TEST_F(TextBoxTest, WordWrapMovesWholeWordsAndLetsLongWordsOverflow) {
  const int lh = LineHeight();
  // "word," stays together and goes to the second line as a whole.
  const int w = static_cast<int>(Width(u"aa wor"));
  EXPECT_EQ(Text(100, 100, w, 200, u"aa word,", 0, UI_TextMode_WordWrap), 2 * lh);
  const Ink firstLine = InkIn(100, 100, w, lh);
  ASSERT_TRUE(firstLine.Any());
  // The ink ends within the width of "aa", so no part of "word," was left on the first line.
  EXPECT_LT(firstLine.MaxX, 100 + Width(u"aa"));
  const std::vector<RGBA> second = Region(100, 100 + lh, w, lh);
  ClearCanvas(kBlack);
  // The same word drawn alone, one line height lower, must match the wrapped second line pixel for
  // pixel.
  Text(100, 100 + lh, w, lh, u"word,", 0, UI_TextMode_SingleLine);
  EXPECT_EQ(Region(100, 100 + lh, w, lh), second);

  // A word wider than the box stands alone: no empty first line, no empty
  // line after a line feed either.
  EXPECT_EQ(Text(100, 100, 50, 300, u"verylongwordhere b", 0, UI_TextMode_WordWrap), 2 * lh);
  EXPECT_EQ(Text(100, 100, 50, 300, u"a verylongwordhere b", 0, UI_TextMode_WordWrap), 3 * lh);
  EXPECT_EQ(Text(100, 100, 50, 300, u"ab\nverylongwordhere", 0, UI_TextMode_WordWrap), 2 * lh);
  EXPECT_EQ(Text(100, 100, 50, 300, u"\nab", 0, UI_TextMode_WordWrap), lh);
  // Word wrap wins over the other line modes.
  EXPECT_EQ(Text(100, 100, 50, 300, u"one two three", 0, 7), 3 * lh);
}

TEST_F(TextBoxTest, PasswordAndCaseTransformTheShownText) {
  struct Case {
    std::u16string_view Text;
    std::int32_t Mode;
    std::u16string_view Shown;
  };
  // A password shows one star per character, spaces included, so "ab c" gives four. With both case
  // bits set, upper case wins. A key that is not found leaves the text after the second marker.
  const Case cases[] = {
      {u"ab c", UI_TextMode_Password, u"****"},
      {u"MiXé", UI_TextMode_LowerCase, u"mixé"},
      {u"MiXé", UI_TextMode_UpperCase, u"MIXÉ"},
      {u"MiX", UI_TextMode_UpperCase | UI_TextMode_LowerCase, u"MIX"},
      {u"*/no.such.key/*Hello", 0, u"Hello"},
  };
  for (const Case& c : cases) {
    // This is just a label for failure messages; é does not survive the narrowing to char.
    SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()));
    ClearCanvas(kBlack);
    Text(100, 100, 200, 40, c.Text, 0, UI_TextMode_SingleLine | c.Mode);
    // The transformed text and the text it should look like are drawn at the same place, so equal
    // regions mean equal glyphs and positions.
    const std::vector<RGBA> drawn = Region(100, 100, 200, 40);
    ClearCanvas(kBlack);
    Text(100, 100, 200, 40, c.Shown, 0, UI_TextMode_SingleLine);
    EXPECT_EQ(Region(100, 100, 200, 40), drawn);
  }
}

TEST_F(TextBoxTest, TextIsClippedToTheBox) {
  // The caption is larger than the box in both directions and centred, so it would spill over on
  // all four sides without clipping.
  Text(100, 100, 30, 10, u"A long caption that does not fit", 0x60, UI_TextMode_SingleLine);
  const Ink ink = InkIn(50, 80, 200, 60);
  ASSERT_TRUE(ink.Any());
  EXPECT_GE(ink.MinX, 100);
  EXPECT_LT(ink.MaxX, 130);
  EXPECT_GE(ink.MinY, 100);
  EXPECT_LT(ink.MaxY, 110);
}

TEST_F(TextBoxTest, ExtremeBoxesAreSurvived) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  for (std::int32_t align : {0x60, UI_Align_Right | UI_Align_Bottom}) {
    SCOPED_TRACE(align);
    // The lines are those of an ordinary box; none of them lands on the canvas.
    const std::int32_t wrapped = Text(1000, 1000, 200, 40, u"a b\nc", align, UI_TextMode_WordWrap);
    const std::int32_t lines = Text(1000, 1000, 200, 40, u"a b\nc", align, UI_TextMode_MultiLine);
    ASSERT_GT(wrapped, 0);
    // Here x + w does not fit in 32 bits, and the next call has negative sizes. The line count
    // must not depend on either.
    EXPECT_EQ(Text(kMax, kMin, kMax, kMax, u"a b\nc", align, UI_TextMode_WordWrap), wrapped);
    EXPECT_EQ(Text(kMin, kMax, kMin, kMin, u"a b\nc", align, UI_TextMode_MultiLine), lines);
    EXPECT_FALSE(InkIn(0, 0, 640, 480).Any());
  }
  // A giant size still draws within the box, and says it used more than it.
  EXPECT_GT(Text(0, 0, 100, 100, u"x", 0, UI_TextMode_SingleLine, kMax), 100);
  // Together these two searches cover what lies right of and below the 100 by 100 box.
  EXPECT_FALSE(InkIn(100, 0, 540, 480).Any());
  EXPECT_FALSE(InkIn(0, 100, 100, 380).Any());
}

TEST_F(TextBoxTest, NoFontOrSizeDrawsNothing) {
  EXPECT_EQ(Text(100, 100, 200, 40, u"Hello", 0, UI_TextMode_SingleLine, 0), 0);
  EXPECT_EQ(Text(100, 100, 200, 40, u"Hello", 0, UI_TextMode_SingleLine, -3), 0);
  EXPECT_EQ(Text(100, 100, 200, 40, u"", 0, UI_TextMode_SingleLine), 0);
  // Text passes font_ on, so this replaces the font while size and text stay valid. The search
  // after it covers all four calls, as none of them clears the canvas.
  font_ = 12345;
  EXPECT_EQ(Text(100, 100, 200, 40, u"Hello", 0, UI_TextMode_SingleLine), 0);
  EXPECT_FALSE(InkIn(90, 90, 220, 60).Any());
}

}  // namespace
}  // namespace quillbox::toolkit::testing

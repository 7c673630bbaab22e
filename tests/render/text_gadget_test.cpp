/*
 * Draws Text gadgets with _UI_DrawTextGadget and checks what it writes back: line positions and
 * content sizes in the gadget, caret fields in UIState, and pixels. Make builds a gadget and sets
 * its draw rectangle by hand, so no layout pass is needed. Focus and Press then put the caret,
 * anchor and mouse into the shared UIState, and all of this has to be in place before Draw. Fonts
 * and colours come from the window's theme, where ink, selection and caret have colours of their
 * own, so a pixel tells which of them drew it.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "tests/render/render_fixture.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/text_drawing.h"

namespace quillbox::toolkit::testing {
namespace {

constexpr RGBA kWhite = MakeRGBA(255, 255, 255, 255);
constexpr RGBA kInk = MakeRGBA(0, 0, 0, 255);
constexpr RGBA kSelection = MakeRGBA(0, 0, 255, 255);
constexpr RGBA kSelectedText = MakeRGBA(0, 255, 0, 255);
constexpr RGBA kCursor = MakeRGBA(255, 0, 0, 255);

class TextGadgetTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UITheme& theme = Window().Theme;
    // The Normal and Editable blocks share one ink colour, so a check for kInk works for both
    // kinds of gadget.
    theme.Normal.Text = kInk;
    theme.Editable.Text = kInk;
    theme.Editable.Selection = kSelection;
    theme.Editable.SelectedText = kSelectedText;
    theme.Editable.Cursor = kCursor;
    ClearCanvas(kWhite);
  }

  // A Text gadget placed at (100, 100) with the given size, as layout
  // would place it.
  UIGadget& Make(std::u16string_view text, std::int32_t align, std::int32_t mode, bool editable, int w = 200,
                 int h = 60) {
    const std::int32_t handle = UI_Text(-1, Root(), w, h, text, align, mode, editable ? 1 : 0);
    UIGadget& gadget = Record(handle);
    gadget.DrawX = 100;
    gadget.DrawY = 100;
    gadget.DrawWidth = w;
    gadget.DrawHeight = h;
    return gadget;
  }

  // Caret and anchor at the same place mean no selection. The values are stored unchecked, so a
  // test can also pass positions outside the text.
  static void Focus(UIGadget& gadget, std::int32_t line, std::int32_t column, std::int32_t anchorLine,
                    std::int32_t anchorColumn) {
    UIState.FocusGadget = _UI_GadgetHandle(gadget);
    UIState.CaretLine = line;
    UIState.CaretColumn = column;
    UIState.AnchorLine = anchorLine;
    UIState.AnchorColumn = anchorColumn;
  }

  // With fresh set, the button was up in the previous state, so this reads as a new press;
  // otherwise it reads as a button still held.
  static void Press(int x, int y, bool fresh) {
    UIState.ActiveWindow = 0;
    UIState.MouseX = x;
    UIState.MouseY = y;
    UIState.LeftDown = 1;
    UIState.PrevLeftDown = fresh ? 0 : 1;
  }

  // Returns the height of the drawn lines. Positions in TextLines and the caret fields are those
  // of the latest call.
  static std::int32_t Draw(UIGadget& gadget) {
    std::int32_t height = 0;
    EXPECT_TRUE(platform::StartDrawing(Canvas()));
    height = _UI_DrawTextGadget(gadget);
    platform::StopDrawing();
    return height;
  }

  // Measured with the Normal block. Tests of editable gadgets use it too, so they need the
  // Editable block to give the same line height.
  static std::int32_t LineHeight() {
    const UIThemeStyle& block = Window().Theme.Normal;
    return static_cast<std::int32_t>(std::nearbyint(platform::MeasureTextHeight(block.Font, block.FontSize, u"Ag")));
  }

  // Smoothed glyph edges blend with the background, so text needs some tolerance. A tolerance of 0
  // suits flat fills such as bars and the caret.
  static bool AnyPixel(int x, int y, int w, int h, RGBA color, int tolerance = 40) {
    for (int py = y; py < y + h; ++py) {
      for (int px = x; px < x + w; ++px) {
        if (ColorNear(Pixel(px, py), color, tolerance)) return true;
      }
    }
    return false;
  }
};

TEST_F(TextGadgetTest, BuildingCharsMeasuresEachCharacterAlone) {
  UIGadget& gadget = Make(u"", 0, UI_TextMode_MultiLine, false);
  // A small starting value, so the test can see it raised by the wide line and left alone by the
  // narrow one.
  _UI_EditContent(gadget).InnerWidth = 5;
  const UIThemeStyle& block = Window().Theme.Normal;
  // Selects the same font and size that the expected widths below are measured with.
  platform::SelectFont(block.Font, block.FontSize);
  UITextLine line;
  line.Text = u"Wi\n";
  _UI_BuildTextLineChars(line, gadget);
  // The line feed counts as a character and has an entry of its own.
  ASSERT_EQ(line.Chars.size(), 3u);
  // Widths are rounded one character at a time and then added. Widths of 15.4 and 4.4 put the
  // third character at 15 + 4 = 19, not at the 20 that rounding their sum would give.
  const int w = static_cast<int>(std::nearbyint(platform::MeasureTextWidth(block.Font, block.FontSize, u"W")));
  const int i = static_cast<int>(std::nearbyint(platform::MeasureTextWidth(block.Font, block.FontSize, u"i")));
  EXPECT_EQ(line.Chars[0].Char, u'W');
  EXPECT_EQ(line.Chars[0].X, 0);
  EXPECT_EQ(line.Chars[0].Width, w);
  EXPECT_EQ(line.Chars[1].X, w);
  EXPECT_EQ(line.Chars[2].X, w + i);
  EXPECT_EQ(line.Width, w + i + line.Chars[2].Width);
  EXPECT_GT(line.Height, 0);
  // Building moves the content over: the characters are in Chars now and Text is left empty.
  EXPECT_TRUE(line.Text.empty());
  EXPECT_EQ(gadget.Content->InnerWidth, line.Width);  // raised from 5
  const int widest = line.Width;
  UITextLine narrow;
  narrow.Text = u"i";
  _UI_BuildTextLineChars(narrow, gadget);
  EXPECT_EQ(narrow.Chars.size(), 1u);
  EXPECT_EQ(narrow.Width, i);
  EXPECT_EQ(gadget.Content->InnerWidth, widest);  // never lowered
}

TEST_F(TextGadgetTest, AlignmentPlacesTheLines) {
  const int g = LineHeight();
  struct Case {
    std::int32_t Align;
    int Horizontal;  // -1 left, 0 centre, 1 right
    int Vertical;
  };
  const Case cases[] = {
      {0, -1, -1},
      {UI_Align_Left | UI_Align_Top, -1, -1},
      {UI_Align_HorizontalCenter | UI_Align_VerticalCenter, 0, 0},
      {UI_Align_Right | UI_Align_Bottom, 1, 1},
      {UI_Align_Right, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Align);
    ClearCanvas(kWhite);
    UIGadget& gadget = Make(u"HIH\nHH", c.Align, UI_TextMode_MultiLine, false);
    _UI_EditContent(gadget).Margin = 5;
    // The returned height is that of the two lines, without the margin.
    EXPECT_EQ(Draw(gadget), 2 * g);
    const UITextLine& first = gadget.Content->TextLines[0];
    const UITextLine& second = gadget.Content->TextLines[1];
    // The margin of 5 shrinks the 200 by 60 gadget at (100, 100) to a content box of 190 by 50 at
    // (105, 105).
    const int L = 105, T = 105, U = 190, V = 50;
    // Two lines are 2 * g high, so centring starts them at 105 + 25 - g and bottom alignment at
    // 155 - 2 * g.
    const int expectY = c.Vertical < 0 ? T : c.Vertical == 0 ? T + V / 2 - g : T + V - 2 * g;
    EXPECT_EQ(first.Y, expectY);
    EXPECT_EQ(second.Y, expectY + g);
    for (const UITextLine* line : {&first, &second}) {
      const int expectX = c.Horizontal < 0 ? L : c.Horizontal == 0 ? L + U / 2 - line->Width / 2 : L + U - line->Width;
      EXPECT_EQ(line->X, expectX);
    }
    EXPECT_TRUE(AnyPixel(first.X, first.Y, first.Width, g, kInk, 60));
    EXPECT_FALSE(AnyPixel(100, 100, 200, first.Y - 100, kInk, 60));
  }
}

TEST_F(TextGadgetTest, ScrollOffsetsMoveTheLines) {
  UIGadget& gadget = Make(u"one\ntwo\nthree", 0, UI_TextMode_MultiLine, false, 200, 200);
  _UI_EditExtra(gadget).PositionX = 7;
  _UI_EditExtra(gadget).PositionY = 3;
  Draw(gadget);
  // A scroll position moves the text the opposite way: 100 - 7 across and 100 - 3 down. The third
  // line sits two line heights below the first.
  EXPECT_EQ(gadget.Content->TextLines[0].X, 93);
  EXPECT_EQ(gadget.Content->TextLines[0].Y, 97);
  EXPECT_EQ(gadget.Content->TextLines[2].Y, 97 + 2 * LineHeight());
}

TEST_F(TextGadgetTest, FocusedCaretIsAOnePixelBoxAfterTheCaretColumn) {
  const int g = LineHeight();
  UIGadget& gadget = Make(u"abc", UI_Align_Left | UI_Align_Top, UI_TextMode_SingleLine, true);
  Focus(gadget, 0, 3, 0, 3);
  Draw(gadget);
  const UITextLine& line = gadget.Content->TextLines[0];
  // Column 3 is past the last character, so there is no Chars entry for it and the caret stands at
  // the line's right edge.
  EXPECT_EQ(UIState.CaretX, line.X + line.Width);
  EXPECT_EQ(UIState.CaretY, 100);
  EXPECT_EQ(UIState.CaretHeight, g);
  EXPECT_TRUE(ColorNear(Pixel(UIState.CaretX, 100 + g / 2), kCursor));
  // The three columns right of the caret must be free of its exact colour, which holds the caret
  // to one pixel.
  EXPECT_FALSE(AnyPixel(UIState.CaretX + 1, 100, 3, g, kCursor, 0));

  UIState.CaretColumn = 1;
  UIState.AnchorColumn = 1;
  Draw(gadget);
  // A caret inside the text stands at the left edge of the character it precedes.
  EXPECT_EQ(UIState.CaretX, line.X + line.Chars[1].X);

  // Without the focus no caret is drawn and the caret fields stay.
  ClearCanvas(kWhite);
  UIState.FocusGadget = 0;
  // A value no caret in this gadget could have, so any write by the draw would show.
  UIState.CaretX = -5;
  Draw(gadget);
  EXPECT_EQ(UIState.CaretX, -5);
  EXPECT_FALSE(AnyPixel(100, 100, 200, 60, kCursor, 0));
}

TEST_F(TextGadgetTest, EmptyTextPutsTheCaretByAlignment) {
  const int g = LineHeight();
  UIGadget& gadget = Make(u"", UI_Align_HorizontalCenter | UI_Align_VerticalCenter, UI_TextMode_MultiLine, true);
  Focus(gadget, 0, 0, 0, 0);
  // No lines means a height of 0, yet the caret still gets its place and a full line height.
  EXPECT_EQ(Draw(gadget), 0);
  const UIThemeStyle& block = Window().Theme.Editable;
  const double ag = platform::MeasureTextHeight(block.Font, block.FontSize, u"Ag");
  EXPECT_EQ(UIState.CaretX, 200);
  // The height is halved before rounding. A height of 18.6 gives 130 - 9.3 = 120.7 and so 121,
  // while halving a rounded 19 would give 120.5, which nearbyint takes to 120.
  EXPECT_EQ(UIState.CaretY, static_cast<int>(std::nearbyint(130 - ag / 2)));
  EXPECT_EQ(UIState.CaretHeight, g);
}

TEST_F(TextGadgetTest, SelectionIsHighlightedBetweenCaretAndAnchor) {
  const int g = LineHeight();
  UIGadget& gadget = Make(u"MMMM\nMMMM", 0, UI_TextMode_MultiLine, true);
  // From the anchor at line 0 column 2 to the caret at line 1 column 1.
  Focus(gadget, 1, 1, 0, 2);
  Draw(gadget);
  // Looks for a colour inside one character's cell. The small tolerance keeps blended edge pixels
  // from counting as one of the pure colours.
  auto box = [&](int line, int column, RGBA color) {
    const UITextLine& l = gadget.Content->TextLines[line];
    const UITextChar& c = l.Chars[column];
    return AnyPixel(l.X + c.X, l.Y, c.Width, g, color, 10);
  };
  struct Case {
    int Line, Column;
    bool Selected;
  };
  // The selection includes the character at its start, 0:2, and stops before the one at its end,
  // 1:1. It runs over the line break, so 1:0 is selected as well.
  for (const Case& c : {Case{0, 1, false}, Case{0, 2, true}, Case{0, 3, true}, Case{1, 0, true}, Case{1, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << c.Line << ":" << c.Column);
    // A selected cell must show the highlight and the changed text colour, and no normal ink at
    // all.
    EXPECT_EQ(box(c.Line, c.Column, kSelection), c.Selected);
    EXPECT_EQ(box(c.Line, c.Column, kSelectedText), c.Selected);
    EXPECT_EQ(box(c.Line, c.Column, kInk), !c.Selected);
  }
}

TEST_F(TextGadgetTest, VerticalBarAppearsWhenTheLinesDoNotFit) {
  const int g = LineHeight();
  UITheme& theme = Window().Theme;
  // Background colours the track, Foreground the thumb, and Clicked.Foreground a thumb being
  // dragged. The bar checks compare exactly, so they need these fills to be flat.
  theme.Normal.Background = MakeRGBA(10, 200, 10, 255);
  theme.Normal.FillStyle = 0;
  theme.Normal.Foreground = MakeRGBA(200, 10, 200, 255);
  theme.Clicked.Foreground = MakeRGBA(10, 10, 200, 255);
  Window().ScrollBarSize = 20;

  UIGadget& few = Make(u"one\ntwo", 0, UI_TextMode_MultiLine, false, 200, 100);
  Draw(few);
  // With a bar size of 20, the bar would take the columns from 280 to 299.
  EXPECT_FALSE(AnyPixel(280, 100, 20, 100, theme.Normal.Background, 0));

  std::u16string text;
  // The text ends with a line feed, which adds no further line: 20 line feeds make 20 lines, not
  // 21.
  for (int i = 0; i < 20; ++i) text += u"line\n";
  ClearCanvas(kWhite);
  UIGadget& many = Make(text, 0, UI_TextMode_MultiLine, false, 200, 100);
  EXPECT_EQ(Draw(many), 20 * g);
  EXPECT_EQ(many.Content->InnerHeight, 20 * g);
  // Rows count from 0 and a partly visible row is left out. With g = 18, five lines fit into 100,
  // so the last is row 4.
  EXPECT_EQ(many.Content->LastVisibleRow, 100 / g - 1);
  // Track on the right, thumb at its top (PositionY 0).
  const double thumb = 100.0 * 100 / (20 * g);
  EXPECT_TRUE(ColorNear(Pixel(281, 150), theme.Normal.Background, 0)) << thumb;
  EXPECT_TRUE(ColorNear(Pixel(290, 103), theme.Normal.Foreground, 0));
  EXPECT_TRUE(ColorNear(Pixel(290, 95 + static_cast<int>(thumb)), theme.Normal.Foreground, 0));
  EXPECT_TRUE(ColorNear(Pixel(290, 110 + static_cast<int>(thumb)), theme.Normal.Background, 0));
  // No text under the bar, and no horizontal bar for lines that fit beside it.
  EXPECT_FALSE(AnyPixel(280, 100, 20, 100, kInk, 60));
  EXPECT_FALSE(AnyPixel(100, 180, 180, 20, theme.Normal.Background, 0));

  // The thumb being dragged, scrolled to the end, has the pressed colour.
  UIState.ThumbDrag = 1;
  UIState.ThumbDragGadget = _UI_GadgetHandle(many);
  UIState.ThumbDragVertical = 1;
  // The furthest scroll is the content height less the 100 visible, which takes the thumb to the
  // bottom and leaves track at the top.
  _UI_EditExtra(many).PositionY = 20 * g - 100;  // scrolled to the end
  Draw(many);
  EXPECT_TRUE(ColorNear(Pixel(290, 196), theme.Clicked.Foreground, 0));
  EXPECT_TRUE(ColorNear(Pixel(290, 105), theme.Normal.Background, 0));
}

TEST_F(TextGadgetTest, HorizontalBarForWideMultiLineText) {
  UITheme& theme = Window().Theme;
  theme.Normal.Background = MakeRGBA(10, 200, 10, 255);
  theme.Normal.FillStyle = 0;
  Window().ScrollBarSize = 20;
  UIGadget& gadget = Make(u"a rather long line that is wider than the box\nx", 0, UI_TextMode_MultiLine, false,
                          120, 100);
  _UI_EditContent(gadget).LastVisibleRow = 1;
  Draw(gadget);
  // The bar takes the bottom 20 rows, 180 to 199.
  EXPECT_TRUE(ColorNear(Pixel(105, 198), theme.Normal.Background, 0));
  // LastVisibleColumn is a width in pixels here, that of the longest line, and InnerWidth comes
  // out one larger.
  EXPECT_EQ(gadget.Content->LastVisibleColumn, gadget.Content->TextLines[0].Width);
  EXPECT_EQ(gadget.Content->InnerWidth, gadget.Content->TextLines[0].Width + 1);
  // Single-line text never shows bars.
  ClearCanvas(kWhite);
  UIGadget& single = Make(u"a rather long line that is wider than the box", 0, UI_TextMode_SingleLine, false, 120,
                          100);
  Draw(single);
  EXPECT_FALSE(AnyPixel(100, 180, 120, 20, theme.Normal.Background, 0));
}

// Drawing only draws: a held button over the text moves neither caret nor
// anchor, and starts no drag.
TEST_F(TextGadgetTest, APressSeenWhileDrawingChangesNothing) {
  Window().ScrollBarSize = 20;
  std::u16string text;
  for (int i = 0; i < 20; ++i) text += u"line\n";
  UIGadget& gadget = Make(text, 0, UI_TextMode_MultiLine, true, 200, 100);
  Focus(gadget, 0, 1, 0, 1);
  Draw(gadget);
  const UITextLine& second = gadget.Content->TextLines[1];
  for (const auto& [x, y] : {std::pair{second.X + second.Chars[2].X + 1, second.Y + 2}, std::pair{290, 180}}) {
    Press(x, y, true);
    Draw(gadget);
    EXPECT_EQ(UIState.CaretLine, 0);
    EXPECT_EQ(UIState.CaretColumn, 1);
    EXPECT_EQ(UIState.AnchorColumn, 1);
    EXPECT_EQ(UIState.ThumbDrag, 0);
  }
}

TEST_F(TextGadgetTest, NonEditableWordWrapBreaksRowsAtDrawTime) {
  const int g = LineHeight();
  UIGadget& gadget = Make(u"aaaa bbbb cccc dddd\nz", 0, UI_TextMode_WordWrap, false, 60, 200);
  Draw(gadget);
  const UITextLine& first = gadget.Content->TextLines[0];
  const UITextLine& second = gadget.Content->TextLines[1];
  // The stored line keeps its full unwrapped width. The breaks show just in the drawn rows and in
  // the Y of the line after it.
  ASSERT_GT(first.Width, 60);
  EXPECT_EQ(first.Y, 100);
  EXPECT_GT(second.Y, 100 + g);  // pushed down by the wrapped rows of the first line
  EXPECT_TRUE(AnyPixel(100, 100 + g, 60, g, kInk, 60));
  EXPECT_FALSE(AnyPixel(160, 100, 100, 200, kInk, 60));
}

TEST_F(TextGadgetTest, UnloadedFontDrawsNothing) {
  UIGadget& gadget = Make(u"abc", 0, UI_TextMode_SingleLine, false);
  // Sizes other than 0 are set first, so the zeros checked below must come from the draw.
  _UI_EditContent(gadget).InnerWidth = 50;
  _UI_EditContent(gadget).InnerHeight = 50;
  // The gadget is not editable, so its font comes from the Normal block.
  Window().Theme.Normal.Font = 987654;
  EXPECT_EQ(Draw(gadget), 0);
  EXPECT_EQ(gadget.Content->InnerWidth, 0);
  EXPECT_EQ(gadget.Content->InnerHeight, 0);
  EXPECT_FALSE(AnyPixel(90, 90, 220, 80, kInk, 60));
}

TEST_F(TextGadgetTest, ExtremeGeometryAndScrollStateAreSurvived) {
  // Differs from the colours set in SetUp and is compared with tolerance 0, so a stray pixel
  // outside the box shows up.
  constexpr RGBA kOutside = MakeRGBA(1, 2, 3, 255);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  Window().ScrollBarSize = kMax;
  Window().Theme.Editable.FontSize = kMax;
  UIGadget& gadget = Make(u"one\ntwo\nthree", 0x60, UI_TextMode_MultiLine, true);
  Focus(gadget, 5, 99, -3, kMin);
  for (std::int32_t value : {kMin, -1, 0, kMax}) {
    _UI_EditExtra(gadget).PositionX = value;
    _UI_EditExtra(gadget).PositionY = value;
    _UI_EditExtra(gadget).FirstVisibleRow = value;
    _UI_EditContent(gadget).LastVisibleRow = value;
    _UI_EditContent(gadget).Margin = value;
    Press(value, value, true);
    SCOPED_TRACE(value);
    ClearCanvas(kOutside);
    EXPECT_GE(Draw(gadget), 0);
    EXPECT_EQ(gadget.Content->TextLines.size(), 3u) << "the text is untouched";
    // Whatever the state, the drawing stays at the gadget's box (its frame
    // may reach a pixel or two beyond the edge).
    for (int y = 80; y < 180; ++y) {
      for (int x = 80; x < 320; ++x) {
        // The box covers x 100 to 299 and y 100 to 159; three more pixels on every side are
        // allowed for the frame.
        const bool near = x >= 97 && x < 303 && y >= 97 && y < 163;
        ASSERT_TRUE(near || ColorNear(Pixel(x, y), kOutside, 0)) << x << "," << y;
      }
    }
  }
  // An empty box is tried with margin and first row back at 0, while the scroll position keeps
  // kMax from the last round.
  gadget.DrawWidth = 0;
  gadget.DrawHeight = 0;
  _UI_EditContent(gadget).Margin = 0;
  _UI_EditExtra(gadget).FirstVisibleRow = 0;
  EXPECT_GE(Draw(gadget), 0);
  // Reading the text back joins the lines with line feeds again, which shows that no draw altered
  // it.
  EXPECT_EQ(UI_GetGadgetText(_UI_GadgetHandle(gadget)), u"one\ntwo\nthree");
}

TEST_F(TextGadgetTest, PasswordShowsStars) {
  UIGadget& secret = Make(u"i", 0, UI_TextMode_SingleLine | UI_TextMode_Password, false);
  Draw(secret);
  UIGadget& stars = Make(u"*", 0, UI_TextMode_SingleLine, false);
  // Puts the reference 100 rows lower, so both gadgets stay on one canvas and compare pixel by
  // pixel.
  stars.DrawY = 200;
  Draw(stars);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(Pixel(100 + x, 100 + y), Pixel(100 + x, 200 + y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

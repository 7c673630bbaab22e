// Vector drawing, text and images on the headless backend, checked by the
// pixels they leave.
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "test_util.h"

namespace quillbox::platform {
namespace {

using test::ColorNear;
using test::IsWhite;
using test::Rgba;

constexpr RGBA kBlack = Rgba(0, 0, 0);
constexpr RGBA kWhite = Rgba(255, 255, 255);
constexpr RGBA kRed = Rgba(255, 0, 0);
constexpr RGBA kBlue = Rgba(0, 0, 255);

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Init(Backend::Headless));
    window_ = OpenWindow(-1, 0, 0, 200, 150, u"drawing", 0, 0);
    canvas_ = CreateCanvas(window_, 0, 0, 200, 150, true);
    ASSERT_NE(canvas_, 0);
  }
  void TearDown() override { Shutdown(); }

  RGBA Pixel(int x, int y) const { return CanvasPixel(canvas_, x, y); }
  // Whether any pixel of the rectangle differs from white.
  bool AnyInk(int x, int y, int width, int height) const {
    for (int j = y; j < y + height; ++j)
      for (int i = x; i < x + width; ++i)
        if (!IsWhite(Pixel(i, j))) return true;
    return false;
  }

  int window_ = 0;
  int canvas_ = 0;
};

TEST_F(Drawing, NewCanvasIsOpaqueWhiteAndReadsZeroOutside) {
  EXPECT_EQ(Pixel(0, 0), kWhite);
  EXPECT_EQ(Pixel(199, 149), kWhite);
  EXPECT_EQ(Pixel(200, 0), 0u);
  EXPECT_EQ(Pixel(-1, 5), 0u);
}

TEST_F(Drawing, FilledBoxCoversExactlyItsPixels) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathBox(10, 20, 30, 40);
  SetColor(kRed);
  FillPath();
  StopDrawing();
  EXPECT_EQ(Pixel(10, 20), kRed);
  EXPECT_EQ(Pixel(39, 59), kRed);
  EXPECT_EQ(Pixel(9, 20), kWhite);
  EXPECT_EQ(Pixel(40, 59), kWhite);
  EXPECT_EQ(Pixel(39, 60), kWhite);
}

TEST_F(Drawing, FillConsumesThePathUnlessPreserved) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathBox(0, 0, 10, 10);
  SetColor(kRed);
  FillPath(kPathPreserve);
  AddPathBox(20, 0, 10, 10);
  SetColor(kBlue);
  FillPath();  // both boxes: the first was kept
  AddPathBox(40, 0, 10, 10);
  SetColor(kRed);
  FillPath();  // only the new one
  StopDrawing();
  EXPECT_EQ(Pixel(5, 5), kBlue);
  EXPECT_EQ(Pixel(25, 5), kBlue);
  EXPECT_EQ(Pixel(45, 5), kRed);
}

TEST_F(Drawing, AlphaBlendsOverTheCanvasAndStaysInImages) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathBox(0, 0, 50, 50);
  SetColor(Rgba(0, 0, 0, 128));
  FillPath();
  StopDrawing();
  EXPECT_TRUE(ColorNear(Pixel(25, 25), Rgba(127, 127, 127)));

  int image = CreateImage(10, 10, 0);
  ASSERT_TRUE(StartImageDrawing(image));
  AddPathBox(0, 0, 10, 10);
  SetColor(Rgba(200, 100, 50, 128));
  FillPath();
  StopDrawing();
  // Straight (not premultiplied) colour comes back, with the alpha.
  EXPECT_TRUE(ColorNear(ImagePixel(image, 5, 5), Rgba(200, 100, 50, 128)));
}

TEST_F(Drawing, GradientsRunThroughTheirStops) {
  struct Case {
    const char* name;
    void (*gradient)();
    int startX, middleX, endX;  // sampled along y = 50
  };
  const Case cases[] = {
      {"linear", [] { LinearGradient(0, 0, 100, 0); }, 0, 50, 100},
      // Centre at (100, 50) with radius 100: the edge is 100 pixels away.
      {"circular", [] { CircularGradient(100, 50, 100); }, 100, 150, 199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StartDrawing(canvas_));
    AddPathBox(0, 0, 200, 150);
    c.gradient();
    AddGradientColor(kRed, 0);
    AddGradientColor(kBlue, 1);
    FillPath();
    StopDrawing();
    EXPECT_TRUE(ColorNear(Pixel(c.startX, 50), kRed, 4));
    EXPECT_TRUE(ColorNear(Pixel(c.middleX, 50), Rgba(128, 0, 128), 6));
    EXPECT_TRUE(ColorNear(Pixel(c.endX, 50), kBlue, 6));
  }
}

TEST_F(Drawing, SetColorEndsAGradient) {
  ASSERT_TRUE(StartDrawing(canvas_));
  LinearGradient(0, 0, 100, 0);
  AddGradientColor(kRed, 0);
  AddGradientColor(kBlue, 1);
  SetColor(kBlack);
  AddGradientColor(kRed, 0.5);  // no gradient to add to any more
  AddPathBox(0, 0, 100, 10);
  FillPath();
  StopDrawing();
  EXPECT_EQ(Pixel(0, 5), kBlack);
  EXPECT_EQ(Pixel(99, 5), kBlack);
}

TEST_F(Drawing, ClipBoxLimitsDrawingUntilRestoredAndKeepsThePath) {
  ASSERT_TRUE(StartDrawing(canvas_));
  SaveState();
  AddPathBox(0, 0, 200, 150);  // built before the clip, must survive it
  ClipBox(20, 20, 10, 10);
  SetColor(kRed);
  FillPath();
  RestoreState();
  AddPathBox(100, 100, 10, 10);
  FillPath();  // the clip is gone again, and the colour is black again
  StopDrawing();
  EXPECT_EQ(Pixel(20, 20), kRed);
  EXPECT_EQ(Pixel(29, 29), kRed);
  EXPECT_EQ(Pixel(19, 25), kWhite);
  EXPECT_EQ(Pixel(30, 25), kWhite);
  EXPECT_EQ(Pixel(0, 0), kWhite);
  EXPECT_EQ(Pixel(105, 105), kBlack);
}

TEST_F(Drawing, ClipPathNarrowsToAnEllipse) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathEllipse(100, 75, 50, 25);
  ClipPath();
  AddPathBox(0, 0, 200, 150);
  SetColor(kRed);
  FillPath();
  StopDrawing();
  EXPECT_EQ(Pixel(100, 75), kRed);
  EXPECT_EQ(Pixel(55, 75), kRed);
  EXPECT_EQ(Pixel(52, 52), kWhite);  // corner of the bounding box
  EXPECT_EQ(Pixel(100, 45), kWhite);
}

TEST_F(Drawing, StrokeWidthAndLineEnds) {
  struct Case {
    int flags;
    bool pastTheEnd;  // whether ink reaches beyond the line's end point
  };
  for (Case c : {Case{0, false}, Case{kPathRoundEnd, true}, Case{kPathSquareEnd, true}}) {
    SCOPED_TRACE(c.flags);
    ASSERT_TRUE(StartDrawing(canvas_));
    SetColor(kWhite);
    AddPathBox(0, 0, 200, 150);
    FillPath();
    MovePathCursor(20, 50);
    AddPathLine(100, 50);
    SetColor(kBlack);
    StrokePath(6, c.flags);
    StopDrawing();
    EXPECT_EQ(Pixel(60, 47), kBlack);
    EXPECT_EQ(Pixel(60, 52), kBlack);
    EXPECT_EQ(Pixel(60, 46), kWhite);
    EXPECT_EQ(Pixel(60, 53), kWhite);
    EXPECT_EQ(!IsWhite(Pixel(101, 50)), c.pastTheEnd);
  }
}

TEST_F(Drawing, ArcRoundsTheCornerBetweenTwoLines) {
  ASSERT_TRUE(StartDrawing(canvas_));
  MovePathCursor(10, 50);
  AddPathArc(50, 50, 50, 90, 20);  // corner at (50, 50), rounded with radius 20
  AddPathLine(50, 90);
  AddPathLine(10, 90);
  ClosePath();
  SetColor(kBlack);
  FillPath();
  StopDrawing();
  EXPECT_EQ(Pixel(20, 52), kBlack);  // on the straight part joined from the cursor
  EXPECT_EQ(Pixel(40, 60), kBlack);  // inside the rounded corner
  EXPECT_EQ(Pixel(48, 52), kWhite);  // the corner itself is cut off
  EXPECT_EQ(Pixel(30, 48), kWhite);
  EXPECT_EQ(Pixel(48, 75), kBlack);
}

TEST_F(Drawing, CornerTooSharpToComputeIsNotRounded) {
  const struct {
    double CursorX, CursorY, CornerX, CornerY, EndX, EndY;
    bool Triangle;  // the path is the triangle up to the sharp corner
  } cases[] = {
      // Turning back at an angle that rounds to 0.
      {10, 10, 10, 140, 10 + 130 * 5e-9, 10, true},
      // A cursor beyond cairo's coordinates, which does not stay where it was put.
      {3, -2147483648.0, 6, -2147483648.0, 6, -1, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(StartDrawing(canvas_));
    SetColor(kWhite);
    AddPathBox(0, 0, 200, 150);
    FillPath();
    MovePathCursor(c.CursorX, c.CursorY);
    AddPathArc(c.CornerX, c.CornerY, c.EndX, c.EndY, 5);
    AddPathLine(100, 140);
    ClosePath();
    SetColor(kBlack);
    FillPath();
    AddPathBox(150, 0, 10, 10);
    SetColor(kRed);
    FillPath();
    StopDrawing();
    EXPECT_EQ(Pixel(155, 5), kRed) << c.CursorY;  // drawing goes on
    if (c.Triangle) {
      EXPECT_EQ(Pixel(12, 138), kBlack);
      EXPECT_EQ(Pixel(90, 20), kWhite);
    }
  }
}

TEST_F(Drawing, BadGeometryDoesNotSpoilLaterDrawing) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathEllipse(50, 50, 0, 10);  // a zero radius
  RestoreState();                 // nothing saved
  DrawImage(12345, 0, 0, 10, 10);
  AddPathBox(0, 0, 10, 10);
  SetColor(kRed);
  FillPath();
  StopDrawing();
  EXPECT_EQ(Pixel(5, 5), kRed);
}

TEST_F(Drawing, CallsOutsideADrawingDoNothing) {
  AddPathBox(0, 0, 50, 50);
  SetColor(kRed);
  FillPath();
  EXPECT_EQ(Pixel(5, 5), kWhite);
  EXPECT_FALSE(StartDrawing(canvas_ + 1000));
  EXPECT_FALSE(StartImageDrawing(0));
}

TEST_F(Drawing, ResizedCanvasKeepsWhatItHeld) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathBox(0, 0, 20, 20);
  SetColor(kRed);
  FillPath();
  StopDrawing();
  ResizeCanvas(canvas_, 300, 10);
  EXPECT_EQ(CanvasWidth(canvas_), 300);
  EXPECT_EQ(CanvasHeight(canvas_), 10);
  EXPECT_EQ(Pixel(19, 9), kRed);
  EXPECT_EQ(Pixel(250, 5), kWhite);
  EXPECT_EQ(Pixel(5, 15), 0u);
}

// ---------------------------------------------------------------- text

TEST_F(Drawing, TextMeasuresPlausiblyAndScalesWithSize) {
  int font = LoadFont(u"Segoe UI", 12, 0);
  ASSERT_NE(font, 0);
  EXPECT_TRUE(IsFont(font));
  double height = MeasureTextHeight(font, 0, u"Ag");
  EXPECT_GT(height, 12);
  EXPECT_LT(height, 30);
  double width = MeasureTextWidth(font, 0, u"Ag");
  EXPECT_GT(width, 8);
  EXPECT_NEAR(MeasureTextWidth(font, 32, u"Ag"), 2 * MeasureTextWidth(font, 16, u"Ag"), 2);
  EXPECT_LT(MeasureTextWidth(font, 0, u"i"), MeasureTextWidth(font, 0, u"iiii"));

  // The selected font measures the same without a drawing as inside one.
  SelectFont(font, 20);
  double outside = TextWidth(u"Quillbox");
  ASSERT_TRUE(StartDrawing(canvas_));
  EXPECT_EQ(TextWidth(u"Quillbox"), outside);
  StopDrawing();
  EXPECT_EQ(outside, MeasureTextWidth(font, 20, u"Quillbox"));

  int bold = LoadFont(u"Segoe UI", 12, kFontBold);
  EXPECT_GT(MeasureTextWidth(bold, 0, u"Quillbox"), MeasureTextWidth(font, 0, u"Quillbox"));
  FreeFont(font);
  EXPECT_FALSE(IsFont(font));
  EXPECT_EQ(MeasureTextWidth(font, 12, u"Ag"), 0);
}

// The font libraries render no larger size (and leak when asked to), so a
// larger one is measured and drawn at it.
TEST_F(Drawing, TextBeyondTheLargestRenderedSizeIsMeasuredAndDrawnAtIt) {
  int font = LoadFont(u"Segoe UI", 12, 0);
  const double largest = MeasureTextWidth(font, 65535, u"Ag");
  EXPECT_GT(largest, 1000 * MeasureTextWidth(font, 12, u"Ag"));
  for (const double size : {65536.0, 1e6, 3e9, 1e300}) {
    EXPECT_EQ(MeasureTextWidth(font, size, u"Ag"), largest) << size;
    ASSERT_TRUE(StartDrawing(canvas_));
    SelectFont(font, size);
    EXPECT_EQ(TextWidth(u"Ag"), largest) << size;
    MovePathCursor(0, 0);
    DrawParagraph(u"Ag", 0, 0);
    StopDrawing();
  }
  const int huge = LoadFont(u"Segoe UI", std::numeric_limits<int>::max(), 0);
  EXPECT_EQ(MeasureTextWidth(huge, 0, u"Ag"), largest);
}

TEST_F(Drawing, ParagraphStaysInsideItsBoxAndWraps) {
  int font = LoadFont(u"Segoe UI", 12, kFontUnderline);
  ASSERT_TRUE(StartDrawing(canvas_));
  SelectFont(font, 16);
  double line = TextHeight(u"Ag");
  SetColor(kBlack);
  AddPathBox(150, 0, 10, 10);  // a path the text must not disturb
  MovePathCursor(40, 30);
  DrawParagraph(u"The quick brown fox jumps over the lazy dog again and again", 80, 2 * line);
  FillPath();
  StopDrawing();
  EXPECT_EQ(Pixel(155, 5), kBlack);
  EXPECT_TRUE(AnyInk(40, 30, 80, static_cast<int>(line)));
  EXPECT_TRUE(AnyInk(40, 30 + static_cast<int>(line) + 1, 80, static_cast<int>(line) - 2));  // second line
  int bottom = 30 + static_cast<int>(2 * line + 0.999);
  EXPECT_FALSE(AnyInk(0, 0, 40, 150));     // left of the box
  EXPECT_FALSE(AnyInk(120, 15, 80, 135));  // right of it (below the path's box)
  EXPECT_FALSE(AnyInk(0, 0, 140, 30));     // above
  EXPECT_FALSE(AnyInk(0, bottom, 200, 150 - bottom));  // below: the rest is cut off
}

TEST_F(Drawing, ParagraphWiderThanTextLayoutWidthsIsDrawnUnbroken) {
  int font = LoadFont(u"Segoe UI", 12, 0);
  auto draw = [&](double width) {
    EXPECT_TRUE(StartDrawing(canvas_));
    SetColor(kWhite);
    AddPathBox(0, 0, 200, 150);
    FillPath();
    SelectFont(font, 16);
    SetColor(kBlack);
    MovePathCursor(10, 30);
    DrawParagraph(u"one two three four five six", width, 0);
    StopDrawing();
    std::vector<RGBA> pixels;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<RGBA> unbroken = draw(0);
  EXPECT_NE(draw(60), unbroken);  // a width that breaks the line
  for (const double width : {2097151.0, 2097152.0, 2147483647.0, 1e300}) {
    EXPECT_EQ(draw(width), unbroken) << width;
  }
}

TEST_F(Drawing, IconFontGlyphDrawsPixels) {
  int icons = LoadFont(u"FontAwesome", 12, 0);
  ASSERT_NE(icons, 0);
  ASSERT_TRUE(StartDrawing(canvas_));
  SelectFont(icons, 24);
  SetColor(kBlack);
  MovePathCursor(10, 10);
  DrawParagraph(u"\uF00C", 0, 0);  // check mark
  StopDrawing();
  int dark = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 40; ++x)
      if (test::Red(Pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 40);
  // A private-use code point only this face has: a fallback face would draw
  // a box of the same height but not this width.
  EXPECT_GT(MeasureTextWidth(icons, 24, u"\uF00C"), 15);
}

// ---------------------------------------------------------------- images

TEST_F(Drawing, ImagesCopyCutAndRoundTripThroughPng) {
  ASSERT_TRUE(StartDrawing(canvas_));
  AddPathBox(10, 10, 20, 20);
  SetColor(kRed);
  FillPath();
  StopDrawing();

  int copy = CopyCanvasImage(canvas_);
  ASSERT_NE(copy, 0);
  EXPECT_EQ(ImageWidth(copy), 200);
  EXPECT_EQ(ImageHeight(copy), 150);
  EXPECT_EQ(ImagePixel(copy, 15, 15), kRed);
  EXPECT_EQ(ImagePixel(copy, 5, 5), kWhite);

  int cut = GrabImage(copy, 5, 5, 10, 10);
  ASSERT_NE(cut, 0);
  EXPECT_EQ(ImageWidth(cut), 10);
  EXPECT_EQ(ImagePixel(cut, 0, 0), kWhite);
  EXPECT_EQ(ImagePixel(cut, 5, 5), kRed);
  int edge = GrabImage(copy, 190, 140, 50, 50);  // clipped to the image
  EXPECT_EQ(ImageWidth(edge), 10);
  EXPECT_EQ(ImageHeight(edge), 10);
  EXPECT_EQ(GrabImage(copy, 300, 0, 10, 10), 0);
  // Sizes that run past the largest int are clipped like any other.
  const int huge = GrabImage(copy, 100, 100, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
  EXPECT_EQ(ImageWidth(huge), 100);
  EXPECT_EQ(ImageHeight(huge), 50);

  int translucent = CreateImage(4, 3, Rgba(10, 20, 30, 100));
  std::string path = test::TempPath("image.png");
  ASSERT_TRUE(SavePngImage(translucent, path));
  int loaded = LoadPngImage(path);
  ASSERT_NE(loaded, 0);
  EXPECT_EQ(ImageWidth(loaded), 4);
  EXPECT_EQ(ImageHeight(loaded), 3);
  EXPECT_TRUE(ColorNear(ImagePixel(loaded, 3, 2), Rgba(10, 20, 30, 100)));
  std::string canvasPath = test::TempPath("canvas.png");
  ASSERT_TRUE(SaveCanvasPng(canvas_, canvasPath));
  int shot = LoadPngImage(canvasPath);
  EXPECT_EQ(ImagePixel(shot, 15, 15), kRed);
  std::remove(path.c_str());
  std::remove(canvasPath.c_str());
  EXPECT_EQ(LoadPngImage(test::TempPath("missing.png")), 0);

  FreeImage(cut);
  EXPECT_FALSE(IsImage(cut));
  EXPECT_EQ(ImageWidth(cut), 0);
}

TEST_F(Drawing, DrawImageScalesAndBlendsWithAlpha) {
  int image = CreateImage(2, 2, kBlack);
  ASSERT_TRUE(StartDrawing(canvas_));
  DrawImage(image, 10, 10, 20, 20, 255);
  DrawImage(image, 50, 10, 20, 20, 128);
  StopDrawing();
  EXPECT_EQ(Pixel(10, 10), kBlack);
  EXPECT_EQ(Pixel(29, 29), kBlack);
  EXPECT_EQ(Pixel(30, 30), kWhite);
  EXPECT_TRUE(ColorNear(Pixel(60, 20), Rgba(127, 127, 127)));
}

TEST_F(Drawing, DrawingOnAnImage) {
  int image = CreateImage(20, 20, kWhite);
  ASSERT_TRUE(StartImageDrawing(image));
  AddPathBox(0, 0, 10, 20);
  SetColor(kBlue);
  FillPath();
  StopDrawing();
  EXPECT_EQ(ImagePixel(image, 5, 5), kBlue);
  EXPECT_EQ(ImagePixel(image, 15, 5), kWhite);
  EXPECT_EQ(Pixel(5, 5), kWhite);  // the canvas is untouched
}

}  // namespace
}  // namespace quillbox::platform

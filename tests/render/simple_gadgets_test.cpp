#include "tests/render/render_fixture.h"

#include "tests/render/probe_theme.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

constexpr RGBA kImageColor = MakeRGBA(0, 255, 0, 255);

using SimpleGadgetsTest = ProbeThemeTest;

// Background, image, icon, caption and frame, bottom to top: each probe
// shows one layer over the one below it.
TEST_F(SimpleGadgetsTest, ButtonPaintsItsLayersInOrder) {
  const std::int32_t stage = Stage(Root());
  UI_Empty(-1, stage, 10, 20);
  const std::int32_t button = UI_Button(-1, stage, 120, 60, u"M", 0);
  UIGadget& b = Record(button);
  _UI_EditContent(b).Image = platform::CreateImage(40, 40, kImageColor);
  _UI_EditContent(b).ImageAlign = UI_Align_Left | UI_Align_Top;
  _UI_EditContent(b).Icon = UI_Icon_ArrowDown;  // a triangle over the whole box, point at the bottom
  _UI_EditContent(b).TextAlign = UI_Align_Right | UI_Align_Bottom;
  Window().Theme.Normal.Frame = UI_Frame_Simple;
  RedrawAll();

  // The button spans (0, 20) to (120, 80).
  EXPECT_TRUE(ColorNear(Pixel(5, 75), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(20, 55), kImageColor));   // image, beside the triangle
  EXPECT_TRUE(ColorNear(Pixel(20, 25), kNormal.Text));  // icon over the image
  EXPECT_TRUE(AnyPixelNear(Canvas(), 95, 55, 23, 24, kNormal.Text));
  // The frame's stroke lies on the pixel edge one inside the box: half of
  // it covers the icon and the image.
  EXPECT_TRUE(ColorNear(Pixel(30, 21), Blend(kNormal.Text, kNormal.Foreground, 127.5), 8));
  EXPECT_TRUE(ColorNear(Pixel(1, 30), Blend(kImageColor, kNormal.Foreground, 127.5), 8));
}

TEST_F(SimpleGadgetsTest, ToggledButtonUsesThePressedColours) {
  const std::int32_t button = UI_Button(-1, Root(), 0, 0, u"", 0);
  const struct {
    double Value;
    std::int32_t VisualState;
    ProbeBlock Expected;
  } cases[] = {
      {0, 0, kNormal},
      {0, 1, kMouseOver},
      {1, 0, kClicked},
      {1, 1, kClicked},
      {-1, 3, kClicked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "value " << c.Value << ", state " << c.VisualState);
    Record(button).Value = c.Value;
    Record(button).VisualState = c.VisualState;
    _UI_EditContent(Record(button)).Icon = UI_Icon_Box_Filled;
    _UI_EditContent(Record(button)).ImageMode = UI_ImageMode_SizeFit;
    RedrawAll();
    EXPECT_TRUE(ColorNear(Pixel(20, 20), c.Expected.Background));
    EXPECT_TRUE(ColorNear(Pixel(320, 240), c.Expected.Text));
  }
}

TEST_F(SimpleGadgetsTest, DraggedButtonBackgroundIsHalfTransparentUnlessDragModeIsOne) {
  const std::int32_t button = UI_Button(-1, Root(), 0, 0, u"", 0);
  const std::int32_t other = UI_Button(-1, Root(), 0, 0, u"", 0);
  _UI_EditContent(Record(button)).Icon = UI_Icon_ArrowDown;
  const RGBA half = Blend(kWindowBlock.Background, kNormal.Background, 127);
  const struct {
    std::int32_t Source;
    std::int32_t DragMode;
    RGBA Expected;
  } cases[] = {
      {button, 0, half},
      {button, 2, half},
      {button, 1, kNormal.Background},
      {other, 0, kNormal.Background},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "drag mode " << c.DragMode);
    UIState.DragSource = c.Source;
    _UI_EditExtra(Record(button)).DragMode = c.DragMode;
    RedrawAll();
    EXPECT_TRUE(ColorNear(Pixel(5, 470), c.Expected));
    // The icon stays opaque.
    EXPECT_TRUE(ColorNear(Pixel(320, 10), kNormal.Text));
  }
}

TEST_F(SimpleGadgetsTest, EditableTextIsFilledAndOutlinedWhateverDrawBackgroundSays) {
  const std::int32_t stage = Stage(Root());
  UI_Empty(-1, stage, 10, 20);
  const std::int32_t editable = UI_Text(-1, stage, 200, 40, u"", 0, UI_TextMode_SingleLine, 1);
  UI_Empty(-1, stage, 10, 20);
  UI_Text(-1, stage, 200, 40, u"", 0, UI_TextMode_SingleLine, 0);
  UI_Empty(-1, stage, 10, 20);
  const std::int32_t painted = UI_Text(-1, stage, 200, 40, u"", 0, UI_TextMode_SingleLine, 0);
  _UI_EditContent(Record(painted)).DrawBackground = 1;
  ASSERT_EQ(Record(editable).Content->DrawBackground, 0);
  RedrawAll();

  // Editable: the Editable block's background, with an outline of width 1
  // centred on the box's edges.
  EXPECT_TRUE(ColorNear(Pixel(100, 40), kEditable.Background));
  EXPECT_TRUE(ColorNear(Pixel(100, 20), Blend(kEditable.Background, kEditable.Foreground, 127.5), 8));
  EXPECT_TRUE(ColorNear(Pixel(0, 40), Blend(kEditable.Background, kEditable.Foreground, 127.5), 8));
  EXPECT_TRUE(ColorNear(Pixel(199, 40), Blend(kEditable.Background, kEditable.Foreground, 127.5), 8));
  // A label takes its parent's background and has no outline...
  EXPECT_TRUE(ColorNear(Pixel(100, 100), kWindowBlock.Background));
  EXPECT_TRUE(ColorNear(Pixel(100, 80), kWindowBlock.Background));
  // ...unless it paints its own.
  EXPECT_TRUE(ColorNear(Pixel(100, 160), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(100, 140), kNormal.Background));
}

// The icon is a font-size square, Margin from the left edge and centred
// vertically; the caption starts right of it.
TEST_F(SimpleGadgetsTest, CheckBoxIconSquareAndCaption) {
  const std::int32_t stage = Stage(Root());
  const std::int32_t box = UI_CheckBox(-1, stage, 200, 40, u"M");
  UIGadget& b = Record(box);
  _UI_EditContent(b).DrawBackground = 1;
  _UI_EditContent(b).IconActive = UI_Icon_Box_Filled;  // fill inset by 2 inside the outline
  ASSERT_EQ(b.Content->Margin, 5);

  b.Value = 1;
  RedrawAll();
  // Square (5, 10) to (25, 30); filled (7, 12) to (23, 28).
  for (auto [x, y] : {std::pair{7, 12}, {22, 27}, {15, 20}}) {
    EXPECT_TRUE(ColorNear(Pixel(x, y), kNormal.Text)) << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{2, 20}, {15, 7}, {15, 32}, {28, 20}}) {
    EXPECT_TRUE(ColorNear(Pixel(x, y), kNormal.Background)) << x << ", " << y;
  }
  EXPECT_TRUE(AnyPixelNear(Canvas(), 30, 0, 40, 40, kNormal.Text));

  b.Value = 0;  // the plain box: only its outline
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(15, 20), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(5, 20), Blend(kNormal.Background, kNormal.Text, 127.5), 8));
  EXPECT_TRUE(ColorNear(Pixel(15, 10), Blend(kNormal.Background, kNormal.Text, 127.5), 8));
}

TEST_F(SimpleGadgetsTest, ButtonIconInFitModeIsAScaledSquarePlacedLikeAnImage) {
  const std::int32_t stage = Stage(Root());
  const std::int32_t button = UI_Button(-1, stage, 100, 40, u"", 0);
  UIGadget& b = Record(button);
  _UI_EditContent(b).Icon = UI_Icon_Box_Filled;
  _UI_EditContent(b).ImageMode = UI_ImageMode_SizeFit;
  _UI_EditContent(b).Scale = 0.5;
  RedrawAll();
  // A 20 x 20 square centred in 100 x 40: (40, 10) to (60, 30).
  EXPECT_TRUE(ColorNear(Pixel(43, 13), kNormal.Text));
  EXPECT_TRUE(ColorNear(Pixel(56, 26), kNormal.Text));
  EXPECT_TRUE(ColorNear(Pixel(37, 20), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(50, 7), kNormal.Background));
}

struct ImageCase {
  std::int32_t ImageWidth;
  std::int32_t ImageHeight;
  std::int32_t Align;
  std::int32_t Mode;
  UIBox Expected;  // empty: nothing drawn
};

// Box (100, 100, 60, 40). Halves are integer divisions of each length, so
// a 21 x 11 image centres at 100 + 30 - 10, 100 + 20 - 5.
TEST_F(SimpleGadgetsTest, DrawImagePlacesByModeAndAlignment) {
  const ImageCase cases[] = {
      {21, 11, UI_Align_None, UI_ImageMode_SizeOriginal, {100, 100, 21, 11}},
      {21, 11, UI_Align_HorizontalCenter | UI_Align_VerticalCenter, UI_ImageMode_SizeOriginal, {120, 115, 21, 11}},
      {21, 11, UI_Align_Right | UI_Align_Bottom, UI_ImageMode_SizeOriginal, {139, 129, 21, 11}},
      {21, 11, UI_Align_Right, UI_ImageMode_SizeOriginal, {139, 100, 21, 11}},
      {21, 11, UI_Align_Bottom, UI_ImageMode_SizeOriginal, {100, 129, 21, 11}},
      {21, 11, 0x7E, UI_ImageMode_SizeOriginal, {100, 100, 21, 11}},  // left and top win
      {21, 11, UI_Align_HorizontalCenter | UI_Align_Right, UI_ImageMode_SizeOriginal, {120, 100, 21, 11}},
      {21, 11, UI_Align_HorizontalCenter | UI_Align_VerticalCenter, UI_ImageMode_SizeFilled, {100, 100, 60, 40}},
      // Wider than the box's proportions: full width, round(60 / 1.909) high.
      {21, 11, UI_Align_HorizontalCenter | UI_Align_VerticalCenter, UI_ImageMode_SizeFit, {100, 105, 60, 31}},
      {21, 11, UI_Align_None, UI_ImageMode_SizeFit, {100, 100, 60, 31}},
      // Taller: full height, round(40 x 0.524) wide.
      {11, 21, UI_Align_HorizontalCenter | UI_Align_VerticalCenter, UI_ImageMode_SizeFit, {120, 100, 21, 40}},
      {11, 21, UI_Align_Right, UI_ImageMode_SizeFit, {139, 100, 21, 40}},
      {21, 11, UI_Align_None, 7, {}},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ImageWidth << " x " << c.ImageHeight << ", align " << c.Align << ", mode "
                                    << c.Mode);
    const int image = platform::CreateImage(c.ImageWidth, c.ImageHeight, kImageColor);
    ClearCanvas(kUntouched);
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    _UI_DrawImage(100, 100, 60, 40, image, c.Align, c.Mode);
    platform::StopDrawing();
    platform::FreeImage(image);

    const UIBox& e = c.Expected;
    if (e.Width == 0) {
      EXPECT_FALSE(AnyPixelNear(Canvas(), 90, 90, 80, 60, kImageColor, 100));
      continue;
    }
    const int right = e.X + e.Width - 1;
    const int bottom = e.Y + e.Height - 1;
    EXPECT_TRUE(ColorNear(Pixel(e.X, e.Y), kImageColor));
    EXPECT_TRUE(ColorNear(Pixel(right, bottom), kImageColor));
    EXPECT_TRUE(ColorNear(Pixel(e.X - 1, e.Y), kUntouched));
    EXPECT_TRUE(ColorNear(Pixel(e.X, e.Y - 1), kUntouched));
    EXPECT_TRUE(ColorNear(Pixel(right + 1, bottom), kUntouched));
    EXPECT_TRUE(ColorNear(Pixel(right, bottom + 1), kUntouched));
  }
}

TEST_F(SimpleGadgetsTest, DrawImageIgnoresInvalidImagesAndEmptyBoxes) {
  const int image = platform::CreateImage(10, 10, kImageColor);
  ClearCanvas(kUntouched);
  ASSERT_TRUE(platform::StartDrawing(Canvas()));
  _UI_DrawImage(0, 0, 60, 40, image + 1000, 0, UI_ImageMode_SizeOriginal);
  _UI_DrawImage(0, 0, 0, 40, image, 0, UI_ImageMode_SizeFit);
  _UI_DrawImage(0, 0, 60, 0, image, 0, UI_ImageMode_SizeFit);
  _UI_DrawImage(0, 0, -5, -5, image, 0, UI_ImageMode_SizeFilled);
  platform::StopDrawing();
  EXPECT_FALSE(AnyPixelNear(Canvas(), 0, 0, 70, 50, kImageColor, 100));
}

// An Image gadget scales the box its picture is fitted into and clips it to
// its own box.
TEST_F(SimpleGadgetsTest, ImageGadgetScalesItsPictureBox) {
  const int image = platform::CreateImage(50, 50, kImageColor);
  const std::int32_t stage = Stage(Root());
  const std::int32_t half = UI_Image(-1, stage, image, 100, 100, 0, UI_ImageMode_SizeFilled);
  const std::int32_t twice = UI_Image(-1, stage, image, 100, 100, 0, UI_ImageMode_SizeFilled);
  _UI_EditContent(Record(half)).Scale = 0.5;
  _UI_EditContent(Record(twice)).Scale = 2;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(49, 49), kImageColor));
  EXPECT_TRUE(ColorNear(Pixel(51, 51), kWindowBlock.Background));
  EXPECT_TRUE(ColorNear(Pixel(99, 199), kImageColor));
  EXPECT_TRUE(ColorNear(Pixel(101, 150), kWindowBlock.Background));  // clipped at the gadget's edge
  EXPECT_TRUE(ColorNear(Pixel(50, 201), kWindowBlock.Background));
}

}  // namespace
}  // namespace quillbox::toolkit::testing

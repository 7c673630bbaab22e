#include "tests/render/render_fixture.h"

#include "tests/render/probe_theme.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

using RedrawTest = ProbeThemeTest;

// Two buttons side by side with a margin between them, so the box shows
// between them.
TEST_F(RedrawTest, HoverRepaintsOnlyTheHoveredButton) {
  const std::int32_t box = UI_HBox(-1, Root(), 0, 0);
  const std::int32_t left = UI_Button(-1, box, 0, 0, u"", 0);
  const std::int32_t right = UI_Button(-1, box, 0, 0, u"", 0);
  _UI_RedrawWindows();
  // Equal halves of 640 with a margin of 5.
  ASSERT_EQ(Record(right).DrawX, 322);
  EXPECT_TRUE(ColorNear(Pixel(100, 240), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kWindowBlock.Background));

  ClearCanvas(kUntouched);
  const std::int64_t before = _UI_PaintedGadgetCount();
  _UI_SetGadgetVisualState(left, 1, false, false);
  _UI_RedrawWindows();

  EXPECT_EQ(_UI_PaintedGadgetCount() - before, 1);
  EXPECT_TRUE(ColorNear(Pixel(100, 240), kMouseOver.Background));
  // The box was only passed through: neither its margin nor the other
  // button is painted again.
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kUntouched));
  EXPECT_TRUE(ColorNear(Pixel(500, 240), kUntouched));
  for (const UIGadget* gadget : {&Window().Root, &Record(box), &Record(left), &Record(right)}) {
    EXPECT_EQ(gadget->Dirty, 0);
    EXPECT_EQ(gadget->ChildDirty, 0);
  }

  // Nothing marked: a pass paints nothing.
  _UI_RedrawWindows();
  EXPECT_EQ(_UI_PaintedGadgetCount() - before, 1);
}

TEST_F(RedrawTest, HiddenGadgetsAreNeverDrawnButLoseTheirMarks) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  const std::int32_t hidden = UI_VBox(-1, box, 0, 0);
  const std::int32_t inner = UI_Button(-1, hidden, 0, 0, u"", 0);
  const std::int32_t shown = UI_Button(-1, box, 0, 0, u"", 0);
  Record(hidden).Hidden = 1;
  _UI_RedrawWindows();
  // The hidden box takes no space: the shown button fills the window.
  EXPECT_TRUE(ColorNear(Pixel(320, 10), kNormal.Background));

  ClearCanvas(kUntouched);
  const std::int64_t before = _UI_PaintedGadgetCount();
  _UI_SetGadgetVisualState(inner, 2, false, false);
  _UI_RedrawWindows();
  EXPECT_EQ(_UI_PaintedGadgetCount(), before);
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kUntouched));
  for (std::int32_t gadget : {hidden, inner, shown}) {
    EXPECT_EQ(Record(gadget).Dirty, 0);
    EXPECT_EQ(Record(gadget).ChildDirty, 0);
  }

  // A hidden page of the root is skipped the same way.
  Record(box).Hidden = 1;
  _UI_InvalidateGadget(box, false);
  _UI_RedrawWindows();
  EXPECT_EQ(_UI_PaintedGadgetCount(), before);
  EXPECT_EQ(Record(box).Dirty, 0);
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kUntouched));
}

TEST_F(RedrawTest, RepaintFillsTheWindowBackgroundAndRedrawsEverything) {
  const std::int32_t button = UI_Button(-1, Root(), 0, 0, u"", 0);
  _UI_RedrawWindows();
  EXPECT_EQ(Window().Repaint, 0);

  ClearCanvas(kUntouched);
  const std::int64_t before = _UI_PaintedGadgetCount();
  Window().Repaint = 1;
  _UI_RedrawWindows();
  EXPECT_EQ(Window().Repaint, 0);
  // The root and its shown page.
  EXPECT_EQ(_UI_PaintedGadgetCount() - before, 2);
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kNormal.Background));
  EXPECT_EQ(Record(button).Dirty, 0);

  // An empty root page: what shows is the window's own background.
  Record(button).Hidden = 1;
  ClearCanvas(kUntouched);
  Window().Repaint = 1;
  _UI_RedrawWindows();
  EXPECT_TRUE(ColorNear(Pixel(0, 0), kWindowBlock.Background));
  EXPECT_TRUE(ColorNear(Pixel(639, 479), kWindowBlock.Background));
}

// A live resize is drawn while the user still drags the window's edge: from
// the resize callback, not from the next idle round.
TEST_F(RedrawTest, ResizingTheWindowResizesCanvasAndRootAndRedrawsAtOnce) {
  _UI_RedrawWindows();
  ASSERT_EQ(Window().Repaint, 0);
  const int shown = platform::headless::CanvasPresentations(Canvas());
  platform::headless::InjectResize(0, 300, 200);
  platform::TakeEvent();
  EXPECT_EQ(Window().Repaint, 0);
  EXPECT_EQ(platform::headless::CanvasPresentations(Canvas()), shown + 1);
  EXPECT_EQ(platform::CanvasWidth(Canvas()), 300);
  EXPECT_EQ(platform::CanvasHeight(Canvas()), 200);
  EXPECT_EQ(Window().Root.DrawWidth, 300);
  EXPECT_EQ(Window().Root.DrawHeight, 200);
}

// An idle pass must not show the canvas again: on screen that is a blit
// of the whole window every main-loop round.
TEST_F(RedrawTest, APassWithNothingMarkedDoesNotDrawOnTheWindow) {
  const std::int32_t button = UI_Button(-1, Root(), 0, 0, u"", 0);
  _UI_RedrawWindows();
  const int shown = platform::headless::CanvasPresentations(Canvas());
  ASSERT_GT(shown, 0);
  _UI_RedrawWindows();
  EXPECT_EQ(platform::headless::CanvasPresentations(Canvas()), shown);
  _UI_SetGadgetVisualState(button, 1, false, false);
  _UI_RedrawWindows();
  EXPECT_EQ(platform::headless::CanvasPresentations(Canvas()), shown + 1);
}

TEST_F(RedrawTest, AWindowThatCannotBeDrawnOnKeepsItsMarks) {
  UI_Button(-1, Root(), 0, 0, u"", 0);
  platform::FreeCanvas(Canvas());
  _UI_RedrawWindows();
  EXPECT_EQ(Window().Repaint, 1);
  EXPECT_NE(Window().Root.Dirty | Window().Root.ChildDirty, 0);
}

// The drag image follows the pointer at half opacity; the window is
// repainted under it so no old copy stays behind.
TEST_F(RedrawTest, DragImageIsDrawnOverARepaintedWindowWhileThePointerMoves) {
  UI_Button(-1, Root(), 0, 0, u"", 0);
  _UI_RedrawWindows();
  const RGBA imageColor = MakeRGBA(0, 255, 0, 255);
  UIState.DragActive = 1;
  UIState.DragImage = platform::CreateImage(20, 10, imageColor);
  UIState.DragGrabX = 5;
  UIState.DragGrabY = 4;
  UIState.ActiveWindow = 0;
  UIState.MouseX = 100;
  UIState.MouseY = 50;
  UIState.DragMoved = 1;
  ClearCanvas(kUntouched);
  _UI_RedrawWindows();

  const RGBA half = Blend(kNormal.Background, imageColor, 128);
  EXPECT_TRUE(ColorNear(Pixel(95, 46), half));
  EXPECT_TRUE(ColorNear(Pixel(114, 55), half));
  EXPECT_TRUE(ColorNear(Pixel(94, 46), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(115, 56), kNormal.Background));
  EXPECT_EQ(UIState.DragMoved, 0);

  // The pointer did not move: nothing is drawn again.
  ClearCanvas(kUntouched);
  _UI_RedrawWindows();
  EXPECT_TRUE(ColorNear(Pixel(100, 50), kUntouched));
  platform::FreeImage(UIState.DragImage);
  UIState.DragImage = 0;
  UIState.DragActive = 0;
}

TEST_F(RedrawTest, ParentBackgroundIsTheNearestAncestorThatPaintsOne) {
  const std::int32_t plain = UI_VBox(-1, Root(), 0, 0);
  const std::int32_t painted = UI_HBox(-1, plain, 0, 0);
  const std::int32_t own = UI_HBox(-1, plain, 0, 0);
  const std::int32_t inPlain = UI_Button(-1, plain, 0, 0, u"", 0);
  const std::int32_t inPainted = UI_Button(-1, painted, 0, 0, u"", 0);
  const std::int32_t inOwn = UI_Button(-1, own, 0, 0, u"", 0);
  _UI_EditContent(Record(painted)).DrawBackground = 1;
  Record(painted).VisualState = 1;
  _UI_EditContent(Record(own)).DrawBackground = 1;
  Record(own).ThemeMode = 2;
  _UI_EditOwnTheme(Record(own)).Normal.Background = MakeRGBA(1, 2, 3, 255);

  UIGadget orphan;
  orphan.Parent = UI_FirstRecordHandle + 999999;

  const struct {
    const UIGadget* Gadget;
    RGBA Expected;
  } cases[] = {
      {&Window().Root, kWindowBlock.Background},
      {&Record(plain), kWindowBlock.Background},
      {&Record(inPlain), kWindowBlock.Background},
      {&Record(inPainted), kMouseOver.Background},
      {&Record(inOwn), MakeRGBA(1, 2, 3, 255)},
      {&orphan, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_UI_ParentBackground(*c.Gadget), c.Expected) << &c - cases;
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

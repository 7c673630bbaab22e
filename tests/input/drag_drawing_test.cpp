// What drags look like: the dragged thumb of every gadget that has one in
// the Clicked colour, and a dragged gadget's snapshot under the pointer.
#include <cstdint>
#include <string>

#include "tests/input/input_fixture.h"
#include "tests/render/probe_theme.h"

namespace quillbox::toolkit::testing {
namespace {

// The base SetUp runs first because both the probe theme and the stage under Root() build on what
// it prepares. The tests make their gadgets on that stage.
class DragDrawingTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    UseProbeTheme();
    stage_ = Stage(Root());
  }
  // Searches the gadget's whole drawn rectangle, so a test need not know where in it the thumb
  // lies.
  bool ShowsClicked(std::int32_t gadget) {
    return AnyPixelNear(Canvas(), _UI_AbsoluteX(gadget), _UI_AbsoluteY(gadget), Record(gadget).DrawWidth,
                        Record(gadget).DrawHeight, kClicked.Foreground, 2);
  }
  std::int32_t stage_ = 0;
};

TEST_F(DragDrawingTest, EveryDraggedThumbIsDrawnInTheClickedColourUntilReleased) {
  struct Case {
    const char* name;
    std::int32_t gadget;
    int pressX, pressY;  // from the gadget's top-left corner
  };
  const std::int32_t area = UI_ScrollArea(-1, stage_, 200, 100);
  // At 400 high the content overflows the 100 high area, which gives the area a thumb to drag. The
  // 40 rows below do the same for the text.
  UI_VBox(-1, area, 150, 400);
  std::u16string lines;
  for (int i = 0; i < 40; ++i) lines += u"row\n";
  const std::int32_t text = UI_Text(-1, stage_, 200, 100, lines, 0, UI_TextMode_MultiLine, 1);
  const std::int32_t bar = UI_TrackBar(-1, stage_, 200, 40, 0, 100, 0, 0, 0);
  Pump();
  Pump();
  for (const Case& c : {Case{"scroll area", area, 190, 10}, Case{"text", text, 190, 10}, Case{"track bar", bar, 100, 20}}) {
    SCOPED_TRACE(c.name);
    const int x = _UI_AbsoluteX(c.gadget) + c.pressX;
    const int y = _UI_AbsoluteY(c.gadget) + c.pressY;
    Move(x, y);
    // Hovering must not show the colour already, or finding it during the drag would prove
    // nothing.
    ASSERT_FALSE(ShowsClicked(c.gadget));
    Press(x, y);
    Move(x, y + 5);
    ASSERT_EQ(UIState.ThumbDragGadget, c.gadget);
    EXPECT_TRUE(ShowsClicked(c.gadget));
    Release(x, y + 5);
    // 300 pixels to the right lies beyond these gadgets, which are created 200 wide, so neither
    // hover nor press can colour them.
    Move(x + 300, y);
    EXPECT_FALSE(ShowsClicked(c.gadget));
  }
}

TEST_F(DragDrawingTest, ADraggedGadgetFollowsThePointerHalfTransparentAndItsSourceFades) {
  const std::int32_t button = UI_Button(-1, stage_, 100, 40, u"", 0);
  UI_SetGadgetAttribute(button, UI_Attribute_AllowDrag, 1);
  Pump();
  // Sampled before the press, as the background that the snapshot is later blended with and that
  // must return after the release.
  const RGBA under = platform::CanvasPixel(Canvas(), 100, 70);
  Move(50, 20);
  Press(50, 20);
  // The pointer goes from (50, 20) to (80, 60), a shift of (30, 40), which carries this pixel to
  // (100, 70).
  const RGBA pressed = platform::CanvasPixel(Canvas(), 70, 30);
  const RGBA opaqueSource = platform::CanvasPixel(Canvas(), 10, 10);
  Move(52, 21);  // the drag starts on the gadget
  ASSERT_EQ(UIState.DragActive, 1);
  Move(80, 60);
  // The snapshot's pixel (70, 30) now lies at (100, 70), over what was there.
  EXPECT_TRUE(ColorNear(platform::CanvasPixel(Canvas(), 100, 70), Blend(under, pressed, 128), 3));
  EXPECT_FALSE(ColorNear(platform::CanvasPixel(Canvas(), 10, 10), opaqueSource, 3));
  Release(80, 60);
  EXPECT_TRUE(ColorNear(platform::CanvasPixel(Canvas(), 100, 70), under, 3));
}

}  // namespace
}  // namespace quillbox::toolkit::testing

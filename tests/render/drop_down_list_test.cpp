#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/render/value_probes.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/drop_down_list.h"
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit::testing {
namespace {

// A ComboBox 200 x 18 at x 20, its text line vertically centred (Align
// 0x44), so its text line is the gadget itself. The font size is 12, so
// rows are 18 high; the window's ScrollBarSize is 20.
constexpr int kX = 20;

class DropDownListTest : public PixelProbeTest {
 protected:
  void MakeBox(int entries, int y, std::uint8_t checkBoxes = 0) {
    box_ = UI_ComboBox(-1, Root(), 200, 18, u"Prompt", checkBoxes ? 4 : 0);
    for (int i = 0; i < entries; ++i) UI_AddGadgetItem(box_, -1, u"e");
    UIGadget& box = Record(box_);
    box.DrawX = kX;
    box.DrawY = y;
    box.DrawWidth = 200;
    box.DrawHeight = 18;
    UIState.PopupOpen = 1;
    UIState.PopupWindow = 0;
    UIState.PopupGadget = box_;
  }
  UIGadget& Box() { return Record(box_); }
  void Draw() {
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    _UI_DrawDropDownList(Box());
    platform::StopDrawing();
  }
  static void Pointer(std::uint8_t leftDown, int x, int y) {
    UIState.ActiveWindow = 0;
    UIState.LeftDown = leftDown;
    UIState.MouseX = x;
    UIState.MouseY = y;
  }

  std::int32_t box_ = 0;
};

TEST_F(DropDownListTest, OpensWhereThereIsRoomInWholeRows) {
  struct Case {
    int Entries, Y;
    bool Upward;
    std::int32_t Top, Height, Rows, ScrollBar;
  };
  // The window is 480 high; the list needs the space below minus two rows.
  const Case cases[] = {
      {3, 10, false, 28, 54, 3, 0},     // near the top: down, every entry shown
      {3, 440, true, 386, 54, 3, 0},    // 4 pixels below, text line in the lower half: up
      {30, 200, false, 218, 234, 13, 20},  // too long, upper half: down, 244 pixels hold 13 rows
      {30, 400, true, 4, 396, 22, 20},     // too long, lower half: up, 400 pixels hold 22 rows
      {0, 10, false, 28, 0, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.Entries << " entries at y " << test.Y);
    ClearCanvas(kWindowBack);
    MakeBox(test.Entries, test.Y);
    const UIDropDownGeometry g = _UI_DropDownGeometry(Box());
    ASSERT_TRUE(g.Valid);
    EXPECT_EQ(g.TextLine, test.Y);
    EXPECT_EQ(g.Upward, test.Upward);
    EXPECT_EQ(g.Top, test.Top);
    EXPECT_EQ(g.Height, test.Height);
    EXPECT_EQ(g.Rows, test.Rows);
    EXPECT_EQ(g.ScrollBar, test.ScrollBar);
    Draw();
    if (test.Height > 0) {
      EXPECT_TRUE(ColorNear(Pixel(kX + 150, test.Top + test.Height / 2), kNormalBack));
      EXPECT_TRUE(ColorNear(Pixel(kX + 150, test.Upward ? test.Top - 3 : test.Top + test.Height + 3), kWindowBack));
    }
  }
}

TEST_F(DropDownListTest, ScrollsByWholeEntriesWithinTheList) {
  // A window 146 high leaves 100 pixels below the text line at y 10: five
  // rows of twenty entries, a thumb of round(86 x 5 / 20) = 22 pixels and
  // 4.3 pixels of travel per entry.
  Window().Height = 146;
  MakeBox(20, 10);
  const UIDropDownGeometry g = _UI_DropDownGeometry(Box());
  EXPECT_EQ(g.Rows, 5);
  EXPECT_EQ(g.Height, 90);
  EXPECT_EQ(g.Thumb, 22);
  EXPECT_DOUBLE_EQ(g.PerEntry, 4.3);

  for (const auto& [position, clamped] : std::vector<std::pair<int, int>>{{40, 15}, {-3, 0}, {7, 7}}) {
    _UI_EditExtra(Box()).PositionY = position;
    Draw();
    EXPECT_EQ(Box().Extra->PositionY, clamped);
  }

  // Entry 16 under the pointer is the list's second row when the list
  // starts at entry 15; the thumb is drawn at 15 x 4.3 below the top.
  _UI_EditExtra(Box()).PositionY = 15;
  std::next(Box().Children.begin(), 16)->RowHover = 1;
  Pointer(0, 100, 100);
  ClearCanvas(kWindowBack);
  Draw();
  EXPECT_TRUE(ColorNear(Pixel(kX + 175, 28 + 18 + 9), kOverBack));
  EXPECT_TRUE(ColorNear(Pixel(kX + 175, 28 + 9), kNormalBack));
  EXPECT_TRUE(ColorNear(Pixel(kX + 190, 28 + 65 + 12), kNormalFore));  // thumb
  EXPECT_TRUE(ColorNear(Pixel(kX + 190, 28 + 30), kNormalBack));       // no track
}

TEST_F(DropDownListTest, ThumbDragMovesTheListUntilTheButtonIsReleased) {
  Window().Height = 146;
  MakeBox(20, 10);
  _UI_EditExtra(Box()).PositionY = 5;
  struct Step {
    std::uint8_t LeftDown;
    int X, Y;
    std::int32_t Position;
    std::uint8_t Dragging;
  };
  // The bar spans x 200..219 beside the list at y 28..117; the pointer's y
  // less half the thumb, over 4.3, is the first entry.
  const Step steps[] = {
      {1, 100, 60, 5, 0},    // a press in the list is no drag
      {1, 210, 28, 0, 1},    // on the bar: round(-11 / 4.3) clamps to 0
      {1, 100, 118, 15, 1},  // the drag goes on off the bar, clamped at 20 - 5
      {1, 100, 82, 10, 1},
      {0, 100, 82, 10, 0},   // released
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << "pointer " << step.X << ", " << step.Y);
    Pointer(step.LeftDown, step.X, step.Y);
    ClearCanvas(kWindowBack);
    Draw();
    EXPECT_EQ(Box().Extra->PositionY, step.Position);
    EXPECT_EQ(UIState.PopupThumbDrag, step.Dragging);
    const int thumbMiddle = 28 + static_cast<int>(step.Position * 4.3) + 2 + 11;
    EXPECT_TRUE(ColorNear(Pixel(kX + 190, thumbMiddle), step.Dragging ? kOverFore : kNormalFore));
  }
}

TEST_F(DropDownListTest, CheckBoxSummaryCoversTheTextLine) {
  MakeBox(3, 10, 1);
  struct Case {
    std::vector<double> Ticks;
    std::int32_t Icon;
  };
  const Case cases[] = {{{1, 1, 1}, UI_Icon_Box_Checked}, {{0, 1, 0}, UI_Icon_Box_Filled}, {{0, 0, 0}, UI_Icon_Box}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Icon);
    std::size_t i = 0;
    for (UIGadget& entry : Box().Children) entry.Value = test.Ticks[i++];
    ClearCanvas(kWindowBack);
    Draw();
    // A downward list starts one row below the text line at y 10; the
    // icon is Margin in, centred on that line, over a square of the Normal
    // Foreground (the reference is drawn over the same colour).
    const std::vector<RGBA> drawn = IconPixels(kX + 5, 13, 12, 12);
    EXPECT_TRUE(Varied(drawn));
    EXPECT_EQ(drawn, ReferenceIcon(kX + 5, 13, 12, 12, test.Icon, kNormalText, kNormalFore));
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

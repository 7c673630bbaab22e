/*
 * Checks the main window by reading pixels of its drawn canvas. The first fixture starts the
 * program and runs one round of the loop; the tests then take gadget boxes from the gadget tree
 * and probe points worked out from them, so no gadget position is written down as a number. Plain
 * areas are checked at a single point, while captions, icons and titles count as found when some
 * pixel in a box comes near the label colour. The second fixture adds three file rows and sends
 * pointer events, which have to be handled before the row colours are compared.
 */
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/file_table.h"
#include "tests/app/app_fixture.h"
#include "toolkit/render/state_highlight.h"

namespace quillbox::app::testing {
namespace {

using tk::MakeRGBA;

// The main window after start-up and the first idle round of the loop.
class MainWindowPicture : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    // After a fatal failure in SetUp gtest skips the test body, so no test reads pixels when the
    // loop has already ended.
    ASSERT_TRUE(Step());
  }
  struct Box {
    std::int32_t x, y, w, h;
  };
  // The box is a copy of the place and size at the time of the call; it does not follow a later
  // layout.
  static Box At(std::int32_t number) {
    const tk::UIGadget& g = Gadget(number);
    return {AbsoluteX(number), AbsoluteY(number), g.DrawWidth, g.DrawHeight};
  }
  // Whether some pixel of the box has the colour (text is found this way).
  static bool SomePixel(const Box& b, tk::RGBA color, int tolerance = 40) {
    // Both ends are half open: a box at x = 10 with w = 4 covers columns 10 to 13. A box without
    // width or height has no pixels and gives false, which would let an EXPECT_FALSE pass without
    // looking at anything.
    for (int y = b.y; y < b.y + b.h; ++y) {
      for (int x = b.x; x < b.x + b.w; ++x) {
        if (ColorNear(Pixel(x, y), color, tolerance)) return true;
      }
    }
    return false;
  }
};

TEST_F(MainWindowPicture, IsWrittenAsATestArtifact) {
  EXPECT_TRUE(platform::SaveCanvasPng(Canvas(), QUILLBOX_MAIN_WINDOW_PNG)) << QUILLBOX_MAIN_WINDOW_PNG;
  // One pixel more each way than the 640 x 480 minimum that applies when the window is resized.
  EXPECT_EQ(platform::CanvasWidth(Canvas()), 641);
  EXPECT_EQ(platform::CanvasHeight(Canvas()), 481);
}

const tk::RGBA kWindowBackground = MakeRGBA(19, 25, 30, 255);
const tk::RGBA kNormal = MakeRGBA(0, 120, 215, 255);
// The same value as kMouseOver, so a probe cannot tell a title bar from a hovered button; the two
// names say which state a test means.
const tk::RGBA kNormalForeground = MakeRGBA(10, 130, 225, 255);
const tk::RGBA kMouseOver = MakeRGBA(10, 130, 225, 255);
const tk::RGBA kDisabled = MakeRGBA(66, 105, 165, 255);
const tk::RGBA kLabel = MakeRGBA(237, 238, 238, 255);

TEST_F(MainWindowPicture, GadgetsShowTheThemeColours) {
  struct Probe {
    const char* what;
    int x, y;
    tk::RGBA color;
  };
  const Box newButton = At(Button_New);
  const Box load = At(Button_Load);
  // The first probe is the middle of the gap: with New at x = 0 and 100 wide and Load at x = 110,
  // it is 0 + 100 + (110 - 0 - 100) / 2 = 105. It needs a gap between the two buttons.
  std::vector<Probe> probes = {
      {"window between two command buttons", newButton.x + newButton.w + (load.x - newButton.x - newButton.w) / 2,
       newButton.y + newButton.h / 2, kWindowBackground},
      {"empty file list", At(ScrollArea_Includes).x + At(ScrollArea_Includes).w / 2,
       At(ScrollArea_Includes).y + At(ScrollArea_Includes).h / 2, kWindowBackground},
      {"inside the export options", At(Grid_0).x + At(Grid_0).w / 2, At(Grid_0).y + At(Grid_0).h / 2,
       kWindowBackground},
  };
  for (std::int32_t button : {Button_New, Button_Load, Button_Save, Button_Export, Button_AddInclude}) {
    // One pixel in from the corner is filled by the button's own colour and stays clear of the
    // caption or icon in its middle.
    probes.push_back({"enabled button", At(button).x + 1, At(button).y + 1, kNormal});
  }
  // The file list is still empty here, and these three are expected to be disabled.
  for (std::int32_t button : {Button_DelInclude, Button_Up, Button_Down}) {
    probes.push_back({"disabled icon button", At(button).x + 1, At(button).y + 1, kDisabled});
  }
  for (std::int32_t panel : {Panel_1, Panel_2}) {
    probes.push_back({"panel title bar", At(panel).x + 4, At(panel).y + 3, kNormalForeground});
  }
  for (const Probe& p : probes) {
    // EXPECT rather than ASSERT, so one run reports every probe that is off, with its point.
    EXPECT_TRUE(ColorNear(Pixel(p.x, p.y), p.color)) << p.what << " at " << p.x << ", " << p.y;
  }
}

TEST_F(MainWindowPicture, CaptionsIconsAndTitlesAreDrawnInTheLabelColour) {
  // The three disabled buttons are in the list too: their fill changes, but their icons have to
  // stay near the same label colour.
  for (std::int32_t gadget : {Button_New, Button_Load, Button_Save, Button_Export, Button_AddInclude,
                              Button_DelInclude, Button_Up, Button_Down}) {
    EXPECT_TRUE(SomePixel(At(gadget), kLabel)) << "caption or icon of " << gadget;
  }
  for (std::int32_t panel : {Panel_1, Panel_2}) {
    // Cut to the top 18 pixels, so that label-coloured text of gadgets lying further down in the
    // panel cannot pass for the title.
    const Box bar{At(panel).x, At(panel).y, At(panel).w, 18};
    EXPECT_TRUE(SomePixel(bar, kLabel)) << "title of " << panel;
  }
  // A checked box shows its cross: label-coloured pixels inside the icon
  // square, not only in its outline (the square's middle is crossed).
  for (std::int32_t box : {CheckBox_WriteTOC, CheckBox_WriteProcedures, CheckBox_WriteEnumerations,
                           CheckBox_WriteStructures}) {
    const Box b = At(box);
    // For a box at x = 10, y = 100 and 20 high this is the 4 x 4 square from (19, 108) to (22,
    // 111).
    const Box iconMiddle{b.x + 5 + 4, b.y + b.h / 2 - 2, 4, 4};
    EXPECT_TRUE(SomePixel(iconMiddle, kLabel, 60)) << "cross of " << box;
  }
}

TEST_F(MainWindowPicture, FileTableShowsItsIncludeTitleRow) {
  const Box table = At(Table_Includes);
  const Box title{table.x, table.y, 300, 20};
  EXPECT_TRUE(ColorNear(Pixel(title.x + title.w - 4, title.y + title.h / 2), kNormalForeground)) << "title row";
  // The last line of the title, offset 19 from its top; a title only 19 high would fail here,
  // although the probe at half height passes.
  EXPECT_TRUE(ColorNear(Pixel(title.x + title.w - 4, title.y + title.h - 1), kNormalForeground)) << "20 high";
  // The two probes bracket the column's right edge: offset 296 is still title, offset 303 is
  // already window background.
  EXPECT_TRUE(ColorNear(Pixel(title.x + title.w + 3, title.y + title.h / 2), kWindowBackground))
      << "the one column is 300 wide";
  EXPECT_TRUE(ColorNear(Pixel(title.x + title.w / 2, title.y + title.h + 3), kWindowBackground)) << "no rows";
  // "Include" sits at the left of the title.
  EXPECT_TRUE(SomePixel({title.x, title.y, 60, title.h}, kLabel));
  // Nothing label-coloured in offsets 150 to 299. Together with the check before it, this tells
  // left-aligned text from centred or right-aligned text.
  EXPECT_FALSE(SomePixel({title.x + 150, title.y, 150, title.h}, kLabel));
}

TEST_F(MainWindowPicture, ColorButtonsShowTheProjectColoursWithReadableLabels) {
  const tk::RGBA black = MakeRGBA(0, 0, 0, 255);
  const tk::RGBA white = MakeRGBA(255, 255, 255, 255);
  struct Case {
    std::int32_t button;
    tk::RGBA background;
    tk::RGBA label;
  };
  // The label follows the background's brightness: (0, 0, 255) still takes white, (120, 120, 255)
  // already takes black. When a default project colour changes, both columns of its row need
  // another look.
  const Case cases[] = {
      {Button_BGColor, MakeRGBA(220, 220, 255, 255), black},
      {Button_TextColor, MakeRGBA(0, 0, 0, 255), white},
      {Button_LinkColor, MakeRGBA(0, 0, 200, 255), white},
      {Button_LinkVisitedColor, MakeRGBA(0, 0, 255, 255), white},
      {Button_LinkActiveColor, MakeRGBA(20, 20, 255, 255), white},
      {Button_ParameterBGColor, MakeRGBA(120, 120, 255, 255), black},
      {Button_ParameterTextColor, MakeRGBA(0, 0, 0, 255), white},
      {Button_EnumerationBGColor, MakeRGBA(120, 255, 120, 255), black},
      {Button_EnumerationTextColor, MakeRGBA(0, 0, 0, 255), white},
      {Button_Attribute_BGColor, MakeRGBA(200, 200, 120, 255), black},
      {Button_Attribute_TextColor, MakeRGBA(0, 0, 0, 255), white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const Box b = At(c.button);
    EXPECT_TRUE(ColorNear(Pixel(b.x + 1, b.y + 1), c.background)) << "opaque, though project colours have alpha 0";
    EXPECT_TRUE(SomePixel(b, c.label, 30)) << "label";
  }
  // The empty cells stay the window's.
  for (std::int32_t empty : {Empty_0, Empty_1, Empty_2}) {
    EXPECT_TRUE(ColorNear(Pixel(At(empty).x + At(empty).w / 2, At(empty).y + At(empty).h / 2), kWindowBackground));
  }
}

TEST_F(MainWindowPicture, HoverRepaintsOnlyThatButtonInTheMouseOverColours) {
  // The counter keeps running from start-up, so the difference is what counts. It is read before
  // the state is set, to take in whatever is painted from there to the end of the round.
  const std::int64_t before = tk::_UI_PaintedGadgetCount();
  tk::_UI_SetGadgetVisualState(Button_Load, 1, false, false);
  ASSERT_TRUE(Step());
  EXPECT_EQ(tk::_UI_PaintedGadgetCount() - before, 1);
  const Box load = At(Button_Load);
  EXPECT_TRUE(ColorNear(Pixel(load.x + 4, load.y + load.h / 2), kMouseOver));
  EXPECT_TRUE(ColorNear(Pixel(At(Button_New).x + 4, At(Button_New).y + 4), kNormal));
  // Two pixels left of the button, to see that the repaint did not spill into the gap.
  EXPECT_TRUE(ColorNear(Pixel(load.x - 2, load.y + load.h / 2), kWindowBackground));
}

}  // namespace
}  // namespace quillbox::app::testing

namespace quillbox::app::testing {
namespace {

namespace headless = platform::headless;

// Three files in the table; row 1 selected by a click, the pointer resting
// on row 2, row 0 as it is at rest.
class FileTablePicture : public MainWindowPicture {
 protected:
  void SetUp() override {
    MainWindowPicture::SetUp();
    for (const char16_t* path : {u"/p/a.pb", u"/p/b.pb", u"/p/c.pb"}) {
      // The path enters the project first, and the result of that call is what the table gets as
      // its new row.
      AppendFileRow(session_, AddIncludeFile(session_.Current, path));
    }
    ASSERT_TRUE(Step());
  }
  // A point of row `row` right of its name, inside the cell.
  static std::pair<int, int> InRow(int row) {
    const tk::UIGadget& table = Gadget(Table_Includes);
    // `row` counts from 0 and has to be below the number of children, as std::next does not check;
    // with the three rows of SetUp that is 0 to 2.
    const tk::UIGadget& record = *std::next(table.Children.begin(), row);
    // Offset 250 is inside the 300 wide column but past the short names, so the pixel shows the
    // row's band and not a letter.
    return {AbsoluteX(Table_Includes) + 250, AbsoluteY(Table_Includes) + record.DrawY + record.DrawHeight / 2};
  }
  // Runs rounds until the wait count rises, the sign that the loop found nothing more to handle
  // and went idle; a single round need not get through all the injected events.
  void Settle() {
    for (int round = 0; round < 100; ++round) {
      const int waits = headless::WaitCount();
      ASSERT_TRUE(Step());
      if (headless::WaitCount() > waits) return;
    }
  }
};

TEST_F(FileTablePicture, TheSelectedRowAndTheRowUnderThePointerStandOutFromTheOthers) {
  auto [x1, y1] = InRow(1);
  headless::InjectMouseMove(Canvas(), x1, y1);
  headless::InjectButtonDown(Canvas(), 1, x1, y1);
  headless::InjectButtonUp(Canvas(), 1, x1, y1);
  auto [x2, y2] = InRow(2);
  // The pointer has to leave row 1 after the click; otherwise that row would be selected and
  // hovered at once and its colour would not show the selection alone.
  headless::InjectMouseMove(Canvas(), x2, y2);
  Settle();
  // If the click or the move had missed its row, the colours below would be compared for the wrong
  // states, so the test stops here.
  ASSERT_EQ(SelectedFileRow(), 1);
  ASSERT_EQ(Gadget(Table_Includes).Extra->HoverRow, 2);
  auto [x0, y0] = InRow(0);
  const tk::RGBA rest = Pixel(x0, y0);
  const tk::RGBA selected = Pixel(x1, y1);
  const tk::RGBA hovered = Pixel(x2, y2);
  EXPECT_TRUE(tk::_UI_DistinctColors(selected, rest)) << Rgba(selected) << " vs " << Rgba(rest);
  EXPECT_TRUE(tk::_UI_DistinctColors(hovered, rest)) << Rgba(hovered) << " vs " << Rgba(rest);
  // The third pair is needed as well: selected and hovered could both differ from the row at rest
  // and still look alike.
  EXPECT_TRUE(tk::_UI_DistinctColors(selected, hovered)) << Rgba(selected) << " vs " << Rgba(hovered);
  // The name stays readable on the band.
  const tk::UIGadget& table = Gadget(Table_Includes);
  const tk::UIGadget& row = *std::next(table.Children.begin(), 1);
  const Box name{AbsoluteX(Table_Includes) + 2, AbsoluteY(Table_Includes) + row.DrawY, 60, row.DrawHeight};
  EXPECT_TRUE(SomePixel(name, kLabel, 60));
}

}  // namespace
}  // namespace quillbox::app::testing

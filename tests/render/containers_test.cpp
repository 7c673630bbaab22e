#include <algorithm>
#include <cmath>

#include "tests/render/render_fixture.h"

#include "tests/render/probe_theme.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::testing {
namespace {

class ContainersTest : public ProbeThemeTest {
 protected:

  // A button that shows which block it is painted with.
  static std::int32_t Page(std::int32_t parent, std::int32_t visualState, std::u16string_view text = u"",
                           std::int32_t width = 0, std::int32_t height = 0) {
    const std::int32_t button = UI_Button(-1, parent, width, height, text, 0);
    Record(button).VisualState = visualState;
    return button;
  }
};

// The panel fills the window; its bar is round(1.5 x 20) = 30 high and
// its pages sit inside a margin of 5.
TEST_F(ContainersTest, SinglePanelShowsThePageNamedByTheIntegerPartOfValue) {
  const std::int32_t panel = UI_Panel(-1, Root(), 0, 0, u"Title", UI_PanelMode_Single, 0);
  _UI_EditContent(Record(panel)).DrawBackground = 1;
  Page(panel, 3);
  Page(panel, 2);
  Page(panel, 1);
  const struct {
    double Value;
    RGBA Page;
  } cases[] = {
      {0, kDisabled.Background},   {1.9, kClicked.Background}, {2, kMouseOver.Background},
      {-0.5, kDisabled.Background}, {7, kNormal.Background},     {-3, kNormal.Background},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "value " << c.Value);
    Record(panel).Value = c.Value;
    RedrawAll();
    EXPECT_TRUE(ColorNear(Pixel(320, 240), c.Page));
    EXPECT_TRUE(ColorNear(Pixel(3, 3), kNormal.Foreground));  // title bar
    EXPECT_TRUE(ColorNear(Pixel(2, 240), kNormal.Background));  // page margin
  }
  EXPECT_EQ(std::next(Record(panel).Children.begin())->DrawY, 35);

  // Reversed: the bar at the bottom, the pages from the top. With a frame,
  // an outline of width 1 on the panel's edge.
  Record(panel).Value = 1;
  _UI_EditExtra(Record(panel)).Reverse = 1;
  _UI_EditExtra(Record(panel)).DrawFrame = 1;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(3, 476), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(320, 8), kClicked.Background));
  EXPECT_TRUE(ColorNear(Pixel(0, 240), Blend(kNormal.Background, kNormal.Foreground, 127.5), 8));
  EXPECT_TRUE(AnyPixelNear(Canvas(), 0, 450, 640, 30, kNormal.Text));
}

// Tabs of (300 - 2 x 2) div 3 = 98 pixels, 2 apart, in a bar 30 high.
TEST_F(ContainersTest, TabPanelMarksTheSelectedTabAndShowsItsPage) {
  const std::int32_t stage = Stage(Root());
  const std::int32_t panel = UI_Panel(-1, stage, 300, 200, u"", UI_PanelMode_Multi, 0);
  _UI_EditContent(Record(panel)).DrawBackground = 1;
  Page(panel, 3, u"A");
  Page(panel, 2, u"B");
  Page(panel, 3, u"C");
  Record(panel).Value = 1;
  Record(panel).VisualState = 1;  // the pointer over the panel changes no tab colour
  RedrawAll();

  EXPECT_TRUE(ColorNear(Pixel(2, 2), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(102, 2), kMouseOver.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(202, 2), kNormal.Foreground));
  // Without a title of its own the page background runs under the bar.
  EXPECT_TRUE(ColorNear(Pixel(99, 15), kMouseOver.Background));
  EXPECT_TRUE(ColorNear(Pixel(299, 15), kMouseOver.Background));
  EXPECT_TRUE(ColorNear(Pixel(150, 100), kClicked.Background));
  // Every caption, the selected one too, in the Normal text colour.
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_TRUE(AnyPixelNear(Canvas(), tab * 100, 0, 98, 30, kNormal.Text)) << "tab " << tab;
    EXPECT_FALSE(AnyPixelNear(Canvas(), tab * 100, 0, 98, 30, kMouseOver.Text, 10)) << "tab " << tab;
  }

  _UI_EditExtra(Record(panel)).Reverse = 1;
  Record(panel).Value = 2;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(202, 197), kMouseOver.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(102, 197), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(150, 100), kDisabled.Background));
}

// Bar 30 high: the arrow is the square (7.5, 7.5, 15, 15), or 22.5 above
// the bottom with Reverse.
TEST_F(ContainersTest, CollapsiblePanelArrowPointsTheWayItFolds) {
  const std::int32_t panel = UI_Panel(-1, Root(), 0, 0, u"Title", UI_PanelMode_Collapsible, 0);
  Page(panel, 2);
  const int rightOnly[] = {9, 19};
  const int downOnly[] = {20, 9};
  const int upOnly[] = {20, 470};

  Record(panel).Value = 0;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(rightOnly[0], rightOnly[1]), kNormal.Text));
  EXPECT_TRUE(ColorNear(Pixel(downOnly[0], downOnly[1]), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kWindowBlock.Background));  // folded: no page
  EXPECT_EQ(Record(panel).Children.front().DrawHeight, 0);

  Record(panel).Value = 1;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(downOnly[0], downOnly[1]), kNormal.Text));
  EXPECT_TRUE(ColorNear(Pixel(rightOnly[0], rightOnly[1]), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(320, 240), kClicked.Background));

  // The bar takes the panel's own block, unlike a single panel's title.
  _UI_EditExtra(Record(panel)).Reverse = 1;
  Record(panel).VisualState = 1;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(upOnly[0], upOnly[1]), kMouseOver.Text));
  EXPECT_TRUE(ColorNear(Pixel(27, 476), kMouseOver.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(320, 8), kClicked.Background));

  Record(panel).Value = 0;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(upOnly[0], upOnly[1]), kMouseOver.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(9, 462), kMouseOver.Text));  // pointing right
}

// Equal shares: two visible children of a 300 wide box with a margin of 5
// get 148 each at 0 and 152; the hidden one between them takes nothing.
TEST_F(ContainersTest, BoxesPlaceVisibleChildrenWithoutGapsForHiddenOnes) {
  const std::int32_t stage = Stage(Root());
  _UI_EditContent(Record(stage)).DrawBackground = 1;  // Normal background wherever nothing else paints
  const std::int32_t row = UI_HBox(-1, stage, 300, 50);
  const std::int32_t first = Page(row, 2);
  const std::int32_t hidden = Page(row, 3);
  const std::int32_t last = Page(row, 1);
  Record(hidden).Hidden = 1;
  _UI_EditContent(Record(row)).DrawBackground = 1;
  Record(row).VisualState = 3;

  // 2 columns, 4 cells of which one is hidden: 2 rows of (105 - 5) div 2.
  const std::int32_t grid = UI_Grid(-1, stage, 300, 105, 2);
  const std::int32_t cell0 = Page(grid, 2);
  Record(Page(grid, 3)).Hidden = 1;
  const std::int32_t cell1 = Page(grid, 1);
  const std::int32_t cell2 = Page(grid, 3);

  const std::int32_t fit = UI_HBox(-1, stage, 0, 30);
  Record(fit).Expand = UI_Expand_FitToContent;
  Page(fit, 2, u"", 40);
  Page(fit, 1, u"", 60);
  RedrawAll();

  EXPECT_EQ((UIBox{Record(first).DrawX, Record(first).DrawY, Record(first).DrawWidth, Record(first).DrawHeight}),
            (UIBox{0, 0, 148, 50}));
  EXPECT_EQ((UIBox{Record(last).DrawX, Record(last).DrawY, Record(last).DrawWidth, Record(last).DrawHeight}),
            (UIBox{152, 0, 148, 50}));
  EXPECT_TRUE(ColorNear(Pixel(146, 25), kClicked.Background));
  EXPECT_TRUE(ColorNear(Pixel(150, 25), kDisabled.Background));
  EXPECT_TRUE(ColorNear(Pixel(154, 25), kMouseOver.Background));

  // The grid starts at y 50: cells at (0, 0), (153, 0) and (0, 55).
  EXPECT_EQ(Record(cell0).DrawWidth, 148);
  EXPECT_EQ(Record(cell1).DrawX, 153);
  EXPECT_EQ(Record(cell2).DrawY, 55);
  EXPECT_TRUE(ColorNear(Pixel(70, 75), kClicked.Background));
  EXPECT_TRUE(ColorNear(Pixel(220, 75), kMouseOver.Background));
  EXPECT_TRUE(ColorNear(Pixel(70, 130), kDisabled.Background));
  EXPECT_TRUE(ColorNear(Pixel(220, 130), kNormal.Background));

  // The fitting box took the children's widths and the margin between.
  EXPECT_EQ(Record(fit).Width, 105);
  EXPECT_TRUE(ColorNear(Pixel(60, 170), kMouseOver.Background));

  // Repainted alone, a box without a background of its own paints its
  // parent's, not nothing.
  ClearCanvas(kUntouched);
  _UI_InvalidateGadget(grid, false);
  _UI_RedrawWindows();
  EXPECT_TRUE(ColorNear(Pixel(220, 130), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(70, 130), kDisabled.Background));
  EXPECT_TRUE(ColorNear(Pixel(150, 25), kUntouched));
}

// A 200 x 100 area on 300 x 300 content: both bars of 20, the visible part
// 180 x 80. Vertical thumb (182, 2, 16, 17), horizontal (2, 82, 104, 16).
TEST_F(ContainersTest, ScrollAreaPaintsBarsAndClipsItsContent) {
  const std::int32_t stage = Stage(Root());
  const std::int32_t area = UI_ScrollArea(-1, stage, 200, 100);
  Page(area, 2, u"", 300, 300);
  ASSERT_EQ(Window().ScrollBarSize, 20);
  RedrawAll();

  EXPECT_TRUE(ColorNear(Pixel(100, 40), kClicked.Background));
  EXPECT_TRUE(ColorNear(Pixel(190, 10), kNormal.Foreground));  // vertical thumb
  EXPECT_TRUE(ColorNear(Pixel(190, 50), kNormal.Background));  // vertical track
  EXPECT_TRUE(ColorNear(Pixel(50, 90), kNormal.Foreground));   // horizontal thumb
  EXPECT_TRUE(ColorNear(Pixel(150, 90), kNormal.Background));  // horizontal track
  // The corner between the bars and everything outside the area keep the
  // content out.
  EXPECT_TRUE(ColorNear(Pixel(190, 90), kWindowBlock.Background));
  EXPECT_TRUE(ColorNear(Pixel(250, 50), kWindowBlock.Background));
  EXPECT_TRUE(ColorNear(Pixel(100, 150), kWindowBlock.Background));

  // Only the dragged thumb takes the pressed colour.
  UIState.ThumbDrag = 1;
  UIState.ThumbDragGadget = area;
  UIState.ThumbDragVertical = 1;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(190, 10), kClicked.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(50, 90), kNormal.Foreground));
  UIState.ThumbDragVertical = 0;
  RedrawAll();
  EXPECT_TRUE(ColorNear(Pixel(190, 10), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(50, 90), kClicked.Foreground));
  UIState.ThumbDrag = 0;

  // Scrolled down by 50 of 220. The thumb, 80 x 80 / 300 = 21.3 by
  // proportion, keeps its minimum length (the bar's width or 1.5 times the
  // font size, and 4 for the insets; at most half the track): it moves
  // round((80 - length) x 50 / 220).
  _UI_EditExtra(Record(area)).PositionY = 50;
  RedrawAll();
  EXPECT_EQ(Record(area).Children.front().DrawY, -50);
  const double length = std::min(_UI_MinimumThumb(Record(area)), 40.0);
  ASSERT_GT(length, 80.0 * 80.0 / 300.0);
  const int top = static_cast<int>(std::lround((80 - length) * 50 / 220)) + 2;
  const int bottom = top + static_cast<int>(std::lround(length - 4));
  EXPECT_TRUE(ColorNear(Pixel(190, top - 1), kNormal.Background));
  EXPECT_TRUE(ColorNear(Pixel(190, top + 1), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(190, bottom - 1), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(190, bottom + 1), kNormal.Background));
}

TEST_F(ContainersTest, ScrollAreaRepaintsItsContentWhenOnlyTheContentChanged) {
  const std::int32_t stage = Stage(Root());
  const std::int32_t area = UI_ScrollArea(-1, stage, 200, 100);
  const std::int32_t content = Page(area, 2, u"", 300, 300);
  RedrawAll();
  ClearCanvas(kUntouched);
  _UI_SetGadgetVisualState(content, 1, false, false);
  _UI_RedrawWindows();
  EXPECT_TRUE(ColorNear(Pixel(100, 40), kMouseOver.Background));
  EXPECT_TRUE(ColorNear(Pixel(190, 10), kNormal.Foreground));
  EXPECT_TRUE(ColorNear(Pixel(250, 50), kUntouched));
}

}  // namespace
}  // namespace quillbox::toolkit::testing

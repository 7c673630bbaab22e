/*
 * Drags the thumb and presses the track of a vertical scroll bar, over 100000 and over 200 rows,
 * and checks the scroll position that results. The geometry is relative to the scroll area, so
 * Top() is added before it is used for the pointer. It is a copy that goes stale as soon as the
 * position changes, which is why the tests ask for it again after scrolling.
 */
#include <cstdint>
#include <iterator>

#include "tests/input/input_fixture.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::testing {
namespace {

// A table filling the window through its scroll area, rows 20 high with
// 2-pixel gaps.
class ScrollBarTest : public InputTest {
 protected:
  void MakeTable(int rows) {
    area_ = UI_ScrollArea(-1, Root(), 0, 0);
    table_ = UI_Table(-1, area_, 0, 0, 0);
    UI_AddTableColumn(table_, u"Name", UI_GadgetType_Text, 0);
    for (int i = 0; i < rows; ++i) UI_AddGadgetItem(table_, -1, u"row", 0);
    Pump();
  }
  UIScrollGeometry Geometry() { return _UI_LayoutScrollArea(Record(area_)); }
  // The middle of the bar, which lies along the right edge of the area.
  int BarX() { return _UI_AbsoluteX(area_) + Record(area_).DrawWidth - Window().ScrollBarSize / 2; }
  int Top() { return _UI_AbsoluteY(area_); }
  // Scrolled this far, the content's end meets the bottom of the view: 1000 high with 300 visible
  // gives 700.
  int MaxPosition() { return Record(area_).Content->InnerHeight - Geometry().VisibleHeight; }

  std::int32_t area_ = 0;
  std::int32_t table_ = 0;
};

TEST_F(ScrollBarTest, AHundredThousandRowsKeepAThumbAsLongAsTheBarIsWideAndItReachesBothEnds) {
  MakeTable(100000);
  const UIScrollGeometry g = Geometry();
  ASSERT_TRUE(g.Vertical);
  // At 22 pixels a row the content is about 2.2 million pixels high, so a thumb in true proportion
  // would be less than a pixel long and could not be grabbed.
  EXPECT_GE(g.VerticalThumb.Height, Window().ScrollBarSize);

  // Grab the thumb and pull it past the bottom of the track.
  const int x = BarX();
  const int y = Top() + g.VerticalThumb.Y + g.VerticalThumb.Height / 2;
  Move(x, y);
  Press(x, y);
  ASSERT_EQ(UIState.ThumbDrag, 1);
  // Far beyond the end of the track, so the position has to stop at its limit.
  Move(x, y + 2 * Geometry().VisibleHeight);
  Release(x, y + 2 * Geometry().VisibleHeight);
  Pump();
  // Up to 2 pixels short is accepted: that still shows part of the last row, which is 20 high.
  EXPECT_GE(Record(area_).Extra->PositionY, MaxPosition() - 2);
  EXPECT_EQ(Record(table_).Content->LastVisibleRow, 99999);
  const UIScrollGeometry end = Geometry();
  EXPECT_LE(end.VerticalThumb.Y + end.VerticalThumb.Height, end.VerticalTrack.Height);
  EXPECT_GE(end.VerticalThumb.Height, Window().ScrollBarSize);

  // And back to the top.
  const int back = Top() + end.VerticalThumb.Y + end.VerticalThumb.Height / 2;
  Move(x, back);
  Press(x, back);
  Move(x, Top() - 100);
  Release(x, Top() - 100);
  Pump();
  EXPECT_EQ(Record(area_).Extra->PositionY, 0);
  EXPECT_EQ(Record(table_).Extra->FirstVisibleRow, 0);
}

TEST_F(ScrollBarTest, APressInTheTrackPagesTowardThePointerAndRepeatsWhileHeldUntilTheThumbIsThere) {
  MakeTable(200);
  const int page = Geometry().VisibleHeight;
  const int x = BarX();
  const int y = Top() + page / 2;  // half-way down the track, below the thumb
  Move(x, y);
  Press(x, y);
  EXPECT_EQ(UIState.ThumbDrag, 0);
  EXPECT_EQ(Record(area_).Extra->PositionY, page);
  headless::AdvanceClock(100);
  Pump();
  EXPECT_EQ(Record(area_).Extra->PositionY, page) << "a pause before the first repeat";
  // 400 since the press. The first repeat is due between 100 and 400, and this long step brings
  // just one page.
  headless::AdvanceClock(300);
  Pump();
  EXPECT_EQ(Record(area_).Extra->PositionY, 2 * page);
  // Far more repeats than the table has pages, so it is the thumb that ends the paging and not the
  // lack of time.
  for (int i = 0; i < 100; ++i) {
    headless::AdvanceClock(100);
    Pump();
  }
  // Stopped where the thumb reached the pointer, short of the end.
  const UIScrollGeometry g = Geometry();
  EXPECT_GT(Top() + g.VerticalThumb.Y + g.VerticalThumb.Height, y);
  EXPECT_LT(Record(area_).Extra->PositionY, MaxPosition());
  const std::int32_t held = Record(area_).Extra->PositionY;
  Release(x, y);
  // Time alone must not page any further once the button is up.
  headless::AdvanceClock(1000);
  Pump();
  EXPECT_EQ(Record(area_).Extra->PositionY, held);

  // Above the thumb, a page back.
  const int above = Top() + 5;
  Move(x, above);
  Press(x, above);
  Release(x, above);
  EXPECT_EQ(Record(area_).Extra->PositionY, held - page);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

// Where a gadget's parts are drawn is where they react: a click one pixel
// inside a drawn edge acts, one pixel outside does not.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "tests/input/input_fixture.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/rounding.h"
#include "toolkit/input/drags.h"
#include "toolkit/render/value_gadgets.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::testing {
namespace {

class DrawnEdgeTest : public InputTest {
 protected:
  void ClickAndRest(int x, int y) {
    Click(x, y);
    headless::AdvanceClock(1000);  // the next click is no double click
    Pump();
  }
};

// The caption bar is as high as the font it is drawn with, here the
// window's theme, not the larger one of the box it sits in.
TEST_F(DrawnEdgeTest, AComboBoxOpensOnlyOnItsCaptionBarAndTicksOnlyOnItsMark) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  UI_SetGadgetAttribute(box, UI_Attribute_Expand, 1);
  const std::int32_t combo = UI_ComboBox(50, box, 200, 100, u"Pick", 0);
  for (const char16_t* entry : {u"a", u"b", u"c"}) UI_AddGadgetItem(combo, -1, entry);
  UIGadget& owner = Record(box);
  UITheme& own = _UI_EditOwnTheme(owner);
  own = Window().Theme;
  owner.ThemeMode = 2;
  for (UIThemeStyle* block : {&own.Normal, &own.MouseOver, &own.Clicked}) block->FontSize = 30;
  Record(combo).ThemeMode = 0;
  _UI_EditContent(Record(combo)).Align = UI_Align_VerticalCenter;
  Pump();
  const UIComboBoxGeometry g = _UI_ComboBoxGeometry(Record(combo));
  ASSERT_EQ(g.BarHeight, _UI_RoundToInt32(Window().Theme.Normal.FontSize * 1.5));
  const int middleX = g.BarX + g.BarWidth / 2;
  struct Case {
    int X, Y;
    bool Opens;
  };
  const Case cases[] = {
      {middleX, g.BarY, true},
      {middleX, g.BarY - 1, false},
      {middleX, g.BarY + g.BarHeight - 1, true},
      {middleX, g.BarY + g.BarHeight, false},
      {g.BarX + g.BarWidth - 1, g.BarY + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y);
    ClickAndRest(c.X, c.Y);
    EXPECT_EQ(UIState.PopupOpen != 0, c.Opens);
    _UI_CloseComboList();
    Pump();
  }

  // With check boxes the summary mark ticks every entry, and only the mark.
  _UI_EditExtra(Record(combo)).ComboBox_CheckBoxes = 1;
  UI_SetGadgetAttribute(combo, UI_Attribute_Expand, 0);
  Pump();
  const UIComboBoxGeometry checks = _UI_ComboBoxGeometry(Record(combo));
  const int markRight = static_cast<int>(std::ceil(checks.MarkX + checks.FontSize)) - 1;
  const int markMiddleY = static_cast<int>(checks.MarkY + checks.FontSize / 2.0);
  ClickAndRest(markRight, markMiddleY);
  EXPECT_EQ(UIState.PopupOpen, 0);
  for (const UIGadget& entry : Record(combo).Children) EXPECT_NE(entry.Value, 0);
  ClickAndRest(static_cast<int>(checks.MarkX) - 1, markMiddleY);
  EXPECT_EQ(UIState.PopupOpen, 0);
  for (const UIGadget& entry : Record(combo).Children) EXPECT_NE(entry.Value, 0) << "left of the mark";
}

// Tabs are drawn with gaps between them (ColSpacing); a click in a gap
// chooses no page.
TEST_F(DrawnEdgeTest, APanelsTabsReactWhereTheyAreDrawn) {
  const std::int32_t tabs = UI_Panel(30, Root(), 0, 0, u"", UI_PanelMode_Multi, 0);
  for (const char16_t* caption : {u"One", u"Two", u"Three"}) UI_Button(-1, tabs, 0, 0, caption, 0);
  _UI_EditExtra(Record(tabs)).ColSpacing = 40;
  Pump();
  UIGadget& panel = Record(tabs);
  const std::int32_t bar = _UI_PanelBarHeight(panel);
  const int x = _UI_AbsoluteX(tabs);
  const int y = _UI_AbsoluteY(tabs);
  const UIBox first = _UI_PanelTabBox(panel, 0, bar);
  const UIBox second = _UI_PanelTabBox(panel, 1, bar);
  struct Case {
    int X, Y;
    double Page;  // after the click, starting from page 2
  };
  const Case cases[] = {
      {x + second.X, y + 1, 1},
      {x + second.X - 1, y + 1, 2},  // in the gap after the first tab
      {x + first.X + first.Width - 1, y + 1, 0},
      {x + first.X + first.Width, y + 1, 2},
      {x + second.X + 1, y + bar - 1, 1},
      {x + second.X + 1, y + bar, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y);
    UI_SetGadgetState(tabs, 2);
    Pump();
    ClickAndRest(c.X, c.Y);
    EXPECT_EQ(Record(tabs).Value, c.Page);
  }

}

// A collapsible panel toggles on its title bar, and has none without a
// title.
TEST_F(DrawnEdgeTest, ACollapsiblePanelTogglesOnItsTitleBarAsDrawn) {
  const std::int32_t box = UI_VBox(-1, Root(), 0, 0);
  UI_SetGadgetAttribute(box, UI_Attribute_Expand, 1);
  const std::int32_t titled = UI_Panel(20, box, 0, 100, u"Title", UI_PanelMode_Collapsible, 0);
  const std::int32_t untitled = UI_Panel(21, box, 0, 100, u"", UI_PanelMode_Collapsible, 0);
  Pump();
  const std::int32_t title = _UI_PanelTitleHeight(Record(titled));
  ASSERT_GT(title, 1);
  ClickAndRest(CenterX(titled), _UI_AbsoluteY(titled) + title);
  EXPECT_EQ(Record(titled).Value, 0);
  ClickAndRest(CenterX(titled), _UI_AbsoluteY(titled) + title - 1);
  EXPECT_EQ(Record(titled).Value, 1);
  ClickAndRest(CenterX(untitled), _UI_AbsoluteY(untitled) + 1);
  EXPECT_EQ(Record(untitled).Value, 0);
}

// No track is drawn in the corner square between the two bars.
TEST_F(DrawnEdgeTest, AScrollAreasBarsReactOnTheirTracksAndNotInTheCorner) {
  const std::int32_t area = UI_ScrollArea(-1, Root(), 0, 0);
  const std::int32_t table = UI_Table(-1, area, 0, 0, 0);
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
  _UI_EditExtra(Record(table)).Columns[0].Width = 3000;
  for (int i = 0; i < 300; ++i) UI_AddGadgetItem(table, -1, u"row", 0);
  Pump();
  const UIScrollGeometry g = _UI_LayoutScrollArea(Record(area));
  ASSERT_TRUE(g.Vertical);
  ASSERT_TRUE(g.Horizontal);
  const int x = _UI_AbsoluteX(area);
  const int y = _UI_AbsoluteY(area);
  const int thumbMiddleY = y + g.VerticalThumb.Y + g.VerticalThumb.Height / 2;
  const int thumbMiddleX = x + g.HorizontalThumb.X + g.HorizontalThumb.Width / 2;
  struct Case {
    const char* Where;
    int X, Y;
    bool Drags;
  };
  const Case cases[] = {
      {"vertical track, left edge", x + g.VerticalTrack.X, thumbMiddleY, true},
      {"left of it", x + g.VerticalTrack.X - 1, thumbMiddleY, false},
      {"horizontal track, top edge", thumbMiddleX, y + g.HorizontalTrack.Y, true},
      {"above it", thumbMiddleX, y + g.HorizontalTrack.Y - 1, false},
      {"the corner", x + g.VerticalTrack.X + 2, y + g.HorizontalTrack.Y + 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Where);
    Move(c.X, c.Y);
    Press(c.X, c.Y);
    EXPECT_EQ(UIState.ThumbDrag != 0, c.Drags);
    EXPECT_EQ(UIState.TrackPageGadget, 0);
    Release(c.X, c.Y);
    EXPECT_EQ(Record(area).Extra->PositionX, 0);
    EXPECT_EQ(Record(area).Extra->PositionY, 0);
    headless::AdvanceClock(1000);
  }
}

// A press on the thumb where it is drawn keeps the value it shows, the
// ends included.
TEST_F(DrawnEdgeTest, ATrackBarPressedOnItsDrawnThumbKeepsItsValue) {
  for (const bool vertical : {false, true}) {
    for (const double value : {0.0, 25.0, 100.0}) {
      SCOPED_TRACE(::testing::Message() << (vertical ? "vertical " : "horizontal ") << value);
      const std::int32_t bar = UI_TrackBar(-1, Root(), vertical ? 30 : 200, vertical ? 200 : 30, 0, 100, 0, 0, 0);
      _UI_EditExtra(Record(bar)).Vertical = vertical ? 1 : 0;
      UI_SetGadgetState(bar, value);
      Pump();
      const UITrackBarGeometry track = _UI_TrackBarGeometry(Record(bar));
      const int along = static_cast<int>(std::lround(track.Origin + track.Start + value / 100 * track.Length));
      const int x = vertical ? CenterX(bar) : along;
      const int y = vertical ? along : CenterY(bar);
      Move(x, y);
      Press(x, y);
      Release(x, y);
      EXPECT_NEAR(Record(bar).Value, value, 100 / track.Length);
      Record(bar).Hidden = 1;
      headless::AdvanceClock(1000);
    }
  }
}

// A table's titles react where they are drawn: a column title and a row
// title own their first and last pixel, and the gap after a resizable one
// resizes it. The edges are the ones drawing left in the records.
TEST_F(DrawnEdgeTest, ATablesTitlesReactWhereTheyAreDrawn) {
  const std::int32_t area = UI_ScrollArea(-1, Root(), 0, 0);
  const std::int32_t table = UI_Table(70, area, 0, 0, 2);  // with a title column
  UI_SetGadgetAttribute(table, UI_Attribute_ColumnsResizable, 1);
  UI_SetGadgetAttribute(table, UI_Attribute_RowsResizable, 1);
  UI_AddTableColumn(table, u"Name", UI_GadgetType_Text);
  UI_AddTableColumn(table, u"Size", UI_GadgetType_Text);
  for (const char16_t* row : {u"a\n1", u"b\n2", u"c\n3"}) UI_AddGadgetItem(table, -1, row);
  Pump();
  UIGadget& t = Record(table);
  const int x0 = _UI_AbsoluteX(table);
  const int y0 = _UI_AbsoluteY(table);
  const UITableColumn& name = t.Extra->Columns[0];
  const UIGadget& first = t.Children.front();
  const UIGadget& second = *std::next(t.Children.begin());
  const int barY = y0 + t.Extra->ColumnTitleHeight / 2;
  const int titleX = x0 + t.Extra->RowTitleWidth / 2;
  struct Case {
    const char* Where;
    int X, Y;
    std::int32_t HoverColumn, ResizeColumn, HoverRow, ResizeRow;
  };
  const Case cases[] = {
      {"column's left pixel", x0 + name.X, barY, 0, -1, -1, -1},
      {"column's right pixel", x0 + name.X + name.Width - 1, barY, 0, -1, -1, -1},
      {"gap after the column", x0 + name.X + name.Width, barY, -1, 0, -1, -1},
      {"first row's top pixel", titleX, y0 + first.DrawY, -1, -1, 0, -1},
      {"row's top pixel", titleX, y0 + second.DrawY, -1, -1, 1, -1},
      {"row's bottom pixel", titleX, y0 + second.DrawY + second.Height - 1, -1, -1, 1, -1},
      {"gap under the row", titleX, y0 + second.DrawY + second.Height, -1, -1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Where);
    Move(c.X, c.Y);
    EXPECT_EQ(t.Extra->HoverColumn, c.HoverColumn);
    EXPECT_EQ(t.Extra->ResizeColumn, c.ResizeColumn);
    EXPECT_EQ(t.Extra->HoverRow, c.HoverRow);
    EXPECT_EQ(t.Extra->ResizeRow, c.ResizeRow);
  }
  ClickAndRest(titleX, y0 + second.DrawY + second.Height - 1);
  EXPECT_EQ(UI_GetGadgetState(table), 1);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

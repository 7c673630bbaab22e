/*
 * Builds small gadget trees through the public UI_ calls, runs the toolkit's layout functions on
 * them and compares the resulting pixels with numbers worked out by hand. Most tests write
 * DrawWidth and DrawHeight into a container's record first, since layout divides that computed
 * size, then call one placement function and read the children's Draw fields, which are relative
 * to their parent. Where content decides the size, the result is read from the container's
 * requested Width and Height instead. Hidden children, empty containers and out-of-range settings
 * run through the cases, because each container type treats them differently.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

// Boxes are made by functions rather than UIBox(...): Clang before 16 has no
// parenthesised aggregate initialisation, and braces would split the
// arguments of EXPECT_EQ.
UIBox Box(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) { return {x, y, width, height}; }

// Gathers the four computed fields into one value, so that a failed comparison covers position and
// size together.
UIBox DrawBox(const UIGadget& gadget) { return Box(gadget.DrawX, gadget.DrawY, gadget.DrawWidth, gadget.DrawHeight); }

// Container opens a new root on each call, so a test can loop over many cases without one case's
// children reaching the next. Types other than VBox and Grid fall through to an HBox, and grids
// start with two columns.
class LayoutTest : public ToolkitTest {
 protected:
  // A container of the given type with a computed size, and children of the
  // given requested lengths along its axis (the other side 7).
  UIGadget& Container(std::int32_t type, std::int32_t drawWidth, std::int32_t drawHeight,
                      const std::vector<std::int32_t>& lengths) {
    const std::int32_t root = OpenRoot();
    const std::int32_t handle = type == UI_GadgetType_VBox ? UI_VBox(-1, root, 0, 0)
                                : type == UI_GadgetType_Grid ? UI_Grid(-1, root, 0, 0, 2)
                                                             : UI_HBox(-1, root, 0, 0);
    // This reference is held while the children are created below and is then returned, so it
    // relies on existing records staying at their address when gadgets are added.
    UIGadget& box = Record(handle);
    box.DrawWidth = drawWidth;
    box.DrawHeight = drawHeight;
    for (std::int32_t length : lengths) {
      if (type == UI_GadgetType_VBox) {
        UI_Empty(-1, handle, 7, length);
      } else {
        UI_Empty(-1, handle, length, 7);
      }
    }
    return box;
  }

  // The pointers lead to the gadgets themselves, so writes through them change the tree. Hidden
  // children are included, which keeps vector indexes equal to list indexes.
  static std::vector<UIGadget*> Children(UIGadget& gadget) {
    std::vector<UIGadget*> children;
    for (UIGadget& child : gadget.Children) children.push_back(&child);
    return children;
  }
};

// One row of the box table. The expected vectors skip hidden children, so they can be shorter than
// the requested one.
struct BoxCase {
  const char* label;
  std::int32_t type;
  std::int32_t expand;
  std::int32_t length;  // the box's DrawWidth (HBox) or DrawHeight (VBox)
  std::int32_t margin;
  std::vector<std::int32_t> requested;
  std::vector<std::int32_t> hidden;  // list indexes
  // Counts hidden children too: with child 1 hidden, index 2 still means the third child. It
  // matters to the Item cases; the others leave it 0.
  std::int32_t expandItem;
  std::vector<std::int32_t> positions;  // of the visible children
  std::vector<std::int32_t> lengths;
};

TEST_F(LayoutTest, BoxesShareTheirLengthByExpandMode) {
  const std::int32_t H = UI_GadgetType_HBox, V = UI_GadgetType_VBox;
  // Equal rounds each position from the exact share, while Yes adds up lengths already rounded:
  // with 85 / 3 = 28.33 the third child sits at 28 + 5 + 28 + 5 = 66, not at round(66.67) = 67.
  // With requests, Yes scales them: (85 - 5) / (10 + 30) = 2, so 10 and 30 become 20 and 60. Item
  // gives one child the rest: 400 - 2 * 5 - 20 - 30 = 340.
  const std::vector<BoxCase> cases = {
      // m = 190 / 3 = 63.33; positions round((m + 5) * i), halves to even.
      {"equal", H, UI_Expand_Equal, 200, 5, {10, 20, 30}, {}, 0, {0, 68, 137}, {63, 63, 63}},
      {"equal, halves to even", H, UI_Expand_Equal, 9, 0, {1, 1}, {}, 0, {0, 4}, {4, 4}},
      {"yes", H, UI_Expand_Yes, 85, 5, {10, 30}, {}, 0, {0, 25}, {20, 60}},
      {"yes, nothing requested: equal shares", H, UI_Expand_Yes, 95, 5, {0, 0, 0}, {}, 0, {0, 33, 66}, {28, 28, 28}},
      {"no", H, UI_Expand_No, 300, 5, {10, 20, 30}, {}, 0, {0, 15, 40}, {10, 20, 30}},
      {"fit to content", H, UI_Expand_FitToContent, 1, 4, {10, 20}, {}, 0, {0, 14}, {10, 20}},
      {"item", V, UI_Expand_Item, 400, 5, {20, 100, 30}, {}, 1, {0, 25, 370}, {20, 340, 30}},
      {"item, hidden child keeps its index", H, UI_Expand_Item, 100, 5, {10, 50, 20}, {1}, 2, {0, 15}, {10, 85}},
      {"hidden children take no margin", V, UI_Expand_No, 100, 5, {10, 50, 20, 5}, {0, 2}, 0, {0, 55}, {50, 5}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The length goes on the box's own axis and 33 on the other. As the children request 7 there,
    // finding 33 later proves that they were stretched and did not keep their request.
    UIGadget& box = Container(c.type, c.type == H ? c.length : 33, c.type == H ? 33 : c.length, c.requested);
    box.Expand = c.expand;
    _UI_EditContent(box).Margin = c.margin;
    _UI_EditExtra(box).ExpandItem = c.expandItem;
    std::vector<UIGadget*> children = Children(box);
    for (std::int32_t index : c.hidden) children[index]->Hidden = 1;
    // No case expects -9, so a field that still holds it was not written by the placement.
    for (UIGadget* child : children) child->DrawX = child->DrawY = child->DrawWidth = child->DrawHeight = -9;

    // Placement is done step by step here: begin once, pass the children in list order with the
    // same placement object, then end. A child's position depends on those before it, so the order
    // must hold. Other tests use _UI_PlaceBoxChildren for the whole run.
    UIBoxPlacement placement = _UI_BeginBoxPlacement(box);
    std::vector<std::int32_t> positions, lengths;
    for (UIGadget* child : children) {
      const bool placed = _UI_PlaceBoxChild(box, placement, *child);
      EXPECT_EQ(placed, !child->Hidden);
      if (!placed) {
        EXPECT_EQ(child->DrawX, -9) << "a hidden child gets no box";
        continue;
      }
      positions.push_back(c.type == H ? child->DrawX : child->DrawY);
      lengths.push_back(c.type == H ? child->DrawWidth : child->DrawHeight);
      EXPECT_EQ(c.type == H ? child->DrawY : child->DrawX, 0);
      EXPECT_EQ(c.type == H ? child->DrawHeight : child->DrawWidth, 33) << "the box's other side";
    }
    _UI_EndBoxPlacement(box, placement);
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST_F(LayoutTest, UnknownExpandModeLeavesChildrenWhereTheyWere) {
  UIGadget& box = Container(UI_GadgetType_HBox, 100, 20, {10, 20});
  // 7 stands for a mode the layout does not know. The children are preset to 3 so that both a move
  // and a reset to zero would show.
  box.Expand = 7;
  for (UIGadget& child : box.Children) child.DrawX = child.DrawY = child.DrawWidth = child.DrawHeight = 3;
  _UI_PlaceBoxChildren(box);
  for (const UIGadget& child : box.Children) {
    EXPECT_EQ(DrawBox(child), Box(3, 3, 3, 3));
  }
  // The box was created with a requested width of 0, and an unknown mode must not store a content
  // length there.
  EXPECT_EQ(box.Width, 0);
}

TEST_F(LayoutTest, FitToContentStoresTheContentLength) {
  UIGadget& hbox = Container(UI_GadgetType_HBox, 1, 1, {10, 20, 30});
  hbox.Expand = UI_Expand_FitToContent;
  // Hiding the last child removes its 30 pixels and the margin before it, leaving 10 + 5 + 20 = 35
  // with the default margin.
  hbox.Children.back().Hidden = 1;
  _UI_PlaceBoxChildren(hbox);
  EXPECT_EQ(hbox.Width, 35);
  // Measuring keeps the margins too, so a scroll area reaches the last child's end.
  hbox.Width = 0;
  _UI_CalculateGadgetDimensions(hbox);
  EXPECT_EQ(hbox.Width, 35);

  UIGadget& vbox = Container(UI_GadgetType_VBox, 1, 1, {10, 20});
  vbox.Expand = UI_Expand_FitToContent;
  _UI_PlaceBoxChildren(vbox);
  // Placement counts margins between children, 10 + 5 + 20 = 35. Measuring the same box afterwards
  // gives 10 + 5 + 20 + 5 = 40, so the two results for a VBox are not interchangeable.
  EXPECT_EQ(vbox.Height, 35);
  _UI_CalculateGadgetDimensions(vbox);
  EXPECT_EQ(vbox.Height, 40) << "measuring counts a margin after every child";

  UIGadget& empty = Container(UI_GadgetType_HBox, 1, 1, {});
  empty.Expand = UI_Expand_FitToContent;
  empty.Width = 77;
  _UI_PlaceBoxChildren(empty);
  EXPECT_EQ(empty.Width, 77) << "no visible child: nothing changes";
}

// A collapsible panel is created with its expanded height, yet its record holds the title bar's
// height while it is folded. Layout has to choose between the two by the panel's Value.
TEST_F(LayoutTest, VBoxReservesTheExpandedHeightOfCollapsiblePanels) {
  const std::int32_t root = OpenRoot();
  const std::int32_t vbox = UI_VBox(-1, root, 0, 0);
  UIGadget& box = Record(vbox);
  box.DrawWidth = 300;
  box.DrawHeight = 600;
  const std::int32_t first = UI_Panel(-1, vbox, 0, 200, u"One", UI_PanelMode_Collapsible, 0);
  const std::int32_t second = UI_Panel(-1, vbox, 0, 120, u"Two", UI_PanelMode_Collapsible, 0);
  const std::int32_t below = UI_Empty(-1, vbox, 0, 40);
  // Asserted, not just expected, because the numbers in the table below are built on 18: the
  // second panel starts at 18 + 5 = 23 and the last child at 23 + 18 + 5 = 46.
  ASSERT_EQ(Record(first).Height, 18) << "a 12-point title bar";

  struct Case {
    double firstValue, secondValue;
    std::vector<std::int32_t> y, heights;
    std::int32_t fitHeight;
  };
  // With the first panel open, the second starts at 200 + 5 = 205, the last child at 205 + 18 + 5
  // = 228, and the content ends at 228 + 40 = 268.
  const std::vector<Case> cases = {
      {0, 0, {0, 23, 46}, {18, 18, 40}, 86},
      {1, 0, {0, 205, 228}, {200, 18, 40}, 268},
      {0, 1, {0, 23, 148}, {18, 120, 40}, 188},
  };
  for (const Case& c : cases) {
    Record(first).Value = c.firstValue;
    Record(second).Value = c.secondValue;
    // Both modes must give the same positions. FitToContent runs last because the box's Height is
    // checked after this loop and should hold the content length.
    for (std::int32_t expand : {UI_Expand_No, UI_Expand_FitToContent}) {
      box.Expand = expand;
      _UI_PlaceBoxChildren(box);
      std::vector<std::int32_t> y, heights;
      for (std::int32_t child : {first, second, below}) {
        y.push_back(Record(child).DrawY);
        heights.push_back(Record(child).DrawHeight);
        EXPECT_EQ(Record(child).DrawWidth, 300);
      }
      EXPECT_EQ(y, c.y);
      EXPECT_EQ(heights, c.heights);
    }
    EXPECT_EQ(box.Height, c.fitHeight) << "the requested height covers the expanded panels";
    EXPECT_EQ(_UI_LayoutHeight(first), c.firstValue != 0 ? 200 : 18);
  }
  // Handle 0 names no gadget and takes up no height.
  EXPECT_EQ(_UI_LayoutHeight(0), 0);
}

// Five children in two columns make three rows even with one hidden. Counting the four visible
// ones would make two rows and taller cells. The later children still move up, so child 2 takes
// the second cell of the first row.
TEST_F(LayoutTest, GridEqualCellsCountHiddenChildrenForTheRowsOnly) {
  UIGadget& grid = Container(UI_GadgetType_Grid, 105, 100, {1, 1, 1, 1, 1});
  grid.Expand = UI_Expand_Equal;
  std::vector<UIGadget*> children = Children(grid);
  children[1]->Hidden = 1;
  _UI_PlaceGridChildren(grid);
  // 3 rows of (100 - 10) div 3 = 30; cells 50 wide; the hidden child takes no cell.
  const std::vector<UIBox> expected = {{0, 0, 50, 30}, {}, {55, 0, 50, 30}, {0, 35, 50, 30}, {55, 35, 50, 30}};
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The hidden child's entry in the expected list is an empty filler that keeps the indexes
    // aligned, so it is not compared.
    if (i == 1) continue;
    const UIGadget& child = *children[i];
    EXPECT_EQ(DrawBox(child), expected[i]) << i;
  }
}

// Zero or negative column counts are treated as 1, which also keeps the count usable as a divisor.
// Three rows then share 65 - 2 * 5 = 55 pixels, 18.33 each and 18 drawn, at 0, 23 and 46.
TEST_F(LayoutTest, GridWithFewerThanOneColumnUsesOne) {
  for (std::int32_t columns : {0, -3}) {
    UIGadget& grid = Container(UI_GadgetType_Grid, 40, 65, {1, 1, 1});
    _UI_EditExtra(grid).GridColumns = columns;
    grid.Expand = UI_Expand_Equal;
    _UI_PlaceGridChildren(grid);
    std::vector<std::int32_t> y;
    for (const UIGadget& child : grid.Children) {
      EXPECT_EQ(child.DrawWidth, 40);
      EXPECT_EQ(child.DrawHeight, 18);
      y.push_back(child.DrawY);
    }
    EXPECT_EQ(y, (std::vector<std::int32_t>{0, 23, 46}));
  }
}

// Columns do not line up in this mode: a child starts after its left neighbour's own width, so the
// second column begins at 30 + 5 = 35 in the first row and 20 + 5 = 25 in the second.
TEST_F(LayoutTest, GridNoFollowsLeftNeighbours) {
  UIGadget& grid = Container(UI_GadgetType_Grid, 500, 500, {30, 10, 20, 40, 5});
  grid.Expand = UI_Expand_No;
  std::vector<UIGadget*> children = Children(grid);
  // A taller child in the second row shows up in the third, which starts at 12 + 12 + 5 = 29
  // rather than at 24.
  children[2]->Height = 12;
  _UI_PlaceGridChildren(grid);
  const std::vector<UIBox> expected = {
      {0, 0, 30, 7}, {35, 0, 10, 7}, {0, 12, 20, 12}, {25, 12, 40, 7}, {0, 29, 5, 7}};
  for (std::size_t i = 0; i < children.size(); ++i) {
    const UIGadget& child = *children[i];
    EXPECT_EQ(DrawBox(child), expected[i]) << i;
  }
}

// One row of the wrapping table. The final width and height are the grid's requested size after
// placement, not its drawn size.
struct WrapCase {
  const char* label;
  std::vector<std::int32_t> widths;
  std::vector<std::int32_t> hidden;
  std::vector<UIBox> boxes;  // of the visible children
  std::int32_t width, height;
};

TEST_F(LayoutTest, GridFitToContentWrapsAtItsRequestedWidth) {
  // In the first case the third child would end at 90 + 40 = 130, past 100, so it wraps. The
  // stored width keeps a margin after the widest row, 45 + 40 + 5 = 90, while the height has none
  // below the last row, 12 + 7 = 19. A child too wide for the grid, such as 120, still stays in
  // the row it starts.
  const std::vector<WrapCase> cases = {
      {"two per row", {40, 40, 40}, {}, {{0, 0, 40, 7}, {45, 0, 40, 7}, {0, 12, 40, 7}}, 90, 19},
      {"a wrapped child wider than the rows above counts",
       {40, 90},
       {},
       {{0, 0, 40, 7}, {0, 12, 90, 7}},
       95,
       19},
      {"a hidden first child leaves no empty row", {1, 120}, {0}, {{0, 0, 120, 7}}, 125, 7},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.label);
    UIGadget& grid = Container(UI_GadgetType_Grid, 100, 100, c.widths);
    grid.Width = 100;
    // Five columns would hold all the children of each case in one row, so the expected wraps show
    // that this mode goes by width and not by the column count.
    _UI_EditExtra(grid).GridColumns = 5;
    grid.Expand = UI_Expand_FitToContent;
    std::vector<UIGadget*> children = Children(grid);
    for (std::int32_t index : c.hidden) children[index]->Hidden = 1;
    _UI_PlaceGridChildren(grid);
    std::vector<UIBox> boxes;
    for (const UIGadget* child : children) {
      if (!child->Hidden) boxes.push_back({child->DrawX, child->DrawY, child->DrawWidth, child->DrawHeight});
    }
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(grid.Width, c.width);
    EXPECT_EQ(grid.Height, c.height);

    // Measuring wraps at the given width and adds one pixel below.
    grid.Width = 5;
    _UI_CalculateGadgetDimensions(grid);
    EXPECT_EQ(grid.Width, c.width);
    EXPECT_EQ(grid.Height, c.height + 1);
  }
}

TEST_F(LayoutTest, PanelPagesTitlesAndTabs) {
  const std::int32_t root = OpenRoot();
  const std::int32_t single = UI_Panel(-1, root, 0, 0, u"Title", UI_PanelMode_Single, 0);
  UIGadget& panel = Record(single);
  panel.DrawWidth = 300;
  panel.DrawHeight = 200;
  const std::int32_t a = UI_Empty(-1, single, 0, 0);
  const std::int32_t b = UI_Empty(-1, single, 0, 0);
  const std::int32_t c = UI_Empty(-1, single, 0, 0);
  // Page b stays hidden throughout. It is still placed like the others and still takes its share
  // of the tab bar.
  Record(b).Hidden = 1;

  struct Case {
    std::int32_t mode;
    const char16_t* text;
    bool reverse;
    double value;
    std::int32_t title, bar;
    UIBox page;
    std::int32_t shown;
  };
  // A page is inset by 5 on each side: 300 - 10 = 290 wide, and 200 - 18 - 10 = 172 high below a
  // bar. Reverse moves the bar to the bottom, so the page starts at 5 with the same size. Value is
  // cut to a whole number, 1.9 giving 1, and is not limited to the three children, as 7 shows.
  const std::vector<Case> cases = {
      {UI_PanelMode_Single, u"Title", false, 1.9, 18, 18, {5, 23, 290, 172}, 1},
      {UI_PanelMode_Single, u"Title", true, 0, 18, 18, {5, 5, 290, 172}, 0},
      {UI_PanelMode_Single, u"", false, 7, 0, 0, {5, 5, 290, 190}, 7},
      {UI_PanelMode_Multi, u"", false, 2, 0, 18, {5, 23, 290, 172}, 2},
  };
  // The same panel serves all cases, so each pass sets every field the results depend on,
  // including the tab text, which is cleared again for Single.
  for (const Case& k : cases) {
    _UI_EditExtra(panel).PanelMode = k.mode;
    panel.Text = k.text;
    _UI_EditExtra(panel).Reverse = k.reverse;
    panel.Value = k.value;
    Record(c).Text = k.mode == UI_PanelMode_Multi ? u"Tab" : u"";
    EXPECT_EQ(_UI_PanelTitleHeight(panel), k.title);
    EXPECT_EQ(_UI_PanelBarHeight(panel), k.bar);
    EXPECT_EQ(_UI_PanelShownChild(panel), k.shown);
    _UI_PlacePanelChildren(panel);
    for (std::int32_t child : {a, b, c}) {
      const UIGadget& page = Record(child);
      EXPECT_EQ(DrawBox(page), k.page) << "hidden pages too";
    }
  }

  // Three tabs share 300 - 2 * 2 pixels: 98 each, 2 apart, in an 18-pixel bar.
  _UI_EditExtra(panel).PanelMode = UI_PanelMode_Multi;
  _UI_EditExtra(panel).ColSpacing = 2;
  _UI_EditExtra(panel).Reverse = 0;
  // (300 - 4) / 3 = 98.67 is cut to 98 before positions are taken, so the third tab starts at 2 *
  // (98 + 2) = 200.
  EXPECT_EQ(_UI_PanelTabBox(panel, 0, 18), Box(0, 0, 98, 18));
  EXPECT_EQ(_UI_PanelTabBox(panel, 2, 18), Box(200, 0, 98, 18));
  _UI_EditExtra(panel).Reverse = 1;
  // Reversed tabs sit at the bottom edge, 200 - 18 = 182.
  EXPECT_EQ(_UI_PanelTabBox(panel, 1, 18), Box(100, 182, 98, 18));
  const std::int32_t bare = UI_Panel(-1, root, 0, 0, u"", UI_PanelMode_Multi, 0);
  EXPECT_EQ(_UI_PanelTabBox(Record(bare), 0, 18), UIBox()) << "no children, no tabs";
}

TEST_F(LayoutTest, CollapsiblePanelShowsItsFirstChildOnlyWhileExpanded) {
  const std::int32_t root = OpenRoot();
  const std::int32_t handle = UI_Panel(-1, root, 0, 100, u"Fold", UI_PanelMode_Collapsible, 0);
  UIGadget& panel = Record(handle);
  panel.DrawWidth = 200;
  panel.DrawHeight = 100;
  const std::int32_t first = UI_Empty(-1, handle, 0, 0);
  const std::int32_t second = UI_Empty(-1, handle, 0, 0);
  // A marker height on the second child, to show later that a refused child is left as it was.
  Record(second).DrawHeight = 55;

  // While Value is 0 the panel is folded: the call returns false, the child has no height and no
  // child counts as shown. The last two arguments are the child's index and the bar height.
  EXPECT_FALSE(_UI_PlacePanelChild(panel, Record(first), 0, 18));
  EXPECT_EQ(Record(first).DrawHeight, 0);
  EXPECT_EQ(_UI_PanelShownChild(panel), -1);
  panel.Value = 1;
  // Expanded, the child gets the area below the title less 5 on each side: 200 - 10 = 190 by 100 -
  // 18 - 10 = 72.
  EXPECT_TRUE(_UI_PlacePanelChild(panel, Record(first), 0, 18));
  EXPECT_EQ(DrawBox(Record(first)),
            Box(5, 23, 190, 72));
  EXPECT_FALSE(_UI_PlacePanelChild(panel, Record(second), 1, 18));
  EXPECT_EQ(Record(second).DrawHeight, 55) << "only the first child is placed";
}

// Adds a scroll area drawn at 200 by 100 with a single content child, whose requested size decides
// which of the 20-pixel bars appear.
class ScrollAreaTest : public LayoutTest {
 protected:
  UIGadget& Area(std::int32_t contentWidth, std::int32_t contentHeight) {
    const std::int32_t root = OpenRoot();
    const std::int32_t area = UI_ScrollArea(-1, root, 0, 0);
    Record(area).DrawWidth = 200;
    Record(area).DrawHeight = 100;
    content = UI_Empty(-1, area, contentWidth, contentHeight);
    return Record(area);
  }
  // Handle of the content child, set by Area; it stays 0 in a test that does not call it.
  std::int32_t content = 0;
};

TEST_F(ScrollAreaTest, OnlyTheVerticalBarWhenOnlyTheHeightOverflows) {
  UIGadget& area = Area(150, 300);
  // Both positions start beyond their limits, so layout has to pull them back: 50 to 200 - 180 =
  // 20 and 500 to 300 - 100 = 200. The content is then drawn at the negated position.
  _UI_EditExtra(area).PositionX = 50;
  _UI_EditExtra(area).PositionY = 500;
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  EXPECT_TRUE(g.HasContent);
  EXPECT_TRUE(g.Vertical);
  EXPECT_FALSE(g.Horizontal);
  EXPECT_EQ(g.VisibleWidth, 180);
  EXPECT_EQ(g.VisibleHeight, 100);
  EXPECT_EQ(area.Content->InnerWidth, 200) << "raised to the full width: the content may move 20 pixels sideways";
  EXPECT_EQ(area.Content->InnerHeight, 300);
  EXPECT_EQ(area.Extra->PositionX, 20);
  EXPECT_EQ(area.Extra->PositionY, 200);
  const UIGadget& c = Record(content);
  EXPECT_EQ(DrawBox(c), Box(-20, -200, 150, 300));
  EXPECT_EQ(c.Extra->PositionX, 20);
  EXPECT_EQ(c.Extra->PositionY, 200);
  // Thumb 100 * 100 / 300 = 33.33 long, drawn 29; at the end it is offset by round(66.67).
  EXPECT_EQ(g.VerticalTrack, Box(180, 0, 20, 100));
  EXPECT_EQ(g.VerticalThumb, Box(182, 69, 16, 29));
  EXPECT_EQ(g.Clip, Box(0, 0, 180, 100));
  EXPECT_EQ(_UI_AbsoluteY(content), _UI_AbsoluteY(_UI_GadgetHandle(area)) - 200);

  // A negative position is raised to 0, and the thumb returns to the track's start plus its inset
  // of 2.
  _UI_EditExtra(area).PositionY = -5;
  EXPECT_EQ(_UI_LayoutScrollArea(area).VerticalThumb, Box(182, 2, 16, 29));
  EXPECT_EQ(area.Extra->PositionY, 0);
}

TEST_F(ScrollAreaTest, BothBarsWhenBothSidesOverflow) {
  UIGadget& area = Area(300, 300);
  // 120 is exactly the furthest position, 300 - 180, so it is kept and the horizontal thumb stands
  // at its end.
  _UI_EditExtra(area).PositionX = 120;
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  ASSERT_TRUE(g.Vertical && g.Horizontal);
  EXPECT_EQ(g.VisibleWidth, 180);
  EXPECT_EQ(g.VisibleHeight, 80);
  EXPECT_EQ(area.Extra->PositionX, 120);
  EXPECT_EQ(g.HorizontalTrack, Box(0, 80, 180, 20));
  // 180 * 180 / 300 = 108 long; offset round((180 - 108 + 2) * 120 / 120) = 74.
  EXPECT_EQ(g.HorizontalThumb, Box(76, 82, 104, 16));
  EXPECT_EQ(g.VerticalTrack, Box(180, 0, 20, 80));
  // 80 * 80 / 300 = 21.3 is below the least a thumb keeps, the bar's 20
  // pixels (more than 1.5 x the font's 12) and the insets' 4: 20 drawn.
  EXPECT_EQ(g.VerticalThumb, Box(182, 2, 16, 20));
  EXPECT_EQ(g.Clip, Box(0, 0, 180, 80));
}

// 150 exceeds 100, which brings the vertical bar and leaves 200 - 20 = 180 pixels across. The 190
// no longer fits, so the horizontal bar follows. Deciding each axis on its own would miss this.
// With that bar present, the inner width stays at 190.
TEST_F(ScrollAreaTest, OneOverflowCanBringTheOtherBar) {
  // 190 fits beside nothing, but not beside a vertical bar.
  UIGadget& area = Area(190, 150);
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  EXPECT_TRUE(g.Vertical);
  EXPECT_TRUE(g.Horizontal);
  EXPECT_EQ(area.Content->InnerWidth, 190);
  EXPECT_EQ(area.Content->InnerHeight, 150);
}

// Locking a side replaces the content's requested size with the area's full size there and forces
// the position to 0. The 500 requested becomes 200.
TEST_F(ScrollAreaTest, LockedWidthStretchesTheContentAndNeverScrollsSideways) {
  UIGadget& area = Area(500, 300);
  _UI_EditExtra(area).LockWidth = 1;
  _UI_EditExtra(area).PositionX = 40;
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  EXPECT_FALSE(g.Horizontal);
  EXPECT_TRUE(g.Vertical);
  EXPECT_EQ(area.Content->InnerWidth, 200);
  EXPECT_EQ(area.Extra->PositionX, 0) << "a locked axis does not scroll, though the vertical bar covers 20 pixels";
  EXPECT_EQ(Record(content).DrawX, 0);
  EXPECT_EQ(Record(content).DrawWidth, 200) << "also under the vertical bar";
  EXPECT_EQ(Record(content).DrawHeight, 300);

  // With the height locked too, 300 becomes 100 and neither axis can overflow.
  _UI_EditExtra(area).LockHeight = 1;
  _UI_EditExtra(area).PositionY = 50;
  const UIScrollGeometry locked = _UI_LayoutScrollArea(area);
  EXPECT_FALSE(locked.Vertical);
  EXPECT_EQ(area.Extra->PositionY, 0);
  EXPECT_EQ(Record(content).DrawHeight, 100);
}

// Without a child, layout returns early in effect: the inner size stays as requested at creation,
// and even the scroll position keeps its 9.
TEST_F(ScrollAreaTest, NoContentChangesNothing) {
  const std::int32_t root = OpenRoot();
  UIGadget& area = Record(UI_ScrollArea(-1, root, 50, 60));
  _UI_EditExtra(area).PositionY = 9;
  EXPECT_FALSE(_UI_LayoutScrollArea(area).HasContent);
  EXPECT_EQ(area.Content->InnerWidth, 50);
  EXPECT_EQ(area.Content->InnerHeight, 60);
  EXPECT_EQ(area.Extra->PositionY, 9);
}

// Offsets are added from the gadget up to and including the root: 7 - 3 + 10 + 1 = 15 across, 8 +
// 5 + 20 + 0 = 33 down. Handle 0 has no ancestors and gives 0.
TEST_F(LayoutTest, AbsolutePositionAddsEveryAncestor) {
  const std::int32_t root = OpenRoot();
  Record(root).DrawX = 1;
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t inner = UI_HBox(-1, box, 0, 0);
  const std::int32_t leaf = UI_Button(-1, inner, 0, 0, u"", 0);
  Record(box).DrawX = 10;
  Record(box).DrawY = 20;
  Record(inner).DrawX = -3;
  Record(inner).DrawY = 5;
  Record(leaf).DrawX = 7;
  Record(leaf).DrawY = 8;
  EXPECT_EQ(_UI_AbsoluteX(leaf), 15);
  EXPECT_EQ(_UI_AbsoluteY(leaf), 33);
  EXPECT_EQ(_UI_AbsoluteX(root), 1);
  EXPECT_EQ(_UI_AbsoluteX(0), 0);
}

TEST_F(LayoutTest, MeasuringATableSumsColumnsAndVisibleRows) {
  const std::int32_t root = OpenRoot();
  const std::int32_t area = UI_ScrollArea(-1, root, 0, 0);
  const std::int32_t handle = UI_Table(-1, area, 0, 0, 2);
  UIGadget& table = Record(handle);
  // The column entries must exist before their widths can be set by index.
  _UI_EditExtra(table).Columns.resize(2);
  _UI_EditExtra(table).Columns[0].Width = 30;
  _UI_EditExtra(table).Columns[1].Width = 40;
  for (std::int32_t height : {10, 20, 30}) Record(AppendRow(handle)).Height = height;
  table.Children.back().Hidden = 1;

  _UI_CalculateGadgetDimensions(handle);
  // Each column and visible row takes 2 extra pixels: 30 becomes 32 and 20 becomes 22. The leading
  // 102 and 22 belong to the row titles and the column titles, and drop out when those are
  // switched off below.
  EXPECT_EQ(table.Width, 102 + 32 + 42);
  EXPECT_EQ(table.Height, 22 + 12 + 22);
  _UI_EditExtra(table).ShowRowTitles = 0;
  _UI_EditExtra(table).ShowColumnTitles = 0;
  _UI_CalculateGadgetDimensions(handle);
  EXPECT_EQ(table.Width, 74);
  EXPECT_EQ(table.Height, 34);

  // A row's new height reaches the table without a full re-measure call.
  UI_SetGadgetAttribute(_UI_GadgetHandle(table.Children.front()), UI_Attribute_Height, 15);
  _UI_CalculateGadgetDimensions(handle);
  // The first row now counts 15 + 2 = 17, so the total is 17 + 22 = 39.
  EXPECT_EQ(table.Height, 39);

  // Checked before the call with handle 0, which logs an error on purpose; the measuring above
  // must have logged none.
  EXPECT_TRUE(_UI_ErrorLog().empty());
  _UI_CalculateGadgetDimensions(0);
  EXPECT_EQ(LastError(), u"ERROR: _UI_CalculateGadgetDimensions(): Gadget is not initialized");
}

}  // namespace
}  // namespace quillbox::toolkit::testing

// Where every gadget sits and how large it is. A gadget's requested size is
// Width, Height; its computed box DrawX, DrawY, DrawWidth, DrawHeight is
// relative to its parent and written by the parent. Containers place their
// children while they are drawn, one child placed and drawn before the next,
// so box and grid placement is offered step by step as well as in one go.
// `_UI_CalculateGadgetDimensions` is the separate measuring routine that a
// ScrollArea runs on its content before drawing.
#pragma once

#include <cstdint>
#include <list>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// UIGadget::Expand of a box or grid.
constexpr std::int32_t UI_Expand_Yes = 0;            // shares in proportion to the requested sizes
constexpr std::int32_t UI_Expand_No = 1;             // requested sizes
constexpr std::int32_t UI_Expand_Equal = 2;          // equal shares
constexpr std::int32_t UI_Expand_Item = 3;           // ExpandItem takes what the others leave
constexpr std::int32_t UI_Expand_FitToContent = 4;   // requested sizes; the container's becomes the sum

// A box relative to a gadget's top-left corner.
struct UIBox {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  friend bool operator==(const UIBox&, const UIBox&) = default;
};

// Window coordinates of a gadget's top-left corner: its DrawX (DrawY) plus
// every ancestor's up to the root, so enclosing scroll offsets are included.
// 0 for a handle that does not resolve.
std::int32_t _UI_AbsoluteX(std::int32_t gadget);
std::int32_t _UI_AbsoluteY(std::int32_t gadget);
std::int32_t _UI_AbsoluteX(const UIGadget& gadget);
std::int32_t _UI_AbsoluteY(const UIGadget& gadget);

// The height a VBox reserves for a child: ExpandedHeight for an expanded
// collapsible panel, else Height; 0 for a handle that does not resolve.
std::int32_t _UI_LayoutHeight(std::int32_t gadget);
std::int32_t _UI_LayoutHeight(const UIGadget& gadget);

// The root gadget takes the window's inner size (on opening and resizing).
void _UI_SizeRootGadget(UIWindow& window);

// HBox and VBox. Begin, then hand every child in list order (hidden ones
// too: they keep ExpandItem indices) to _UI_PlaceBoxChild, which answers
// whether the child was placed and may be drawn; then End.
struct UIBoxPlacement {
  std::int32_t Visible = 0;    // n
  std::int64_t Sum = 0;        // S: requested lengths plus margins between
  std::int64_t LayoutSum = 0;  // as S with the lengths children are given in modes 1 and 4
  std::int64_t Offset = 0;     // x (or y) of the next child
  std::int32_t VisibleIndex = 0;
  std::int32_t ListIndex = 0;
  bool Measuring = false;
};
UIBoxPlacement _UI_BeginBoxPlacement(const UIGadget& box, bool measuring = false);
bool _UI_PlaceBoxChild(const UIGadget& box, UIBoxPlacement& placement, UIGadget& child);
void _UI_EndBoxPlacement(UIGadget& box, const UIBoxPlacement& placement);
void _UI_PlaceBoxChildren(UIGadget& box, bool measuring = false);

// Grid, in the same three steps.
struct UIGridPlacement {
  std::int32_t Columns = 1;  // GridColumns, at least 1
  std::int32_t Rows = 0;
  std::int32_t Column = 0;
  std::int32_t Row = 0;
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t RowHeight = 0;
  std::int64_t MaxWidth = 0;
  bool Placed = false;  // a child has been placed already
  bool Measuring = false;
};
UIGridPlacement _UI_BeginGridPlacement(const UIGadget& grid, bool measuring = false);
bool _UI_PlaceGridChild(const UIGadget& grid, UIGridPlacement& placement, UIGadget& child);
void _UI_EndGridPlacement(UIGadget& grid, const UIGridPlacement& placement);
void _UI_PlaceGridChildren(UIGadget& grid, bool measuring = false);

// Panel. The title bar is round(1.5 x the FontSize of the panel's current
// style block) high when the panel has a Text, else 0; a tab panel (mode 1)
// also has it as soon as one child has a caption.
std::int32_t _UI_PanelTitleHeight(UIGadget& panel);
std::int32_t _UI_PanelBarHeight(UIGadget& panel);
// Gives a child the page area below (above, with Reverse) a bar of
// `barHeight`; in mode 2 only the first child, 0 high while collapsed.
// Answers whether the child is the one to draw.
bool _UI_PlacePanelChild(const UIGadget& panel, UIGadget& child, std::int32_t index, std::int32_t barHeight);
void _UI_PlacePanelChildren(UIGadget& panel);
// Index of the page shown by a single or tab panel (Value truncated), -1 for
// none; for a collapsible panel 0 while expanded, else -1.
std::int32_t _UI_PanelShownChild(const UIGadget& panel);
// Tab `index` of a tab panel in the bar at the top (bottom with Reverse);
// an empty box when the panel has no children.
UIBox _UI_PanelTabBox(const UIGadget& panel, std::int32_t index, std::int32_t barHeight);

// ScrollArea: measures and places the content (the first child), stores
// InnerWidth, InnerHeight and the clamped PositionX, PositionY (also in the
// content), and answers the bars, in the ScrollArea's coordinates. Nothing
// changes for a ScrollArea without children.
struct UIScrollGeometry {
  bool HasContent = false;
  bool Horizontal = false;  // bar shown
  bool Vertical = false;
  std::int32_t VisibleWidth = 0;
  std::int32_t VisibleHeight = 0;
  UIBox HorizontalTrack;
  UIBox HorizontalThumb;
  UIBox VerticalTrack;
  UIBox VerticalThumb;
  UIBox Clip;  // the content is drawn inside it
};
UIScrollGeometry _UI_LayoutScrollArea(UIGadget& area);

// Scroll-bar thumbs: proportional to what is visible of the content, but
// never shorter than `minimum` (up to half the track), so that a long list
// keeps a thumb that can be seen and grabbed. Lengths include the 2-pixel
// inset at both ends. The minimum of a gadget's window: its ScrollBarSize
// or 1.5 times its font size, whichever is larger.
double _UI_ThumbLength(double visible, double content, double minimum);
double _UI_MinimumThumb(const UIGadget& gadget);

// Measures one gadget: a table's content size, and the placement and the
// fit-to-content sizes of a box or grid. Other types are left unchanged. A
// table whose rows did not change since it was last measured is not walked
// again, so a scroll area can measure it on every draw.
void _UI_CalculateGadgetDimensions(std::int32_t gadget);
void _UI_CalculateGadgetDimensions(UIGadget& gadget);

// A table's content size after one row was added (anywhere) or before one
// row is removed: the same result as measuring the table, without walking
// every row when nothing else changed since the last measurement.
void _UI_TableRowAdded(UIGadget& table, const UIGadget& row);
void _UI_TableRowRemoving(UIGadget& table, const UIGadget& row);
// The first row a table drew: set by drawing, dropped by every change to
// the rows. `_UI_TableRowAt` reaches row `index` from it (or from the nearer
// end of the list), and answers end() for an index out of range.
void _UI_KeepRowCursor(UIGadget& table, std::list<UIGadget>::iterator row, std::int32_t index, std::int64_t y);
void _UI_ForgetRowCursor(UIGadget& table);
// The cursor when it still describes the rows; nullptr otherwise.
const UITableRowCursor* _UI_RowCursor(const UIGadget& table);
std::list<UIGadget>::iterator _UI_TableRowAt(UIGadget& table, std::int32_t index);

// Every change of a table row's Height or Hidden goes through these, so the
// table's content size stays true without walking its rows.
void _UI_SetTableRowHeight(UIGadget& row, std::int32_t height);
void _UI_SetTableRowHidden(UIGadget& row, std::uint8_t hidden);

}  // namespace quillbox::toolkit

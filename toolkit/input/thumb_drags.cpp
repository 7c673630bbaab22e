// Thumb drags: a scroll bar's thumb (of a ScrollArea or a Text), a table's
// column or row edge, a track bar's thumb. They follow the desktop pointer,
// so they keep working while the pointer is outside the window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/render/value_gadgets.h"
#include "toolkit/style/text_viewport.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

constexpr std::int32_t kMinimumEdge = 14;
constexpr std::int32_t kMaximumEdge = 9999;

// A thumb's position after the pointer moved by `moved` pixels along a
// track of `visible` pixels over `content` pixels of content, scrolled at
// most to `end`. A track with no room to travel, or content that does not
// scroll, does not move.
std::int64_t ThumbPosition(std::int64_t position, std::int64_t moved, std::int64_t visible, std::int64_t content,
                           double minimum, std::int64_t end) {
  if (content <= 0 || visible <= 0) return position;
  // The thumb as drawn: a long content's thumb keeps its minimum length, and
  // the pixels it travels still span the whole range.
  const double thumb = _UI_ThumbLength(static_cast<double>(visible), static_cast<double>(content), minimum);
  const double travel = static_cast<double>(visible) - thumb - 4;
  const double range = static_cast<double>(end);
  if (travel <= 0 || range <= 0) return position;
  const double next = std::nearbyint(static_cast<double>(position) + static_cast<double>(moved) / (travel / range));
  return static_cast<std::int64_t>(std::clamp(next, 0.0, range));
}

void DragScrollArea(UIGadget& area) {
  // The bars and sizes the area is drawn with, so the thumb moves as shown.
  const UIScrollGeometry geometry = _UI_LayoutScrollArea(area);
  if (UIState.ThumbDragVertical) {
    _UI_EditExtra(area).PositionY = layout::Narrow(ThumbPosition(
        area.Extra->PositionY, UIState.DesktopMouseY - UIState.PrevDesktopMouseY, geometry.VisibleHeight,
        area.Content->InnerHeight, _UI_MinimumThumb(area), std::int64_t{area.Content->InnerHeight} - geometry.VisibleHeight - 2));
  } else {
    _UI_EditExtra(area).PositionX = layout::Narrow(ThumbPosition(
        area.Extra->PositionX, UIState.DesktopMouseX - UIState.PrevDesktopMouseX, geometry.VisibleWidth,
        area.Content->InnerWidth, _UI_MinimumThumb(area), std::int64_t{area.Content->InnerWidth} - geometry.VisibleWidth - 2));
  }
  _UI_InvalidateGadget(area, false);
}

void DragText(UIGadget& text) {
  const UITextViewport view = _UI_TextViewport(text);
  if (UIState.ThumbDragVertical) {
    _UI_EditExtra(text).PositionY = layout::Narrow(
        ThumbPosition(text.Extra->PositionY, UIState.DesktopMouseY - UIState.PrevDesktopMouseY, view.VisibleHeight,
                      text.Content->InnerHeight, _UI_MinimumThumb(text), text.Content->InnerHeight - view.VisibleHeight));
    _UI_ShowTextRowsAt(text, view);
  } else {
    // The widest line drawn is what the text scrolls sideways over.
    _UI_EditExtra(text).PositionX = layout::Narrow(
        ThumbPosition(text.Extra->PositionX, UIState.DesktopMouseX - UIState.PrevDesktopMouseX, view.VisibleWidth,
                      text.Content->LastVisibleColumn, _UI_MinimumThumb(text), text.Content->LastVisibleColumn - view.VisibleWidth));
  }
  _UI_InvalidateGadget(text, false);
}

void DragTrackBar(UIGadget& bar) {
  // The value whose thumb, as drawn, is centred under the pointer.
  const UITrackBarGeometry track = _UI_TrackBarGeometry(bar);
  const double pointer = bar.Extra->Vertical != 0 ? UIState.MouseY : UIState.MouseX;
  const double previous = std::nearbyint(bar.Value);
  if (track.Length > 0 && bar.Extra->Max >= bar.Extra->Min) {
    const double fraction = (pointer - (track.Origin + track.Start)) / track.Length;
    double value =
        std::clamp(bar.Extra->Min + fraction * (bar.Extra->Max - bar.Extra->Min), bar.Extra->Min, bar.Extra->Max);
    if (bar.Extra->Steps > 0)
      value = std::clamp(bar.Extra->Steps * std::nearbyint(value / bar.Extra->Steps), bar.Extra->Min, bar.Extra->Max);
    if (std::isfinite(value)) bar.Value = value;
  }
  _UI_InvalidateGadget(bar, false);
  if (std::nearbyint(bar.Value) != previous && bar.UpdateMode == UI_UpdateMode_Live) {
    _UI_PostGadgetEvent(bar, UI_EventType_Change);
  }
}

void DragTableEdge(UIGadget& table) {
  if (UIState.ThumbDragVertical) {
    const std::int64_t count = static_cast<std::int64_t>(table.Children.size());
    if (UIState.ThumbDragRow < 0 || UIState.ThumbDragRow >= count) return;
    UIGadget& row = *std::next(table.Children.begin(), UIState.ThumbDragRow);
    const std::int64_t height = std::int64_t{row.Height} + UIState.DesktopMouseY - UIState.PrevDesktopMouseY;
    _UI_SetTableRowHeight(row, static_cast<std::int32_t>(std::clamp<std::int64_t>(height, kMinimumEdge, kMaximumEdge)));
  } else {
    const std::int64_t count = static_cast<std::int64_t>(table.Extra->Columns.size());
    if (UIState.ThumbDragColumn < 0 || UIState.ThumbDragColumn >= count) return;
    UITableColumn& column = _UI_EditExtra(table).Columns[static_cast<std::size_t>(UIState.ThumbDragColumn)];
    const std::int64_t width = std::int64_t{column.Width} + UIState.DesktopMouseX - UIState.PrevDesktopMouseX;
    column.Width = static_cast<std::int32_t>(std::clamp<std::int64_t>(width, kMinimumEdge, kMaximumEdge));
  }
  _UI_CalculateGadgetDimensions(table);
  _UI_InvalidateGadget(table, false);
}

}  // namespace

void _UI_StartThumbDrag(UIGadget& gadget, bool vertical, std::int32_t index) {
  UIState.ThumbDrag = 1;
  UIState.ThumbDragGadget = _UI_GadgetHandle(gadget);
  UIState.ThumbDragVertical = vertical ? 1 : 0;
  UIState.ThumbDragColumn = vertical ? -1 : index;
  UIState.ThumbDragRow = vertical ? index : -1;
  // The drag counts movement from the press on, not since the last update.
  UIState.DesktopMouseX = UIState.PrevDesktopMouseX = platform::DesktopMouseX();
  UIState.DesktopMouseY = UIState.PrevDesktopMouseY = platform::DesktopMouseY();
  // Cells keep the width their column had when they were made, so a table's
  // pending ones are made once, before its column edge moves.
  if (!vertical) _UI_MakeTableCells(gadget);
  _UI_InvalidateGadget(gadget, false);
}

void _UI_ThumbDragStep() {
  if (!UIState.ThumbDrag || UIState.ThumbDragGadget <= 0) return;
  UIGadget* gadget = _UI_GadgetRecord(UIState.ThumbDragGadget);
  if (!gadget) {
    UIState.ThumbDrag = 0;
    UIState.ThumbDragGadget = 0;
    return;
  }
  switch (gadget->Type) {
    case UI_GadgetType_ScrollArea: DragScrollArea(*gadget); break;
    case UI_GadgetType_Text: DragText(*gadget); break;
    case UI_GadgetType_TrackBar: DragTrackBar(*gadget); break;
    case UI_GadgetType_Table: DragTableEdge(*gadget); break;
    default: break;
  }
}

void _UI_EndThumbDrag() {
  if (UIGadget* gadget = _UI_GadgetRecord(UIState.ThumbDragGadget)) {
    if (gadget->Type == UI_GadgetType_TrackBar) _UI_PostGadgetEvent(*gadget, UI_EventType_Change);
    _UI_InvalidateGadget(*gadget, false);
  }
  UIState.ThumbDrag = 0;
  UIState.ThumbDragGadget = 0;
}

void _UI_WheelScroll(UIGadget& area) {
  if (area.Children.empty() || UIState.Wheel == 0) return;
  const UIGadget& content = area.Children.front();
  const std::int64_t n = content.Type == UI_GadgetType_Text ? static_cast<std::int64_t>(content.Content->TextLines.size())
                                                             : static_cast<std::int64_t>(content.Children.size());
  const std::int64_t inner = area.Content->InnerHeight;
  std::int64_t divisor = 10;
  switch (area.Extra->WheelScrollMode) {
    case UI_ScrollMode_Single: divisor = n; break;
    case UI_ScrollMode_Double: divisor = n / 2; break;
    case UI_ScrollMode_25Percent: divisor = 4; break;
    default: break;
  }
  // Nothing to count by (no rows, or one row in pairs): a tenth per notch.
  if (divisor <= 0) divisor = 10;
  const std::int64_t step = std::max<std::int64_t>(inner / divisor, 1);
  _UI_EditExtra(area).PositionY =
      layout::Narrow(std::int64_t{area.Extra->PositionY} - std::int64_t{UIState.Wheel} * step);
  _UI_InvalidateGadget(area, false);
}

}  // namespace quillbox::toolkit

// A press in a scroll bar's track beside the thumb: the view moves one page
// toward the pointer, and again and again while the button is held, until
// the thumb reaches the pointer.
#include <algorithm>
#include <cstdint>

#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/text_viewport.h"

namespace quillbox::toolkit {

namespace {

// As desktop scroll bars repeat: a pause after the first page, then a
// steady beat.
constexpr std::int32_t kFirstRepeat = 350;
constexpr std::int32_t kRepeat = 60;

// The thumb along the bar in canvas pixels, the page, and how far the
// content scrolls: a ScrollArea's or a Text's bar, as drawn.
struct Bar {
  std::int64_t ThumbStart = 0;
  std::int64_t ThumbLength = 0;
  std::int64_t Page = 0;
  std::int64_t Content = 0;
};

Bar BarOf(UIGadget& gadget, bool vertical) {
  Bar bar;
  if (gadget.Type == UI_GadgetType_Text) {
    const UITextViewport view = _UI_TextViewport(gadget);
    const UITextBox& thumb = vertical ? view.VerticalThumb : view.HorizontalThumb;
    bar.ThumbStart = vertical ? thumb.Y : thumb.X;
    bar.ThumbLength = vertical ? thumb.Height : thumb.Width;
    bar.Page = vertical ? view.VisibleHeight : view.VisibleWidth;
    // Sideways a text scrolls over the widest line drawn.
    bar.Content = vertical ? gadget.Content->InnerHeight : gadget.Content->LastVisibleColumn;
    return bar;
  }
  const UIScrollGeometry g = _UI_LayoutScrollArea(gadget);
  const UIBox& thumb = vertical ? g.VerticalThumb : g.HorizontalThumb;
  bar.ThumbStart = vertical ? std::int64_t{_UI_AbsoluteY(gadget)} + thumb.Y : std::int64_t{_UI_AbsoluteX(gadget)} + thumb.X;
  bar.ThumbLength = vertical ? thumb.Height : thumb.Width;
  bar.Page = vertical ? g.VisibleHeight : g.VisibleWidth;
  bar.Content = vertical ? gadget.Content->InnerHeight : gadget.Content->InnerWidth;
  return bar;
}

// -1 when the pointer is before the thumb along the bar, 1 after it, 0 on it.
int PointerSide(UIGadget& gadget, bool vertical) {
  const Bar bar = BarOf(gadget, vertical);
  const std::int64_t pointer = vertical ? UIState.MouseY : UIState.MouseX;
  if (pointer < bar.ThumbStart) return -1;
  if (pointer >= bar.ThumbStart + bar.ThumbLength) return 1;
  return 0;
}

void Page(UIGadget& gadget, bool vertical, int side) {
  const Bar bar = BarOf(gadget, vertical);
  std::int32_t& position = vertical ? _UI_EditExtra(gadget).PositionY : _UI_EditExtra(gadget).PositionX;
  const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{position} + side * bar.Page, 0,
                                                     std::max<std::int64_t>(bar.Content - bar.Page, 0));
  if (next == position) return;
  position = layout::Narrow(next);
  if (gadget.Type == UI_GadgetType_Text && vertical) _UI_ShowTextRowsAt(gadget, _UI_TextViewport(gadget));
  _UI_InvalidateGadget(gadget, false);
}

}  // namespace

bool _UI_PressScrollTrack(UIGadget& area, bool vertical) {
  const int side = PointerSide(area, vertical);
  if (side == 0) return false;
  Page(area, vertical, side);
  UIState.TrackPageGadget = _UI_GadgetHandle(area);
  UIState.TrackPageVertical = vertical ? 1 : 0;
  UIState.TrackPageSide = side;
  UIState.TrackPageNext = _UI_Now() + kFirstRepeat;
  return true;
}

void _UI_TrackPageStep() {
  if (UIState.TrackPageGadget == 0) return;
  UIGadget* area = _UI_GadgetRecord(UIState.TrackPageGadget);
  if (!area || !UIState.LeftDown) {
    _UI_EndTrackPaging();
    return;
  }
  const std::int64_t now = _UI_Now();
  if (now < UIState.TrackPageNext) return;
  UIState.TrackPageNext = now + kRepeat;
  const bool vertical = UIState.TrackPageVertical != 0;
  // Only toward where the press began: a pointer moved past the thumb
  // does not turn the paging round.
  if (PointerSide(*area, vertical) == UIState.TrackPageSide) Page(*area, vertical, UIState.TrackPageSide);
}

void _UI_EndTrackPaging() {
  UIState.TrackPageGadget = 0;
  UIState.TrackPageVertical = 0;
  UIState.TrackPageSide = 0;
  UIState.TrackPageNext = 0;
}

}  // namespace quillbox::toolkit

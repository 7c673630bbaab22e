// A press in a scroll bar's track beside the thumb: the view moves one page
// toward the pointer, and again and again while the button is held, until
// the thumb reaches the pointer.
#include <algorithm>
#include <cstdint>

#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

// As desktop scroll bars repeat: a pause after the first page, then a
// steady beat.
constexpr std::int32_t kFirstRepeat = 350;
constexpr std::int32_t kRepeat = 60;

// -1 when the pointer is before the thumb along the bar, 1 after it, 0 on it.
int PointerSide(UIGadget& area, bool vertical) {
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  const UIBox& thumb = vertical ? g.VerticalThumb : g.HorizontalThumb;
  const std::int64_t origin = vertical ? _UI_AbsoluteY(area) : _UI_AbsoluteX(area);
  const std::int64_t pointer = vertical ? UIState.MouseY : UIState.MouseX;
  const std::int64_t start = origin + (vertical ? thumb.Y : thumb.X);
  const std::int64_t length = vertical ? thumb.Height : thumb.Width;
  if (pointer < start) return -1;
  if (pointer >= start + length) return 1;
  return 0;
}

void Page(UIGadget& area, bool vertical, int side) {
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  const std::int64_t page = vertical ? g.VisibleHeight : g.VisibleWidth;
  const std::int64_t inner = vertical ? area.InnerHeight : area.InnerWidth;
  std::int32_t& position = vertical ? area.PositionY : area.PositionX;
  const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{position} + side * page, 0,
                                                     std::max<std::int64_t>(inner - page, 0));
  if (next == position) return;
  position = layout::Narrow(next);
  _UI_InvalidateGadget(area, false);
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

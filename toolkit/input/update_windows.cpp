// The idle work of the main loop and when it is next due, and the window
// callbacks that keep a toolkit window in step with its platform window.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/platform.h"
#include "toolkit/access/access.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/input_method.h"
#include "toolkit/render/renderer.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

void _UI_UpdateWindows() {
  UIState.PrevDesktopMouseX = UIState.DesktopMouseX;
  UIState.PrevDesktopMouseY = UIState.DesktopMouseY;
  UIState.DesktopMouseX = platform::DesktopMouseX();
  UIState.DesktopMouseY = platform::DesktopMouseY();
  _UI_ThumbDragStep();
  _UI_TrackPageStep();
  // The program may have disabled or hidden the focus gadget since.
  _UI_CheckFocus();
  // Before the redraw clears the marks that tell what may have changed.
  _UI_AccessSync();
  _UI_RedrawWindows();
  _UI_SyncTextInput(true);
  _UI_TooltipStep();
  // A tooltip that opened or closed is told before the program sleeps.
  _UI_AccessSync();
}

namespace {

// How often a drag follows the pointer when no event comes: the pointer
// may be outside every window of ours.
constexpr std::int64_t kDragStep = 10;

// Whether _UI_TooltipStep would open a tooltip for the resting pointer once
// its time comes; it leaves the timer running for a gadget it cannot show
// one for, which must not keep the loop waking.
bool TooltipPending() {
  const UIGadget* hover = _UI_GadgetRecord(UIState.HoverGadget);
  if (!hover || UIState.HoverStartTime == 0) return false;
  if (_UI_Extra(*hover).TooltipTitle.empty() && _UI_Extra(*hover).TooltipText.empty()) return false;
  const UIWindow* window = _UI_Window(hover->Window);
  return window && window->TooltipWidth > 0 && platform::IsWindow(hover->Window);
}

}  // namespace

std::int32_t _UI_IdleTimeout() {
  std::int64_t timeout = -1;
  auto within = [&timeout](std::int64_t milliseconds) {
    milliseconds = std::max<std::int64_t>(milliseconds, 0);
    if (timeout < 0 || milliseconds < timeout) timeout = milliseconds;
  };
  if (UIState.ThumbDrag || UIState.DragActive) within(kDragStep);
  if (UIState.TrackPageGadget != 0) within(UIState.TrackPageNext - _UI_Now());
  // _UI_TooltipStep acts once the clock is past a limit, so the deadline is
  // the limit + 1: waking then is enough.
  const std::int64_t now = _UI_Now();
  if (UIState.TooltipWindow != -1) {
    if (!platform::IsWindow(UIState.TooltipWindow)) {
      within(0);  // the next step forgets it, and the hover timer counts again
    } else if (UIState.TooltipDuration > 0) {
      within(UIState.TooltipOpenTime + UIState.TooltipDuration + 1 - now);
    }
  } else if (TooltipPending()) {
    within(UIState.HoverStartTime + UIState.TooltipDelay + 1 - now);
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(timeout, std::numeric_limits<std::int32_t>::max()));
}

void _UI_WindowResized(int window) {
  UIWindow* record = _UI_Window(window);
  if (!record || !platform::IsWindow(window)) return;
  record->Width = platform::WindowWidth(window);
  record->Height = platform::WindowHeight(window);
  platform::ResizeCanvas(record->Canvas, record->Width, record->Height);
  _UI_SizeRootGadget(*record);
  record->Repaint = 1;
  // Drawn now, while the user is still dragging the window's edge.
  _UI_UpdateWindows();
}

void _UI_WindowMoved(int window) {
  UIWindow* record = _UI_Window(window);
  if (!record || !platform::IsWindow(window)) return;
  record->X = platform::WindowX(window);
  record->Y = platform::WindowY(window);
}

}  // namespace quillbox::toolkit

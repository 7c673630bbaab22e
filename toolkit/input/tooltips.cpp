// The tooltip popup: a borderless window near the pointer that opens after
// the pointer rested on a gadget with a tooltip, and closes when it moves.
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

namespace {

// Popup canvases are this high, so any tooltip fits; the popup then takes
// the height its content used.
constexpr std::int32_t kTooltipCanvasHeight = 1080;

void OpenTooltip(const UIGadget& gadget, std::int64_t now) {
  const UIWindow* window = _UI_Window(gadget.Window);
  if (!window || window->TooltipWidth <= 0 || !platform::IsWindow(gadget.Window)) return;
  const std::int32_t width = window->TooltipWidth;
  const std::int64_t decoration = platform::WindowOuterHeight(gadget.Window) - platform::CanvasHeight(window->Canvas);
  std::int64_t x = std::int64_t{platform::WindowX(gadget.Window)} + UIState.MouseX;
  std::int64_t y = std::int64_t{platform::WindowY(gadget.Window)} + UIState.MouseY + decoration;

  const int popup = platform::OpenWindow(-1, static_cast<int>(x), static_cast<int>(y), width, 10, u"",
                                         platform::kWindowBorderless | platform::kWindowNoInput, gadget.Window);
  if (popup < 0) return;
  const int canvas = platform::CreateCanvas(popup, 0, 0, width, kTooltipCanvasHeight, false);
  const std::int32_t height = canvas != 0 ? _UI_DrawTooltipContent(canvas, gadget, width) : 0;
  if (height <= 0) {
    // Nothing to show: not tried again until the pointer rests anew.
    platform::CloseWindow(popup);
    UIState.HoverStartTime = 0;
    return;
  }
  platform::ResizeCanvas(canvas, width, height);
  platform::ResizeWindow(popup, width, height);
  const std::int64_t desktopWidth = platform::DesktopWidth();
  const std::int64_t desktopHeight = platform::DesktopHeight();
  if (x + width > desktopWidth) x = desktopWidth - width;
  if (y + height > desktopHeight) y = desktopHeight - height;
  platform::MoveWindow(popup, static_cast<int>(std::max<std::int64_t>(x, 0)),
                       static_cast<int>(std::max<std::int64_t>(y, 0)));
  UIState.TooltipWindow = popup;
  UIState.TooltipOpenTime = now;
}

}  // namespace

void _UI_CloseTooltip() {
  if (UIState.TooltipWindow != -1) platform::CloseWindow(UIState.TooltipWindow);
  UIState.TooltipWindow = -1;
  UIState.HoverStartTime = 0;
}

void _UI_TooltipStep() {
  const std::int64_t now = _UI_Now();
  if (UIState.TooltipWindow != -1) {
    if (!platform::IsWindow(UIState.TooltipWindow)) {
      UIState.TooltipWindow = -1;
    } else if (UIState.TooltipDuration > 0 &&
               now > UIState.TooltipOpenTime + UIState.TooltipDuration) {
      _UI_CloseTooltip();
    }
    return;
  }
  const UIGadget* hover = _UI_GadgetRecord(UIState.HoverGadget);
  if (!hover || UIState.HoverStartTime == 0) return;
  if (_UI_Extra(*hover).TooltipTitle.empty() && _UI_Extra(*hover).TooltipText.empty()) return;
  if (now > UIState.HoverStartTime + UIState.TooltipDelay) OpenTooltip(*hover, now);
}

}  // namespace quillbox::toolkit

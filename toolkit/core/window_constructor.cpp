/*
 * Opens a platform window and sets up the record that goes with it: canvas, size limits, theme,
 * callbacks and a root panel of the size asked for. An earlier window of the same number is closed
 * and its gadgets unregistered first, and the root gadget is registered last, once its fields are
 * filled in. When the platform window or the canvas cannot be had, the call reports an error,
 * returns -1 and leaves no record behind.
 */
#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/constructors.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/hooks.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/theme_assignment.h"

namespace quillbox::toolkit {

namespace {

void WindowResized(int window) {
  if (UICoreHooks.WindowResized) UICoreHooks.WindowResized(window);
}

void WindowMoved(int window) {
  if (UICoreHooks.WindowMoved) UICoreHooks.WindowMoved(window);
}

// The gadgets of a window whose platform window is gone must not stay
// reachable through old handles or numbers.
void DiscardWindow(std::int32_t window) {
  auto it = UIState.Windows.find(window);
  if (it == UIState.Windows.end()) return;
  // Unregistering needs the root stored in the record, so it has to come before the erase.
  _UI_UnregisterGadgetTree(it->second.Root);
  UIState.Windows.erase(it);
}

}  // namespace

std::int32_t UI_OpenWindow(std::int32_t window, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::u16string_view title, std::int32_t flags,
                           std::int32_t parentWindow) {
  if (window != -1) {
    if (platform::IsWindow(window)) platform::CloseWindow(window);
    DiscardWindow(window);
  }
  const std::int32_t number = platform::OpenWindow(window, x, y, width, height, title, flags, parentWindow);
  if (number < 0) {
    _UI_ReportError(u"UI_OpenWindow", u"Window could not be opened");
    return -1;
  }
  // With -1 the number is known only now; a record left under it would otherwise be reused by the
  // lookup below, old gadgets included.
  DiscardWindow(number);

  UIWindow& record = UIState.Windows[number];
  record.X = x;
  record.Y = y;
  record.Width = width;
  record.Height = height;
  record.Title = title;
  record.Flags = flags;
  record.MinWidth = record.MaxWidth = record.MinHeight = record.MaxHeight = 0;
  platform::SetWindowSizeLimits(number, 0, 0, 0, 0);

  record.Canvas = platform::CreateCanvas(number, 0, 0, width, height, true);
  if (record.Canvas == 0) {
    platform::CloseWindow(number);
    UIState.Windows.erase(number);
    _UI_ReportError(u"UI_OpenWindow", u"Window could not be opened");
    return -1;
  }
  record.ScrollBarSize = 20;
  record.TooltipWidth = 200;
  platform::SetWindowCallbacks(number, WindowResized, WindowMoved);
  // The position is read back, since the platform may place the window elsewhere than asked.
  record.X = platform::WindowX(number);
  record.Y = platform::WindowY(number);
  UI_SetWindowTheme(number, u"Default");
  UIState.CurrentWindow = number;
  record.Repaint = 1;

  UIGadget& root = record.Root;
  root.Type = UI_GadgetType_Panel;
  _UI_EditExtra(root).PanelMode = UI_PanelMode_Single;
  root.Window = number;
  root.Canvas = record.Canvas;
  root.Width = root.DrawWidth = width;
  root.Height = root.DrawHeight = height;
  root.Name = u"RootGadget";
  _UI_EditContent(root).Margin = 0;
  root.Expand = 2;
  root.Interactive = 0;
  root.ThemeMode = 0;
  // -1 marks the top of the tree, where walks up the parents stop.
  root.Parent = -1;
  _UI_RegisterGadget(root);
  _UI_InvalidateGadget(root, false);
  return number;
}

}  // namespace quillbox::toolkit

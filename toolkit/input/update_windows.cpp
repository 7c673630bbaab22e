// The idle work of the main loop, and the window callbacks that keep a
// toolkit window in step with its platform window.
#include "platform/platform.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/render/renderer.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

void _UI_UpdateWindows() {
  UIState.PrevDesktopMouseX = UIState.DesktopMouseX;
  UIState.PrevDesktopMouseY = UIState.DesktopMouseY;
  UIState.DesktopMouseX = platform::DesktopMouseX();
  UIState.DesktopMouseY = platform::DesktopMouseY();
  _UI_ThumbDragStep();
  _UI_RedrawWindows();
  _UI_TooltipStep();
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

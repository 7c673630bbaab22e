// Drag-and-drop of a gadget or a table row within a window: a snapshot of
// the source follows the pointer, and the release posts a drop for a target
// that lists the source's type among its DropTypes.
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/input/pointer.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

void FreeDragImage() {
  if (UIState.DragImage != 0) platform::FreeImage(UIState.DragImage);
  UIState.DragImage = 0;
}

}  // namespace

void _UI_StartDragDrop(UIGadget& source) {
  UIState.DragActive = 1;
  UIState.DragSource = _UI_GadgetHandle(source);
  std::int64_t x = _UI_AbsoluteX(source);
  std::int64_t y = _UI_AbsoluteY(source);
  UIState.DragGrabX = layout::Narrow(UIState.MouseX - x);
  UIState.DragGrabY = layout::Narrow(UIState.MouseY - y);
  // A source scrolled partly out of view above or left of its scroll area
  // is cut from where the canvas still shows it.
  if (x < 0 || y < 0) {
    if (const UIGadget* area = _UI_GadgetRecord(UI_IsGadgetChildOfType(UIState.DragSource, UI_GadgetType_ScrollArea))) {
      if (x < 0) x += area->Extra->PositionX;
      if (y < 0) y += area->Extra->PositionY;
    }
  }
  FreeDragImage();
  if (const UIWindow* window = _UI_Window(source.Window)) {
    const std::int32_t canvas = platform::CopyCanvasImage(window->Canvas);
    if (canvas != 0) {
      UIState.DragImage = platform::GrabImage(canvas, layout::Narrow(x), layout::Narrow(y), source.DrawWidth,
                                              source.DrawHeight);
      platform::FreeImage(canvas);
    }
  }
  UIState.DragMoved = 1;
}

void _UI_EndDragDrop() {
  const UIGadget* source = _UI_GadgetRecord(UIState.DragSource);
  UIGadget* hover = _UI_GadgetRecord(UIState.HoverGadget);
  UIGadget* target = hover;
  if (hover) {
    if (UIGadget* row = _UI_EnclosingRow(*hover)) target = row;
  }
  if (source && target && target != source) {
    const UIGadget* sourceRow = _UI_EnclosingRow(*source);
    const bool sameRow = sourceRow && sourceRow == target;
    const auto& types = target->Content->DropTypes;
    if (!sameRow && std::find(types.begin(), types.end(), source->Type) != types.end()) {
      _UI_PostGadgetEvent(*target, UI_EventType_Drop, UIState.DragSource);
    }
  }
  UIState.DragActive = 0;
  UIState.DragSource = 0;
  UIState.DragMoved = 0;
  if (UIWindow* window = _UI_Window(UIState.ActiveWindow)) window->Repaint = 1;
  FreeDragImage();
}

}  // namespace quillbox::toolkit

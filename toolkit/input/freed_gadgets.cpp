/*
 * Compares the handles that input state remembers with the removed ones and resets each match to
 * its own empty value, -1 or 0.
 */
#include "toolkit/input/freed_gadgets.h"

#include "platform/platform.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"

namespace quillbox::toolkit {

void _UI_ForgetGadgets(const std::unordered_set<std::int32_t>& removed) {
  auto gone = [&](std::int32_t handle) { return removed.contains(handle); };
  // Tested before the loop below, which overwrites HoverGadget with -1.
  if (gone(UIState.HoverGadget)) _UI_CloseTooltip();
  for (std::int32_t* field : {&UIState.HoverGadget, &UIState.PrevHoverGadget, &UIState.PressedGadget,
                              &UIState.LastTarget}) {
    if (gone(*field)) *field = -1;
  }
  if (gone(UIState.FocusGadget)) _UI_DropFocus(false);
  if (gone(UIState.ThumbDragGadget)) {
    UIState.ThumbDrag = 0;
    UIState.ThumbDragGadget = 0;
  }
  if (gone(UIState.DragSource)) {
    // The image is released while its handle is still known; 0 means there is none.
    if (UIState.DragImage != 0) platform::FreeImage(UIState.DragImage);
    UIState.DragImage = 0;
    UIState.DragActive = 0;
    UIState.DragSource = 0;
    UIState.DragMoved = 0;
  }
  if (gone(UIState.PopupGadget)) _UI_CloseComboList();
}


}  // namespace quillbox::toolkit

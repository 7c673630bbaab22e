/*
 * Repaints the windows that have something pending, each within one drawing session on its canvas.
 * The gadget tree comes first, then the focus ring, the open drop-down list and the drag image, so
 * each later layer covers the earlier ones. The marks and movement flags in UIState decide what is
 * drawn and are cleared as it is done.
 */
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

namespace {

void DrawOpenPopup(std::int32_t windowNumber) {
  if (UIState.PopupOpen == 0 || UIState.PopupWindow != windowNumber) return;
  UIGadget* popup = _UI_Gadget(UIState.PopupGadget);
  if (popup && popup->Type == UI_GadgetType_ComboBox) _UI_DrawDropDownList(*popup);
}

void DrawDragImage(std::int32_t windowNumber) {
  if (UIState.DragActive == 0 || UIState.DragImage == 0 || UIState.DragMoved == 0) return;
  if (UIState.ActiveWindow != windowNumber || UIState.MouseX == -1 || UIState.MouseY == -1) return;
  if (platform::IsImage(UIState.DragImage)) {
    // The grab offset keeps the image under the pointer where it was picked up: pointer 200 with
    // grab 15 draws at 185.
    platform::DrawImage(UIState.DragImage, UIState.MouseX - UIState.DragGrabX, UIState.MouseY - UIState.DragGrabY,
                        platform::ImageWidth(UIState.DragImage), platform::ImageHeight(UIState.DragImage), 128);
  }
  // Until the pointer moves again, the drag alone no longer causes a repaint.
  UIState.DragMoved = 0;
}

// Whether the pass has anything to draw on the window. Starting and stopping
// a drawing presents the canvas again, which an idle window must not cost.
bool NeedsDrawing(std::int32_t windowNumber, const UIWindow& window) {
  return window.Repaint != 0 || window.Root.Dirty != 0 || window.Root.ChildDirty != 0 ||
         (UIState.DragActive != 0 && UIState.DragMoved != 0) ||
         (UIState.PopupOpen != 0 && UIState.PopupWindow == windowNumber);
}

}  // namespace

void _UI_RedrawWindows() {
  for (auto& [number, window] : UIState.Windows) {
    if (!NeedsDrawing(number, window)) continue;
    if (!platform::IsWindow(number) || !platform::StartDrawing(window.Canvas)) continue;
    UIGadget& root = window.Root;
    // A moved drag image must be erased from its old place, so the whole background is refilled.
    // That wipes the gadgets too, hence the root is marked Dirty to paint them all again.
    if (window.Repaint != 0 || (UIState.DragActive != 0 && UIState.DragMoved != 0)) {
      const UIThemeStyle& back = window.Theme.Window;
      _UI_FillBox(0, 0, window.Width, window.Height, back.FillStyle, back.Background, 0, UI_Corner_All, 255);
      root.Dirty = 1;
    }
    if (root.Dirty != 0 || root.ChildDirty != 0) {
      platform::SaveState();
      _UI_DrawGadget(root);
      platform::RestoreState();
      root.Dirty = 0;
      root.ChildDirty = 0;
    }
    window.Repaint = 0;
    _UI_DrawFocusRing(number);
    DrawOpenPopup(number);
    DrawDragImage(number);
    platform::StopDrawing();
  }
}

}  // namespace quillbox::toolkit

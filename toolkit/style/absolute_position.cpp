/*
 * Turns positions stored relative to a parent into window positions, and gives the height a gadget
 * takes up in a layout. The overloads taking a number look the gadget up and return 0 if there is
 * none.
 */
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

template <typename Field>
std::int32_t Absolute(const UIGadget& gadget, Field field) {
  std::int64_t sum = 0;
  const UIGadget* current = &gadget;
  for (;;) {
    sum += current->*field;
    if (current->Parent == -1) break;
    // A parent that cannot be found ends the walk with the sum so far. A DrawX of 5 inside 20
    // inside 100 gives 125.
    current = _UI_GadgetRecord(current->Parent);
    if (!current) break;
  }
  return layout::Narrow(sum);
}

}  // namespace

std::int32_t _UI_AbsoluteX(const UIGadget& gadget) { return Absolute(gadget, &UIGadget::DrawX); }
std::int32_t _UI_AbsoluteY(const UIGadget& gadget) { return Absolute(gadget, &UIGadget::DrawY); }

std::int32_t _UI_AbsoluteX(std::int32_t gadget) {
  const UIGadget* record = _UI_Gadget(gadget);
  return record ? _UI_AbsoluteX(*record) : 0;
}

std::int32_t _UI_AbsoluteY(std::int32_t gadget) {
  const UIGadget* record = _UI_Gadget(gadget);
  return record ? _UI_AbsoluteY(*record) : 0;
}

std::int32_t _UI_LayoutHeight(const UIGadget& gadget) {
  // A collapsible panel with a nonzero Value counts with ExpandedHeight, whatever its Height says.
  if (gadget.Extra->PanelMode == UI_PanelMode_Collapsible && gadget.Value != 0) return gadget.Extra->ExpandedHeight;
  return gadget.Height;
}

std::int32_t _UI_LayoutHeight(std::int32_t gadget) {
  const UIGadget* record = _UI_Gadget(gadget);
  return record ? _UI_LayoutHeight(*record) : 0;
}

void _UI_SizeRootGadget(UIWindow& window) {
  // Requested and drawn size are set together, since child layout reads the drawn one.
  window.Root.Width = window.Root.DrawWidth = window.Width;
  window.Root.Height = window.Root.DrawHeight = window.Height;
}

}  // namespace quillbox::toolkit

/*
 * Decides whether a gadget can hold the keyboard focus, first from its own type and flags, then by
 * climbing the Parent handles until one is -1, with every ancestor on the way able to refuse.
 * Panels on that path are asked which page they show, so the answer follows the same page choice
 * as the panel layout.
 */
#include "toolkit/style/focusable.h"

#include <iterator>

#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

namespace {

bool IsEditableText(const UIGadget& g) { return g.Type == UI_GadgetType_Text && g.Editable != 0; }

}  // namespace

bool _UI_TakesFocus(const UIGadget& gadget) {
  if (gadget.Hidden || gadget.Disabled) return false;
  switch (gadget.Type) {
    case UI_GadgetType_Button:
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_Option:
    case UI_GadgetType_ComboBox:
    case UI_GadgetType_Table:
    case UI_GadgetType_TrackBar:
    case UI_GadgetType_Spinner:
    case UI_GadgetType_DateTime: return true;
    case UI_GadgetType_Text: return gadget.Editable != 0;
    case UI_GadgetType_Panel:
      // A tab panel with no children has no tab to select, and a collapsible one needs
      // AllowToggle; a panel in another mode is refused here.
      return (gadget.Extra->PanelMode == UI_PanelMode_Multi && !gadget.Children.empty()) ||
             (gadget.Extra->PanelMode == UI_PanelMode_Collapsible && gadget.AllowToggle != 0);
    default: return false;
  }
}

bool _UI_FocusReachable(const UIGadget& gadget) {
  if (!_UI_TakesFocus(gadget)) return false;
  const UIGadget* child = &gadget;
  while (child->Parent != -1) {
    const UIGadget* parent = _UI_GadgetRecord(child->Parent);
    if (!parent || parent->Hidden || parent->Disabled) return false;
    if (parent->Extra->Compound) return false;
    if (parent->Type == UI_GadgetType_Panel) {
      const std::int32_t shown = _UI_PanelShownChild(*parent);
      // The page number comes from Value and may exceed the list, so it is checked before
      // std::next could step past the end: with 3 children and page 5, nothing inside the panel is
      // reachable.
      if (shown < 0 || static_cast<std::size_t>(shown) >= parent->Children.size() ||
          &*std::next(parent->Children.begin(), shown) != child) {
        return false;
      }
    }
    // Inside a table only an edited cell holds the focus.
    if (parent->Type == UI_GadgetType_Item && !IsEditableText(gadget)) return false;
    child = parent;
  }
  return true;
}

UIGadget* _UI_FocusedGadget() {
  return UIState.FocusGadget > 0 ? _UI_GadgetRecord(UIState.FocusGadget) : nullptr;
}

}  // namespace quillbox::toolkit

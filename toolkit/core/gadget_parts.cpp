#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit {

const UITheme& _UI_OwnTheme(const UIGadget& gadget) {
  static const UITheme kNone;
  return gadget.OwnTheme ? *gadget.OwnTheme : kNone;
}

UITheme& _UI_EditOwnTheme(UIGadget& gadget) {
  if (!gadget.OwnTheme) gadget.OwnTheme.Value = std::make_unique<UITheme>();
  return *gadget.OwnTheme;
}

const UIGadgetExtra& _UI_Extra(const UIGadget& gadget) {
  static const UIGadgetExtra kNone;
  return gadget.Extra ? *gadget.Extra : kNone;
}

UIGadgetExtra& _UI_EditExtra(UIGadget& gadget) {
  if (!gadget.Extra) gadget.Extra.Value = std::make_unique<UIGadgetExtra>();
  return *gadget.Extra;
}

}  // namespace quillbox::toolkit

/*
 * Makes the optional parts of a gadget record on the first call that wants to write them and
 * returns the same part afterwards, while the const functions only read.
 */
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit {

const UITheme& _UI_OwnTheme(const UIGadget& gadget) { return *gadget.OwnTheme; }

UITheme& _UI_EditOwnTheme(UIGadget& gadget) {
  // Tests the wrapper but assigns its Value, the pointer that owns the part.
  if (!gadget.OwnTheme) gadget.OwnTheme.Value = std::make_unique<UITheme>();
  return *gadget.OwnTheme.Value;
}

const UIGadgetExtra& _UI_Extra(const UIGadget& gadget) { return *gadget.Extra; }

UIGadgetExtra& _UI_EditExtra(UIGadget& gadget) {
  if (!gadget.Extra) gadget.Extra.Value = std::make_unique<UIGadgetExtra>();
  return *gadget.Extra.Value;
}

UIGadgetContent& _UI_EditContent(UIGadget& gadget) {
  if (!gadget.Content) gadget.Content.Value = std::make_unique<UIGadgetContent>();
  return *gadget.Content.Value;
}

}  // namespace quillbox::toolkit

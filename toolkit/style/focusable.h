// Which gadgets can hold the keyboard focus, and the one that holds it:
// read by focus traversal and by the drawing of the focus ring alike.
#pragma once

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Whether the gadget itself can hold the focus (its ancestors aside).
bool _UI_TakesFocus(const UIGadget& gadget);
// Whether it can and is on show: no hidden or disabled ancestor, on the page
// its panels show, not inside a collapsed panel or a Compound gadget.
bool _UI_FocusReachable(const UIGadget& gadget);

// The focus gadget, nullptr for none.
UIGadget* _UI_FocusedGadget();

}  // namespace quillbox::toolkit

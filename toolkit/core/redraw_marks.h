// Marking gadgets for redraw, and the visual state that picks their theme
// block. Every change to a gadget ends with _UI_InvalidateGadget.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Marks the gadget Dirty (or ChildDirty when `descendant`) and its ancestors
// ChildDirty up to the root; rows, scroll areas and tables, and the parent of
// a collapsible panel, are marked Dirty instead, because they are only ever
// repainted whole.
void _UI_InvalidateGadget(std::int32_t gadget, bool descendant);
void _UI_InvalidateGadget(UIGadget& gadget, bool descendant);

// Visual states: 0 normal, 1 pointer over, 2 pressed, 3 disabled, 4 editable.
// The state reaches the children when it enters or leaves 3, when the gadget
// is Compound, or when `recursive`.
void _UI_SetGadgetVisualState(std::int32_t gadget, std::int32_t state, bool force, bool recursive);
void _UI_SetGadgetVisualState(UIGadget& gadget, std::int32_t state, bool force, bool recursive);

}  // namespace quillbox::toolkit

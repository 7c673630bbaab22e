// The parts of a gadget record that are made on first write, so that the
// many gadgets that never use them (table rows and cells above all) do not
// carry them. Reading an absent part answers its all-zero value.
#pragma once

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// The gadget's own theme (ThemeMode 2).
const UITheme& _UI_OwnTheme(const UIGadget& gadget);
UITheme& _UI_EditOwnTheme(UIGadget& gadget);

// Tooltips, allowed and blocked characters, the unit, a table's sums, and
// the fields only tables, panels, grids, scroll areas and value gadgets use.
// `gadget.Extra->Field` reads the same as _UI_Extra.
const UIGadgetExtra& _UI_Extra(const UIGadget& gadget);
UIGadgetExtra& _UI_EditExtra(UIGadget& gadget);

// Text lines, images, alignment, margin, extents and drop types:
// `gadget.Content->Field` reads, _UI_EditContent writes.
UIGadgetContent& _UI_EditContent(UIGadget& gadget);

}  // namespace quillbox::toolkit

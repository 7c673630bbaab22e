// Pointer processing: the walk from a window's root to the gadget under the
// pointer, with hovering, pressing, clicking, toggling, selecting, sorting,
// expanding, focus and the starts of drags.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// One step of the walk, for `gadget` and (through itself) its subtree.
void _UI_ProcessGadgetPointer(UIGadget& gadget);

// Whether a point is over a box at (x, y) of width × height: the pointer
// and the accessible tree's hit test both ask this, so that they name the
// same gadget; the box's first row and column of pixels are outside.
inline bool _UI_PointOver(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, std::int64_t px,
                          std::int64_t py) {
  return x < px && px < x + width && y < py && py < y + height;
}

// The row (an Item in a table) that holds the gadget, and that row's table;
// nullptr when the gadget lies in no table row.
UIGadget* _UI_EnclosingRow(const UIGadget& gadget);

// Shows or hides the rows of the branch under `row` after its Expand
// changed, and measures the table again.
void _UI_ApplyTreeBranch(UIGadget& table, UIGadget& row);

// Row selection by a press or click on a row: the MultiSelect rules with
// Control and Shift; `index` is the row's position in the table.
void _UI_SelectTableRow(UIGadget& table, UIGadget& row, std::int32_t index, bool control, bool shift);

// What a click does to a gadget with AllowToggle: an Exclusive one is set
// and its exclusive siblings of its type cleared, any other flips; posts
// the gadget's Change.
void _UI_ToggleGadget(UIGadget& gadget);

// Whether a left, right or middle button went down with the current event.
bool _UI_ButtonWentDown();

}  // namespace quillbox::toolkit

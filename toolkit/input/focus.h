// Keyboard focus: which gadget of a window the keys go to, Tab and
// Shift+Tab traversal in tree order, and the focus ring's visibility.
//
// UIState.FocusGadget holds the focus gadget's record handle (0 for none):
// an editable Text being edited, or any other gadget that can act (buttons,
// check boxes, options, combo boxes, tables, track bars, spinners, tab bars
// and collapsible panels). Labels, boxes, grids, and disabled or hidden
// gadgets never hold it. UIState.FocusVisible says whether the ring is
// shown: keyboard use shows it, a pointer press hides it.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"
#include "toolkit/style/focusable.h"

namespace quillbox::toolkit {

// Gives the focus to `gadget` (nullptr: to nothing). The gadget that loses
// it is redrawn, and an edited text posts its Change first; a text that
// gains it has no selection and its caret at the start. `keyboard` shows
// the ring, otherwise it is hidden.
void _UI_SetFocus(UIGadget* gadget, bool keyboard);

// Tab (or Shift+Tab with `backward`) in the window: the focus moves to the
// next gadget in tree order that can take it, wrapping at the end. Only the
// gadgets between the old focus and the new one are visited. Answers
// whether a gadget took the focus.
bool _UI_MoveFocus(std::int32_t window, bool backward);

// What a pointer press gives the focus to: the gadget pressed when it takes
// the focus, the table a pressed cell lies in, else the nearest ancestor
// that takes it; nullptr when none does.
UIGadget* _UI_FocusTargetOf(UIGadget* pressed);

// A focus gadget that was disabled, hidden or freed since it took the focus
// passes the focus on to the next gadget that can take it, or to none.
void _UI_CheckFocus();

}  // namespace quillbox::toolkit

// Keys that act on the focus gadget of the window they reach: Tab and
// Shift+Tab move the focus; Control+Tab and Control+Page Up/Down switch the
// pages of the tab panel around it; Escape closes an open list or tooltip
// first; the focus gadget's own keys press buttons, toggle check boxes and
// options, move a table's selection, open and drive a combo box's list,
// move a track bar and switch tabs. A text being edited keeps every key but
// Tab.
#pragma once

#include <cstdint>

namespace quillbox::toolkit {

// Answers whether the key was used; an unused key goes on to the text being
// edited, if any.
bool _UI_FocusKeyDown(std::int32_t window, std::int32_t key);
// The release of a key that holds a button pressed clicks it.
bool _UI_FocusKeyUp(std::int32_t key);

}  // namespace quillbox::toolkit

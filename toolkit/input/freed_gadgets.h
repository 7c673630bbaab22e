// What input state lets go of when gadget records are freed.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace quillbox::toolkit {

// Hover, press, focus, thumb drags, drag-and-drop and an open combo list
// end with the records of these handles, and the tooltip of a hovered one
// closes, so that nothing acts on a freed record later.
void _UI_ForgetGadgets(const std::unordered_set<std::int32_t>& removed);

}  // namespace quillbox::toolkit

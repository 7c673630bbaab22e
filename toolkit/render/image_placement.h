// Where an image or an icon of a given size goes inside a box, by the
// alignment bits; shared by images and button icons so both sit alike.
#pragma once

#include <cstdint>

#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

// The box (x, y, w, h) with an iw by ih rectangle placed in it: left (top)
// when no horizontal (vertical) bit is set, and left or top win over the
// other bits. Sums saturate at the int32 range.
UIBox _UI_AlignedBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t iw,
                     std::int32_t ih, std::int32_t align);

}  // namespace quillbox::toolkit

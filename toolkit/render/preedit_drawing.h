// The input method's composition (UIState.Preedit) inside the line of the
// edited Text, at its caret: the Text's drawing leaves room for it there.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// How a composition is shown in a text of `mode`: its width in the selected
// font, and its cursor's offset from its start, in pixels.
struct UIPreeditExtent {
  std::int64_t Width = 0;
  std::int64_t Cursor = 0;
};
UIPreeditExtent _UI_MeasurePreedit(std::int32_t mode);

// Draws it with its left edge at x on a line of the given top and height,
// in `color` and underlined, characters as the mode shows them.
void _UI_DrawPreedit(std::int64_t x, std::int64_t y, std::int32_t height, std::int32_t mode, RGBA color);

}  // namespace quillbox::toolkit

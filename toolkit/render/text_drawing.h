// Text on the canvas: captions in a box, and the measured lines, selection
// and caret of a Text gadget.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Breaks the localised text into lines by mode (word wrap, multi-line or
// single line, tested in that order), aligns them in the box and clips them
// to it. Returns the number of lines times the first line's height; 0 when
// the font is not loaded, the size is 0 or the mode has none of those bits.
std::int32_t _UI_DrawTextBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::u16string_view text,
                             std::int32_t align, std::int32_t mode, RGBA color, std::int32_t font, std::int32_t size);

// Measures each character of the line's Text alone with the selected font
// into Chars, sets Width and Height, empties Text and raises the gadget's
// InnerWidth to the line's width.
void _UI_BuildTextLineChars(UITextLine& line, UIGadget& gadget);

// Draws a Text gadget's lines with alignment, scrolling, its scroll bars,
// draw-time wrapping, selection and caret, and moves the caret to the
// character under a held left button. Returns the text height.
std::int32_t _UI_DrawTextGadget(UIGadget& gadget);

}  // namespace quillbox::toolkit

// A gadget's text as line records, and the measuring of one line.
#pragma once

#include <cstddef>
#include <vector>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Rebuilds TextLines from the localised Text: one record per line, its line
// feed included; no record after a final line feed or for an empty text.
// Marks the gadget for redraw.
void _UI_SplitTextLines(UIGadget& gadget);

// Measures each character of the line alone with the font the text is drawn
// with (an editable text's Editable block, else its current block); an
// empty line is as high as "Ag". Sets Modified.
void _UI_MeasureTextLine(UIGadget& gadget, UITextLine& line);

// Caret columns of a line: its characters without the line break (a line
// feed, or a carriage return and line feed) that ends it.
std::int32_t _UI_LineLength(const UITextLine& line);

// How many code units of `chars` from `i` on form the character shown
// there: 2 for a surrogate pair, 0 for the low half of one (measured and
// drawn with its high half, so it is 0 wide), else 1.
std::size_t _UI_GlyphUnits(const std::vector<UITextChar>& chars, std::size_t i);

// Gives a line that was never drawn its Chars, measured, from its Text (as
// drawing would), without counting as an edit.
void _UI_BuildEditLineChars(UIGadget& gadget, UITextLine& line);

// Writes the edited lines back into Text, so what a program reads is what
// the user sees. Reading Text of a Text gadget goes through this.
void _UI_SyncEditedText(UIGadget& gadget);

}  // namespace quillbox::toolkit

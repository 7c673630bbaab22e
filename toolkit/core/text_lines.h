// A gadget's text as line records, and the measuring of one line.
#pragma once

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Rebuilds TextLines from the localised Text: one record per line, its line
// feed included; no record after a final line feed or for an empty text.
// Marks the gadget for redraw.
void _UI_SplitTextLines(UIGadget& gadget);

// Measures each character of the line alone with the font of the gadget's
// current theme block; an empty line is as high as "Ag". Sets Modified.
void _UI_MeasureTextLine(UIGadget& gadget, UITextLine& line);

}  // namespace quillbox::toolkit

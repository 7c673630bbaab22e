// Where the open list of a ComboBox goes: above or below its text line, how
// many entries it shows, and its scroll thumb.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

struct UIDropDownGeometry {
  bool Valid = false;  // false: no theme, or a row height of 0; nothing is drawn
  std::int32_t FontSize = 0;    // n: the Normal block's FontSize
  std::int32_t RowHeight = 0;   // r = round(1.5 n)
  std::int32_t TextLine = 0;    // ty: top of the ComboBox's text line
  bool Upward = false;
  std::int32_t Top = 0;         // ly: top of the list
  std::int32_t Height = 0;      // L: whole rows only
  std::int32_t Rows = 0;        // V: rows shown
  std::int32_t ScrollBar = 0;   // s: its width, 0 when every entry fits
  std::int32_t Thumb = 0;       // K: thumb length
  double PerEntry = 0;          // q: thumb travel per entry
};

// The list's geometry for the ComboBox at its current place in its window.
UIDropDownGeometry _UI_DropDownGeometry(UIGadget& comboBox);

// Follows a drag of the list's thumb (a press on the bar starts one) and
// keeps the first entry shown inside the range that fills the list. The
// drawing and the pointer handling of the open list both apply it.
void _UI_DropDownFollowThumb(UIGadget& comboBox, const UIDropDownGeometry& geometry);

}  // namespace quillbox::toolkit

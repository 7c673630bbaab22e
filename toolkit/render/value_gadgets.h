// The texts the value gadgets show, composed apart from their drawing.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Value over the span (Max - Min) of a ProgressBar; 0 for an empty span or a
// value that is not a number.
double _UI_ProgressBarFraction(const UIGadget& bar);
// Text, a blank, the percentage (whole with ValueFormat 21, else with
// DecimalPlaces decimals), a blank and UnitString.
std::u16string _UI_ProgressBarLabel(const UIGadget& bar);

// The closed ComboBox's caption: Text with check boxes or without a choice,
// else the chosen entry's Text. A Value that names no entry is reset to -1.
std::u16string _UI_ComboBoxLabel(UIGadget& box);

// A closed ComboBox's caption bar and, with check boxes, its summary mark,
// in canvas pixels, by the theme block the box is drawn with: what its
// painting shows and where a click opens the list or ticks every entry.
struct UIComboBoxGeometry {
  std::int32_t FontSize = 0;
  std::int32_t BarX = 0;
  std::int32_t BarY = 0;
  std::int32_t BarWidth = 0;
  std::int32_t BarHeight = 0;
  double MarkX = 0;  // the mark's box, FontSize square
  double MarkY = 0;
};
UIComboBoxGeometry _UI_ComboBoxGeometry(UIGadget& box);

// A TrackBar's track along its axis, in canvas pixels: the thumb's centre
// stands at Start + (Value - Min) / (Max - Min) x Length from Origin, so
// a pointer there means that value.
struct UITrackBarGeometry {
  double Origin = 0;  // the gadget's left (top when vertical)
  double Start = 0;   // where the thumb's centre is at Min
  double Length = 0;  // how far it travels up to Max
};
UITrackBarGeometry _UI_TrackBarGeometry(const UIGadget& bar);

}  // namespace quillbox::toolkit

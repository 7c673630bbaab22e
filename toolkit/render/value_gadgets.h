// The texts the value gadgets show, composed apart from their drawing.
#pragma once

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

}  // namespace quillbox::toolkit

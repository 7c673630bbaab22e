/*
 * Reads and changes single gadgets that already exist. The public functions resolve their argument
 * through _UI_GadgetOrReport and stop there when it fails; the setters that affect the display
 * then mark the gadget for redraw. Value has a meaning that depends on the type: a clamped number
 * for bars, a row index for tables and an entry index for combo boxes, whose text is that of the
 * selected child.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/gadget_state.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/text_lines.h"

namespace quillbox::toolkit {

namespace {

// Accepts the limits in either order: limits 10 and 0 are swapped, so 12 becomes 10. NaN fails
// both comparisons and comes back unchanged.
double Clamped(double value, double low, double high) {
  if (high < low) std::swap(low, high);
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// Unmarks every row, then marks the chosen one; false when the row index is
// past the end.
bool SelectTableRow(UIGadget& table, double value) {
  // Clearing comes before the index is checked, so a value past the end also leaves the table with
  // no row marked.
  for (UIGadget& row : table.Children) {
    row.Value = 0.0;
    row.RowHover = 0;
  }
  // NaN has no row index, so it is sorted out before the rounding and counts as no selection.
  if (std::isnan(value)) return true;
  const std::int32_t index = _UI_RoundToInt32(value);
  if (index < 0) return true;  // no row selected
  if (static_cast<std::size_t>(index) >= table.Children.size()) {
    _UI_ReportError(u"UI_SetGadgetState", u"Value is higher then number of table items");
    return false;
  }
  std::next(table.Children.begin(), index)->Value = 1.0;
  return true;
}


}  // namespace

void _UI_DisableGadgetTree(UIGadget& gadget, std::int32_t state) {
  gadget.Disabled = state != 0;
  if (state != 0) {
    _UI_SetGadgetVisualState(gadget, UI_VisualState_Disabled, true, false);
  } else if (gadget.VisualState == UI_VisualState_Disabled) {
    _UI_SetGadgetVisualState(gadget, gadget.Editable ? UI_VisualState_Editable : UI_VisualState_Normal, true, false);
  }
  // Each child gets the same state, so enabling a parent also enables children that had been
  // disabled on their own.
  for (UIGadget& child : gadget.Children) _UI_DisableGadgetTree(child, state);
}

std::int32_t UI_SetGadgetState(std::int32_t gadget, double value) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetState", gadget);
  if (!record) return 0;
  bool selected = true;
  switch (record->Type) {
    case UI_GadgetType_ProgressBar:
    case UI_GadgetType_TrackBar: value = Clamped(value, record->Extra->Min, record->Extra->Max); break;
    case UI_GadgetType_Table: selected = SelectTableRow(*record, value); break;
    default: break;
  }
  record->Value = value;
  _UI_InvalidateGadget(*record, false);
  return selected ? 1 : 0;
}

double UI_GetGadgetState(std::int32_t gadget) {
  const UIGadget* record = _UI_GadgetOrReport(u"UI_GetGadgetState", gadget);
  return record ? record->Value : 0.0;
}

std::int32_t UI_SetGadgetText(std::int32_t gadget, std::u16string_view text) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetText", gadget);
  if (!record) return 0;
  if (record->Type == UI_GadgetType_ComboBox) {
    std::int32_t index = 0;
    for (const UIGadget& entry : record->Children) {
      // Texts are compared exactly. With duplicate entries the first one wins, so a later
      // duplicate can only be selected by its index.
      if (entry.Text == text) {
        record->Value = index;
        _UI_InvalidateGadget(*record, false);
        return 1;
      }
      ++index;
    }
    return 0;
  }
  record->Text = text;
  _UI_EditExtra(*record).TextEdited = 0;  // the new text replaces the edits
  // The lines are made from Text, so the split follows the assignment.
  if (record->Type == UI_GadgetType_Text) _UI_SplitTextLines(*record);
  _UI_InvalidateGadget(*record, false);
  return 1;
}

std::u16string UI_GetGadgetText(std::int32_t gadget) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_GetGadgetText", gadget);
  if (!record) return {};
  if (record->Type == UI_GadgetType_ComboBox) {
    const double value = record->Value;
    // Written as a negated range test so that NaN also ends here. With three entries, -1 and 3
    // give an empty string and 2 gives the last entry.
    if (!(value >= 0 && value < static_cast<double>(record->Children.size()))) return {};
    // The cast drops the fraction: 1.9 reads entry 1, whereas a table rounds its value to the
    // nearest row.
    return std::next(record->Children.begin(), static_cast<std::ptrdiff_t>(value))->Text;
  }
  // Brings the user's edits into Text before it is read, which is why the record is not const in
  // this getter.
  _UI_SyncEditedText(*record);
  return record->Text;
}

std::int32_t UI_SetGadgetName(std::int32_t gadget, std::u16string_view name) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetName", gadget);
  if (!record) return 0;
  record->Name = name;
  return 1;
}

std::int32_t UI_SetGadgetTooltip(std::int32_t gadget, std::u16string_view title, std::u16string_view text) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetTooltip", gadget);
  if (!record) return 0;
  // Clearing a tooltip that was never set makes no part for it.
  if (record->Extra || !title.empty() || !text.empty()) {
    // An existing part is overwritten even with empty strings, which is how a tooltip is cleared.
    UIGadgetExtra& extra = _UI_EditExtra(*record);
    extra.TooltipTitle = title;
    extra.TooltipText = text;
  }
  return 1;
}

std::int32_t UI_SetGadgetData(std::int32_t gadget, std::int32_t data) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetData", gadget);
  if (!record) return 0;
  record->Data = data;
  return 1;
}

std::int32_t UI_GetGadgetData(std::int32_t gadget) {
  const UIGadget* record = _UI_GadgetOrReport(u"UI_GetGadgetData", gadget);
  return record ? record->Data : 0;
}

std::int32_t UI_DisableGadget(std::int32_t gadget, std::int32_t state) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_DisableGadget", gadget);
  if (!record) return 0;
  _UI_DisableGadgetTree(*record, state);
  return 1;
}

UIGadget* _UI_GadgetOrReport(std::u16string_view operation, std::int32_t gadget) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) _UI_ReportError(operation, u"Gadget not initialized");
  return record;
}

// Mask 6 gives Normal and MouseOver, mask 1 gives all five blocks, and 0 gives an empty list. The
// pointers lead into `theme` and must not outlive it.
std::vector<UIThemeStyle*> _UI_ThemeBlocksByMask(UITheme& theme, std::int32_t mask) {
  const bool all = (mask & UI_State_All) != 0;
  std::vector<UIThemeStyle*> blocks;
  if (all || (mask & UI_State_Normal)) blocks.push_back(&theme.Normal);
  if (all || (mask & UI_State_MouseOver)) blocks.push_back(&theme.MouseOver);
  if (all || (mask & UI_State_Clicked)) blocks.push_back(&theme.Clicked);
  if (all || (mask & UI_State_Disabled)) blocks.push_back(&theme.Disabled);
  if (all || (mask & UI_State_Editable)) blocks.push_back(&theme.Editable);
  return blocks;
}

}  // namespace quillbox::toolkit

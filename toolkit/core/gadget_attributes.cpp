#include <algorithm>
#include <array>
#include <string>

#include "toolkit/core/attributes.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/records.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/theme_assignment.h"

namespace quillbox::toolkit {

namespace {

enum class Extra {
  None,
  Recalculate,  // content sizes depend on the field
  DigitsOnly,   // TextMode
  PanelMode,
  ClampX,  // PositionX
  ClampY,  // PositionY
  Editable,
  Height,  // a table row's height changes its table's content height
};

// Exactly one of the field pointers is set, or none for a read-only one.
struct GadgetAttribute {
  bool Defined = false;
  std::int32_t UIGadget::* Int = nullptr;
  std::uint8_t UIGadget::* Byte = nullptr;
  double UIGadget::* Real = nullptr;
  Extra Effect = Extra::None;
};

constexpr GadgetAttribute I(std::int32_t UIGadget::* field, Extra effect = Extra::None) {
  return {true, field, nullptr, nullptr, effect};
}
constexpr GadgetAttribute B(std::uint8_t UIGadget::* field, Extra effect = Extra::None) {
  return {true, nullptr, field, nullptr, effect};
}
constexpr GadgetAttribute R(double UIGadget::* field) { return {true, nullptr, nullptr, field, Extra::None}; }
constexpr GadgetAttribute kReadOnly = {true, nullptr, nullptr, nullptr, Extra::None};
constexpr GadgetAttribute kUndefined = {};

constexpr std::array<GadgetAttribute, 80> kGadgetAttributes = {
    I(&UIGadget::Align),                                   // 0
    I(&UIGadget::Expand),                                  // 1
    I(&UIGadget::GridColumns),                             // 2
    I(&UIGadget::TextAlign),                               // 3
    I(&UIGadget::TextMode, Extra::DigitsOnly),             // 4
    I(&UIGadget::Width),                                   // 5
    I(&UIGadget::Height, Extra::Height),                   // 6
    I(&UIGadget::ExpandItem),                              // 7
    I(&UIGadget::ColSpacing, Extra::Recalculate),          // 8
    I(&UIGadget::RowSpacing, Extra::Recalculate),          // 9
    kReadOnly,                                             // 10 DrawX
    kReadOnly,                                             // 11 DrawY
    kReadOnly,                                             // 12 DrawWidth
    kReadOnly,                                             // 13 DrawHeight
    B(&UIGadget::AllowToggle),                             // 14
    I(&UIGadget::Image),                                   // 15
    I(&UIGadget::ImageActive),                             // 16
    I(&UIGadget::Icon),                                    // 17
    I(&UIGadget::IconActive),                              // 18
    I(&UIGadget::ImageAlign),                              // 19
    I(&UIGadget::ImageMode),                               // 20
    I(&UIGadget::PanelMode, Extra::PanelMode),             // 21
    kReadOnly,                                             // 22 MouseX
    kReadOnly,                                             // 23 MouseY
    I(&UIGadget::InnerWidth),                              // 24
    I(&UIGadget::InnerHeight),                             // 25
    I(&UIGadget::PositionX, Extra::ClampX),                // 26
    I(&UIGadget::PositionY, Extra::ClampY),                // 27
    B(&UIGadget::Editable, Extra::Editable),               // 28
    B(&UIGadget::ComboBox_CheckBoxes),                     // 29
    I(&UIGadget::Margin),                                  // 30
    I(&UIGadget::ColumnTitleHeight, Extra::Recalculate),   // 31
    I(&UIGadget::RowTitleWidth, Extra::Recalculate),       // 32
    B(&UIGadget::ShowColumnTitles, Extra::Recalculate),    // 33
    B(&UIGadget::ShowRowTitles, Extra::Recalculate),       // 34
    B(&UIGadget::FixedColumnTitles, Extra::Recalculate),   // 35
    B(&UIGadget::FixedRowTitles, Extra::Recalculate),      // 36
    I(&UIGadget::DefaultRowHeight),                        // 37
    I(&UIGadget::DefaultColumnWidth),                      // 38
    R(&UIGadget::Min),                                     // 39
    R(&UIGadget::Max),                                     // 40
    R(&UIGadget::Steps),                                   // 41
    B(&UIGadget::DrawTicks),                               // 42
    B(&UIGadget::MarkZero),                                // 43
    B(&UIGadget::Vertical),                                // 44
    kUndefined,                                            // 45
    I(&UIGadget::SubLevel),                                // 46
    I(&UIGadget::TreeLineStyle),                           // 47
    B(&UIGadget::Resizable),                               // 48
    B(&UIGadget::ColumnsResizable),                        // 49
    B(&UIGadget::RowsResizable),                           // 50
    B(&UIGadget::MultiSelect),                             // 51
    kReadOnly,                                             // 52 Type
    B(&UIGadget::AllowDrag),                               // 53
    I(&UIGadget::DragMode),                                // 54
    I(&UIGadget::DrawFrame),                               // 55
    I(&UIGadget::DrawBackground),                          // 56
    B(&UIGadget::Reverse),                                 // 57
    B(&UIGadget::RowsDraggable),                           // 58
    B(&UIGadget::ColumnsDraggable),                        // 59
    I(&UIGadget::ChartStyle),                              // 60
    I(&UIGadget::LegendAlign),                             // 61
    kUndefined,                                            // 62
    kUndefined,                                            // 63
    B(&UIGadget::DrawLegendBackground),                    // 64
    I(&UIGadget::AxisValueSteps),                          // 65
    B(&UIGadget::DrawGrid),                                // 66
    I(&UIGadget::ValueFormat),                             // 67
    I(&UIGadget::DecimalPlaces),                           // 68
    B(&UIGadget::Exclusive),                               // 69
    I(&UIGadget::SpinnerMode),                             // 70
    I(&UIGadget::TableMode),                               // 71
    B(&UIGadget::Compound),                                // 72
    I(&UIGadget::ThemeMode),                               // 73
    B(&UIGadget::UpdateMode),                              // 74
    B(&UIGadget::ShowText),                                // 75
    R(&UIGadget::Scale),                                   // 76
    B(&UIGadget::WheelScrollMode),                         // 77
    B(&UIGadget::LockWidth),                               // 78
    B(&UIGadget::LockHeight),                              // 79
};

constexpr std::int32_t kTextModeDigits = 0x10;

const GadgetAttribute& Lookup(std::int32_t attribute) {
  if (attribute < 0 || attribute >= static_cast<std::int32_t>(kGadgetAttributes.size())) return kUndefined;
  return kGadgetAttributes[attribute];
}

void Report(std::u16string_view problem) { _UI_ReportError(u"UI_SetGadgetAttribute", problem); }

// A collapsible panel keeps its open height in ExpandedHeight while Height
// holds its title bar. Re-entering the mode must not overwrite the open
// height with the bar, and leaving it gives the panel its open height back.
void ApplyPanelMode(UIGadget& gadget, std::int32_t previousMode) {
  if (gadget.PanelMode != UI_PanelMode_Collapsible) {
    gadget.AllowToggle = 0;
    if (previousMode == UI_PanelMode_Collapsible) gadget.Height = gadget.ExpandedHeight;
    return;
  }
  gadget.AllowToggle = 1;
  if (previousMode == UI_PanelMode_Collapsible) return;
  const UITheme* theme = _UI_GetGadgetTheme(gadget);
  const double fontSize = theme ? theme->Normal.FontSize : 0;
  gadget.ExpandedHeight = gadget.Height;
  gadget.Height = _UI_RoundToInt32(fontSize * 1.5);
}

void ApplyExtra(UIGadget& gadget, const GadgetAttribute& entry, std::int32_t previousInt) {
  switch (entry.Effect) {
    case Extra::None: break;
    case Extra::Recalculate: _UI_CalculateGadgetDimensions(gadget); break;
    case Extra::DigitsOnly:
      if (gadget.TextMode & kTextModeDigits) _UI_EditExtra(gadget).AllowedChars = u"0123456789";
      break;
    case Extra::PanelMode: ApplyPanelMode(gadget, previousInt); break;
    // Written as max(0, min(...)) so that a negative content size yields 0.
    case Extra::ClampX: gadget.PositionX = std::max(0, std::min(gadget.PositionX, gadget.InnerWidth)); break;
    case Extra::ClampY: gadget.PositionY = std::max(0, std::min(gadget.PositionY, gadget.InnerHeight)); break;
    case Extra::Height:
      if (gadget.Type == UI_GadgetType_Item) {
        const std::int32_t height = gadget.Height;
        gadget.Height = previousInt;
        _UI_SetTableRowHeight(gadget, height);
      }
      break;
    case Extra::Editable:
      // The stored flag decides, so a value whose low byte is 0 does not
      // leave a non-editable gadget looking editable.
      if (!gadget.Disabled) {
        _UI_SetGadgetVisualState(gadget, gadget.Editable ? UI_VisualState_Editable : UI_VisualState_Normal, false,
                                 false);
      }
      break;
  }
}

}  // namespace

void UI_SetGadgetAttribute(std::int32_t gadget, std::int32_t attribute, double value) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    std::u16string message = u"ERROR: UI_SetGadgetAttribute(";
    message += _UI_AttributeName(attribute);
    message += u"): Gadget not initialized";
    _UI_Error(message);
    return;
  }

  const GadgetAttribute& entry = Lookup(attribute);
  if (!entry.Defined) {
    Report(u"Attribute not defined");
  } else if (entry.Int) {
    const std::int32_t previous = record->*entry.Int;
    record->*entry.Int = _UI_RoundToInt32(value);
    ApplyExtra(*record, entry, previous);
  } else if (entry.Byte) {
    record->*entry.Byte = static_cast<std::uint8_t>(static_cast<std::uint32_t>(_UI_RoundToInt32(value)) & 0xFFu);
    ApplyExtra(*record, entry, 0);
  } else if (entry.Real) {
    record->*entry.Real = value;
  } else {
    std::u16string problem = u"Attribute '#UI_Attribute_";
    problem += _UI_AttributeName(attribute);
    problem += u"' is read-only";
    Report(problem);
  }
  _UI_InvalidateGadget(*record, false);
}

}  // namespace quillbox::toolkit

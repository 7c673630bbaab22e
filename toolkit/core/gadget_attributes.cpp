/*
 * Writes one gadget field chosen by attribute number, using a table that maps each number to a
 * member pointer and an optional follow-up effect. UI_SetGadgetAttribute finds the record, looks
 * up the entry, converts the value to the field's type and stores it. For integer and byte fields
 * ApplyExtra then runs the entry's effect, which reads the new value from the record, so the store
 * has to come first. A number without an entry or with a read-only one is reported instead. All
 * paths except the one for a missing gadget end by marking the gadget for redraw.
 */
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

// Follow-up work named in the table and carried out by ApplyExtra once the field holds its new
// value. A new effect needs both a table entry that names it and a case in that switch.
enum class Effect {
  None,
  Recalculate,  // content sizes depend on the field
  DigitsOnly,   // TextMode
  PanelMode,
  ClampX,  // PositionX
  ClampY,  // PositionY
  Editable,
  Height,  // a table row's height changes its table's content height
};

// Exactly one of the field pointers is set, or none for a read-only one;
// the X ones name fields of the record's extra part, the C ones of its
// content part.
struct GadgetAttribute {
  // Tells a read-only attribute from an unknown number: both have null field pointers, but they
  // are reported with different messages.
  bool Defined = false;
  std::int32_t UIGadget::* Int = nullptr;
  std::uint8_t UIGadget::* Byte = nullptr;
  std::int32_t UIGadgetExtra::* XInt = nullptr;
  std::uint8_t UIGadgetExtra::* XByte = nullptr;
  double UIGadgetExtra::* XReal = nullptr;
  std::int32_t UIGadgetContent::* CInt = nullptr;
  double UIGadgetContent::* CReal = nullptr;
  Effect Then = Effect::None;
};

// Overload resolution on the member pointer's class picks the right slot, so table rows look
// alike: I(&UIGadget::Width) sets Int, while I(&UIGadgetExtra::GridColumns) sets XInt and
// I(&UIGadgetContent::Align) sets CInt.
constexpr GadgetAttribute I(std::int32_t UIGadget::* field, Effect then = Effect::None) {
  return {.Defined = true, .Int = field, .Then = then};
}
constexpr GadgetAttribute B(std::uint8_t UIGadget::* field, Effect then = Effect::None) {
  return {.Defined = true, .Byte = field, .Then = then};
}
constexpr GadgetAttribute I(std::int32_t UIGadgetExtra::* field, Effect then = Effect::None) {
  return {.Defined = true, .XInt = field, .Then = then};
}
constexpr GadgetAttribute B(std::uint8_t UIGadgetExtra::* field, Effect then = Effect::None) {
  return {.Defined = true, .XByte = field, .Then = then};
}
// The R forms take no effect, because the setter stores real fields directly and does not call
// ApplyExtra for them.
constexpr GadgetAttribute R(double UIGadgetExtra::* field) { return {.Defined = true, .XReal = field}; }
constexpr GadgetAttribute I(std::int32_t UIGadgetContent::* field, Effect then = Effect::None) {
  return {.Defined = true, .CInt = field, .Then = then};
}
constexpr GadgetAttribute R(double UIGadgetContent::* field) { return {.Defined = true, .CReal = field}; }
constexpr GadgetAttribute kReadOnly = {.Defined = true};
constexpr GadgetAttribute kUndefined = {};

// Indexed by attribute number, so the position of a row is its meaning and the trailing numbers
// must stay in step with the UI_Attribute constants. Unused numbers (45, 62, 63) need their
// kUndefined row; dropping one would shift every later attribute onto its neighbour's field. Too
// few rows would still compile, leaving undefined entries at the end.
constexpr std::array<GadgetAttribute, 80> kGadgetAttributes = {
    I(&UIGadgetContent::Align),                                 // 0
    I(&UIGadget::Expand),                                       // 1
    I(&UIGadgetExtra::GridColumns),                             // 2
    I(&UIGadgetContent::TextAlign),                             // 3
    I(&UIGadgetContent::TextMode, Effect::DigitsOnly),          // 4
    I(&UIGadget::Width),                                        // 5
    I(&UIGadget::Height, Effect::Height),                       // 6
    I(&UIGadgetExtra::ExpandItem),                              // 7
    I(&UIGadgetExtra::ColSpacing, Effect::Recalculate),         // 8
    I(&UIGadgetExtra::RowSpacing, Effect::Recalculate),         // 9
    kReadOnly,                                                  // 10 DrawX
    kReadOnly,                                                  // 11 DrawY
    kReadOnly,                                                  // 12 DrawWidth
    kReadOnly,                                                  // 13 DrawHeight
    B(&UIGadget::AllowToggle),                                  // 14
    I(&UIGadgetContent::Image),                                 // 15
    I(&UIGadgetContent::ImageActive),                           // 16
    I(&UIGadgetContent::Icon),                                  // 17
    I(&UIGadgetContent::IconActive),                            // 18
    I(&UIGadgetContent::ImageAlign),                            // 19
    I(&UIGadgetContent::ImageMode),                             // 20
    I(&UIGadgetExtra::PanelMode, Effect::PanelMode),            // 21
    kReadOnly,                                                  // 22 MouseX
    kReadOnly,                                                  // 23 MouseY
    I(&UIGadgetContent::InnerWidth),                            // 24
    I(&UIGadgetContent::InnerHeight),                           // 25
    I(&UIGadgetExtra::PositionX, Effect::ClampX),               // 26
    I(&UIGadgetExtra::PositionY, Effect::ClampY),               // 27
    B(&UIGadget::Editable, Effect::Editable),                   // 28
    B(&UIGadgetExtra::ComboBox_CheckBoxes),                     // 29
    I(&UIGadgetContent::Margin),                                // 30
    I(&UIGadgetExtra::ColumnTitleHeight, Effect::Recalculate),  // 31
    I(&UIGadgetExtra::RowTitleWidth, Effect::Recalculate),      // 32
    B(&UIGadgetExtra::ShowColumnTitles, Effect::Recalculate),   // 33
    B(&UIGadgetExtra::ShowRowTitles, Effect::Recalculate),      // 34
    B(&UIGadgetExtra::FixedColumnTitles, Effect::Recalculate),  // 35
    B(&UIGadgetExtra::FixedRowTitles, Effect::Recalculate),     // 36
    I(&UIGadgetExtra::DefaultRowHeight),                        // 37
    I(&UIGadgetExtra::DefaultColumnWidth),                      // 38
    R(&UIGadgetExtra::Min),                                     // 39
    R(&UIGadgetExtra::Max),                                     // 40
    R(&UIGadgetExtra::Steps),                                   // 41
    B(&UIGadgetExtra::DrawTicks),                               // 42
    B(&UIGadgetExtra::MarkZero),                                // 43
    B(&UIGadgetExtra::Vertical),                                // 44
    kUndefined,                                                 // 45
    I(&UIGadget::SubLevel),                                     // 46
    I(&UIGadgetExtra::TreeLineStyle),                           // 47
    B(&UIGadget::Resizable),                                    // 48
    B(&UIGadgetExtra::ColumnsResizable),                        // 49
    B(&UIGadgetExtra::RowsResizable),                           // 50
    B(&UIGadgetExtra::MultiSelect),                             // 51
    kReadOnly,                                                  // 52 Type
    B(&UIGadget::AllowDrag),                                    // 53
    I(&UIGadgetExtra::DragMode),                                // 54
    I(&UIGadgetExtra::DrawFrame),                               // 55
    I(&UIGadgetContent::DrawBackground),                        // 56
    B(&UIGadgetExtra::Reverse),                                 // 57
    B(&UIGadgetExtra::RowsDraggable),                           // 58
    B(&UIGadgetExtra::ColumnsDraggable),                        // 59
    I(&UIGadgetExtra::ChartStyle),                              // 60
    I(&UIGadgetExtra::LegendAlign),                             // 61
    kUndefined,                                                 // 62
    kUndefined,                                                 // 63
    B(&UIGadgetExtra::DrawLegendBackground),                    // 64
    I(&UIGadgetExtra::AxisValueSteps),                          // 65
    B(&UIGadgetExtra::DrawGrid),                                // 66
    I(&UIGadgetExtra::ValueFormat),                             // 67
    I(&UIGadgetExtra::DecimalPlaces),                           // 68
    B(&UIGadgetExtra::Exclusive),                               // 69
    I(&UIGadgetExtra::SpinnerMode),                             // 70
    I(&UIGadgetExtra::TableMode),                               // 71
    B(&UIGadgetExtra::Compound),                                // 72
    I(&UIGadget::ThemeMode),                                    // 73
    B(&UIGadget::UpdateMode),                                   // 74
    B(&UIGadgetExtra::ShowText),                                // 75
    R(&UIGadgetContent::Scale),                                 // 76
    B(&UIGadgetExtra::WheelScrollMode),                         // 77
    B(&UIGadgetExtra::LockWidth),                               // 78
    B(&UIGadgetExtra::LockHeight),                              // 79
};

// The same bit as UI_TextMode_Digits (16). A combined mode such as 18, multi-line plus digits,
// contains it as well.
constexpr std::int32_t kTextModeDigits = 0x10;

// Numbers outside 0 to 79, including the window attributes from 80 up, get the undefined entry
// rather than reading past the table. The returned reference stays valid because both sources are
// namespace-scope constants.
const GadgetAttribute& Lookup(std::int32_t attribute) {
  if (attribute < 0 || attribute >= static_cast<std::int32_t>(kGadgetAttributes.size())) return kUndefined;
  return kGadgetAttributes[attribute];
}

void Report(std::u16string_view problem) { _UI_ReportError(u"UI_SetGadgetAttribute", problem); }

// A collapsible panel keeps its open height in ExpandedHeight while Height
// holds its title bar. Re-entering the mode must not overwrite the open
// height with the bar, and leaving it gives the panel its open height back.
void ApplyPanelMode(UIGadget& gadget, std::int32_t previousMode) {
  // The new mode is already stored here, which is why the old one has to come in as a parameter. A
  // change between two non-collapsible modes leaves Height alone and just clears AllowToggle.
  if (gadget.Extra->PanelMode != UI_PanelMode_Collapsible) {
    gadget.AllowToggle = 0;
    if (previousMode == UI_PanelMode_Collapsible) gadget.Height = gadget.Extra->ExpandedHeight;
    return;
  }
  gadget.AllowToggle = 1;
  // Setting Collapsible on a panel already in that mode stops here, before Height could be saved
  // as the open height.
  if (previousMode == UI_PanelMode_Collapsible) return;
  const UITheme* theme = _UI_GetGadgetTheme(gadget);
  const double fontSize = theme ? theme->Normal.FontSize : 0;
  // The open height must be saved before Height is replaced. With a font size of 16, a panel 200
  // high gets ExpandedHeight 200 and Height 24; leaving the mode later restores 200. Without a
  // theme the font size counts as 0, and so does the bar's height.
  _UI_EditExtra(gadget).ExpandedHeight = gadget.Height;
  gadget.Height = _UI_RoundToInt32(fontSize * 1.5);
}

// Called after the store. previousInt is the field's value before it; the byte path passes 0,
// which is enough because the two effects that use it, PanelMode and Height, belong to integer
// fields.
void ApplyExtra(UIGadget& gadget, const GadgetAttribute& entry, std::int32_t previousInt) {
  switch (entry.Then) {
    case Effect::None: break;
    case Effect::Recalculate: _UI_CalculateGadgetDimensions(gadget); break;
    case Effect::DigitsOnly:
      if (gadget.Content->TextMode & kTextModeDigits) _UI_EditExtra(gadget).AllowedChars = u"0123456789";
      break;
    case Effect::PanelMode: ApplyPanelMode(gadget, previousInt); break;
    // Written as max(0, min(...)) so that a negative content size yields 0.
    case Effect::ClampX:
      // The setter has already stored the unclamped position, and this replaces it. With
      // InnerWidth 300, a value of 450 ends as 300 and -20 as 0. std::clamp would not do here,
      // since its behaviour is undefined when the upper bound lies below the lower one.
      _UI_EditExtra(gadget).PositionX = std::max(0, std::min(gadget.Extra->PositionX, gadget.Content->InnerWidth));
      break;
    case Effect::ClampY:
      // The same rule against InnerHeight: with a content height of 120, a position of 500 becomes
      // 120.
      _UI_EditExtra(gadget).PositionY = std::max(0, std::min(gadget.Extra->PositionY, gadget.Content->InnerHeight));
      break;
    case Effect::Height:
      if (gadget.Type == UI_GadgetType_Item) {
        // For a table row the plain store is undone first, so that _UI_SetTableRowHeight is called
        // while the record still holds the old height. Changing a row from 20 to 30 puts 30 in the
        // field, sets it back to 20, then passes 30 to that function. Other gadget types keep the
        // stored value as it is.
        const std::int32_t height = gadget.Height;
        gadget.Height = previousInt;
        _UI_SetTableRowHeight(gadget, height);
      }
      break;
    case Effect::Editable:
      // The stored flag decides, so a value whose low byte is 0 does not
      // leave a non-editable gadget looking editable.
      if (!gadget.Disabled) {
        // A value of 256 is stored as 0 and therefore selects Normal. A disabled gadget does not
        // get here, so its visual state is not replaced by Editable or Normal.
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
    // Built by hand because _UI_ReportError puts empty parentheses after the operation, while this
    // message carries the attribute's name between them.
    std::u16string message = u"ERROR: UI_SetGadgetAttribute(";
    message += _UI_AttributeName(attribute);
    message += u"): Gadget not initialized";
    _UI_Error(message);
    return;
  }

  const GadgetAttribute& entry = Lookup(attribute);
  if (!entry.Defined) {
    Report(u"Attribute not defined");
  } else if (entry.Int || entry.XInt || entry.CInt) {
    // All three arms are int32 lvalues, so the reference is bound to the record's own field and
    // the assignment below changes the gadget. The extra and content parts are reached for writing
    // through their _UI_Edit functions.
    std::int32_t& field = entry.Int    ? record->*entry.Int
                          : entry.XInt ? _UI_EditExtra(*record).*entry.XInt
                                       : _UI_EditContent(*record).*entry.CInt;
    // Taken before the assignment, since field is a reference and the old value would otherwise be
    // lost to ApplyExtra.
    const std::int32_t previous = field;
    field = _UI_RoundToInt32(value);
    ApplyExtra(*record, entry, previous);
  } else if (entry.Byte || entry.XByte) {
    std::uint8_t& field = entry.Byte ? record->*entry.Byte : _UI_EditExtra(*record).*entry.XByte;
    // Rounds first, then keeps the low byte: 0.4 gives 0, 1.6 gives 2, 256 gives 0 and -1 gives
    // 255. Going through uint32 makes the masking of negative values well defined.
    field = static_cast<std::uint8_t>(static_cast<std::uint32_t>(_UI_RoundToInt32(value)) & 0xFFu);
    ApplyExtra(*record, entry, 0);
  } else if (entry.XReal || entry.CReal) {
    (entry.XReal ? _UI_EditExtra(*record).*entry.XReal : _UI_EditContent(*record).*entry.CReal) = value;
  } else {
    // Reached when the entry is defined but has no field pointer, as for DrawX or Type; the
    // record's fields are left unchanged.
    std::u16string problem = u"Attribute '#UI_Attribute_";
    problem += _UI_AttributeName(attribute);
    problem += u"' is read-only";
    Report(problem);
  }
  _UI_InvalidateGadget(*record, false);
}

}  // namespace quillbox::toolkit

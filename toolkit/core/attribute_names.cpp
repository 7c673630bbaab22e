/*
 * Turns an attribute number into its name by indexing a fixed table, where an entry's position is
 * the number: 2 gives GridColumns and 90 gives TooltipWidth. Inserting or removing an entry
 * therefore renames all that follow, which is why unnamed numbers keep an empty place. Names are
 * not unique, as Icon stands at both 17 and 92, so a name cannot be turned back into one number.
 */
#include <array>

#include "toolkit/core/attributes.h"

namespace quillbox::toolkit {

namespace {

// Empty entries have no name. 91 to 93 are named although no attribute
// operation accepts them.
constexpr std::array<std::u16string_view, 94> kNames = {
    u"Align", u"Expand", u"GridColumns", u"TextAlign", u"TextMode",                   // 0
    u"Width", u"Height", u"ExpandItem", u"ColSpacing", u"RowSpacing",                 // 5
    u"DrawX", u"DrawY", u"DrawWidth", u"DrawHeight", u"AllowToggle",                  // 10
    u"Image", u"ImageActive", u"Icon", u"IconActive", u"ImageAlign",                  // 15
    u"ImageMode", u"PanelMode", u"MouseX", u"MouseY", u"InnerWidth",                  // 20
    u"InnerHeight", u"PositionX", u"PositionY", u"", u"ComboBox_CheckBoxes",          // 25
    u"", u"ColumnTitleHeight", u"RowTitleWidth", u"ShowColumnTitles", u"ShowRowTitles",  // 30
    u"FixedColumnTitles", u"FixedRowTitles", u"DefaultRowHeight", u"DefaultColumnWidth", u"Min",  // 35
    u"Max", u"Steps", u"DrawTicks", u"MarkZero", u"Vertical",                          // 40
    u"", u"SubLevel", u"TreeLineStyle", u"Resizable", u"ColumnsResizable",             // 45
    u"RowsResizable", u"MultiSelect", u"Type", u"AllowDrag", u"DragMode",              // 50
    u"DrawFrame", u"DrawBackground", u"Reverse", u"RowsDraggable", u"ColumnsDraggable",  // 55
    u"ChartStyle", u"LegendAlign", u"", u"", u"DrawLegendBackground",                  // 60
    u"AxisValueSteps", u"DrawGrid", u"ValueFormat", u"DecimalPlaces", u"Exclusive",    // 65
    u"SpinnerMode", u"TableMode", u"Compound", u"ThemeMode", u"UpdateMode",            // 70
    u"ShowText", u"Scale", u"WheelScrollMode", u"LockWidth", u"LockHeight",            // 75
    u"ScrollBarSize", u"", u"", u"", u"",                                              // 80
    u"", u"", u"", u"", u"",                                                           // 85
    u"TooltipWidth", u"CheckBox", u"Icon", u"State",                                   // 90
};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and nobody frees it.
std::u16string_view _UI_AttributeName(std::int32_t attribute) {
  // The range is tested before the table is read. Thus -1 and 94 stop at the bounds, while 28 is
  // in range but empty; all three give the same word.
  if (attribute < 0 || attribute >= static_cast<std::int32_t>(kNames.size()) || kNames[attribute].empty()) {
    return u"undefined";
  }
  return kNames[attribute];
}

}  // namespace quillbox::toolkit

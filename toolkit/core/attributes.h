// Numbered attributes: one gadget or window field written (or, for windows,
// read) by number after construction. Gadgets use 0 to 79, windows 80 and up;
// one name table serves the messages of both.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillbox::toolkit {

// Gadget attributes (UI_SetGadgetAttribute).
constexpr std::int32_t UI_Attribute_Align = 0;
constexpr std::int32_t UI_Attribute_Expand = 1;
constexpr std::int32_t UI_Attribute_GridColumns = 2;
constexpr std::int32_t UI_Attribute_TextAlign = 3;
constexpr std::int32_t UI_Attribute_TextMode = 4;  // bit 0x10 also restricts typing to digits
constexpr std::int32_t UI_Attribute_Width = 5;
constexpr std::int32_t UI_Attribute_Height = 6;
constexpr std::int32_t UI_Attribute_ExpandItem = 7;
constexpr std::int32_t UI_Attribute_ColSpacing = 8;
constexpr std::int32_t UI_Attribute_RowSpacing = 9;
constexpr std::int32_t UI_Attribute_DrawX = 10;  // read-only
constexpr std::int32_t UI_Attribute_DrawY = 11;  // read-only
constexpr std::int32_t UI_Attribute_DrawWidth = 12;   // read-only
constexpr std::int32_t UI_Attribute_DrawHeight = 13;  // read-only
constexpr std::int32_t UI_Attribute_AllowToggle = 14;
constexpr std::int32_t UI_Attribute_Image = 15;
constexpr std::int32_t UI_Attribute_ImageActive = 16;
constexpr std::int32_t UI_Attribute_Icon = 17;
constexpr std::int32_t UI_Attribute_IconActive = 18;
constexpr std::int32_t UI_Attribute_ImageAlign = 19;
constexpr std::int32_t UI_Attribute_ImageMode = 20;
constexpr std::int32_t UI_Attribute_PanelMode = 21;
constexpr std::int32_t UI_Attribute_MouseX = 22;  // read-only
constexpr std::int32_t UI_Attribute_MouseY = 23;  // read-only
constexpr std::int32_t UI_Attribute_InnerWidth = 24;
constexpr std::int32_t UI_Attribute_InnerHeight = 25;
constexpr std::int32_t UI_Attribute_PositionX = 26;  // clamped to 0 .. InnerWidth
constexpr std::int32_t UI_Attribute_PositionY = 27;  // clamped to 0 .. InnerHeight
constexpr std::int32_t UI_Attribute_Editable = 28;   // not in the name table
constexpr std::int32_t UI_Attribute_ComboBox_CheckBoxes = 29;
constexpr std::int32_t UI_Attribute_Margin = 30;  // not in the name table
constexpr std::int32_t UI_Attribute_ColumnTitleHeight = 31;
constexpr std::int32_t UI_Attribute_RowTitleWidth = 32;
constexpr std::int32_t UI_Attribute_ShowColumnTitles = 33;
constexpr std::int32_t UI_Attribute_ShowRowTitles = 34;
constexpr std::int32_t UI_Attribute_FixedColumnTitles = 35;
constexpr std::int32_t UI_Attribute_FixedRowTitles = 36;
constexpr std::int32_t UI_Attribute_DefaultRowHeight = 37;
constexpr std::int32_t UI_Attribute_DefaultColumnWidth = 38;
constexpr std::int32_t UI_Attribute_Min = 39;
constexpr std::int32_t UI_Attribute_Max = 40;
constexpr std::int32_t UI_Attribute_Steps = 41;
constexpr std::int32_t UI_Attribute_DrawTicks = 42;
constexpr std::int32_t UI_Attribute_MarkZero = 43;
constexpr std::int32_t UI_Attribute_Vertical = 44;
constexpr std::int32_t UI_Attribute_SubLevel = 46;
constexpr std::int32_t UI_Attribute_TreeLineStyle = 47;
constexpr std::int32_t UI_Attribute_Resizable = 48;
constexpr std::int32_t UI_Attribute_ColumnsResizable = 49;
constexpr std::int32_t UI_Attribute_RowsResizable = 50;
constexpr std::int32_t UI_Attribute_MultiSelect = 51;
constexpr std::int32_t UI_Attribute_Type = 52;  // read-only
constexpr std::int32_t UI_Attribute_AllowDrag = 53;
constexpr std::int32_t UI_Attribute_DragMode = 54;
constexpr std::int32_t UI_Attribute_DrawFrame = 55;
constexpr std::int32_t UI_Attribute_DrawBackground = 56;
constexpr std::int32_t UI_Attribute_Reverse = 57;
constexpr std::int32_t UI_Attribute_RowsDraggable = 58;
constexpr std::int32_t UI_Attribute_ColumnsDraggable = 59;
constexpr std::int32_t UI_Attribute_ChartStyle = 60;
constexpr std::int32_t UI_Attribute_LegendAlign = 61;
constexpr std::int32_t UI_Attribute_DrawLegendBackground = 64;
constexpr std::int32_t UI_Attribute_AxisValueSteps = 65;
constexpr std::int32_t UI_Attribute_DrawGrid = 66;
constexpr std::int32_t UI_Attribute_ValueFormat = 67;
constexpr std::int32_t UI_Attribute_DecimalPlaces = 68;
constexpr std::int32_t UI_Attribute_Exclusive = 69;
constexpr std::int32_t UI_Attribute_SpinnerMode = 70;
constexpr std::int32_t UI_Attribute_TableMode = 71;
constexpr std::int32_t UI_Attribute_Compound = 72;
constexpr std::int32_t UI_Attribute_ThemeMode = 73;
constexpr std::int32_t UI_Attribute_UpdateMode = 74;
constexpr std::int32_t UI_Attribute_ShowText = 75;
constexpr std::int32_t UI_Attribute_Scale = 76;
constexpr std::int32_t UI_Attribute_WheelScrollMode = 77;
constexpr std::int32_t UI_Attribute_LockWidth = 78;
constexpr std::int32_t UI_Attribute_LockHeight = 79;

// Window attributes (UI_SetWindowAttribute, UI_GetWindowAttribute). Only
// ScrollBarSize and TooltipWidth are in the name table.
constexpr std::int32_t UI_Attribute_ScrollBarSize = 80;
constexpr std::int32_t UI_Attribute_WindowX = 81;
constexpr std::int32_t UI_Attribute_WindowY = 82;
constexpr std::int32_t UI_Attribute_WindowWidth = 83;  // inner
constexpr std::int32_t UI_Attribute_WindowHeight = 84;  // inner
constexpr std::int32_t UI_Attribute_MinWidth = 85;  // size limits: 0 means none
constexpr std::int32_t UI_Attribute_MinHeight = 86;
constexpr std::int32_t UI_Attribute_MaxWidth = 87;
constexpr std::int32_t UI_Attribute_MaxHeight = 88;
constexpr std::int32_t UI_Attribute_TooltipWidth = 90;

// Integer fields take the value rounded to the nearest integer (halves to
// even), one-byte fields the low 8 bits of that; Min, Max, Steps and Scale
// take it unchanged. The gadget is marked for redraw even when the attribute
// is read-only or not defined.
void UI_SetGadgetAttribute(std::int32_t gadget, std::int32_t attribute, double value);

// Window geometry reaches the platform window at once; nothing is marked for
// redraw.
void UI_SetWindowAttribute(std::int32_t window, std::int32_t attribute, std::int32_t value);
// 0 after reporting a window or attribute that does not exist.
std::int32_t UI_GetWindowAttribute(std::int32_t window, std::int32_t attribute);
// The title in the window's title bar.
void UI_SetWindowTitle(std::int32_t window, std::u16string_view title);

// The attribute's name for messages; "undefined" for numbers without one.
std::u16string_view _UI_AttributeName(std::int32_t attribute);

}  // namespace quillbox::toolkit

// Named values of the toolkit's records: gadget types, fill and frame styles,
// panel, update and wheel-scroll modes, icon codes, alignment, text and image modes.
#pragma once

#include <cstdint>

namespace quillbox::toolkit {

// Gadget types (UIGadget::Type).
constexpr std::int32_t UI_GadgetType_Button = 0;
constexpr std::int32_t UI_GadgetType_CheckBox = 2;
constexpr std::int32_t UI_GadgetType_ComboBox = 3;
constexpr std::int32_t UI_GadgetType_Empty = 4;
constexpr std::int32_t UI_GadgetType_Grid = 5;
constexpr std::int32_t UI_GadgetType_HBox = 6;
constexpr std::int32_t UI_GadgetType_Image = 7;
constexpr std::int32_t UI_GadgetType_Item = 8;
constexpr std::int32_t UI_GadgetType_Panel = 9;
constexpr std::int32_t UI_GadgetType_ProgressBar = 10;
constexpr std::int32_t UI_GadgetType_Option = 11;
constexpr std::int32_t UI_GadgetType_ScrollArea = 12;
constexpr std::int32_t UI_GadgetType_Table = 13;
constexpr std::int32_t UI_GadgetType_Text = 14;
constexpr std::int32_t UI_GadgetType_TrackBar = 15;
constexpr std::int32_t UI_GadgetType_Tree = 16;
constexpr std::int32_t UI_GadgetType_VBox = 17;
constexpr std::int32_t UI_GadgetType_Spinner = 18;
constexpr std::int32_t UI_GadgetType_BarChart = 19;
constexpr std::int32_t UI_GadgetType_PieChart = 20;
constexpr std::int32_t UI_GadgetType_ChartColumn = 21;
constexpr std::int32_t UI_GadgetType_ChartRow = 22;
constexpr std::int32_t UI_GadgetType_DateTime = 23;
constexpr std::int32_t UI_GadgetType_Splitter = 24;

// UIThemeStyle::FillStyle.
constexpr std::int32_t UI_FillStyle_Solid = 0;
constexpr std::int32_t UI_FillStyle_LinearGradient = 1;
constexpr std::int32_t UI_FillStyle_CircularGradient = 2;

// UIThemeStyle::Frame.
constexpr std::int32_t UI_Frame_None = 0;
constexpr std::int32_t UI_Frame_Simple = 1;
constexpr std::int32_t UI_Frame_3D = 2;
constexpr std::int32_t UI_Frame_3D_Inverse = 3;

// UIGadget::PanelMode.
constexpr std::int32_t UI_PanelMode_Single = 0;
constexpr std::int32_t UI_PanelMode_Multi = 1;
constexpr std::int32_t UI_PanelMode_Collapsible = 2;

// UIGadget::UpdateMode.
constexpr std::int32_t UI_UpdateMode_ClickOff = 0;
constexpr std::int32_t UI_UpdateMode_Live = 1;

// UIGadget::WheelScrollMode.
constexpr std::int32_t UI_ScrollMode_Single = 0;
constexpr std::int32_t UI_ScrollMode_Double = 1;
constexpr std::int32_t UI_ScrollMode_10Percent = 2;
constexpr std::int32_t UI_ScrollMode_25Percent = 3;

// Built-in icon codes; every other non-zero code is a glyph of the icon
// font, and 0 means no icon.
constexpr std::int32_t UI_Icon_ArrowUp = 1;
constexpr std::int32_t UI_Icon_ArrowDown = 2;
constexpr std::int32_t UI_Icon_ArrowLeft = 3;
constexpr std::int32_t UI_Icon_ArrowRight = 4;
constexpr std::int32_t UI_Icon_ArrowUp_Line = 5;
constexpr std::int32_t UI_Icon_ArrowDown_Line = 6;
constexpr std::int32_t UI_Icon_ArrowLeft_Line = 7;
constexpr std::int32_t UI_Icon_ArrowRight_Line = 8;
constexpr std::int32_t UI_Icon_Cross = 9;
constexpr std::int32_t UI_Icon_Check = 10;
constexpr std::int32_t UI_Icon_Plus = 11;
constexpr std::int32_t UI_Icon_Minus = 12;
constexpr std::int32_t UI_Icon_Box = 13;
constexpr std::int32_t UI_Icon_Box_Cross = 14;
constexpr std::int32_t UI_Icon_Box_Filled = 15;
constexpr std::int32_t UI_Icon_Box_Checked = 16;
constexpr std::int32_t UI_Icon_Box_Plus = 17;
constexpr std::int32_t UI_Icon_Box_Minus = 18;
constexpr std::int32_t UI_Icon_Circle = 19;
constexpr std::int32_t UI_Icon_Circle_Cross = 20;
constexpr std::int32_t UI_Icon_Circle_Filled = 21;
constexpr std::int32_t UI_Icon_Circle_Checked = 22;
constexpr std::int32_t UI_Icon_Circle_Plus = 23;
constexpr std::int32_t UI_Icon_Circle_Minus = 24;
constexpr std::int32_t UI_Icon_Diamond = 25;
constexpr std::int32_t UI_Icon_Menu = 26;
constexpr std::int32_t UI_Icon_Calendar = 27;
constexpr std::int32_t UI_Icon_Clock = 28;
constexpr std::int32_t UI_Icon_Filter = 29;

// Alignment bits (TextAlign, ImageAlign, Align). Within each axis the first
// set bit in the order left/top, centre, right/bottom wins.
constexpr std::int32_t UI_Align_None = 0;
constexpr std::int32_t UI_Align_Top = 2;
constexpr std::int32_t UI_Align_Left = 4;
constexpr std::int32_t UI_Align_Bottom = 8;
constexpr std::int32_t UI_Align_Right = 0x10;
constexpr std::int32_t UI_Align_HorizontalCenter = 0x20;
constexpr std::int32_t UI_Align_VerticalCenter = 0x40;

// TextMode bits.
constexpr std::int32_t UI_TextMode_SingleLine = 1;   // line feeds removed
constexpr std::int32_t UI_TextMode_MultiLine = 2;    // one line per line feed
constexpr std::int32_t UI_TextMode_WordWrap = 4;
constexpr std::int32_t UI_TextMode_Password = 8;     // every character shown as "*"
constexpr std::int32_t UI_TextMode_Digits = 16;      // typing filter
constexpr std::int32_t UI_TextMode_LowerCase = 32;
constexpr std::int32_t UI_TextMode_UpperCase = 64;

// VisualState: which theme block a gadget is drawn with.
constexpr std::int32_t UI_VisualState_Normal = 0;
constexpr std::int32_t UI_VisualState_MouseOver = 1;
constexpr std::int32_t UI_VisualState_Pressed = 2;  // the Clicked block
constexpr std::int32_t UI_VisualState_Disabled = 3;
constexpr std::int32_t UI_VisualState_Editable = 4;

// ImageMode.
constexpr std::int32_t UI_ImageMode_SizeOriginal = 0;
constexpr std::int32_t UI_ImageMode_SizeFilled = 1;
constexpr std::int32_t UI_ImageMode_SizeFit = 2;

}  // namespace quillbox::toolkit

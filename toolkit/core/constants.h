// Named values of the toolkit's records: gadget types, fill and frame styles,
// panel, update and wheel-scroll modes, and the icon codes the constructors use.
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

// Icon codes set by the constructors.
constexpr std::int32_t UI_Icon_Box = 13;
constexpr std::int32_t UI_Icon_Box_Cross = 14;

}  // namespace quillbox::toolkit

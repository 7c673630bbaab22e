// The program's only window: a toolbar of four command buttons, the file
// table with its four icon buttons, and two option panels (export switches,
// page colours). Every gadget has a fixed number, by which the main loop
// recognises its events, and a name.
#pragma once

#include <cstdint>

namespace quillbox {
struct Project;
}

namespace quillbox::app {

constexpr std::int32_t kMainWindow = 0;
constexpr int kMainWindowWidth = 641;  // inner size when it opens
constexpr int kMainWindowHeight = 481;

// Gadget numbers, named after the gadgets' names.
constexpr std::int32_t VBox_0 = 0;
constexpr std::int32_t HBox_0 = 1;
constexpr std::int32_t Button_New = 2;
constexpr std::int32_t Button_Load = 3;
constexpr std::int32_t Button_Save = 4;
constexpr std::int32_t Button_Export = 5;
constexpr std::int32_t VBox_1 = 6;
constexpr std::int32_t HBox_1 = 7;
constexpr std::int32_t Button_AddInclude = 8;
constexpr std::int32_t Button_DelInclude = 9;
constexpr std::int32_t Button_Up = 10;
constexpr std::int32_t Button_Down = 11;
constexpr std::int32_t HBox_2 = 12;
constexpr std::int32_t ScrollArea_Includes = 13;
constexpr std::int32_t Table_Includes = 14;
constexpr std::int32_t VBox_2 = 15;
constexpr std::int32_t Panel_1 = 16;
constexpr std::int32_t Grid_0 = 17;
constexpr std::int32_t CheckBox_WriteTOC = 18;
constexpr std::int32_t CheckBox_WriteProcedures = 19;
constexpr std::int32_t CheckBox_WriteEnumerations = 20;
constexpr std::int32_t CheckBox_WriteStructures = 21;
constexpr std::int32_t Panel_2 = 22;
constexpr std::int32_t Grid_1 = 23;
constexpr std::int32_t Button_BGColor = 24;
constexpr std::int32_t Button_TextColor = 25;
constexpr std::int32_t Empty_0 = 26;
constexpr std::int32_t Button_LinkColor = 27;
constexpr std::int32_t Button_LinkVisitedColor = 28;
constexpr std::int32_t Button_LinkActiveColor = 29;
constexpr std::int32_t Button_ParameterBGColor = 30;
constexpr std::int32_t Button_ParameterTextColor = 31;
constexpr std::int32_t Empty_1 = 32;
constexpr std::int32_t Button_EnumerationBGColor = 33;
constexpr std::int32_t Button_EnumerationTextColor = 34;
constexpr std::int32_t Empty_2 = 35;
constexpr std::int32_t Button_Attribute_BGColor = 36;
constexpr std::int32_t Button_Attribute_TextColor = 37;

// The eleven colour buttons in creation order.
inline constexpr std::int32_t kColorButtons[] = {
    Button_BGColor,           Button_TextColor,          Button_LinkColor,
    Button_LinkVisitedColor,  Button_LinkActiveColor,    Button_ParameterBGColor,
    Button_ParameterTextColor, Button_EnumerationBGColor, Button_EnumerationTextColor,
    Button_Attribute_BGColor, Button_Attribute_TextColor};

struct WindowPlace {
  int X = 0;
  int Y = 0;
};
// Where the main window opens on a desktop of the given size: its own place
// (1088, 166) when the whole window fits there, otherwise centred.
WindowPlace MainWindowPlace(int desktopWidth, int desktopHeight);

// Opens window 0 and builds every gadget. The theme "Windows 10" must be
// defined first (DefineWindows10Theme).
void CreateMainWindow();

// Shows the project in the window: the export switches, each colour button
// in its project colour with a label that stays readable on it, and the
// file-list buttons enabled as the table's selection allows.
void RefreshMainWindow(const Project& project);

// The label colour that stays readable on a project colour: white on dark
// colours, black on light ones.
std::uint32_t LabelColorOn(std::uint32_t color);

}  // namespace quillbox::app

/*
 * Builds the main window as a tree of layout boxes and carries the project's state into it.
 * CreateMainWindow makes each parent before its children, since a gadget names its parent by
 * number, and leaves the attributes of each kind of gadget to a small helper. RefreshMainWindow
 * later finds the same gadgets by those numbers and sets check boxes, colours and enabled buttons.
 * It reads the file table's selection but does not fill the table.
 */
#include "app/main_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/windows10_theme.h"
#include "docengine/project.h"
#include "platform/platform.h"
#include "toolkit/core/rounding.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

namespace {

constexpr std::int32_t kCentred = tk::UI_Align_HorizontalCenter | tk::UI_Align_VerticalCenter;  // 96
constexpr std::int32_t kLeftCentred = tk::UI_Align_Left | tk::UI_Align_VerticalCenter;         // 68
constexpr std::int32_t kOwnTheme = 2;

// Takes a double, so flags, sizes and fractions such as the 0.8 icon scale go through one helper.
void Set(std::int32_t gadget, std::int32_t attribute, double value) {
  tk::UI_SetGadgetAttribute(gadget, attribute, value);
}

// Shared by the four toolbar buttons and the eleven colour buttons, so a change here shows on both
// kinds.
void CommandButtonSettings(std::int32_t button) {
  Set(button, tk::UI_Attribute_TextAlign, kCentred);
  Set(button, tk::UI_Attribute_TextMode, tk::UI_TextMode_WordWrap);
  Set(button, tk::UI_Attribute_Margin, 0);
  Set(button, tk::UI_Attribute_DrawBackground, 1);
  Set(button, tk::UI_Attribute_ImageMode, tk::UI_ImageMode_SizeOriginal);
  Set(button, tk::UI_Attribute_ImageAlign, kCentred);
  Set(button, tk::UI_Attribute_Scale, 1.0);
}

// The tooltip's title is the button's text with its key, "Save (Ctrl+S)".
void CommandButton(std::int32_t number, std::u16string_view name, std::u16string_view text, char16_t key,
                   std::u16string_view tooltipText) {
  tk::UI_Button(number, HBox_0, 0, 0, text, 0);
  tk::UI_SetGadgetName(number, name);
  CommandButtonSettings(number);
  // The key is only displayed here. ShortcutCommand acts on the key press, so the two have to be
  // changed together.
  tk::UI_SetGadgetTooltip(number, std::u16string(text) + u" (Ctrl+" + key + u")", tooltipText);
}

void IconButton(std::int32_t number, std::u16string_view name, std::int32_t icon, bool disabled,
                std::u16string_view tooltipTitle, std::u16string_view tooltipText) {
  tk::UI_Button(number, HBox_1, 20, 0, u"", 0);
  tk::UI_SetGadgetName(number, name);
  Set(number, tk::UI_Attribute_TextAlign, kCentred);
  Set(number, tk::UI_Attribute_TextMode, tk::UI_TextMode_WordWrap);
  // Buttons that need a selected row start disabled, because the new table has none;
  // RefreshMainWindow enables them later.
  if (disabled) tk::UI_DisableGadget(number, 1);
  Set(number, tk::UI_Attribute_Margin, 0);
  Set(number, tk::UI_Attribute_DrawBackground, 1);
  // The button's text is empty, so the icon and the tooltip are what tell the user its purpose.
  Set(number, tk::UI_Attribute_Icon, icon);
  Set(number, tk::UI_Attribute_ImageMode, tk::UI_ImageMode_SizeOriginal);
  Set(number, tk::UI_Attribute_ImageAlign, kCentred);
  Set(number, tk::UI_Attribute_Scale, 0.8);
  tk::UI_SetGadgetTooltip(number, tooltipTitle, tooltipText);
}

void CheckBox(std::int32_t number, std::u16string_view name, std::u16string_view text) {
  tk::UI_CheckBox(number, Grid_0, 0, 0, text);
  tk::UI_SetGadgetName(number, name);
  Set(number, tk::UI_Attribute_TextAlign, kLeftCentred);
  Set(number, tk::UI_Attribute_TextMode, tk::UI_TextMode_WordWrap);
  Set(number, tk::UI_Attribute_Margin, 5);
  Set(number, tk::UI_Attribute_AllowToggle, 1);
  Set(number, tk::UI_Attribute_Icon, tk::UI_Icon_Box);
  Set(number, tk::UI_Attribute_IconActive, tk::UI_Icon_Box_Cross);
  Set(number, tk::UI_Attribute_ImageMode, tk::UI_ImageMode_SizeOriginal);
  Set(number, tk::UI_Attribute_ImageAlign, kLeftCentred);
  Set(number, tk::UI_Attribute_Scale, 0);
}

// A colour button owns its theme, so the main loop can paint it in a
// project colour without touching the other buttons. It starts out as the
// gadget blocks of "Windows 10".
void ColorButton(std::int32_t number, std::u16string_view name, std::u16string_view text) {
  tk::UI_Button(number, Grid_1, 0, 0, text, 0);
  tk::UI_SetGadgetName(number, name);
  CommandButtonSettings(number);
  Set(number, tk::UI_Attribute_ThemeMode, kOwnTheme);
  tk::UI_SetGadgetCornerRadius(number, 0);
  // The order must match the state numbers Windows10GadgetStyle takes, 0 for normal up to 4 for
  // editable. Swapping two masks would give one state the look of another.
  constexpr std::array<std::int32_t, 5> masks = {tk::UI_State_Normal, tk::UI_State_MouseOver, tk::UI_State_Clicked,
                                                 tk::UI_State_Disabled, tk::UI_State_Editable};
  for (int state = 0; state < 5; ++state) {
    const std::int32_t mask = masks[static_cast<std::size_t>(state)];
    const tk::UIThemeStyle style = Windows10GadgetStyle(state);
    tk::UI_SetGadgetStyles(number, mask, style.Frame, style.StrokeStyle, style.FillStyle);
    const bool editable = mask == tk::UI_State_Editable;
    // Selection, selected text and cursor colours are written for the editable state; the other
    // four pass UI_Unchanged and leave them alone.
    tk::UI_SetGadgetColors(number, mask, style.Background, style.Foreground, style.Text,
                           editable ? style.Selection : tk::UI_Unchanged,
                           editable ? style.SelectedText : tk::UI_Unchanged, editable ? style.Cursor : tk::UI_Unchanged);
    tk::UI_SetGadgetColorPercents(number, mask, style.LightColorPercent, style.DarkColorPercent);
    tk::UI_SetGadgetFont(number, style.FontName, style.FontSize, style.FontEffect, mask);
  }
}

// Fills the third column of Grid_1 in a row that has just two buttons. Without it the first button
// of the next group would move up into the gap.
void EmptyCell(std::int32_t number, std::u16string_view name) {
  tk::UI_Empty(number, Grid_1, 0, 0);
  tk::UI_SetGadgetName(number, name);
  Set(number, tk::UI_Attribute_Margin, 0);
}

void OptionPanel(std::int32_t number, std::u16string_view name, std::u16string_view text) {
  tk::UI_Panel(number, VBox_2, 0, 0, text, tk::UI_PanelMode_Single, 0);
  tk::UI_SetGadgetName(number, name);
  tk::UI_SetGadgetText(number, text);
  Set(number, tk::UI_Attribute_TextAlign, kCentred);
  Set(number, tk::UI_Attribute_TextMode, tk::UI_TextMode_WordWrap);
  Set(number, tk::UI_Attribute_Margin, 5);
  Set(number, tk::UI_Attribute_DrawFrame, 1);
}

// Names and lays out a box that the caller has already created. `expandItem` counts children from
// 0 and matters only with UI_Expand_Item; in the other modes the 0 passed for it is ignored.
void Box(std::int32_t number, std::u16string_view name, std::int32_t expand, std::int32_t expandItem) {
  tk::UI_SetGadgetName(number, name);
  Set(number, tk::UI_Attribute_Expand, expand);
  if (expand == tk::UI_Expand_Item) Set(number, tk::UI_Attribute_ExpandItem, expandItem);
  Set(number, tk::UI_Attribute_Margin, 5);
}

void FileTable() {
  // The scroll area comes first because the table is created inside it.
  tk::UI_ScrollArea(ScrollArea_Includes, HBox_2, 0, 0);
  tk::UI_SetGadgetName(ScrollArea_Includes, u"ScrollArea_Includes");
  Set(ScrollArea_Includes, tk::UI_Attribute_Margin, 0);
  Set(ScrollArea_Includes, tk::UI_Attribute_WheelScrollMode, tk::UI_ScrollMode_Single);

  tk::UI_Table(Table_Includes, ScrollArea_Includes, 302, 22, 2);
  tk::UI_SetGadgetName(Table_Includes, u"Table_Includes");
  Set(Table_Includes, tk::UI_Attribute_DefaultColumnWidth, 100);
  Set(Table_Includes, tk::UI_Attribute_ColumnTitleHeight, 20);
  Set(Table_Includes, tk::UI_Attribute_RowTitleWidth, 100);
  Set(Table_Includes, tk::UI_Attribute_DefaultRowHeight, 20);
  Set(Table_Includes, tk::UI_Attribute_ShowColumnTitles, 1);
  Set(Table_Includes, tk::UI_Attribute_FixedColumnTitles, 1);
  Set(Table_Includes, tk::UI_Attribute_ShowRowTitles, 0);
  Set(Table_Includes, tk::UI_Attribute_FixedRowTitles, 0);
  Set(Table_Includes, tk::UI_Attribute_ColSpacing, 2);
  Set(Table_Includes, tk::UI_Attribute_RowSpacing, 2);
  Set(Table_Includes, tk::UI_Attribute_TreeLineStyle, 0);
  // The row order mirrors the order of the project's files. MoveFileCommand swaps the entries and
  // then refills the table, while a row dragged in the table alone would leave the project's order
  // behind.
  Set(Table_Includes, tk::UI_Attribute_RowsDraggable, 0);
  // The table's one column, which takes the names AppendFileRow adds. It must exist before its
  // attributes can be set by index 0 below.
  tk::UI_AddTableColumn(Table_Includes, u"Include", tk::UI_GadgetType_Text, 0);
  tk::UI_SetTableColumnAttribute(Table_Includes, 0, tk::UI_Attribute_Width, 300);
  tk::UI_SetTableColumnAttribute(Table_Includes, 0, tk::UI_Attribute_Resizable, 1);
  Set(Table_Includes, tk::UI_Attribute_Margin, 0);
}

}  // namespace

// Both directions must fit, or both are centred. On 1920 by 1080 the window ends at 1729 and 647,
// so it keeps its own place. On 1366 by 768 it is too wide, and goes to (1366 - 641) / 2 = 362 and
// (768 - 481) / 2 = 143.
WindowPlace MainWindowPlace(int desktopWidth, int desktopHeight) {
  constexpr WindowPlace own = {1088, 166};
  if (own.X + kMainWindowWidth <= desktopWidth && own.Y + kMainWindowHeight <= desktopHeight) return own;
  // Centred; a desktop smaller than the window gets its top-left corner.
  return {std::max(0, (desktopWidth - kMainWindowWidth) / 2), std::max(0, (desktopHeight - kMainWindowHeight) / 2)};
}

// The tree, from the top: VBox_0 holds the toolbar HBox_0 and VBox_1; VBox_1 holds the icon
// buttons' HBox_1 and HBox_2; HBox_2 holds the file table and VBox_2 with the two option panels.
// Creation order sets a child's place in its box, so moving a call moves the gadget and can change
// which child an expand index means.
void CreateMainWindow() {
  constexpr std::int32_t flags =
      platform::kWindowSystemMenu | platform::kWindowMinimize | platform::kWindowMaximize | platform::kWindowSizeable;
  const WindowPlace place = MainWindowPlace(platform::DesktopWidth(), platform::DesktopHeight());
  tk::UI_OpenWindow(kMainWindow, place.X, place.Y, kMainWindowWidth, kMainWindowHeight, u"Quillbox", flags);
  tk::UI_SetWindowAttribute(kMainWindow, tk::UI_Attribute_TooltipWidth, 200);
  tk::UI_SetWindowTheme(kMainWindow, kWindows10ThemeName);
  // The maximum stays as it is (none).
  tk::UI_SetWindowAttribute(kMainWindow, tk::UI_Attribute_MinWidth, 640);
  // The window opens at 641 by 481, one pixel above this minimum each way, so the user can enlarge
  // it but hardly shrink it.
  tk::UI_SetWindowAttribute(kMainWindow, tk::UI_Attribute_MinHeight, 480);

  tk::UI_VBox(VBox_0, tk::UI_WindowRootGadget(kMainWindow), 0, 0);
  // Child 1 is VBox_1, so extra height goes to the part below the toolbar.
  Box(VBox_0, u"VBox_0", tk::UI_Expand_Item, 1);

  tk::UI_HBox(HBox_0, VBox_0, 0, 20);
  Box(HBox_0, u"HBox_0", tk::UI_Expand_Equal, 0);
  CommandButton(Button_New, u"Button_New", u"New", u'N', u"Start a new project.");
  CommandButton(Button_Load, u"Button_Load", u"Load", u'O', u"Load a project.");
  CommandButton(Button_Save, u"Button_Save", u"Save", u'S', u"Save the project to a file.");
  CommandButton(Button_Export, u"Button_Export", u"Export", u'E', u"Export the documentation as a HTML file.");

  tk::UI_VBox(VBox_1, VBox_0, 0, 0);
  // Child 1 is HBox_2, so the row of icon buttons keeps its height and the table and panels grow.
  Box(VBox_1, u"VBox_1", tk::UI_Expand_Item, 1);

  tk::UI_HBox(HBox_1, VBox_1, 20, 20);
  Box(HBox_1, u"HBox_1", tk::UI_Expand_No, 0);
  IconButton(Button_AddInclude, u"Button_AddInclude", tk::UI_Icon_Plus, false, u"Add file",
             u"Add a PrueBasic file to the project. All Quillbox tags included in the file will be scanned and "
             u"processed.");
  IconButton(Button_DelInclude, u"Button_DelInclude", tk::UI_Icon_Minus, true, u"Delete file",
             u"Remove the selected file from the project.");
  IconButton(Button_Up, u"Button_Up", tk::UI_Icon_ArrowUp_Line, true, u"Up", u"Move the selected file up the list.");
  IconButton(Button_Down, u"Button_Down", tk::UI_Icon_ArrowDown_Line, true, u"Down",
             u"Move the selected file down the list.");

  tk::UI_HBox(HBox_2, VBox_1, 0, 0);
  // Child 0 is the file table's scroll area. It takes the extra width, while VBox_2 beside it
  // stays at 300.
  Box(HBox_2, u"HBox_2", tk::UI_Expand_Item, 0);
  FileTable();

  tk::UI_VBox(VBox_2, HBox_2, 300, 0);
  Box(VBox_2, u"VBox_2", tk::UI_Expand_Equal, 0);

  OptionPanel(Panel_1, u"Panel_1", u"Export Options");
  tk::UI_Grid(Grid_0, Panel_1, 0, 0, 4);
  tk::UI_SetGadgetName(Grid_0, u"Grid_0");
  // Two columns put the four check boxes in two rows, in the order they are created.
  Set(Grid_0, tk::UI_Attribute_GridColumns, 2);
  Set(Grid_0, tk::UI_Attribute_Margin, 5);
  CheckBox(CheckBox_WriteTOC, u"CheckBox_WriteTOC", u"Write TOC");
  tk::UI_SetGadgetTooltip(CheckBox_WriteTOC, u"Write TOC",
                          u"Choose if a table of content should be written in the HTML documentation.");
  CheckBox(CheckBox_WriteProcedures, u"CheckBox_WriteProcedures", u"Write Procedures");
  CheckBox(CheckBox_WriteEnumerations, u"CheckBox_WriteEnumerations", u"Write Enumerations");
  CheckBox(CheckBox_WriteStructures, u"CheckBox_WriteStructures", u"Write Structures");

  OptionPanel(Panel_2, u"Panel_2", u"HTML Options");
  tk::UI_Grid(Grid_1, Panel_2, 0, 0, 4);
  tk::UI_SetGadgetName(Grid_1, u"Grid_1");
  // With three columns the buttons pair background with text colour, and the three link colours
  // fill a row of their own. The last pair needs no empty cell, as nothing follows it.
  Set(Grid_1, tk::UI_Attribute_GridColumns, 3);
  Set(Grid_1, tk::UI_Attribute_Margin, 5);
  ColorButton(Button_BGColor, u"Button_BGColor", u"BG Color");
  ColorButton(Button_TextColor, u"Button_TextColor", u"Text Color");
  EmptyCell(Empty_0, u"Empty_0");
  ColorButton(Button_LinkColor, u"Button_LinkColor", u"Link Color");
  ColorButton(Button_LinkVisitedColor, u"Button_LinkVisitedColor", u"Link Visited Color");
  ColorButton(Button_LinkActiveColor, u"Button_LinkActiveColor", u"Link Active Color");
  ColorButton(Button_ParameterBGColor, u"Button_ParameterBGColor", u"Parameter BG Color");
  ColorButton(Button_ParameterTextColor, u"Button_ParameterTextColor", u"Parameter Text Color");
  EmptyCell(Empty_1, u"Empty_1");
  ColorButton(Button_EnumerationBGColor, u"Button_EnumerationBGColor", u"Enumeration BG Color");
  ColorButton(Button_EnumerationTextColor, u"Button_EnumerationTextColor", u"Enumeration Text Color");
  EmptyCell(Empty_2, u"Empty_2");
  ColorButton(Button_Attribute_BGColor, u"Button_Attribute_BGColor", u"Attribute BG Color");
  ColorButton(Button_Attribute_TextColor, u"Button_Attribute_TextColor", u"Attribute Text Color");
}

// Averages the three low bytes with equal weight and ignores the top one, the alpha. Pure blue
// gives 255 / 3 = 85 and a white label; yellow gives 510 / 3 = 170 and a black one. A mid grey of
// 128 still gets white, 129 gets black.
std::uint32_t LabelColorOn(std::uint32_t color) {
  const std::uint32_t average = ((color & 0xFF) + (color >> 8 & 0xFF) + (color >> 16 & 0xFF)) / 3;
  return average < 129 ? tk::MakeRGBA(255, 255, 255, 255) : tk::MakeRGBA(0, 0, 0, 255);
}

// Data goes one way, from the project to the window. The file table's selection also counts, so
// call this after a change to either.
void RefreshMainWindow(const Project& project) {
  tk::UI_SetGadgetState(CheckBox_WriteTOC, project.WriteTOC);
  tk::UI_SetGadgetState(CheckBox_WriteProcedures, project.WriteProcedures);
  tk::UI_SetGadgetState(CheckBox_WriteEnumerations, project.WriteEnumerations);
  tk::UI_SetGadgetState(CheckBox_WriteStructures, project.WriteStructures);

  // Pairs each colour button with its project field. A new colour button needs a line here, or it
  // keeps the theme's look whatever the project says.
  const std::pair<std::int32_t, RGBA> colors[] = {
      {Button_BGColor, project.BGColor},
      {Button_TextColor, project.TextColor},
      {Button_LinkColor, project.LinkColor},
      {Button_LinkVisitedColor, project.LinkVisitedColor},
      {Button_LinkActiveColor, project.LinkActiveColor},
      {Button_ParameterBGColor, project.ParameterBGColor},
      {Button_ParameterTextColor, project.ParameterTextColor},
      {Button_EnumerationBGColor, project.EnumerationBGColor},
      {Button_EnumerationTextColor, project.EnumerationTextColor},
      {Button_Attribute_BGColor, project.AttributeBGColor},
      {Button_Attribute_TextColor, project.AttributeTextColor},
  };
  for (const auto& [button, color] : colors) {
    // Replaces the background and text that ColorButton set for the separate states, in all of
    // them at once, and leaves the foreground as it was.
    tk::UI_SetGadgetColors(button, tk::UI_State_All, color, tk::UI_Unchanged, LabelColorOn(color));
  }

  const double selected = tk::UI_GetGadgetState(Table_Includes);
  const std::int32_t row = tk::_UI_RoundToInt32(selected);
  // Without a selection the row is -1. The return matters: the tests below would see -1 as
  // different from 0 and enable Up.
  if (row < 0) {
    tk::UI_DisableGadget(Button_DelInclude, 1);
    tk::UI_DisableGadget(Button_Up, 1);
    tk::UI_DisableGadget(Button_Down, 1);
    return;
  }
  const std::int32_t last = tk::UI_CountGadgetItems(Table_Includes) - 1;
  tk::UI_DisableGadget(Button_DelInclude, 0);
  // The first row cannot go up and the last cannot go down. A single row is both, so just Delete
  // stays enabled for it.
  tk::UI_DisableGadget(Button_Up, row != 0 ? 0 : 1);
  tk::UI_DisableGadget(Button_Down, row != last ? 0 : 1);
}

}  // namespace quillbox::app

/*
 * Checks the main window as it is built, as it looks after start-up and as it changes on a
 * refresh. The tests that inspect gadget records as constructed call CreateWindowOnly, while those
 * that need the opened window, the new project or a refresh call Start first. Tree lists the
 * expected gadgets in creation order and drives both the structure test and the tooltip test. The
 * refresh tests change the table or session_.Current, call RefreshMainWindow and then read the
 * gadgets back.
 */
#include <map>
#include <string>
#include <vector>

#include "tests/app/app_fixture.h"
#include "tests/toolkit/gadget_fields.h"

namespace quillbox::app::testing {
namespace {

using tk::MakeRGBA;

// Has the same value as kMeasured, which does no harm: this one is compared only with a row's
// parent, the other only with its width and height.
constexpr std::int32_t kRoot = -1;  // the window's root gadget
// A table's Width and Height follow its content from the first attribute
// that remeasures it, whatever the constructor was asked for.
constexpr std::int32_t kMeasured = -1;

TEST_F(AppTest, WindowOpensWithItsTitleGeometryLimitsAndTheme) {
  Start();
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty log.
  EXPECT_TRUE(tk::_UI_ErrorLog().empty()) << "first error: " << std::string(tk::_UI_ErrorLog().front().begin(),
                                                                            tk::_UI_ErrorLog().front().end());
  // Fatal, because everything below reads from this window.
  ASSERT_NE(tk::_UI_Window(kMainWindow), nullptr);
  EXPECT_EQ(platform::headless::WindowTitle(kMainWindow), u"Quillbox");
  EXPECT_EQ(platform::headless::WindowFlags(kMainWindow),
            platform::kWindowSystemMenu | platform::kWindowMinimize | platform::kWindowMaximize |
                platform::kWindowSizeable);
  EXPECT_EQ(platform::WindowX(kMainWindow), 1088);
  EXPECT_EQ(platform::WindowY(kMainWindow), 166);
  EXPECT_EQ(platform::WindowWidth(kMainWindow), 641);
  EXPECT_EQ(platform::WindowHeight(kMainWindow), 481);
  EXPECT_EQ(platform::CanvasWidth(Canvas()), 641);
  EXPECT_EQ(platform::CanvasHeight(Canvas()), 481);
  EXPECT_EQ(tk::UI_GetWindowAttribute(kMainWindow, tk::UI_Attribute_TooltipWidth), 200);
  // The starting values differ from the expected ones, so a limit that the call fails to write
  // shows up as a failure: 0 is not 640 or 480, and -1 is not 0.
  int minWidth = 0, minHeight = 0, maxWidth = -1, maxHeight = -1;
  platform::headless::WindowSizeLimits(kMainWindow, minWidth, minHeight, maxWidth, maxHeight);
  EXPECT_EQ(minWidth, 640);
  EXPECT_EQ(minHeight, 480);
  EXPECT_EQ(maxWidth, 0);
  EXPECT_EQ(maxHeight, 0);
  EXPECT_EQ(Window().Theme.Name, u"Windows 10");
  // The same colour that the theme test below expects as the background of the theme's Window
  // block.
  EXPECT_EQ(Window().Theme.Window.Background, MakeRGBA(19, 25, 30, 255));
  EXPECT_EQ(tk::UIState.TooltipDelay, 1000);
  EXPECT_EQ(tk::UIState.TooltipDuration, 0);
  EXPECT_EQ(tk::UIState.DoubleClickTime, 200);
}

// Needs no window: the theme is defined directly and looked up again by its name.
TEST_F(AppTest, Windows10ThemeHoldsItsValuesAndLoadsItsFonts) {
  DefineWindows10Theme();
  const tk::UITheme* theme = tk::_UI_FindTheme(u"Windows 10");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->Name, u"Windows 10");
  EXPECT_EQ(theme->CornerRadius, 0);

  // One row per style block. The style is held by reference, so the rows read the registered theme
  // itself and not a copy, and percent is the expected value for both the light and the dark
  // percentage.
  struct Expected {
    const char* block;
    const tk::UIThemeStyle& style;
    tk::RGBA background, foreground, text, selection, selectedText, cursor;
    std::int32_t strokeStyle, frame;
    double percent;
    bool font;
  };
  const tk::RGBA light = MakeRGBA(237, 238, 238, 255);
  // A colour given as plain 0 means the block must hold zero there. Only Editable has selection,
  // selected text and cursor colours, and only Editable has a text colour other than light.
  const Expected cases[] = {
      {"Normal", theme->Normal, MakeRGBA(0, 120, 215, 255), MakeRGBA(10, 130, 225, 255), light, 0, 0, 0, 64, 0, 20,
       true},
      {"MouseOver", theme->MouseOver, MakeRGBA(10, 130, 225, 255), MakeRGBA(127, 187, 235, 255), light, 0, 0, 0, 64,
       1, 20, true},
      {"Clicked", theme->Clicked, MakeRGBA(10, 130, 225, 255), MakeRGBA(127, 187, 235, 255), light, 0, 0, 0, 64, 1,
       20, true},
      {"Disabled", theme->Disabled, MakeRGBA(66, 105, 165, 255), MakeRGBA(66, 105, 165, 255), light, 0, 0, 0, 64, 0,
       20, true},
      {"Editable", theme->Editable, MakeRGBA(230, 230, 230, 255), MakeRGBA(66, 105, 165, 255),
       MakeRGBA(19, 25, 30, 255), MakeRGBA(0, 0, 255, 255), MakeRGBA(255, 255, 255, 255), MakeRGBA(255, 0, 0, 255),
       64, 0, 20, true},
      {"Tooltip", theme->Tooltip, MakeRGBA(43, 43, 43, 255), MakeRGBA(118, 118, 118, 255), light, 0, 0, 0, 0, 0, 0,
       true},
      {"Window", theme->Window, MakeRGBA(19, 25, 30, 255), MakeRGBA(42, 48, 54, 255), light, 0, 0, 0, 0, 0, 0, false},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.block);
    EXPECT_EQ(e.style.Background, e.background);
    EXPECT_EQ(e.style.Foreground, e.foreground);
    EXPECT_EQ(e.style.Text, e.text);
    EXPECT_EQ(e.style.Selection, e.selection);
    EXPECT_EQ(e.style.SelectedText, e.selectedText);
    EXPECT_EQ(e.style.Cursor, e.cursor);
    EXPECT_EQ(e.style.StrokeStyle, e.strokeStyle);
    EXPECT_EQ(e.style.FillStyle, tk::UI_FillStyle_Solid);
    EXPECT_EQ(e.style.Frame, e.frame);
    EXPECT_EQ(e.style.LightColorPercent, e.percent);
    EXPECT_EQ(e.style.DarkColorPercent, e.percent);
    // Blocks with a font must have both its description and a handle the platform accepts. The
    // Window block names no font, so its handle must be 0.
    if (e.font) {
      EXPECT_EQ(e.style.FontName, u"Segoe UI");
      EXPECT_EQ(e.style.FontSize, 12);
      EXPECT_EQ(e.style.FontEffect, 0);
      EXPECT_TRUE(platform::IsFont(e.style.Font));
    } else {
      EXPECT_TRUE(e.style.FontName.empty());
      EXPECT_EQ(e.style.Font, 0);
    }
  }
}

// The parent is a gadget number from the same table or kRoot. Width and height are compared with
// the record's Width and Height, not with the size at which the gadget is drawn.
struct TreeRow {
  std::int32_t number;
  std::int32_t type;
  std::int32_t parent;
  const char16_t* name;
  const char16_t* text;
  std::int32_t width, height;
};

// The whole gadget tree in creation order.
const std::vector<TreeRow>& Tree() {
  using namespace tk;
  // Built on the first call and kept, so the returned reference stays valid. Rows with the same
  // parent must stay in creation order, because the structure test derives each child's position
  // from it; a new gadget needs a row at its place among its siblings.
  static const std::vector<TreeRow> rows = {
      {VBox_0, UI_GadgetType_VBox, kRoot, u"VBox_0", u"", 0, 0},
      {HBox_0, UI_GadgetType_HBox, VBox_0, u"HBox_0", u"", 0, 20},
      {Button_New, UI_GadgetType_Button, HBox_0, u"Button_New", u"New", 0, 0},
      {Button_Load, UI_GadgetType_Button, HBox_0, u"Button_Load", u"Load", 0, 0},
      {Button_Save, UI_GadgetType_Button, HBox_0, u"Button_Save", u"Save", 0, 0},
      {Button_Export, UI_GadgetType_Button, HBox_0, u"Button_Export", u"Export", 0, 0},
      {VBox_1, UI_GadgetType_VBox, VBox_0, u"VBox_1", u"", 0, 0},
      {HBox_1, UI_GadgetType_HBox, VBox_1, u"HBox_1", u"", 20, 20},
      {Button_AddInclude, UI_GadgetType_Button, HBox_1, u"Button_AddInclude", u"", 20, 0},
      {Button_DelInclude, UI_GadgetType_Button, HBox_1, u"Button_DelInclude", u"", 20, 0},
      {Button_Up, UI_GadgetType_Button, HBox_1, u"Button_Up", u"", 20, 0},
      {Button_Down, UI_GadgetType_Button, HBox_1, u"Button_Down", u"", 20, 0},
      {HBox_2, UI_GadgetType_HBox, VBox_1, u"HBox_2", u"", 0, 0},
      {ScrollArea_Includes, UI_GadgetType_ScrollArea, HBox_2, u"ScrollArea_Includes", u"", 0, 0},
      {Table_Includes, UI_GadgetType_Table, ScrollArea_Includes, u"Table_Includes", u"", kMeasured, kMeasured},
      {VBox_2, UI_GadgetType_VBox, HBox_2, u"VBox_2", u"", 300, 0},
      {Panel_1, UI_GadgetType_Panel, VBox_2, u"Panel_1", u"Export Options", 0, 0},
      {Grid_0, UI_GadgetType_Grid, Panel_1, u"Grid_0", u"", 0, 0},
      {CheckBox_WriteTOC, UI_GadgetType_CheckBox, Grid_0, u"CheckBox_WriteTOC", u"Write TOC", 0, 0},
      {CheckBox_WriteProcedures, UI_GadgetType_CheckBox, Grid_0, u"CheckBox_WriteProcedures", u"Write Procedures", 0,
       0},
      {CheckBox_WriteEnumerations, UI_GadgetType_CheckBox, Grid_0, u"CheckBox_WriteEnumerations",
       u"Write Enumerations", 0, 0},
      {CheckBox_WriteStructures, UI_GadgetType_CheckBox, Grid_0, u"CheckBox_WriteStructures", u"Write Structures", 0,
       0},
      {Panel_2, UI_GadgetType_Panel, VBox_2, u"Panel_2", u"HTML Options", 0, 0},
      {Grid_1, UI_GadgetType_Grid, Panel_2, u"Grid_1", u"", 0, 0},
      {Button_BGColor, UI_GadgetType_Button, Grid_1, u"Button_BGColor", u"BG Color", 0, 0},
      {Button_TextColor, UI_GadgetType_Button, Grid_1, u"Button_TextColor", u"Text Color", 0, 0},
      {Empty_0, UI_GadgetType_Empty, Grid_1, u"Empty_0", u"", 0, 0},
      {Button_LinkColor, UI_GadgetType_Button, Grid_1, u"Button_LinkColor", u"Link Color", 0, 0},
      {Button_LinkVisitedColor, UI_GadgetType_Button, Grid_1, u"Button_LinkVisitedColor", u"Link Visited Color", 0,
       0},
      {Button_LinkActiveColor, UI_GadgetType_Button, Grid_1, u"Button_LinkActiveColor", u"Link Active Color", 0, 0},
      {Button_ParameterBGColor, UI_GadgetType_Button, Grid_1, u"Button_ParameterBGColor", u"Parameter BG Color", 0,
       0},
      {Button_ParameterTextColor, UI_GadgetType_Button, Grid_1, u"Button_ParameterTextColor",
       u"Parameter Text Color", 0, 0},
      {Empty_1, UI_GadgetType_Empty, Grid_1, u"Empty_1", u"", 0, 0},
      {Button_EnumerationBGColor, UI_GadgetType_Button, Grid_1, u"Button_EnumerationBGColor",
       u"Enumeration BG Color", 0, 0},
      {Button_EnumerationTextColor, UI_GadgetType_Button, Grid_1, u"Button_EnumerationTextColor",
       u"Enumeration Text Color", 0, 0},
      {Empty_2, UI_GadgetType_Empty, Grid_1, u"Empty_2", u"", 0, 0},
      {Button_Attribute_BGColor, UI_GadgetType_Button, Grid_1, u"Button_Attribute_BGColor", u"Attribute BG Color", 0,
       0},
      {Button_Attribute_TextColor, UI_GadgetType_Button, Grid_1, u"Button_Attribute_TextColor",
       u"Attribute Text Color", 0, 0},
  };
  return rows;
}

// Counts everything below the given gadget but not the gadget itself. Item children are left out
// together with whatever lies beneath them. By the table above, Panel_1 gives 5: Grid_0 and its
// four check boxes.
std::int32_t CountGadgets(const tk::UIGadget& gadget) {
  std::int32_t count = 0;
  for (const tk::UIGadget& child : gadget.Children) {
    if (child.Type != tk::UI_GadgetType_Item) count += 1 + CountGadgets(child);
  }
  return count;
}

// Walks the table once and compares each row with its record, then compares the totals. The loop
// finds missing, misplaced or wrongly set gadgets; only the total at the end can reveal a gadget
// that has no row.
TEST_F(AppTest, EveryGadgetHasItsNumberNameParentTextAndRequestedSize) {
  CreateWindowOnly();
  const std::int32_t root = tk::UI_WindowRootGadget(kMainWindow);
  // A parent not met before starts at 0, because operator[] inserts a zero value.
  std::map<std::int32_t, std::int32_t> childIndex;  // parent number -> next expected position
  for (const TreeRow& row : Tree()) {
    SCOPED_TRACE(std::string(row.name, row.name + std::char_traits<char16_t>::length(row.name)));
    tk::UIGadget* gadget = tk::_UI_Gadget(row.number);
    // Fatal, since the record is dereferenced from here on.
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->Type, row.type);
    EXPECT_EQ(gadget->Name, row.name);
    EXPECT_EQ(gadget->Text, row.text);
    // A measured size is skipped, as it depends on the content and not on what was asked for.
    if (row.width != kMeasured) {
      EXPECT_EQ(gadget->Width, row.width);
    }
    if (row.height != kMeasured) {
      EXPECT_EQ(gadget->Height, row.height);
    }
    EXPECT_EQ(gadget->Window, kMainWindow);
    // The record's Parent is compared with what _UI_GadgetFromNumber returns, not with the number
    // in the table. For kRoot the window's root gadget takes its place.
    const std::int32_t parent = row.parent == kRoot ? root : tk::_UI_GadgetFromNumber(row.parent);
    EXPECT_EQ(gadget->Parent, parent);
    // Created in table order: the n-th child of its parent.
    tk::UIGadget* parentRecord = tk::_UI_Gadget(parent);
    ASSERT_NE(parentRecord, nullptr);
    // The increment comes after the read: Button_New gets 0 under HBox_0, Button_Load 1,
    // Button_Save 2 and Button_Export 3.
    const std::int32_t index = childIndex[row.parent]++;
    // Must be fatal and come before std::next, which may not be moved past the end of the list.
    ASSERT_LT(static_cast<std::size_t>(index), parentRecord->Children.size());
    // Compares addresses, so the record found by number has to be the very element stored in its
    // parent's list, not an equal copy.
    EXPECT_EQ(&*std::next(parentRecord->Children.begin(), index), gadget);
  }
  EXPECT_EQ(static_cast<std::size_t>(CountGadgets(Window().Root)), Tree().size()) << "no gadget more or less";
}

// Looks the name up in the toolkit tests' list of numeric fields and reads that field as a double.
// An unknown name adds a failure and returns 0; without that failure a misspelt name would go
// unnoticed wherever 0 is expected.
double Field(const tk::UIGadget& gadget, const std::string& name) {
  for (const auto& [fieldName, read] : tk::testing::kNumericFields) {
    if (fieldName == name) return read(gadget);
  }
  ADD_FAILURE() << "no field " << name;
  return 0;
}

using Fields = std::map<std::string, double>;

// What the attribute calls left in the records (constructor values that the
// attributes repeat included).
TEST_F(AppTest, GadgetsCarryTheirAttributes) {
  // The project is not shown yet at this point, so the check boxes still have the value 0; after
  // Start they read 1.
  CreateWindowOnly();
  const Fields command = {{"TextAlign", 96}, {"TextMode", 4}, {"Margin", 0},     {"DrawBackground", 1},
                          {"ImageMode", 0},  {"ImageAlign", 96}, {"Scale", 1.0}, {"ThemeMode", 0},
                          {"Disabled", 0},   {"VisualState", 0}, {"AllowToggle", 0}, {"Icon", 0}};
  // Builds the expectation for one icon button. A disabled button must show it in two fields,
  // Disabled 1 and VisualState 3, and an enabled one has 0 in both.
  auto icon = [](double code, bool disabled) {
    return Fields{{"TextAlign", 96},  {"TextMode", 4},       {"Margin", 0},   {"DrawBackground", 1},
                  {"Icon", code},     {"ImageMode", 0},      {"ImageAlign", 96}, {"Scale", 0.8},
                  {"Disabled", disabled ? 1.0 : 0.0}, {"VisualState", disabled ? 3.0 : 0.0}};
  };
  // Shared by all four check boxes; they differ in name, text and tooltip, which other tests
  // cover.
  const Fields check = {{"TextAlign", 68},  {"TextMode", 4},   {"Margin", 5},     {"AllowToggle", 1},
                        {"Icon", 13},       {"IconActive", 14}, {"ImageMode", 0}, {"ImageAlign", 68},
                        {"Scale", 0},       {"Value", 0}};
  // A colour button is expected to match a command button in every field listed there except
  // ThemeMode, where 2 goes with the button having a theme of its own.
  Fields color = command;
  color["ThemeMode"] = 2;
  const Fields panel = {{"TextAlign", 96}, {"TextMode", 4}, {"Margin", 5}, {"DrawFrame", 1}, {"PanelMode", 0}};
  // Only the fields named here are compared. A field left out of a gadget's list is not checked by
  // this test, so a new attribute needs an entry.
  const std::map<std::int32_t, Fields> expected = {
      {VBox_0, {{"Expand", 3}, {"ExpandItem", 1}, {"Margin", 5}}},
      {HBox_0, {{"Expand", 2}, {"Margin", 5}}},
      {Button_New, command},
      {Button_Load, command},
      {Button_Save, command},
      {Button_Export, command},
      {VBox_1, {{"Expand", 3}, {"ExpandItem", 1}, {"Margin", 5}}},
      {HBox_1, {{"Expand", 1}, {"Margin", 5}}},
      {Button_AddInclude, icon(tk::UI_Icon_Plus, false)},
      {Button_DelInclude, icon(tk::UI_Icon_Minus, true)},
      {Button_Up, icon(tk::UI_Icon_ArrowUp_Line, true)},
      {Button_Down, icon(tk::UI_Icon_ArrowDown_Line, true)},
      {HBox_2, {{"Expand", 3}, {"ExpandItem", 0}, {"Margin", 5}}},
      {ScrollArea_Includes, {{"Margin", 0}, {"WheelScrollMode", 0}}},
      {Table_Includes,
       {{"TableMode", 2}, {"DefaultColumnWidth", 100}, {"ColumnTitleHeight", 20}, {"RowTitleWidth", 100},
        {"DefaultRowHeight", 20}, {"ShowColumnTitles", 1}, {"FixedColumnTitles", 1}, {"ShowRowTitles", 0},
        {"FixedRowTitles", 0}, {"ColSpacing", 2}, {"RowSpacing", 2}, {"TreeLineStyle", 0}, {"RowsDraggable", 0},
        {"Margin", 0}, {"Value", -1}}},
      {VBox_2, {{"Expand", 2}, {"Margin", 5}}},
      {Panel_1, panel},
      {Grid_0, {{"GridColumns", 2}, {"Margin", 5}}},
      {CheckBox_WriteTOC, check},
      {CheckBox_WriteProcedures, check},
      {CheckBox_WriteEnumerations, check},
      {CheckBox_WriteStructures, check},
      {Panel_2, panel},
      {Grid_1, {{"GridColumns", 3}, {"Margin", 5}}},
      {Empty_0, {{"Margin", 0}}},
      {Empty_1, {{"Margin", 0}}},
      {Empty_2, {{"Margin", 0}}},
  };
  for (const auto& [number, fields] : expected) {
    for (const auto& [name, value] : fields) {
      EXPECT_EQ(Field(Gadget(number), name), value) << "gadget " << number << " field " << name;
    }
  }
  // The colour buttons are not in the map above; they share one expectation and are taken from
  // kColorButtons.
  for (std::int32_t button : kColorButtons) {
    for (const auto& [name, value] : color) {
      EXPECT_EQ(Field(Gadget(button), name), value) << "colour button " << button << " field " << name;
    }
  }
}

TEST_F(AppTest, GadgetsCarryTheirTooltips) {
  CreateWindowOnly();
  struct Tip {
    std::int32_t number;
    const char16_t* title;
    const char16_t* text;
  };
  const Tip tips[] = {
      {Button_New, u"New (Ctrl+N)", u"Start a new project."},
      {Button_Load, u"Load (Ctrl+O)", u"Load a project."},
      {Button_Save, u"Save (Ctrl+S)", u"Save the project to a file."},
      {Button_Export, u"Export (Ctrl+E)", u"Export the documentation as a HTML file."},
      {Button_AddInclude, u"Add file",
       u"Add a PrueBasic file to the project. All Quillbox tags included in the file will be scanned and processed."},
      {Button_DelInclude, u"Delete file", u"Remove the selected file from the project."},
      {Button_Up, u"Up", u"Move the selected file up the list."},
      {Button_Down, u"Down", u"Move the selected file down the list."},
      {CheckBox_WriteTOC, u"Write TOC",
       u"Choose if a table of content should be written in the HTML documentation."},
  };
  // Holds pointers into tips, which therefore has to outlive the map.
  std::map<std::int32_t, const Tip*> byNumber;
  for (const Tip& tip : tips) byNumber[tip.number] = &tip;
  // Runs over the whole tree and not just over tips, so a gadget without an entry must have an
  // empty title and text. That covers the containers and the three check boxes other than Write
  // TOC.
  for (const TreeRow& row : Tree()) {
    const tk::UIGadget& gadget = Gadget(row.number);
    auto it = byNumber.find(row.number);
    EXPECT_EQ(tk::_UI_Extra(gadget).TooltipTitle, it == byNumber.end() ? u"" : it->second->title) << "gadget " << row.number;
    EXPECT_EQ(tk::_UI_Extra(gadget).TooltipText, it == byNumber.end() ? u"" : it->second->text) << "gadget " << row.number;
  }
}

TEST_F(AppTest, FileTableHasOneResizableIncludeColumnAndNoRows) {
  Start();
  const tk::UIGadget& table = Gadget(Table_Includes);
  // Fatal, so that Columns[0] is not read from an empty list.
  ASSERT_EQ(table.Extra->Columns.size(), 1u);
  EXPECT_EQ(table.Extra->Columns[0].Title, u"Include");
  EXPECT_EQ(table.Extra->Columns[0].CellType, tk::UI_GadgetType_Text);
  // The column has a width of its own, unlike the table's default column width of 100.
  EXPECT_EQ(table.Extra->Columns[0].Width, 300);
  EXPECT_EQ(table.Extra->Columns[0].Resizable, 1);
  EXPECT_EQ(table.Extra->Columns[0].Sortable, 0);
  EXPECT_EQ(tk::UI_CountGadgetItems(Table_Includes), 0);
  // -1 means that no row is selected; 0 would be the first row.
  EXPECT_EQ(tk::UI_GetGadgetState(Table_Includes), -1.0);
}

// A colour button's own theme: the gadget blocks of "Windows 10", with its
// own fonts.
TEST_F(AppTest, ColorButtonsOwnACopyOfTheGadgetBlocks) {
  CreateWindowOnly();
  const tk::UITheme& windows10 = *tk::_UI_FindTheme(u"Windows 10");
  // Each button must have its own fonts as well as its own colours, so changing one button's theme
  // leaves the shared theme and its font handles alone.
  for (std::int32_t button : kColorButtons) {
    SCOPED_TRACE(button);
    tk::UIGadget& gadget = Gadget(button);
    EXPECT_EQ(gadget.ThemeMode, 2);
    EXPECT_EQ(tk::_UI_OwnTheme(gadget).CornerRadius, 0);
    // Pairs of references, so no style is copied here. Only the five gadget blocks are compared;
    // Tooltip and Window are not part of this check.
    const std::pair<const tk::UIThemeStyle&, const tk::UIThemeStyle&> blocks[] = {
        {tk::_UI_OwnTheme(gadget).Normal, windows10.Normal},     {tk::_UI_OwnTheme(gadget).MouseOver, windows10.MouseOver},
        {tk::_UI_OwnTheme(gadget).Clicked, windows10.Clicked},   {tk::_UI_OwnTheme(gadget).Disabled, windows10.Disabled},
        {tk::_UI_OwnTheme(gadget).Editable, windows10.Editable}};
    for (const auto& [own, reference] : blocks) {
      EXPECT_TRUE(platform::IsFont(own.Font));
      EXPECT_NE(own.Font, reference.Font) << "a font of its own";
      // The handles were just shown to differ, so the copy takes over the reference's handle
      // before the comparison. What remains is whether all other compared members match.
      tk::UIThemeStyle same = own;
      same.Font = reference.Font;
      EXPECT_TRUE(same == reference);
    }
  }
}

// Follows the new project's values from start-up into the gadgets: switches into check boxes,
// colours into the buttons' own themes, and the empty file list into the disabled file buttons.
TEST_F(AppTest, StartUpShowsTheNewProject) {
  Start();
  for (std::int32_t box : {CheckBox_WriteTOC, CheckBox_WriteProcedures, CheckBox_WriteEnumerations,
                           CheckBox_WriteStructures}) {
    EXPECT_EQ(tk::UI_GetGadgetState(box), 1.0) << box;
  }
  const tk::RGBA black = MakeRGBA(0, 0, 0, 255);
  const tk::RGBA white = MakeRGBA(255, 255, 255, 255);
  // The button backgrounds are expected as these plain RGB values, whereas the label colours below
  // carry an alpha of 255.
  const std::pair<std::int32_t, RGBA> colors[] = {
      {Button_BGColor, RGB(220, 220, 255)},          {Button_TextColor, RGB(0, 0, 0)},
      {Button_LinkColor, RGB(0, 0, 200)},            {Button_LinkVisitedColor, RGB(0, 0, 255)},
      {Button_LinkActiveColor, RGB(20, 20, 255)},    {Button_ParameterBGColor, RGB(120, 120, 255)},
      {Button_ParameterTextColor, RGB(0, 0, 0)},     {Button_EnumerationBGColor, RGB(120, 255, 120)},
      {Button_EnumerationTextColor, RGB(0, 0, 0)},   {Button_Attribute_BGColor, RGB(200, 200, 120)},
      {Button_Attribute_TextColor, RGB(0, 0, 0)}};
  for (const auto& [button, color] : colors) {
    SCOPED_TRACE(button);
    // Names the buttons with a black label outright instead of asking LabelColorOn, so the
    // expectation does not depend on the function behind it. The averages of the four are 231,
    // 165, 165 and 173, all above 128. The highest of the others is Button_LinkActiveColor with
    // 295 / 3 = 98, so their labels are white.
    const bool lightButton = button == Button_BGColor || button == Button_ParameterBGColor ||
                             button == Button_EnumerationBGColor || button == Button_Attribute_BGColor;
    const tk::UITheme& theme = tk::_UI_OwnTheme(Gadget(button));
    // All five blocks get the project colour and the label colour, so the button keeps showing its
    // colour when it is hovered, clicked or disabled.
    for (const tk::UIThemeStyle* block : {&theme.Normal, &theme.MouseOver, &theme.Clicked, &theme.Disabled,
                                          &theme.Editable}) {
      EXPECT_EQ(block->Background, color);
      EXPECT_EQ(block->Text, lightButton ? black : white);
    }
    EXPECT_EQ(theme.Normal.Foreground, MakeRGBA(10, 130, 225, 255)) << "other colours stay";
    EXPECT_EQ(theme.Editable.Cursor, MakeRGBA(255, 0, 0, 255));
  }
  EXPECT_EQ(Gadget(Button_AddInclude).Disabled, 0);
  // With no file in the table there is nothing to delete or move, while adding a file stays
  // possible.
  for (std::int32_t button : {Button_DelInclude, Button_Up, Button_Down}) {
    EXPECT_EQ(Gadget(button).Disabled, 1) << button;
    EXPECT_EQ(Gadget(button).VisualState, 3) << button;
  }
}

// The label depends on the integer average of red, green and blue: up to 128 it is white, from 129
// on it is black. The three channels weigh the same.
TEST_F(AppTest, LabelIsWhiteOnDarkAndBlackOnLightColors) {
  const tk::RGBA black = MakeRGBA(0, 0, 0, 255);
  const tk::RGBA white = MakeRGBA(255, 255, 255, 255);
  struct Case {
    RGBA color;
    tk::RGBA label;
  };
  // The pairs on either side of the limit fix it exactly. Blue alone averages 255 / 3 = 85 and
  // gives white; were its alpha of 255 added to the sum, 510 / 3 = 170 would give black, so the
  // last case would notice.
  const Case cases[] = {
      {RGB(0, 0, 0), white},         {RGB(128, 128, 128), white},  // average 128
      {RGB(129, 129, 129), black},   {RGB(255, 255, 255), black},
      {RGB(255, 130, 2), black},     {RGB(255, 130, 1), white},    // 387 / 3 = 129, 386 / 3 = 128
      {RGB(0, 0, 255) | 0xFF000000u, white},  // alpha plays no part
  };
  for (const Case& c : cases) EXPECT_EQ(LabelColorOn(c.color), c.label) << Rgba{c.color};
}

// Delete needs a selected row, Up a selected row that is not the first, and Down one that is not
// the last.
TEST_F(AppTest, RefreshEnablesTheFileButtonsByTheSelectedRow) {
  Start();
  struct Case {
    std::int32_t rows;
    std::int32_t selected;
    bool del, up, down;  // enabled
  };
  // With 3 rows, row 0 cannot go up and row 2 cannot go down, while row 1 can do both. A single
  // row is first and last at once, so it can only be deleted. Without a selection all three
  // buttons are off, whether or not there are rows.
  const Case cases[] = {
      {0, -1, false, false, false}, {3, -1, false, false, false}, {3, 0, true, false, true},
      {3, 1, true, true, true},     {3, 2, true, true, false},    {1, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, row " << c.selected);
    // Clearing first keeps the rows of one case out of the next. The rows are then added before
    // the selection is set, so that the selected row exists.
    tk::UI_ClearGadgetItems(Table_Includes);
    for (std::int32_t i = 0; i < c.rows; ++i) tk::UI_AddGadgetItem(Table_Includes, -1, u"file.pb");
    tk::UI_SetGadgetState(Table_Includes, c.selected);
    // The project passed in is the same for every case; only the table's rows and selection
    // change, so the button states have to come from the table.
    RefreshMainWindow(session_.Current);
    EXPECT_EQ(Gadget(Button_DelInclude).Disabled, c.del ? 0 : 1);
    EXPECT_EQ(Gadget(Button_Up).Disabled, c.up ? 0 : 1);
    EXPECT_EQ(Gadget(Button_Down).Disabled, c.down ? 0 : 1);
    // The visual state must change together with the Disabled flag in both directions, as a button
    // is switched on again in a later case.
    EXPECT_EQ(Gadget(Button_Up).VisualState, c.up ? 0 : 3);
    EXPECT_EQ(Gadget(Button_AddInclude).Disabled, 0);
  }
  // Covers all the cases together, including selecting -1 in an empty table.
  EXPECT_TRUE(tk::_UI_ErrorLog().empty());
}

TEST_F(AppTest, RefreshShowsTheProjectSwitchesAndColors) {
  Start();
  // Two of the four switches are turned off and two left on, so a check box that followed the
  // wrong switch would be noticed.
  session_.Current.WriteTOC = 0;
  session_.Current.WriteEnumerations = 0;
  // The average of 250 lies above 128, so the label has to turn from white to black; the start-up
  // colour RGB(0, 0, 200) averages only 66.
  session_.Current.LinkColor = RGB(250, 250, 250);
  // The assignments above change only the project; the gadgets are expected to show them after
  // this call.
  RefreshMainWindow(session_.Current);
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteTOC), 0.0);
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteProcedures), 1.0);
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteEnumerations), 0.0);
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteStructures), 1.0);
  // One block stands in for the five here, as the start-up test goes through them all.
  EXPECT_EQ(tk::_UI_OwnTheme(Gadget(Button_LinkColor)).Clicked.Background, RGB(250, 250, 250));
  EXPECT_EQ(tk::_UI_OwnTheme(Gadget(Button_LinkColor)).Clicked.Text, MakeRGBA(0, 0, 0, 255));
}

}  // namespace
}  // namespace quillbox::app::testing

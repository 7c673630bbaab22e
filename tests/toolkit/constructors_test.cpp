/*
 * Checks what the toolkit's constructors leave in a new gadget or window record. A table of cases
 * pairs a constructor call with the name, texts and nonzero numbers it should produce; one test
 * runs every case under shared parents and compares each field named in kNumericFields, so a
 * change to a field nobody listed fails as well. The other tests cover results that depend on the
 * surroundings: sibling order, the first exclusive gadget of a parent, the window's font size, an
 * image's size, and resize and move events.
 */
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "tests/toolkit/gadget_fields.h"

namespace quillbox::toolkit::testing {
namespace {


// The parent is part of a case because it changes the result: Text and Image get Interactive 1 in
// a row and 0 in a box, tables need a scroll area, and tree cells go into a row. The test maps the
// kind to a handle, since handles exist only once a window is open.
enum class ParentKind { Box, ScrollArea, Row };

// One constructor call and the record expected from it. The call is stored rather than made,
// because the list is built without reference to any window.
struct DefaultsCase {
  const char* label;
  ParentKind parent;
  // Gets the parent's handle and returns the new gadget's handle. The lambdas capture nothing, so
  // the static list can outlive the test that first asked for it.
  std::function<std::int32_t(std::int32_t parent)> make;
  std::u16string name;
  std::u16string text;
  std::u16string unitString;
  // Expected size of Content->TextLines, given separately because it does not follow from the text
  // alone: a Text with "a\nb" has 2 lines and a Button with "B" has 1, but a Panel with "P" and a
  // CheckBox with "C" have 0.
  std::size_t textLines;
  // Every numeric field not listed must be 0.
  std::map<std::string, double> fields;
};

// Adds the size, drawing size and Dirty mark that nearly all cases share. The map is taken by
// value, so the additions stay in the returned copy.
std::map<std::string, double> Sized(std::map<std::string, double> fields, double width = 30, double height = 40) {
  // try_emplace leaves an entry that is already there, so a case can override a shared value.
  // ScrollArea lists DrawWidth 0 and DrawHeight 0: those stay 0, while Width and Height are still
  // filled in as 30 and 40.
  fields.try_emplace("Width", width);
  fields.try_emplace("Height", height);
  fields.try_emplace("DrawWidth", width);
  fields.try_emplace("DrawHeight", height);
  fields.try_emplace("Dirty", 1);
  return fields;
}

// The three column title fields are expected to move together, and so are the three row title
// fields. Mode 0 has column titles only, mode 2 has both, and modes 1 and 5 have neither, so those
// two differ in TableMode alone.
std::map<std::string, double> TableFields(double mode, double columnTitles, double rowTitles) {
  // The -1 entries have to be spelled out, because a field left out of the map is expected to be
  // 0.
  return Sized({{"Type", 13}, {"TableMode", mode}, {"ColSpacing", 2}, {"RowSpacing", 2},
                {"DefaultColumnWidth", 100}, {"DefaultRowHeight", 20}, {"RowTitleWidth", 100},
                {"ColumnTitleHeight", 20}, {"Value", -1}, {"HoverColumn", -1}, {"ResizeColumn", -1},
                {"HoverRow", -1}, {"ResizeRow", -1}, {"ShowColumnTitles", columnTitles},
                {"FixedColumnTitles", columnTitles}, {"ColumnsResizable", columnTitles},
                {"ShowRowTitles", rowTitles}, {"FixedRowTitles", rowTitles}, {"RowsResizable", rowTitles}});
}

// Neighbouring cases vary one argument to show which fields it drives. For a Button, flags 1 sets
// AllowToggle, flags 2 sets nothing, and flags 3 sets AllowToggle and Exclusive and starts it with
// Value 1. Order matters, since all Box cases share one parent: "Button exclusive toggle" gets
// Value 1 only as the first of its kind there, so an exclusive toggle added before it would take
// that place. The same holds for the collapsible exclusive panel, whose requested height of 200
// shows up in ExpandedHeight while Height is 18.
const std::vector<DefaultsCase>& DefaultsCases() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<DefaultsCase> cases = {
      {"VBox", ParentKind::Box, [](std::int32_t p) { return UI_VBox(-1, p, 30, 40); }, u"VBox", u"", u"", 0,
       Sized({{"Type", 17}, {"Margin", 5}, {"Expand", 2}})},
      {"HBox", ParentKind::Box, [](std::int32_t p) { return UI_HBox(-1, p, 30, 40); }, u"HBox", u"", u"", 0,
       Sized({{"Type", 6}, {"Margin", 5}, {"Expand", 2}})},
      {"Grid", ParentKind::Box, [](std::int32_t p) { return UI_Grid(-1, p, 30, 40, 3); }, u"Grid", u"", u"", 0,
       Sized({{"Type", 5}, {"Margin", 5}, {"ColSpacing", 5}, {"RowSpacing", 5}, {"GridColumns", 3},
              {"Expand", 2}})},
      {"Panel single", ParentKind::Box, [](std::int32_t p) { return UI_Panel(-1, p, 30, 40, u"P", 0, 0); },
       u"Panel", u"P", u"", 0,
       Sized({{"Type", 9}, {"TextAlign", 0x60}, {"TextMode", 4}, {"Margin", 5}, {"ColSpacing", 2},
              {"Interactive", 1}})},
      {"Panel multi, exclusive", ParentKind::Box,
       [](std::int32_t p) { return UI_Panel(-1, p, 30, 40, u"P", 1, 2); }, u"Panel", u"P", u"", 0,
       Sized({{"Type", 9}, {"PanelMode", 1}, {"Exclusive", 1}, {"TextAlign", 0x60}, {"TextMode", 4},
              {"Margin", 5}, {"ColSpacing", 2}, {"Interactive", 1}})},
      {"Panel collapsible, exclusive", ParentKind::Box,
       [](std::int32_t p) { return UI_Panel(-1, p, 30, 200, u"P", 2, 2); }, u"Panel", u"P", u"", 0,
       Sized({{"Type", 9}, {"PanelMode", 2}, {"ExpandedHeight", 200}, {"Exclusive", 1}, {"AllowToggle", 1},
              {"Value", 1}, {"TextAlign", 0x60}, {"TextMode", 4}, {"Margin", 5}, {"ColSpacing", 2},
              {"Interactive", 1}},
             30, 18)},
      {"ScrollArea", ParentKind::Box, [](std::int32_t p) { return UI_ScrollArea(-1, p, 30, 40, 99); },
       u"ScrollArea", u"", u"", 0,
       Sized({{"Type", 12}, {"InnerWidth", 30}, {"InnerHeight", 40}, {"DrawWidth", 0}, {"DrawHeight", 0}})},
      {"Empty", ParentKind::Box, [](std::int32_t p) { return UI_Empty(-1, p, 30, 40); }, u"Empty", u"", u"", 0,
       Sized({{"Type", 4}})},
      {"Button", ParentKind::Box, [](std::int32_t p) { return UI_Button(-1, p, 30, 40, u"B", 0); }, u"Button",
       u"B", u"", 1,
       Sized({{"Type", 0}, {"TextAlign", 0x60}, {"TextMode", 4}, {"ImageAlign", 0x60}, {"Interactive", 1},
              {"Image", -1}, {"ImageActive", -1}, {"Scale", 1}, {"DrawBackground", 1}})},
      {"Button toggle", ParentKind::Box, [](std::int32_t p) { return UI_Button(-1, p, 30, 40, u"", 1); },
       u"Button", u"", u"", 0,
       Sized({{"Type", 0}, {"AllowToggle", 1}, {"TextAlign", 0x60}, {"TextMode", 4}, {"ImageAlign", 0x60},
              {"Interactive", 1}, {"Image", -1}, {"ImageActive", -1}, {"Scale", 1}, {"DrawBackground", 1}})},
      {"Button exclusive without toggle", ParentKind::Box,
       [](std::int32_t p) { return UI_Button(-1, p, 30, 40, u"", 2); }, u"Button", u"", u"", 0,
       Sized({{"Type", 0}, {"TextAlign", 0x60}, {"TextMode", 4}, {"ImageAlign", 0x60}, {"Interactive", 1},
              {"Image", -1}, {"ImageActive", -1}, {"Scale", 1}, {"DrawBackground", 1}})},
      {"Button exclusive toggle", ParentKind::Box, [](std::int32_t p) { return UI_Button(-1, p, 30, 40, u"", 3); },
       u"Button", u"", u"", 0,
       Sized({{"Type", 0}, {"AllowToggle", 1}, {"Exclusive", 1}, {"Value", 1}, {"TextAlign", 0x60},
              {"TextMode", 4}, {"ImageAlign", 0x60}, {"Interactive", 1}, {"Image", -1}, {"ImageActive", -1},
              {"Scale", 1}, {"DrawBackground", 1}})},
      {"CheckBox", ParentKind::Box, [](std::int32_t p) { return UI_CheckBox(-1, p, 30, 40, u"C", 99); },
       u"CheckBox", u"C", u"", 0,
       Sized({{"Type", 2}, {"Icon", 13}, {"IconActive", 14}, {"TextAlign", 0x44}, {"TextMode", 4},
              {"ImageAlign", 0x44}, {"Margin", 5}, {"Interactive", 1}, {"AllowToggle", 1}})},
      {"Text", ParentKind::Box, [](std::int32_t p) { return UI_Text(-1, p, 30, 40, u"a\nb", 6, 1, 0); }, u"Text",
       u"a\nb", u"", 2, Sized({{"Type", 14}, {"TextAlign", 6}, {"TextMode", 1}})},
      {"Text editable", ParentKind::Box, [](std::int32_t p) { return UI_Text(-1, p, 30, 40, u"", 6, 1, 7); },
       u"Text", u"", u"", 0, Sized({{"Type", 14}, {"TextAlign", 6}, {"TextMode", 1}, {"Editable", 1},
                                   {"VisualState", 4}})},
      {"Text in a row", ParentKind::Row, [](std::int32_t p) { return UI_Text(-1, p, 30, 40, u"", 0x60, 4, 0); },
       u"Text", u"", u"", 0, Sized({{"Type", 14}, {"TextAlign", 0x60}, {"TextMode", 4}, {"Interactive", 1}})},
      {"Image without image", ParentKind::Box, [](std::int32_t p) { return UI_Image(-1, p, 0, 0, 0, 0x60, 2); },
       u"Image", u"", u"", 0, Sized({{"Type", 7}, {"ImageAlign", 0x60}, {"ImageMode", 2}, {"Scale", 1}}, 0, 0)},
      {"Image in a row", ParentKind::Row, [](std::int32_t p) { return UI_Image(-1, p, 0, 30, 40, 0x60, 2); },
       u"Image", u"", u"", 0,
       Sized({{"Type", 7}, {"ImageAlign", 0x60}, {"ImageMode", 2}, {"Scale", 1}, {"Interactive", 1}})},
      {"TrackBar", ParentKind::Box,
       [](std::int32_t p) { return UI_TrackBar(-1, p, 30, 40, -5, 100, 0x60, 1, 0x10 | 1); }, u"TrackBar", u"",
       u"", 0,
       Sized({{"Type", 15}, {"Min", -5}, {"Max", 100}, {"Align", 0x60}, {"Icon", 1}, {"Margin", 5},
              {"Interactive", 1}, {"ThumbSize", 10}, {"Vertical", 1}})},
      {"ProgressBar", ParentKind::Box,
       [](std::int32_t p) { return UI_ProgressBar(-1, p, 30, 40, u"Load", 0, 100, 99); }, u"ProgressBar",
       u"Load", u"%", 0,
       Sized({{"Type", 10}, {"Max", 100}, {"TextAlign", 0x60}, {"TextMode", 1}, {"Margin", 5},
              {"ValueFormat", 21}, {"DecimalPlaces", 2}})},
      {"ComboBox", ParentKind::Box, [](std::int32_t p) { return UI_ComboBox(-1, p, 30, 40, u"K", 4); },
       u"ComboBox", u"K", u"", 0,
       Sized({{"Type", 3}, {"ComboBox_CheckBoxes", 1}, {"Icon", 13}, {"IconActive", 14}, {"Align", 0x44},
              {"TextAlign", 0x44}, {"TextMode", 4}, {"ImageAlign", 0x44}, {"Margin", 5}, {"Interactive", 1},
              {"Value", -1}, {"Scale", 1}})},
      {"Tree", ParentKind::Row, [](std::int32_t p) { return UI_Tree(-1, p, 2); }, u"Tree", u"", u"", 0,
       Sized({{"Type", 16}, {"SubLevel", 2}, {"Margin", 5}, {"Interactive", 1}}, 0, 0)},
      {"Table mode 0", ParentKind::ScrollArea, [](std::int32_t p) { return UI_Table(-1, p, 30, 40, 0); }, u"Table",
       u"", u"", 0, TableFields(0, 1, 0)},
      {"Table mode 1", ParentKind::ScrollArea, [](std::int32_t p) { return UI_Table(-1, p, 30, 40, 1); }, u"Table",
       u"", u"", 0, TableFields(1, 0, 0)},
      {"Table mode 2", ParentKind::ScrollArea, [](std::int32_t p) { return UI_Table(-1, p, 30, 40, 2); }, u"Table",
       u"", u"", 0, TableFields(2, 1, 1)},
      {"Table mode 5", ParentKind::ScrollArea, [](std::int32_t p) { return UI_Table(-1, p, 30, 40, 5); }, u"Table",
       u"", u"", 0, TableFields(5, 0, 0)},
  };
  return cases;
}

using ConstructorsTest = ToolkitTest;

// The parents are made once, before the loop, and collect the gadgets of all their cases.
TEST_F(ConstructorsTest, EachConstructorSetsItsDefaultsAndNothingElse) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t area = UI_ScrollArea(-1, root, 0, 0);
  // This table is there only to hold the row that serves as parent for the Row cases.
  const std::int32_t table = UI_Table(-1, area, 0, 0, 0);
  const std::int32_t row = AppendRow(table);
  UIWindow& window = *_UI_Window(0);

  for (const DefaultsCase& c : DefaultsCases()) {
    SCOPED_TRACE(c.label);
    const std::int32_t parent = c.parent == ParentKind::Box ? box : c.parent == ParentKind::ScrollArea ? area : row;
    // Creating a gadget normally sets Repaint to 1. Without this reset the Tree case, which
    // expects 0, would see the mark left by the case before it.
    window.Repaint = 0;
    const std::int32_t handle = c.make(parent);
    // This has to stop the test: for a handle without a record, Record() returns a shared empty
    // gadget, and the checks below would then compare that one.
    ASSERT_GE(handle, UI_FirstRecordHandle);
    const UIGadget& g = Record(handle);
    const UIGadget& p = Record(parent);

    // Compares addresses, so the parent's last child must be the very record the handle leads to,
    // not an equal copy.
    EXPECT_EQ(&p.Children.back(), &g);
    EXPECT_EQ(g.Parent, parent);
    EXPECT_EQ(g.Window, p.Window);
    EXPECT_EQ(g.Canvas, p.Canvas);
    EXPECT_EQ(g.Name, c.name);
    EXPECT_EQ(g.Text, c.text);
    EXPECT_EQ(_UI_Extra(g).UnitString, c.unitString);
    EXPECT_EQ(g.Content->TextLines.size(), c.textLines);
    EXPECT_TRUE(g.Children.empty() && g.Extra->Columns.empty() && g.Content->DropTypes.empty());
    // A new gadget has no colours of its own: its theme equals a default-constructed one.
    EXPECT_EQ(_UI_OwnTheme(g), UITheme{});
    // Tree cells are drawn with their row; they do not ask for a full repaint.
    EXPECT_EQ(window.Repaint, g.Type == UI_GadgetType_Tree ? 0 : 1);
    // Goes through the known fields rather than the expected ones, which is how unlisted fields
    // get checked. Keys in a case must therefore be spelled exactly as in kNumericFields.
    for (const auto& [field, read] : kNumericFields) {
      auto expected = c.fields.find(field);
      // For the VBox case, Margin is found and must be 5, while Min is not found and must be 0.
      // The field name is printed because the values alone would not tell which field failed.
      EXPECT_EQ(read(g), expected == c.fields.end() ? 0.0 : expected->second) << field;
    }
  }
  // AppendRow does not set SubLevel, so the 2 can only come from the Tree case, which passes 2 for
  // its own sub-level.
  EXPECT_EQ(Record(row).SubLevel, 2) << "a tree cell gives its row its sub-level";
}

TEST_F(ConstructorsTest, ChildrenKeepCreationOrder) {
  const std::int32_t root = OpenRoot();
  const std::int32_t first = UI_Empty(-1, root, 0, 0);
  const std::int32_t second = UI_Button(-1, root, 0, 0, u"", 0);
  const UIGadget& parent = Record(root);
  // Exactly two also shows that a new root starts without children.
  ASSERT_EQ(parent.Children.size(), 2u);
  EXPECT_EQ(&parent.Children.front(), &Record(first));
  EXPECT_EQ(&parent.Children.back(), &Record(second));
}

// "First" is counted per parent, and only among gadgets that are both exclusive and able to
// toggle.
TEST_F(ConstructorsTest, FirstExclusiveToggleOfAParentStartsPressed) {
  const std::int32_t root = OpenRoot();
  const std::int32_t row1 = UI_HBox(-1, root, 0, 0);
  // Created before the others on purpose: a plain toggle must not use up the place of the first
  // exclusive one.
  UI_Button(-1, row1, 0, 0, u"plain toggle", 1);  // not part of the group
  const std::int32_t a = UI_Button(-1, row1, 0, 0, u"a", 3);
  const std::int32_t b = UI_Button(-1, row1, 0, 0, u"b", 3);
  const std::int32_t c = UI_Button(-1, row1, 0, 0, u"c", 3);
  // Sits in a second HBox, so it is the first of its own group and starts pressed although "a"
  // already is.
  const std::int32_t otherParent = UI_Button(-1, UI_HBox(-1, root, 0, 0), 0, 0, u"d", 3);
  EXPECT_EQ(Record(a).Value, 1);
  EXPECT_EQ(Record(b).Value, 0);
  EXPECT_EQ(Record(c).Value, 0);
  EXPECT_EQ(Record(otherParent).Value, 1);

  // Panels follow the same rule when mode 2 and flags 2 come together. The two panels created
  // first have only one of these each, so "first" is still the one that gets Value 1.
  const std::int32_t column = UI_VBox(-1, root, 0, 0);
  UI_Panel(-1, column, 0, 100, u"not exclusive", 2, 0);
  UI_Panel(-1, column, 0, 100, u"exclusive, not collapsible", 0, 2);
  const std::int32_t first = UI_Panel(-1, column, 0, 100, u"first", 2, 2);
  const std::int32_t second = UI_Panel(-1, column, 0, 100, u"second", 2, 2);
  EXPECT_EQ(Record(first).Value, 1);
  EXPECT_EQ(Record(second).Value, 0);
}

// The bar is one and a half times the font size: 12 gives 18, 20 gives 30, and 11 gives 16 from
// 16.5. With 2000000000 the result would be 3000000000, beyond INT32_MAX, so the height stops at
// that limit, and the negative size stops at INT32_MIN in the same way.
TEST_F(ConstructorsTest, CollapsiblePanelStartsAsHighAsItsTitleBar) {
  const std::int32_t root = OpenRoot();
  UIWindow* window = _UI_Window(0);
  // A font size whose bar no int can hold gives the nearest that can.
  for (auto [fontSize, height] : {std::pair{12, 18}, std::pair{20, 30}, std::pair{11, 16},
                                  std::pair{-2000000000, INT32_MIN}, std::pair{2000000000, INT32_MAX}}) {
    // Must be set before the panel is created, because the constructor works out the height from
    // the window's theme at that moment.
    window->Theme.Normal.FontSize = fontSize;
    const UIGadget& panel = Record(UI_Panel(-1, root, 50, 200, u"P", UI_PanelMode_Collapsible, 0));
    EXPECT_EQ(panel.Height, height) << "font size " << fontSize;
    EXPECT_EQ(panel.DrawHeight, height);
    // The requested height is kept for the expanded state, whatever the bar's height came to.
    EXPECT_EQ(panel.Extra->ExpandedHeight, 200);
  }
}

TEST_F(ConstructorsTest, ImageTakesTheSizeOfAnExistingImageWhereNoneIsGiven) {
  const std::int32_t root = OpenRoot();
  const int image = platform::CreateImage(16, 9, 0);
  // Image number 0 stands for no image, so going on with it would test a different case.
  ASSERT_NE(image, 0);
  const UIGadget& both = Record(UI_Image(-1, root, image, 0, 0, 0x60, 2));
  EXPECT_EQ(both.Content->Image, image);
  EXPECT_EQ(std::pair(both.Width, both.Height), std::pair(16, 9));
  EXPECT_EQ(std::pair(both.DrawWidth, both.DrawHeight), std::pair(16, 9));
  // Each side is filled in separately: the given width of 5 stays, and only the height of 0 is
  // replaced by the image's 9.
  const UIGadget& heightOnly = Record(UI_Image(-1, root, image, 5, 0, 0x60, 2));
  EXPECT_EQ(std::pair(heightOnly.Width, heightOnly.Height), std::pair(5, 9));
  // For a number that belongs to no image, the record stores 0 instead of the number, and the size
  // stays at 0 by 0.
  const UIGadget& missing = Record(UI_Image(-1, root, image + 1000, 0, 0, 0x60, 2));
  EXPECT_EQ(missing.Content->Image, 0);
  EXPECT_EQ(std::pair(missing.Width, missing.Height), std::pair(0, 0));
}

// Calls UI_OpenWindow directly with number 3, so that a window number mixed up with the usual 0
// would show.
TEST_F(ConstructorsTest, OpenWindowBuildsWindowCanvasThemeAndRoot) {
  platform::headless::ClearDialogs();
  const std::int32_t number = UI_OpenWindow(3, 100, 50, 320, 200, u"Title", platform::kWindowSizeable);
  ASSERT_EQ(number, 3);
  const UIWindow& window = *_UI_Window(3);
  // Compared with what the platform reports, not with the 100 and 50 asked for, so the record has
  // to agree with the real window.
  EXPECT_EQ(window.X, platform::WindowX(3));
  EXPECT_EQ(window.Y, platform::WindowY(3));
  EXPECT_EQ(std::pair(window.Width, window.Height), std::pair(320, 200));
  EXPECT_EQ(window.Title, u"Title");
  EXPECT_EQ(window.Flags, platform::kWindowSizeable);
  EXPECT_EQ(platform::headless::WindowTitle(3), u"Title");
  EXPECT_TRUE(platform::IsCanvas(window.Canvas));
  EXPECT_EQ(platform::CanvasWindow(window.Canvas), 3);
  EXPECT_EQ(std::pair(platform::CanvasWidth(window.Canvas), platform::CanvasHeight(window.Canvas)),
            std::pair(320, 200));
  // Starting at -1 makes the check fail if the call leaves any of them untouched.
  int minW = -1, minH = -1, maxW = -1, maxH = -1;
  platform::headless::WindowSizeLimits(3, minW, minH, maxW, maxH);
  // The bitwise or is 0 only when all four limits are 0.
  EXPECT_EQ(minW | minH | maxW | maxH, 0);
  EXPECT_EQ(window.MinWidth | window.MinHeight | window.MaxWidth | window.MaxHeight, 0);
  EXPECT_EQ(window.ScrollBarSize, 20);
  EXPECT_EQ(window.TooltipWidth, 200);
  EXPECT_EQ(window.Repaint, 1);
  EXPECT_EQ(UIState.CurrentWindow, 3);
  EXPECT_EQ(window.Theme.Name, u"Default");
  EXPECT_EQ(window.Theme.Normal, _UI_FindTheme(u"Default")->Normal);

  // The root panel is a member of the window record and has Parent -1, yet it has a handle like
  // other gadgets. It differs from what UI_Panel makes: Margin is 0 instead of 5, Interactive is 0
  // instead of 1, and Expand is 2.
  const UIGadget& root = window.Root;
  EXPECT_EQ(UI_WindowRootGadget(3), _UI_GadgetHandle(root));
  EXPECT_EQ(root.Type, UI_GadgetType_Panel);
  EXPECT_EQ(root.Extra->PanelMode, 0);
  EXPECT_EQ(root.Window, 3);
  EXPECT_EQ(root.Canvas, window.Canvas);
  EXPECT_EQ(std::pair(root.Width, root.Height), std::pair(320, 200));
  EXPECT_EQ(std::pair(root.DrawWidth, root.DrawHeight), std::pair(320, 200));
  EXPECT_EQ(root.Name, u"RootGadget");
  EXPECT_EQ(root.Content->Margin, 0);
  EXPECT_EQ(root.Expand, 2);
  EXPECT_EQ(root.Interactive, 0);
  EXPECT_EQ(root.ThemeMode, 0);
  EXPECT_EQ(root.Parent, -1);
  EXPECT_EQ(root.Dirty, 1);

  // With -1 the toolkit picks the number, which must be neither 0 nor the 3 already in use.
  const std::int32_t chosen = UI_OpenWindow(-1, 0, 0, 100, 100, u"Another", 0);
  EXPECT_NE(chosen, 0);
  EXPECT_NE(chosen, 3);
  EXPECT_EQ(UIState.CurrentWindow, chosen);
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(ConstructorsTest, WindowRecordFollowsTheUserResizingAndMovingIt) {
  OpenRoot(0);
  platform::headless::InjectResize(0, 500, 300);
  platform::headless::InjectMove(0, 77, 88);
  // Taking the events is what brings the record up to date. The body is empty because the test
  // makes no toolkit call of its own for it.
  while (platform::TakeEvent().Code != platform::kEventNone) {
  }
  const UIWindow& window = *_UI_Window(0);
  EXPECT_EQ(std::pair(window.Width, window.Height), std::pair(500, 300));
  EXPECT_EQ(std::pair(window.X, window.Y), std::pair(77, 88));
}

}  // namespace
}  // namespace quillbox::toolkit::testing

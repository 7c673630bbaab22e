/*
 * Exercises the calls that read and write one gadget's value, text, name, tooltip, data number and
 * disabled flag. A test builds a small gadget tree under OpenRoot, makes a call on a handle, then
 * inspects the record behind that handle, its redraw marks and the error log. Where marks are
 * checked, ClearMarks runs after the tree is built, so a mark found later comes from the call
 * under test. Loops that count reports empty the log in each round, because entries pile up in it.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

using GadgetStateTest = ToolkitTest;

// Collects the rows' Value fields in display order. A selected row holds 1 and the others 0, so
// {0, 1, 0} means that row 1 is selected.
std::vector<double> RowValues(const UIGadget& table) {
  std::vector<double> values;
  for (const UIGadget& row : table.Children) values.push_back(row.Value);
  return values;
}

TEST_F(GadgetStateTest, UnresolvedGadgetIsReportedAndReturnsZero) {
  // The call returns double so that the setters, which return a status, and UI_GetGadgetState,
  // which returns a value, fit one table.
  struct Case {
    std::u16string message;
    std::function<double(std::int32_t)> call;
  };
  const std::vector<Case> cases = {
      {u"ERROR: UI_SetGadgetState(): Gadget not initialized", [](std::int32_t g) { return UI_SetGadgetState(g, 1); }},
      {u"ERROR: UI_GetGadgetState(): Gadget not initialized", [](std::int32_t g) { return UI_GetGadgetState(g); }},
      {u"ERROR: UI_SetGadgetText(): Gadget not initialized", [](std::int32_t g) { return UI_SetGadgetText(g, u"x"); }},
      {u"ERROR: UI_SetGadgetName(): Gadget not initialized", [](std::int32_t g) { return UI_SetGadgetName(g, u"x"); }},
      {u"ERROR: UI_SetGadgetTooltip(): Gadget not initialized",
       [](std::int32_t g) { return UI_SetGadgetTooltip(g, u"t", u"x"); }},
      {u"ERROR: UI_SetGadgetData(): Gadget not initialized", [](std::int32_t g) { return UI_SetGadgetData(g, 5); }},
      {u"ERROR: UI_GetGadgetData(): Gadget not initialized", [](std::int32_t g) { return UI_GetGadgetData(g); }},
      {u"ERROR: UI_DisableGadget(): Gadget not initialized", [](std::int32_t g) { return UI_DisableGadget(g, 1); }},
      {u"ERROR: UI_SetGadgetColors(): Gadget not initialized",
       [](std::int32_t g) { return UI_SetGadgetColors(g, 1, 5, 5, 5, 5, 5, 5); }},
      {u"ERROR: UI_SetGadgetStyles(): Gadget not initialized",
       [](std::int32_t g) { return UI_SetGadgetStyles(g, 1, 1, 1, 1); }},
      {u"ERROR: UI_SetGadgetColorPercents(): Gadget not initialized",
       [](std::int32_t g) { return UI_SetGadgetColorPercents(g, 1, 5, 5); }},
      {u"ERROR: UI_SetGadgetCornerRadius(): Gadget not initialized",
       [](std::int32_t g) { return UI_SetGadgetCornerRadius(g, 3); }},
      {u"ERROR: UI_SetGadgetFont(): Gadget not initialized",
       [](std::int32_t g) { return UI_SetGadgetFont(g, u"Sans", 10, 0, 1); }},
  };
  const std::int32_t root = OpenRoot();
  // A row that was removed leaves a stale handle behind.
  const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, root, 0, 0), 0, 0, 0);
  // The column has to come first, because a table without columns refuses rows and there would be
  // no handle to go stale.
  UI_AddTableColumn(table, u"Column", UI_GadgetType_Text);
  const std::int32_t stale = UI_AddGadgetItem(table, -1, u"row");
  UI_RemoveGadgetItem(table, 0);

  for (const Case& c : cases) {
    // None of these resolves to a gadget: 0 and -1 are not handles, 77 was not given out here, and
    // stale belonged to the removed row.
    for (std::int32_t gadget : {0, -1, 77, stale}) {
      SCOPED_TRACE(::testing::Message() << std::string(c.message.begin(), c.message.end()) << " " << gadget);
      // Emptying the log here lets the size check below prove that a single call makes exactly one
      // report, not several.
      _UI_ClearErrorLog();
      EXPECT_EQ(c.call(gadget), 0);
      ASSERT_EQ(_UI_ErrorLog().size(), 1u);
      EXPECT_EQ(LastError(), c.message);
    }
  }
}

TEST_F(GadgetStateTest, ValueGadgetsClampToTheirRangeOthersStoreAsGiven) {
  // The make function builds the gadget under the parent it is given; value is what the setter
  // receives and stored is what must be read back.
  struct Case {
    const char* label;
    std::function<std::int32_t(std::int32_t)> make;
    double value;
    double stored;
  };
  // Track bars run from 0 to 10, so 12 is stored as 10 and -3 as 0, while 5.5 lies inside and
  // keeps its fraction. The progress bar has a negative lower bound of -50, which -60 is raised
  // to. Button and check box have no range: 12 and 0.4 come back unchanged.
  const std::vector<Case> cases = {
      {"track bar above", [](std::int32_t p) { return UI_TrackBar(-1, p, 0, 0, 0, 10, 0, 0, 0); }, 12, 10},
      {"track bar below", [](std::int32_t p) { return UI_TrackBar(-1, p, 0, 0, 0, 10, 0, 0, 0); }, -3, 0},
      {"track bar inside", [](std::int32_t p) { return UI_TrackBar(-1, p, 0, 0, 0, 10, 0, 0, 0); }, 5.5, 5.5},
      {"progress bar", [](std::int32_t p) { return UI_ProgressBar(-1, p, 0, 0, u"", -50, 100); }, -60, -50},
      // Bounds given the wrong way round are exchanged.
      {"reversed range", [](std::int32_t p) { return UI_TrackBar(-1, p, 0, 0, 10, 0, 0, 0, 0); }, 12, 10},
      {"button", [](std::int32_t p) { return UI_Button(-1, p, 0, 0, u"", 1); }, 12, 12},
      {"check box", [](std::int32_t p) { return UI_CheckBox(-1, p, 0, 0, u""); }, 0.4, 0.4},
  };
  const std::int32_t root = OpenRoot();
  // The box sits between root and gadget so that the mark passed up to a direct parent can be
  // checked.
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::int32_t gadget = c.make(box);
    // Clearing follows the construction of the gadget, so Dirty and ChildDirty below can only come
    // from UI_SetGadgetState.
    ClearMarks(Record(root));
    EXPECT_EQ(UI_SetGadgetState(gadget, c.value), 1);
    EXPECT_EQ(UI_GetGadgetState(gadget), c.stored);
    EXPECT_EQ(Record(gadget).Dirty, 1);
    EXPECT_EQ(Record(box).ChildDirty, 1);
  }
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(GadgetStateTest, TableStateSelectsExactlyOneRow) {
  // The rows member holds the expected Value of the three rows after the call; reported says
  // whether the call logs an error and returns 0.
  struct Case {
    double value;
    std::vector<double> rows;
    bool reported;
  };
  // The value is rounded to a whole row index before it is used: 2.4 and 2.5 both select row 2,
  // 0.5 selects row 0, and -0.6 becomes -1, which clears the selection without an error. With
  // three rows the first index refused is 3. 1e12 does not fit a 32-bit integer and has to be
  // refused as well, not wrapped round to some valid row.
  const std::vector<Case> cases = {
      {1, {0, 1, 0}, false},
      {2.4, {0, 0, 1}, false},
      {0.5, {1, 0, 0}, false},  // halves to even
      {-1, {0, 0, 0}, false},   // no row selected
      {-0.6, {0, 0, 0}, false},
      {3, {0, 0, 0}, true},
      {2.5, {0, 0, 1}, false},
      {1e12, {0, 0, 0}, true},
  };
  const std::int32_t table = UI_Table(-1, UI_ScrollArea(-1, OpenRoot(), 0, 0), 0, 0, 0);
  UI_AddTableColumn(table, u"Column", UI_GadgetType_Text);
  for (int i = 0; i < 3; ++i) UI_AddGadgetItem(table, -1, u"row");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Start from another selection, with the pointer over every row.
    UI_SetGadgetState(table, 0);
    // The hover flags are planted by hand because selecting must reset them on every row,
    // including when the index is refused.
    for (UIGadget& row : Record(table).Children) row.RowHover = 1;
    // The selection of row 0 above belongs to the setup, so the log is emptied after it and holds
    // reports of the tested call alone.
    _UI_ClearErrorLog();

    EXPECT_EQ(UI_SetGadgetState(table, c.value), c.reported ? 0 : 1);
    EXPECT_EQ(RowValues(Record(table)), c.rows);
    for (const UIGadget& row : Record(table).Children) EXPECT_EQ(row.RowHover, 0);
    // The getter returns the number as it was passed, not the rounded index: after 2.4 it gives
    // 2.4 although row 2 is selected.
    EXPECT_EQ(UI_GetGadgetState(table), c.value) << "stored even when out of range";
    if (c.reported) {
      ASSERT_EQ(_UI_ErrorLog().size(), 1u);
      EXPECT_EQ(LastError(), u"ERROR: UI_SetGadgetState(): Value is higher then number of table items");
    } else {
      EXPECT_TRUE(_UI_ErrorLog().empty());
    }
  }
}

// On a combo box the text call is a selection by name. It changes Value and leaves the caption in
// Text alone.
TEST_F(GadgetStateTest, ComboBoxTextSelectsTheFirstMatchingEntry) {
  const std::int32_t root = OpenRoot();
  const std::int32_t combo = UI_ComboBox(-1, root, 0, 0, u"Caption", 0);
  // "B" occurs at index 1 and again at index 3, so a search that kept the last match would be
  // noticed.
  for (const char16_t* text : {u"A", u"B", u"C", u"B"}) UI_AddGadgetItem(combo, -1, text);

  ClearMarks(Record(root));
  EXPECT_EQ(UI_SetGadgetText(combo, u"B"), 1);
  EXPECT_EQ(Record(combo).Value, 1);
  EXPECT_EQ(Record(combo).Text, u"Caption");
  EXPECT_EQ(Record(combo).Dirty, 1);

  ClearMarks(Record(root));
  // The comparison is case-sensitive, and an empty text matches none of these entries. A failed
  // search returns 0 but is not an error: nothing is logged, the selection stays and no redraw is
  // asked for.
  EXPECT_EQ(UI_SetGadgetText(combo, u"b"), 0);
  EXPECT_EQ(UI_SetGadgetText(combo, u""), 0);
  EXPECT_EQ(Record(combo).Value, 1);
  EXPECT_EQ(Record(combo).Text, u"Caption");
  EXPECT_EQ(Record(combo).Dirty, 0);
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(GadgetStateTest, TextReplacesTheCaptionAndRebuildsTheLinesOfATextGadget) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t text = UI_Text(-1, box, 0, 0, u"one", 0, 0, 1);
  const std::int32_t button = UI_Button(-1, box, 0, 0, u"Old", 0);
  ClearMarks(Record(root));

  UI_SetGadgetText(text, u"ab\ncd\n");
  EXPECT_EQ(Record(text).Text, u"ab\ncd\n");
  // A line keeps its line feed, and a final line feed ends the last line without opening an empty
  // third one. "ab\ncd\n" therefore splits into "ab\n" and "cd\n".
  ASSERT_EQ(Record(text).Content->TextLines.size(), 2u);
  EXPECT_EQ(Record(text).Content->TextLines[1].Text, u"cd\n");
  EXPECT_EQ(Record(text).Dirty, 1);

  UI_SetGadgetText(button, u"*/Key/*New");
  // The record holds the string exactly as given, including the part between the asterisks.
  EXPECT_EQ(Record(button).Text, u"*/Key/*New");
  EXPECT_EQ(Record(button).Dirty, 1);
}

TEST_F(GadgetStateTest, NameTooltipAndDataAreStoredWithoutRedraw) {
  const std::int32_t root = OpenRoot();
  // The button is created under the fixed number 7, and the calls below use 7 and the returned
  // handle in turn to show that both reach the same record.
  const std::int32_t button = UI_Button(7, root, 0, 0, u"", 0);
  ClearMarks(Record(root));
  EXPECT_EQ(UI_SetGadgetName(7, u"Button_New"), 1);
  EXPECT_EQ(UI_SetGadgetTooltip(button, u"Title", u"Some text"), 1);
  EXPECT_EQ(UI_SetGadgetData(7, -42), 1);
  EXPECT_EQ(Record(button).Name, u"Button_New");
  EXPECT_EQ(_UI_Extra(Record(button)).TooltipTitle, u"Title");
  EXPECT_EQ(_UI_Extra(Record(button)).TooltipText, u"Some text");
  EXPECT_EQ(UI_GetGadgetData(button), -42);
  EXPECT_EQ(Record(button).Dirty, 0);
  EXPECT_EQ(Record(root).ChildDirty, 0);

  // Empty strings are stored like any others, which is how a tooltip is taken away again.
  UI_SetGadgetTooltip(7, u"", u"");
  EXPECT_EQ(_UI_Extra(Record(button)).TooltipTitle, u"");
  EXPECT_EQ(_UI_Extra(Record(button)).TooltipText, u"");
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(GadgetStateTest, DisablingAContainerDisablesItsSubtreeAndEnablingRestoresRestingStates) {
  const std::int32_t root = OpenRoot();
  const std::int32_t panel = UI_Panel(-1, root, 0, 0, u"", UI_PanelMode_Single, 0);
  const std::int32_t grid = UI_Grid(-1, panel, 0, 0, 2);
  const std::int32_t check1 = UI_CheckBox(-1, grid, 0, 0, u"");
  const std::int32_t check2 = UI_CheckBox(-1, grid, 0, 0, u"");
  const std::int32_t edit = UI_Text(-1, grid, 0, 0, u"", 0, 0, 1);
  // This gadget differs from edit in the last argument alone, and that decides the resting state
  // checked after enabling.
  const std::int32_t label = UI_Text(-1, grid, 0, 0, u"", 0, 0, 0);
  const std::vector<std::int32_t> all = {panel, grid, check1, check2, edit, label};

  // The call is made on the panel alone. The grid and the gadgets inside it lie one and two levels
  // deeper, so the change has to travel down the whole subtree.
  EXPECT_EQ(UI_DisableGadget(panel, 1), 1);
  for (std::int32_t g : all) {
    EXPECT_EQ(Record(g).Disabled, 1);
    EXPECT_EQ(Record(g).VisualState, 3);
  }

  UI_DisableGadget(panel, 0);
  for (std::int32_t g : all) {
    EXPECT_EQ(Record(g).Disabled, 0);
    // Enabling does not bring back a saved state but picks the resting one by kind: 4 for the
    // editable text, 0 for the rest.
    EXPECT_EQ(Record(g).VisualState, g == edit ? 4 : 0);
  }

  // A gadget that was not shown disabled keeps its state when enabled.
  Record(check1).VisualState = 1;
  UI_DisableGadget(check1, 0);
  EXPECT_EQ(Record(check1).VisualState, 1);

  // Any state other than 0 disables, and the flag holds 1.
  UI_DisableGadget(check2, 256);
  // 256 has a zero low byte, so code that looked at that byte alone would take the call for an
  // enable.
  EXPECT_EQ(Record(check2).Disabled, 1);
  EXPECT_EQ(Record(check2).VisualState, 3);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

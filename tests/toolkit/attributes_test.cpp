/*
 * Exercises UI_SetGadgetAttribute by writing doubles under attribute numbers and reading the
 * gadget's record back. The tests split its work into storing a value (rounded, cut to a byte,
 * clamped or kept whole), side effects on other fields, the dirty marks on the gadget and its
 * parent, and the text put in the error log. Field isolation is proved by comparing maps of named
 * numeric fields taken before and after a call, so marks have to be cleared before the first map
 * is taken. The error log outlives a single call, so tests that expect one exact message empty it
 * first. Several tables use bare attribute numbers instead of the constants, which also pins the
 * numbering.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"
#include "tests/toolkit/gadget_fields.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

using AttributesTest = ToolkitTest;


// Reads each entry of kNumericFields into a map keyed by field name. Two such maps compare equal
// only if all the listed fields agree, so a stray write to a listed field fails the test and the
// printed maps show its name. A field absent from kNumericFields goes unnoticed.
std::map<std::string, double> Snapshot(const UIGadget& g) {
  std::map<std::string, double> values;
  for (const auto& [name, read] : kNumericFields) values[name] = read(g);
  return values;
}

// How the attribute's double ends up in the field: Int is rounded to 32 bits, Byte keeps the low 8
// bits of that rounded number, and Real is stored as given.
enum class Kind { Int, Byte, Real };

// One attribute number and the field it must land in. The field name has to match a kNumericFields
// key exactly, because it indexes the snapshot map.
struct FieldCase {
  std::int32_t attribute;
  const char* field;
  Kind kind;
  // Fields that the attribute's own effect changes as well, with their values.
  std::map<std::string, double> alsoChanged = {};
};

// Editable is the one row with a side effect: its byte becomes 211, which is not zero, so the
// resting VisualState moves to 4 as well.
TEST_F(AttributesTest, EachAttributeWritesItsOwnFieldAndNothingElse) {
  // 1234.6 rounds to 1235 (0x4D3), whose low byte is 211.
  const std::vector<FieldCase> cases = {
      {0, "Align", Kind::Int}, {1, "Expand", Kind::Int}, {2, "GridColumns", Kind::Int},
      {3, "TextAlign", Kind::Int}, {4, "TextMode", Kind::Int}, {5, "Width", Kind::Int},
      {6, "Height", Kind::Int}, {7, "ExpandItem", Kind::Int}, {8, "ColSpacing", Kind::Int},
      {9, "RowSpacing", Kind::Int}, {14, "AllowToggle", Kind::Byte}, {15, "Image", Kind::Int},
      {16, "ImageActive", Kind::Int}, {17, "Icon", Kind::Int}, {18, "IconActive", Kind::Int},
      {19, "ImageAlign", Kind::Int}, {20, "ImageMode", Kind::Int}, {21, "PanelMode", Kind::Int},
      {24, "InnerWidth", Kind::Int}, {25, "InnerHeight", Kind::Int},
      {28, "Editable", Kind::Byte, {{"VisualState", 4}}}, {29, "ComboBox_CheckBoxes", Kind::Byte},
      {30, "Margin", Kind::Int}, {31, "ColumnTitleHeight", Kind::Int}, {32, "RowTitleWidth", Kind::Int},
      {33, "ShowColumnTitles", Kind::Byte}, {34, "ShowRowTitles", Kind::Byte},
      {35, "FixedColumnTitles", Kind::Byte}, {36, "FixedRowTitles", Kind::Byte},
      {37, "DefaultRowHeight", Kind::Int}, {38, "DefaultColumnWidth", Kind::Int}, {39, "Min", Kind::Real},
      {40, "Max", Kind::Real}, {41, "Steps", Kind::Real}, {42, "DrawTicks", Kind::Byte},
      {43, "MarkZero", Kind::Byte}, {44, "Vertical", Kind::Byte}, {46, "SubLevel", Kind::Int},
      {47, "TreeLineStyle", Kind::Int}, {48, "Resizable", Kind::Byte}, {49, "ColumnsResizable", Kind::Byte},
      {50, "RowsResizable", Kind::Byte}, {51, "MultiSelect", Kind::Byte}, {53, "AllowDrag", Kind::Byte},
      {54, "DragMode", Kind::Int}, {55, "DrawFrame", Kind::Int}, {56, "DrawBackground", Kind::Int},
      {57, "Reverse", Kind::Byte}, {58, "RowsDraggable", Kind::Byte}, {59, "ColumnsDraggable", Kind::Byte},
      {60, "ChartStyle", Kind::Int}, {61, "LegendAlign", Kind::Int}, {64, "DrawLegendBackground", Kind::Byte},
      {65, "AxisValueSteps", Kind::Int}, {66, "DrawGrid", Kind::Byte}, {67, "ValueFormat", Kind::Int},
      {68, "DecimalPlaces", Kind::Int}, {69, "Exclusive", Kind::Byte}, {70, "SpinnerMode", Kind::Int},
      {71, "TableMode", Kind::Int}, {72, "Compound", Kind::Byte}, {73, "ThemeMode", Kind::Int},
      {74, "UpdateMode", Kind::Byte}, {75, "ShowText", Kind::Byte}, {76, "Scale", Kind::Real},
      {77, "WheelScrollMode", Kind::Byte}, {78, "LockWidth", Kind::Byte}, {79, "LockHeight", Kind::Byte},
  };
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.field);
    // Checked up front because expected[c.field] below would insert a misspelled name as a new
    // key, and the map comparison would then fail without saying why.
    ASSERT_TRUE(std::any_of(kNumericFields.begin(), kNumericFields.end(), [&](const auto& f) { return f.first == c.field; }));
    // A new button for each row, so a value left by an earlier attribute cannot hide a missing
    // write or look like a stray one.
    const std::int32_t button = UI_Button(-1, box, 30, 40, u"", 0);
    // Marks are cleared after the button is added and before the snapshot. Otherwise a mark left
    // from building the tree could satisfy the Dirty and ChildDirty checks without the attribute
    // call having set anything.
    ClearMarks(Record(root));
    std::map<std::string, double> expected = Snapshot(Record(button));

    UI_SetGadgetAttribute(button, c.attribute, 1234.6);

    // Picks the stored form of 1234.6 for the field's kind. Only this entry, Dirty and the
    // alsoChanged entries may differ from the snapshot.
    expected[c.field] = c.kind == Kind::Int ? 1235 : c.kind == Kind::Byte ? 211 : 1234.6;
    expected["Dirty"] = 1;
    for (const auto& [field, value] : c.alsoChanged) expected[field] = value;
    EXPECT_EQ(Snapshot(Record(button)), expected);
    // The mark must also reach the parent: the box records that one of its children changed.
    EXPECT_EQ(Record(box).ChildDirty, 1);
    EXPECT_TRUE(_UI_ErrorLog().empty()) << "attribute " << c.attribute;
  }
}

// The byte is taken from the rounded, range-limited integer, not from the double. So 257.5 rounds
// to the even 258 and stores 258 - 256 = 2, while -2.5 rounds to -2 and stores 254. 1e12 stops at
// the largest integer, whose low byte is 255, and -1e12 at the smallest, whose low byte is 0. NaN
// gives 0 in both.
TEST_F(AttributesTest, IntegerAndByteFieldsRoundToNearestWithHalvesToEven) {
  struct Case {
    double value;
    std::int32_t asInt;  // Width
    std::int32_t asByte;  // AllowToggle
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const std::vector<Case> cases = {
      {2.4, 2, 2},       {2.6, 3, 3},       {2.5, 2, 2},         {3.5, 4, 4},         {-2.5, -2, 254},
      {-2.6, -3, 253},   {255.4, 255, 255}, {256, 256, 0},       {257.5, 258, 2},     {-1, -1, 255},
      {1e12, kMax, 255}, {-1e12, kMin, 0},  {std::nan(""), 0, 0}, {-0.4, 0, 0},
  };
  const std::int32_t button = UI_Button(-1, OpenRoot(), 0, 0, u"", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The same value goes through an Int and a Byte attribute on one shared button. Each pass
    // overwrites both fields, so the order of the cases does not matter.
    UI_SetGadgetAttribute(button, UI_Attribute_Width, c.value);
    UI_SetGadgetAttribute(button, UI_Attribute_AllowToggle, c.value);
    EXPECT_EQ(Record(button).Width, c.asInt);
    EXPECT_EQ(Record(button).AllowToggle, c.asByte);
  }
}

// The values are chosen so that integer storage would show: 0.25 would round to 0, -2.5 to -2, and
// 1e12 would be cut to the 32-bit limit.
TEST_F(AttributesTest, RealFieldsKeepTheValueUnrounded) {
  const std::int32_t bar = UI_TrackBar(-1, OpenRoot(), 0, 0, 0, 10, 0, 0, 0);
  UI_SetGadgetAttribute(bar, UI_Attribute_Min, -2.5);
  UI_SetGadgetAttribute(bar, UI_Attribute_Max, 1e12);
  UI_SetGadgetAttribute(bar, UI_Attribute_Steps, 0.25);
  UI_SetGadgetAttribute(bar, UI_Attribute_Scale, 0.8);
  EXPECT_EQ(Record(bar).Extra->Min, -2.5);
  EXPECT_EQ(Record(bar).Extra->Max, 1e12);
  EXPECT_EQ(Record(bar).Extra->Steps, 0.25);
  EXPECT_EQ(Record(bar).Content->Scale, 0.8);
}

// Setting the bit of value 16 in TextMode fills AllowedChars with the digits. Writing a mode
// without that bit replaces TextMode but leaves AllowedChars alone, so the restriction outlasts
// the mode that caused it.
TEST_F(AttributesTest, DigitsBitRestrictsTypingForGood) {
  const std::int32_t root = OpenRoot();
  const std::int32_t text = UI_Text(-1, root, 0, 0, u"", 0, 0, 1);
  UI_SetGadgetAttribute(text, UI_Attribute_TextMode, 4);
  EXPECT_EQ(_UI_Extra(Record(text)).AllowedChars, u"");
  UI_SetGadgetAttribute(text, UI_Attribute_TextMode, 16);
  EXPECT_EQ(_UI_Extra(Record(text)).AllowedChars, u"0123456789");
  UI_SetGadgetAttribute(text, UI_Attribute_TextMode, 4);
  EXPECT_EQ(Record(text).Content->TextMode, 4);
  EXPECT_EQ(_UI_Extra(Record(text)).AllowedChars, u"0123456789");
  // The bit is tested on the rounded value: 15.6 is 16.
  const std::int32_t other = UI_Text(-1, root, 0, 0, u"", 0, 0, 1);
  // Truncation would give 15, which lacks the bit of value 16, so this case tells rounding from
  // truncation.
  UI_SetGadgetAttribute(other, UI_Attribute_TextMode, 15.6);
  EXPECT_EQ(_UI_Extra(Record(other)).AllowedChars, u"0123456789");
}

// The upper limit is the content size itself, without subtracting the visible part: with 300 of
// content in an area 100 high, 500 is stored as 300, not 200. Rounding still applies within the
// range, so 120.5 gives 120 and 199.5 gives 200. Negative input ends at 0.
TEST_F(AttributesTest, ScrollPositionsAreClampedToTheContentSize) {
  struct Case {
    std::int32_t attribute;
    std::int32_t inner;
    double value;
    std::int32_t stored;
  };
  const std::vector<Case> cases = {
      {UI_Attribute_PositionY, 300, 500, 300}, {UI_Attribute_PositionY, 300, -5, 0},
      {UI_Attribute_PositionY, 300, 120.5, 120}, {UI_Attribute_PositionX, 200, 201, 200},
      {UI_Attribute_PositionX, 200, -0.6, 0},  {UI_Attribute_PositionX, 200, 199.5, 200},
      // A negative content size leaves no room at all.
      {UI_Attribute_PositionX, -40, 10, 0},    {UI_Attribute_PositionY, -40, -10, 0},
  };
  const std::int32_t root = OpenRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.attribute << " " << c.value);
    const std::int32_t area = UI_ScrollArea(-1, root, 100, 100);
    UIGadget& g = Record(area);
    // Both content sizes get the same value, so a row needs just one number whichever axis it
    // tests. They are set before the position because the clamp reads them during the attribute
    // call.
    _UI_EditContent(g).InnerWidth = _UI_EditContent(g).InnerHeight = c.inner;
    UI_SetGadgetAttribute(area, c.attribute, c.value);
    EXPECT_EQ(c.attribute == UI_Attribute_PositionX ? g.Extra->PositionX : g.Extra->PositionY, c.stored);
  }
}

// The states seen here are 0 for normal, 3 for disabled and 4 for editable. The stored byte
// decides between 0 and 4, and being disabled takes precedence over both.
TEST_F(AttributesTest, EditableSetsTheRestingVisualStateUnlessDisabled) {
  const std::int32_t root = OpenRoot();
  const std::int32_t text = UI_Text(-1, root, 0, 0, u"", 0, 0, 0);
  UI_SetGadgetAttribute(text, UI_Attribute_Editable, 1);
  EXPECT_EQ(Record(text).Editable, 1);
  EXPECT_EQ(Record(text).VisualState, 4);
  UI_SetGadgetAttribute(text, UI_Attribute_Editable, 0);
  EXPECT_EQ(Record(text).VisualState, 0);
  // 256 stores a flag of 0, so the text must not look editable.
  UI_SetGadgetAttribute(text, UI_Attribute_Editable, 256);
  EXPECT_EQ(Record(text).Editable, 0);
  EXPECT_EQ(Record(text).VisualState, 0);

  // While the gadget is disabled the flag is still stored but the look stays at 3. Enabling it
  // then derives 4 from the flag, so the change made in between is not lost.
  UI_DisableGadget(text, 1);
  UI_SetGadgetAttribute(text, UI_Attribute_Editable, 1);
  EXPECT_EQ(Record(text).Editable, 1);
  EXPECT_EQ(Record(text).VisualState, 3);
  UI_DisableGadget(text, 0);
  EXPECT_EQ(Record(text).VisualState, 4);
}

// Entering mode 2 saves the current height in ExpandedHeight and shrinks Height to the title bar,
// 12 x 1.5 = 18. Leaving it copies the saved height back. Without a guard on entering twice, the
// second step would save 18 and the open height of 100 would be gone.
TEST_F(AttributesTest, CollapsiblePanelModeKeepsTheOpenHeightAcrossModeChanges) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t panel = UI_Panel(-1, box, 0, 100, u"Title", UI_PanelMode_Single, 0);
  UIGadget& g = Record(panel);

  // The steps run in order on one panel, each starting from the state the previous one left. The
  // last uses 2.4 to show that the mode is rounded before it is compared.
  struct Step {
    double mode;
    std::int32_t allowToggle, expandedHeight, height;
  };
  // The window theme's Normal font is 12 points: a bar 18 high.
  const std::vector<Step> steps = {
      {2, 1, 100, 18},
      {2, 1, 100, 18},  // again: the open height is not replaced by the bar
      {1, 0, 100, 100},  // leaving the mode restores the open height
      {0, 0, 100, 100},
      {2.4, 1, 100, 18},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.mode);
    UI_SetGadgetAttribute(panel, UI_Attribute_PanelMode, s.mode);
    EXPECT_EQ(g.AllowToggle, s.allowToggle);
    EXPECT_EQ(g.Extra->ExpandedHeight, s.expandedHeight);
    EXPECT_EQ(g.Height, s.height);
  }
}

// The font is set before the mode because the bar height is worked out when the mode is written.
// The 12-point window font would give 18 here, so 22 shows that the gadget's own font was used.
TEST_F(AttributesTest, CollapsedHeightComesFromTheGadgetsOwnThemeWhenItHasOne) {
  const std::int32_t root = OpenRoot();
  const std::int32_t panel = UI_Panel(-1, root, 0, 90, u"", UI_PanelMode_Single, 0);
  UI_SetGadgetFont(panel, u"Sans", 15, 0, UI_State_Normal);
  UI_SetGadgetAttribute(panel, UI_Attribute_PanelMode, UI_PanelMode_Collapsible);
  EXPECT_EQ(Record(panel).Height, 22) << "15 x 1.5 = 22.5 rounds to the even 22";
  EXPECT_EQ(Record(panel).Extra->ExpandedHeight, 90);
}

// Untouched, the table measures 100 + 2 = 102 wide and 20 + 2 + 20 + 2 = 44 high: each title or
// row is followed by its spacing. ColumnTitleHeight 30 thus gives 30 + 2 + 20 + 2 = 54. Hiding the
// row titles removes their spacing too, leaving width 0, and hiding the column titles leaves 20 +
// 2 = 22. The two Fixed attributes do not alter the size.
TEST_F(AttributesTest, TableTitleAndSpacingAttributesRemeasureTheTableAtOnce) {
  struct Case {
    std::int32_t attribute;
    double value;
    std::int32_t width, height;
  };
  // Mode 2 shows row titles (100 wide) and column titles (20 high); spacing
  // 2; one row 20 high and no columns.
  const std::vector<Case> cases = {
      {UI_Attribute_ColSpacing, 7, 107, 44},       {UI_Attribute_RowSpacing, 5, 100 + 2, 20 + 5 + 20 + 5},
      {UI_Attribute_RowTitleWidth, 50, 52, 44},    {UI_Attribute_ColumnTitleHeight, 30, 102, 54},
      {UI_Attribute_ShowRowTitles, 0, 0, 44},      {UI_Attribute_ShowColumnTitles, 0, 102, 22},
      {UI_Attribute_FixedRowTitles, 0, 102, 44},   {UI_Attribute_FixedColumnTitles, 0, 102, 44},
  };
  const std::int32_t area = UI_ScrollArea(-1, OpenRoot(), 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    const std::int32_t table = UI_Table(-1, area, 0, 0, 2);
    // The row height is written straight into the record, and the attribute call that follows has
    // to take it into account when it measures the table.
    Record(AppendRow(table)).Height = 20;
    UI_SetGadgetAttribute(table, c.attribute, c.value);
    EXPECT_EQ(Record(table).Width, c.width);
    EXPECT_EQ(Record(table).Height, c.height);
  }
}

// A rejected attribute changes no listed field except Dirty, yet it marks the gadget and its
// parent just as a successful write does.
TEST_F(AttributesTest, ReadOnlyAndUndefinedAttributesReportAndStillMarkTheGadget) {
  struct Case {
    std::int32_t attribute;
    std::u16string message;
  };
  const std::u16string undefined = u"ERROR: UI_SetGadgetAttribute(): Attribute not defined";
  const std::vector<Case> cases = {
      {10, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_DrawX' is read-only"},
      {11, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_DrawY' is read-only"},
      {12, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_DrawWidth' is read-only"},
      {13, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_DrawHeight' is read-only"},
      {22, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_MouseX' is read-only"},
      {23, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_MouseY' is read-only"},
      {52, u"ERROR: UI_SetGadgetAttribute(): Attribute '#UI_Attribute_Type' is read-only"},
      {45, undefined},  {62, undefined}, {63, undefined}, {80, undefined}, {83, undefined},
      {90, undefined},  {91, undefined}, {93, undefined}, {-1, undefined}, {1000, undefined},
  };
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  const std::int32_t button = UI_Button(-1, box, 30, 40, u"", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    // Marks and log are both reset for each case, since all of them share one button. Without
    // that, the marks and message of the previous case would carry over.
    ClearMarks(Record(root));
    _UI_ClearErrorLog();
    std::map<std::string, double> expected = Snapshot(Record(button));
    UI_SetGadgetAttribute(button, c.attribute, 7);
    // An assertion rather than an expectation, so that the test stops before reading the last
    // message of a log that may be empty.
    ASSERT_EQ(_UI_ErrorLog().size(), 1u);
    EXPECT_EQ(LastError(), c.message);
    expected["Dirty"] = 1;
    EXPECT_EQ(Snapshot(Record(button)), expected);
    EXPECT_EQ(Record(box).ChildDirty, 1);
  }
}

// The name in the message comes from the name table, not from what the setter accepts. Attribute
// 28 can be set, yet it reads "undefined" here, while 91 is named CheckBox although a valid gadget
// reports it as not defined.
TEST_F(AttributesTest, UnresolvedGadgetIsReportedWithTheAttributeName) {
  const std::int32_t root = OpenRoot();
  UI_Button(12, root, 0, 0, u"", 0);
  // A handle that was never given out, and a number nobody used.
  const std::int32_t unknownHandle = UI_FirstRecordHandle + 999999;
  struct Case {
    std::int32_t gadget;
    std::int32_t attribute;
    std::u16string message;
  };
  const std::vector<Case> cases = {
      {0, 5, u"ERROR: UI_SetGadgetAttribute(Width): Gadget not initialized"},
      {-3, 10, u"ERROR: UI_SetGadgetAttribute(DrawX): Gadget not initialized"},
      {13, 28, u"ERROR: UI_SetGadgetAttribute(undefined): Gadget not initialized"},
      {unknownHandle, 45, u"ERROR: UI_SetGadgetAttribute(undefined): Gadget not initialized"},
      {0, 91, u"ERROR: UI_SetGadgetAttribute(CheckBox): Gadget not initialized"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gadget);
    _UI_ClearErrorLog();
    UI_SetGadgetAttribute(c.gadget, c.attribute, 1);
    ASSERT_EQ(_UI_ErrorLog().size(), 1u);
    EXPECT_EQ(LastError(), c.message);
  }
  // The gadget number 12 resolves.
  _UI_ClearErrorLog();
  // Number 12 was passed to UI_Button as the gadget's own number, so it finds the record just as a
  // returned handle would.
  UI_SetGadgetAttribute(12, UI_Attribute_Width, 33);
  EXPECT_EQ(Record(12).Width, 33);
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

// The position in the list is the attribute number. Entries 28 and 30 are "undefined" even though
// those numbers write Editable and Margin, and "Icon" stands at both 17 and 92.
TEST_F(AttributesTest, NameTableHoldsExactlyTheNamedAttributes) {
  const std::vector<std::u16string> names = {
      u"Align", u"Expand", u"GridColumns", u"TextAlign", u"TextMode", u"Width", u"Height", u"ExpandItem",
      u"ColSpacing", u"RowSpacing", u"DrawX", u"DrawY", u"DrawWidth", u"DrawHeight", u"AllowToggle", u"Image",
      u"ImageActive", u"Icon", u"IconActive", u"ImageAlign", u"ImageMode", u"PanelMode", u"MouseX", u"MouseY",
      u"InnerWidth", u"InnerHeight", u"PositionX", u"PositionY", u"undefined", u"ComboBox_CheckBoxes",
      u"undefined", u"ColumnTitleHeight", u"RowTitleWidth", u"ShowColumnTitles", u"ShowRowTitles",
      u"FixedColumnTitles", u"FixedRowTitles", u"DefaultRowHeight", u"DefaultColumnWidth", u"Min", u"Max",
      u"Steps", u"DrawTicks", u"MarkZero", u"Vertical", u"undefined", u"SubLevel", u"TreeLineStyle",
      u"Resizable", u"ColumnsResizable", u"RowsResizable", u"MultiSelect", u"Type", u"AllowDrag", u"DragMode",
      u"DrawFrame", u"DrawBackground", u"Reverse", u"RowsDraggable", u"ColumnsDraggable", u"ChartStyle",
      u"LegendAlign", u"undefined", u"undefined", u"DrawLegendBackground", u"AxisValueSteps", u"DrawGrid",
      u"ValueFormat", u"DecimalPlaces", u"Exclusive", u"SpinnerMode", u"TableMode", u"Compound", u"ThemeMode",
      u"UpdateMode", u"ShowText", u"Scale", u"WheelScrollMode", u"LockWidth", u"LockHeight",
      u"ScrollBarSize", u"undefined", u"undefined", u"undefined", u"undefined", u"undefined", u"undefined",
      u"undefined", u"undefined", u"undefined", u"TooltipWidth", u"CheckBox", u"Icon", u"State",
  };
  // Must stop the test on a mismatch, because the loop below indexes names up to 93.
  ASSERT_EQ(names.size(), 94u);
  for (std::int32_t n = 0; n < 94; ++n) EXPECT_EQ(_UI_AttributeName(n), names[n]) << n;
  // Numbers just outside the table on either side, and far beyond it, have to fall back to
  // "undefined" instead of indexing past the ends.
  for (std::int32_t n : {-1, 94, 1000, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(_UI_AttributeName(n), u"undefined") << n;
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/render/value_probes.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/value_gadgets.h"

namespace quillbox::toolkit::testing {
namespace {

// Every gadget here is drawn at (20, 30) in the root.
constexpr int kX = 20;
constexpr int kY = 30;

class ValueGadgetsTest : public PixelProbeTest {
 protected:
  static void Draw(std::int32_t handle, std::int32_t w, std::int32_t h) {
    UIGadget& gadget = Record(handle);
    gadget.DrawX = kX;
    gadget.DrawY = kY;
    gadget.DrawWidth = w;
    gadget.DrawHeight = h;
    gadget.Dirty = 1;
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    _UI_DrawGadget(gadget);
    platform::StopDrawing();
  }
};

TEST_F(ValueGadgetsTest, ProgressBarFillsValueOverSpanFromEitherEnd) {
  struct Case {
    double Min, Max, Value;
    std::uint8_t Reverse;
    int FilledX, EmptyX;  // canvas x inside and outside the fill; the bar spans 20..219
  };
  const Case cases[] = {
      {0, 200, 50, 0, kX + 45, kX + 55},      // a quarter from the left
      {0, 200, 50, 1, kX + 155, kX + 145},    // a quarter from the right
      {50, 150, 100, 0, kX + 195, kX + 195},  // the value itself over the span: full
      {0, 200, -50, 0, kX + 5, kX + 5},       // below zero: empty
      {10, 10, 5, 0, kX + 5, kX + 5},         // no span: empty
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.Min << ".." << test.Max << " at " << test.Value);
    ClearCanvas(kWindowBack);
    const std::int32_t bar = UI_ProgressBar(-1, Root(), 200, 30, u"Load", 0, 100);
    _UI_EditExtra(Record(bar)).Min = test.Min;
    _UI_EditExtra(Record(bar)).Max = test.Max;
    Record(bar).Value = test.Value;
    _UI_EditExtra(Record(bar)).Reverse = test.Reverse;
    Draw(bar, 200, 30);
    // The bar is 1.5 font sizes (18) high at the top of the gadget.
    const bool full = _UI_ProgressBarFraction(Record(bar)) >= 1;
    const bool empty = _UI_ProgressBarFraction(Record(bar)) <= 0;
    if (!empty) {
      EXPECT_TRUE(ColorNear(Pixel(test.FilledX, kY + 9), kNormalFore));
    }
    if (!full) {
      EXPECT_TRUE(ColorNear(Pixel(test.EmptyX, kY + 9), kNormalBack));
    }
    EXPECT_TRUE(ColorNear(Pixel(kX + 100, kY + 24), kWindowBack));  // below the bar: the gadget's background
  }
}

TEST_F(ValueGadgetsTest, ProgressBarLabelShowsThePercentage) {
  struct Case {
    double Min, Max, Value;
    std::int32_t Format, Decimals;
    std::u16string Label;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0, 200, 50, 21, 2, u"Load 25 %"},
      {50, 150, 100, 21, 2, u"Load 100 %"},
      {0, 200, 50, 12, 2, u"Load 25.00 %"},
      {0, 3, 1, 12, 1, u"Load 33.3 %"},
      {0, 200, 50, 12, -4, u"Load 25 %"},
      {7, 7, 3, 21, 2, u"Load 0 %"},   // no span
      {0, 100, nan, 21, 2, u"Load 0 %"},
      {0, 100, infinity, 21, 2, u"Load 2147483647 %"},
  };
  const std::int32_t bar = UI_ProgressBar(-1, Root(), 200, 30, u"Load", 0, 100);
  for (const Case& test : cases) {
    UIGadget& record = Record(bar);
    _UI_EditExtra(record).Min = test.Min;
    _UI_EditExtra(record).Max = test.Max;
    record.Value = test.Value;
    _UI_EditExtra(record).ValueFormat = test.Format;
    _UI_EditExtra(record).DecimalPlaces = test.Decimals;
    EXPECT_EQ(_UI_ProgressBarLabel(record), test.Label);
  }

  // The label is drawn only with ShowText, inside the bar.
  for (int show : {0, 1}) {
    ClearCanvas(kWindowBack);
    UIGadget& record = Record(bar);
    record.Value = 0;
    _UI_EditExtra(record).ShowText = static_cast<std::uint8_t>(show);
    Draw(bar, 200, 30);
    EXPECT_EQ(AnyNear(kX, kY, kX + 200, kY + 18, kNormalText, 100), show == 1);
  }
}

class TrackBarTest : public ValueGadgetsTest {
 protected:
  // A horizontal slider 220 wide: M = 20 (the window's ScrollBarSize),
  // P = 10, so the track length L is 206 and value offsets start at x + 7.
  void SetUp() override {
    ValueGadgetsTest::SetUp();
    bar_ = UI_TrackBar(-1, Root(), 220, 20, 0, 100, 0, 0, 0);
  }
  // The columns (canvas x) where two drawings of row y differ.
  std::vector<int> DifferingColumns(int y, void (*change)(UIGadget&)) {
    ClearCanvas(kWindowBack);
    Draw(bar_, 220, 20);
    std::vector<RGBA> before;
    for (int x = 0; x < 400; ++x) before.push_back(Pixel(x, y));
    change(Record(bar_));
    ClearCanvas(kWindowBack);
    Draw(bar_, 220, 20);
    std::vector<int> columns;
    for (int x = 0; x < 400; ++x) {
      if (Pixel(x, y) != before[static_cast<std::size_t>(x)]) columns.push_back(x);
    }
    return columns;
  }
  // Runs of neighbouring columns.
  static int Runs(const std::vector<int>& columns) {
    int runs = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i == 0 || columns[i] > columns[i - 1] + 1) ++runs;
    }
    return runs;
  }

  std::int32_t bar_ = 0;
};

TEST_F(TrackBarTest, TicksFollowTheStepsOverTheRange) {
  // With Min 50 the wedge starts half way and stays thin, so the top end
  // of every tick shows.
  struct Case {
    double Steps;
    std::vector<int> Ticks;  // values from Min
  };
  const Case cases[] = {{25, {0, 25, 50, 75, 100}}, {30, {0, 30, 60, 90}}, {0, {}}, {-5, {}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Steps);
    UIGadget& bar = Record(bar_);
    _UI_EditExtra(bar).Min = 50;
    _UI_EditExtra(bar).Max = 150;
    _UI_EditExtra(bar).Steps = test.Steps;
    _UI_EditExtra(bar).DrawTicks = 0;
    const std::vector<int> columns =
        DifferingColumns(kY + 5, [](UIGadget& gadget) { _UI_EditExtra(gadget).DrawTicks = 1; });
    EXPECT_EQ(Runs(columns), static_cast<int>(test.Ticks.size()));
    for (int tick : test.Ticks) {
      const double x = kX + 7 + tick / 100.0 * 206;
      bool found = false;
      for (int column : columns) found = found || std::abs(column - x) <= 1;
      EXPECT_TRUE(found) << "tick " << tick;
    }
  }
}

TEST_F(TrackBarTest, DegenerateRangesAndStepsDrawWithoutHanging) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double Min, Max, Steps;
  };
  // An empty range, a step that rounds to nothing, a billion steps, no range at all.
  const Case cases[] = {{0, 0, 25}, {0, 100, 0.2}, {0, 1e9, 1}, {0, nan, 1}, {-1e300, 1e300, 1e-300}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Max);
    UIGadget& bar = Record(bar_);
    _UI_EditExtra(bar).Min = test.Min;
    _UI_EditExtra(bar).Max = test.Max;
    _UI_EditExtra(bar).Steps = test.Steps;
    bar.Value = 5;
    _UI_EditExtra(bar).DrawTicks = 1;
    _UI_EditExtra(bar).MarkZero = 1;
    ClearCanvas(kWindowBack);
    Draw(bar_, 220, 20);
    EXPECT_TRUE(AnyNear(kX, kY, kX + 220, kY + 20, kNormalFore, 60));
  }
}

TEST_F(TrackBarTest, ZeroMarkTurnsToTheClickedColourWhileDragged) {
  UIGadget& bar = Record(bar_);
  _UI_EditExtra(bar).MarkZero = 1;
  _UI_EditExtra(bar).Min = -50;
  _UI_EditExtra(bar).Max = 50;
  // The zero mark is 2 wide at x + 7 + 103, from by + 2 down to by + M - 4.
  for (int dragged : {0, 1}) {
    UIState.ThumbDrag = static_cast<std::uint8_t>(dragged);
    UIState.ThumbDragGadget = bar_;
    ClearCanvas(kWindowBack);
    Draw(bar_, 220, 20);
    EXPECT_TRUE(ColorNear(Pixel(kX + 109, kY + 3), dragged ? kClickedFore : kNormalFore));
    EXPECT_TRUE(ColorNear(Pixel(kX + 110, kY + 3), dragged ? kClickedFore : kNormalFore));
  }
}

TEST_F(TrackBarTest, ThumbSitsAtTheValue) {
  UIGadget& bar = Record(bar_);
  _UI_EditContent(bar).Icon = UI_Icon_Circle_Filled;
  _UI_EditExtra(bar).Min = -50;
  _UI_EditExtra(bar).Max = 50;
  bar.Value = 0;
  Draw(bar_, 220, 20);
  // to = 50 / 100 x 206: the 10-wide thumb spans x + 105 .. x + 115.
  int first = -1;
  int last = -1;
  for (int x = kX; x < kX + 220; ++x) {
    if (AnyNear(x, kY + 2, x + 1, kY + 18, kNormalText, 60)) {
      if (first == -1) first = x;
      last = x;
    }
  }
  EXPECT_GE(first, kX + 104);
  EXPECT_LE(last, kX + 115);
  EXPECT_GE(last, first);
}

class ComboBoxTest : public ValueGadgetsTest {
 protected:
  void SetUp() override {
    ValueGadgetsTest::SetUp();
    box_ = UI_ComboBox(-1, Root(), 200, 18, u"Prompt", 0);
    for (const char16_t* text : {u"a", u"b", u"c"}) UI_AddGadgetItem(box_, -1, text);
  }
  std::int32_t box_ = 0;
};

TEST_F(ComboBoxTest, LabelIsTheChosenEntryOrThePrompt) {
  struct Case {
    std::uint8_t CheckBoxes;
    double Value;
    std::u16string Label;
    double ValueAfter;
  };
  const Case cases[] = {
      {0, -1, u"Prompt", -1}, {0, 1, u"b", 1},        {0, 0.4, u"a", 0.4}, {0, 5, u"Prompt", -1},
      {0, -3, u"Prompt", -1}, {0, 2.5, u"Prompt", -1}, {1, 1, u"Prompt", 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Value);
    UIGadget& box = Record(box_);
    _UI_EditExtra(box).ComboBox_CheckBoxes = test.CheckBoxes;
    box.Value = test.Value;
    EXPECT_EQ(_UI_ComboBoxLabel(box), test.Label);
    EXPECT_EQ(box.Value, test.ValueAfter);
  }

  // Drawing applies the same rule.
  _UI_EditExtra(Record(box_)).ComboBox_CheckBoxes = 0;
  Record(box_).Value = 5;
  Draw(box_, 200, 18);
  EXPECT_EQ(Record(box_).Value, -1);
  EXPECT_TRUE(AnyNear(kX + 5, kY, kX + 60, kY + 18, kNormalText, 100));  // the prompt
}

TEST_F(ComboBoxTest, CheckBoxSummaryShowsHowManyEntriesAreTicked) {
  _UI_EditExtra(Record(box_)).ComboBox_CheckBoxes = 1;
  struct Case {
    std::vector<double> Ticks;
    std::int32_t Icon;
  };
  const Case cases[] = {{{0, 0, 0}, UI_Icon_Box}, {{1, 0, 1}, UI_Icon_Box_Filled}, {{1, 1, 1}, UI_Icon_Box_Checked}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Icon);
    std::size_t i = 0;
    for (UIGadget& entry : Record(box_).Children) entry.Value = test.Ticks[i++];
    ClearCanvas(kWindowBack);
    Draw(box_, 200, 18);
    // The field is the whole gadget here; the icon is a font size square,
    // Margin in, vertically centred.
    const std::vector<RGBA> drawn = IconPixels(kX + 5, kY + 3, 12, 12);
    EXPECT_TRUE(Varied(drawn));
    EXPECT_EQ(drawn, ReferenceIcon(kX + 5, kY + 3, 12, 12, test.Icon, kNormalText, kNormalBack));
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

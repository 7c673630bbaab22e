/*
 * Starts the application in a fixture, draws one frame and checks where the main window's gadgets
 * came to lie. Each test reads boxes through At and compares them with each other, so most
 * expectations are relations such as same row, same column, left of or inside. Fixed numbers
 * appear where the size is known: the 641 by 481 canvas, 20 pixel buttons and the 300 pixel
 * options column. Spans and Inside return assertion results that print the coordinates when they
 * fail.
 */
#include <vector>

#include "tests/app/app_fixture.h"

namespace quillbox::app::testing {
namespace {

struct Box {
  std::int32_t x, y, w, h;
};

class MainWindowLayout : public AppTest {
 protected:
  // The base set-up has to run before Start, and the step after both, because At reads positions
  // that exist only once a frame is drawn. A fatal failure here makes GoogleTest skip the test
  // body.
  void SetUp() override {
    AppTest::SetUp();
    Start();
    // Containers place their children as they draw them.
    ASSERT_TRUE(Step());
  }
  // Uses the drawn size, not the requested one, which is 0 for many gadgets that get their size
  // from their container.
  static Box At(std::int32_t number) {
    const tk::UIGadget& g = Gadget(number);
    return {AbsoluteX(number), AbsoluteY(number), g.DrawWidth, g.DrawHeight};
  }
  // [from, to) covers [0, length) but for margins of at most 10 pixels.
  static ::testing::AssertionResult Spans(std::int32_t from, std::int32_t to, std::int32_t length) {
    // With a length of 641, from may be 0 to 10 and to may be 631 to 641, so 10 .. 631 passes and
    // 10 .. 630 fails.
    if (from >= 0 && from <= 10 && to <= length && to >= length - 10) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << from << " .. " << to << " does not span 0 .. " << length;
  }
  // b lies inside a.
  static ::testing::AssertionResult Inside(const Box& b, const Box& a) {
    // Shared edges count as inside, so a child may fill its container completely.
    if (b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h
                                         << ") is not inside (" << a.x << ", " << a.y << ", " << a.w << " x "
                                         << a.h << ")";
  }
};

TEST_F(MainWindowLayout, CommandButtonsShareTheTopRowInEqualWidths) {
  const std::int32_t buttons[] = {Button_New, Button_Load, Button_Save, Button_Export};
  const Box first = At(Button_New);
  EXPECT_EQ(first.h, 20);
  EXPECT_LE(first.x, 10) << "at the window's top left, at most a margin in";
  EXPECT_LE(first.y, 10);
  Box previous{};
  for (std::int32_t button : buttons) {
    SCOPED_TRACE(button);
    const Box b = At(button);
    EXPECT_EQ(b.y, first.y);
    EXPECT_EQ(b.h, first.h);
    // One pixel of tolerance, since a row width need not divide evenly by four.
    EXPECT_NEAR(b.w, first.w, 1);
    if (button != Button_New) {
      EXPECT_GE(b.x, previous.x + previous.w) << "left to right, not overlapping";
    }
    EXPECT_TRUE(Inside(b, At(HBox_0)));
    previous = b;
  }
  // The row spans the window less the margins.
  const Box last = At(Button_Export);
  EXPECT_TRUE(Spans(first.x, last.x + last.w, 641));
  // Spans looks only at the outer edges and would accept narrow buttons with wide gaps; this lower
  // bound rules that out.
  EXPECT_GT(first.w, 130);
}

TEST_F(MainWindowLayout, IconButtonsSitInARowOf20PixelSquaresBelowTheCommands) {
  const Box add = At(Button_AddInclude);
  EXPECT_GT(add.y, At(Button_New).y + At(Button_New).h);
  // Starts at the first button's own left edge, so the first comparison holds; after that x is the
  // right edge of the button before.
  std::int32_t x = add.x;
  for (std::int32_t button : {Button_AddInclude, Button_DelInclude, Button_Up, Button_Down}) {
    SCOPED_TRACE(button);
    const Box b = At(button);
    EXPECT_EQ(b.w, 20);
    EXPECT_EQ(b.h, 20);
    EXPECT_EQ(b.y, add.y);
    EXPECT_GE(b.x, x);
    x = b.x + b.w;
  }
  EXPECT_EQ(add.x, At(Button_New).x);
}

TEST_F(MainWindowLayout, FileTableTakesTheWidthTheOptionsLeave) {
  const Box options = At(VBox_2);
  const Box area = At(ScrollArea_Includes);
  EXPECT_EQ(options.w, 300);
  EXPECT_LT(area.x + area.w, options.x) << "the table's area lies left of the options";
  EXPECT_EQ(area.y, options.y);
  EXPECT_EQ(area.h, options.h);
  EXPECT_TRUE(Spans(area.x, options.x + options.w, 641));
  // 641 less the 300 of the options leaves 341, so margins and gaps may take up to 90 pixels.
  EXPECT_GT(area.w, 250);
  EXPECT_TRUE(Spans(At(Button_New).y, area.y + area.h, 481)) << "from the top row down to the bottom";

  // The two panels divide the options' height equally.
  const Box exportOptions = At(Panel_1);
  const Box htmlOptions = At(Panel_2);
  EXPECT_NEAR(exportOptions.h, htmlOptions.h, 1);
  // In whole pixels this means the upper panel's bottom edge is at most the lower panel's top:
  // touching is allowed, overlapping is not.
  EXPECT_LT(exportOptions.y + exportOptions.h, htmlOptions.y + 1);
  EXPECT_TRUE(Inside(exportOptions, options));
  EXPECT_TRUE(Inside(htmlOptions, options));
}

TEST_F(MainWindowLayout, CheckBoxesFillTwoRowsOfTwo) {
  const Box toc = At(CheckBox_WriteTOC);
  const Box procedures = At(CheckBox_WriteProcedures);
  const Box enumerations = At(CheckBox_WriteEnumerations);
  const Box structures = At(CheckBox_WriteStructures);
  EXPECT_EQ(toc.y, procedures.y);
  EXPECT_EQ(enumerations.y, structures.y);
  EXPECT_GT(enumerations.y, toc.y);
  EXPECT_EQ(toc.x, enumerations.x);
  EXPECT_EQ(procedures.x, structures.x);
  EXPECT_GT(procedures.x, toc.x);
  for (std::int32_t box : {CheckBox_WriteTOC, CheckBox_WriteProcedures, CheckBox_WriteEnumerations,
                           CheckBox_WriteStructures}) {
    // An empty box on the panel's edge would pass Inside, so the size is checked separately.
    EXPECT_GT(At(box).w, 0);
    EXPECT_GT(At(box).h, 0);
    EXPECT_TRUE(Inside(At(box), At(Panel_1))) << box;
  }
}

TEST_F(MainWindowLayout, ColorButtonsFillRowsOfThree) {
  // Rows of the grid in creation order; an Empty fills a row's third cell.
  const std::vector<std::vector<std::int32_t>> rows = {
      {Button_BGColor, Button_TextColor, Empty_0},
      {Button_LinkColor, Button_LinkVisitedColor, Button_LinkActiveColor},
      {Button_ParameterBGColor, Button_ParameterTextColor, Empty_1},
      {Button_EnumerationBGColor, Button_EnumerationTextColor, Empty_2},
      {Button_Attribute_BGColor, Button_Attribute_TextColor},
  };
  // Below any valid position, so a first row at y 0 would still pass the strict comparison.
  std::int32_t previousY = -1;
  for (const std::vector<std::int32_t>& row : rows) {
    const Box first = At(row[0]);
    EXPECT_GT(first.y, previousY);
    previousY = first.y;
    for (std::size_t column = 0; column < row.size(); ++column) {
      SCOPED_TRACE(row[column]);
      const Box b = At(row[column]);
      EXPECT_EQ(b.y, first.y);
      // The second row is the reference because it has a real button in all three columns. The
      // last row has only two cells, which is why the loop runs to row.size().
      EXPECT_EQ(b.x, At(rows[1][column]).x) << "columns line up";
      EXPECT_GT(b.w, 0);
      EXPECT_GT(b.h, 0);
      EXPECT_TRUE(Inside(b, At(Panel_2)));
    }
  }
}

}  // namespace
}  // namespace quillbox::app::testing

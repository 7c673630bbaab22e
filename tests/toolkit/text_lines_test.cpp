/*
 * Checks how a gadget's text becomes lines, and how a line gets its size. Splitting fills
 * Content->TextLines from Text, and measuring fills in the position and size of the characters,
 * then the line's own. Expected sizes come from the platform's measuring functions, so they hold
 * for whichever font is loaded.
 */
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using TextLinesTest = ToolkitTest;

using Line = std::tuple<std::u16string, std::int32_t, std::int32_t>;  // Text, Start, End

struct SplitCase {
  std::u16string text;
  std::vector<Line> lines;
};

TEST_F(TextLinesTest, TextSplitsAfterEachLineFeed) {
  // Start counts from 1 and End is one past the last unit, so "ab\n" spans 1 to 4 and "cd" 4 to 6.
  // A final line feed opens no further line.
  const std::vector<SplitCase> cases = {
      {u"ab\ncd", {{u"ab\n", 1, 4}, {u"cd", 4, 6}}},
      {u"ab\n", {{u"ab\n", 1, 4}}},
      {u"", {}},
      {u"\n\n", {{u"\n", 1, 2}, {u"\n", 2, 3}}},
      {u"a\r\nb", {{u"a\r\n", 1, 4}, {u"b", 4, 5}}},
      {u"x\U0001F600", {{u"x\U0001F600", 1, 4}}},  // positions count UTF-16 code units
      {u"*/k/*one\ntwo", {{u"one\n", 1, 5}, {u"two", 5, 8}}},  // the localised text is split
  };
  const std::int32_t root = OpenRoot();
  // The gadget starts with two lines and is reused for each case, so lines left over from an
  // earlier split would show up.
  UIGadget& text = Record(UI_Text(-1, root, 0, 0, u"old\nlines\n", 0, 0, 0));
  for (const SplitCase& c : cases) {
    text.Text = c.text;
    text.Dirty = 0;
    _UI_SplitTextLines(text);
    std::vector<Line> lines;
    for (const UITextLine& l : text.Content->TextLines) lines.emplace_back(l.Text, l.Start, l.End);
    EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.text);
    EXPECT_EQ(text.Dirty, 1);
  }
}

// nearbyint rounds halves to even by default, so 2.5 becomes 2. Sizes are compared exactly, so
// this has to agree with the toolkit's rounding.
std::int32_t Rounded(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

TEST_F(TextLinesTest, MeasuredLineAddsUpItsCharactersAndAnEmptyLineIsAsHighAsAg) {
  const std::int32_t root = OpenRoot();
  UIGadget& text = Record(UI_Text(-1, root, 0, 0, u"", 0, 0, 0));
  const UIThemeStyle& normal = _UI_Window(0)->Theme.Normal;
  ASSERT_TRUE(platform::IsFont(normal.Font));

  UITextLine empty;
  _UI_MeasureTextLine(text, empty);
  EXPECT_EQ(empty.Width, 0);
  EXPECT_EQ(empty.Height, Rounded(platform::MeasureTextHeight(normal.Font, normal.FontSize, u"Ag")));
  EXPECT_GT(empty.Height, 0);
  EXPECT_EQ(text.Extra->Modified, 1);

  UITextLine line;
  // Just the character is given; measuring has to fill in the zeros.
  for (char16_t c : std::u16string(u"Wi.")) line.Chars.push_back(UITextChar{c, 0, 0, 0});
  _UI_MeasureTextLine(text, line);
  std::int32_t x = 0;
  std::int32_t height = 0;
  // X is the sum of the widths before the character, and the line is as high as its highest
  // character.
  for (const UITextChar& c : line.Chars) {
    const std::u16string one(1, static_cast<char16_t>(c.Char));
    EXPECT_EQ(c.X, x);
    EXPECT_EQ(c.Width, Rounded(platform::MeasureTextWidth(normal.Font, normal.FontSize, one)));
    EXPECT_GT(c.Width, 0);
    x += c.Width;
    height = std::max(height, c.Height);
  }
  EXPECT_EQ(line.Width, x);
  EXPECT_EQ(line.Height, height);
  EXPECT_GT(line.Chars[0].Width, line.Chars[2].Width) << "'W' is wider than '.'";
}

}  // namespace
}  // namespace quillbox::toolkit::testing

/*
 * Feeds tables of UTF-16 texts to the two number readers and compares the values they take from
 * the front. Both stop at the first character that does not fit, and give 0 when no number starts
 * the text.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/core/number_text.h"

namespace quillbox::toolkit::testing {
namespace {

TEST(NumberTextTest, NumbersAreReadFromTheStartOfTheText) {
  const double infinity = std::numeric_limits<double>::infinity();
  // An exponent without digits is dropped, so "1e+" reads as 1. Infinity needs a sign and no
  // leading space.
  const std::vector<std::pair<std::u16string, double>> cases = {
      {u"12", 12},           {u"  -3.5e2x", -350},   {u"+.5", 0.5},       {u"5.", 5},
      {u"2E-2", 0.02},       {u"1e", 1},             {u"1e+", 1},         {u"1,5", 1},
      {u"\t\n7", 7},         {u"abc", 0},            {u"", 0},            {u"--5", 0},
      {u".", 0},             {u"+Infinity", infinity}, {u"-INFINITY", -infinity}, {u"Infinity", 0},
      {u" +Infinity", 0},    {u"1e400", infinity},   {u"-1e400", -infinity}, {u"1e-400", 0},
      {u"0.000001e5", 0.1},  {u"\u0661", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(_UI_ReadNumber(text), expected) << std::string(text.begin(), text.end());
  }
  // NaN is unequal to itself, so it cannot go in the table above.
  EXPECT_TRUE(std::isnan(_UI_ReadNumber(u"NaN")));
  EXPECT_TRUE(std::isnan(_UI_ReadNumber(u"nan")));
  EXPECT_EQ(_UI_ReadNumber(u"NaN1"), 0);
}

TEST(NumberTextTest, WholeNumbersAreDecimalHexadecimalOrBinary) {
  // The sign comes before the prefix: "-$10" is -16. "%102" stops at the 2, leaving binary 10. The
  // long number loses 5 * 2^64.
  const std::vector<std::pair<std::u16string, std::int64_t>> cases = {
      {u"42", 42},       {u" \t-17abc", -17}, {u"$ff", 255},   {u"$FF", 255},     {u"-$10", -16},
      {u"%101", 5},      {u"%102", 2},        {u"$", 0},       {u"x1", 0},        {u"\n5", 0},
      {u"3.9", 3},       {u"+8", 8},          {u"$1g", 1},     {u"", 0},
      {u"99999999999999999999", 7766279631452241919},  // wraps around 2^64
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(_UI_ReadWholeNumber(text), expected) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

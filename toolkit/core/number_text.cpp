/*
 * Reads numbers from UTF-16 text with scans that stop at the first character that does not fit, so
 * trailing text is ignored and text without a number gives 0, not an error. _UI_ReadNumber gathers
 * the accepted characters for std::from_chars and settles results outside the double range itself;
 * _UI_ReadWholeNumber builds its value digit by digit.
 */
#include "toolkit/core/number_text.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace quillbox::toolkit {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Folds ASCII letters of `text` alone, so `lowerCase` must already be in lower case.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lowerCase) {
  if (text.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != lowerCase[i]) return false;
  }
  return true;
}

bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

double _UI_ReadNumber(std::u16string_view text) {
  // These compare the entire text before white space is skipped, so " nan" or an unsigned
  // "infinity" falls through and reads as 0.
  if (EqualsIgnoringCase(text, u"+infinity")) return std::numeric_limits<double>::infinity();
  if (EqualsIgnoringCase(text, u"-infinity")) return -std::numeric_limits<double>::infinity();
  if (EqualsIgnoringCase(text, u"nan")) return std::numeric_limits<double>::quiet_NaN();

  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  // The sign stays out of `digits`, as from_chars accepts no leading plus, and is applied at the
  // end.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  // The number is copied as ASCII and converted without the C locale's
  // decimal point, which the windowing library may have changed.
  std::string digits;
  bool any = false;
  // "123" gives 3 and "0.001" gives -2; it matters only when the conversion is out of range.
  std::int64_t magnitude = 0;  // decimal exponent of the leading digit, roughly
  bool leading = true;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    digits += static_cast<char>(text[i]);
    any = true;
    if (leading && text[i] != u'0') leading = false;
    if (!leading) ++magnitude;
  }
  if (i < text.size() && text[i] == u'.') {
    digits += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      digits += static_cast<char>(text[i]);
      any = true;
      if (leading && text[i] == u'0') --magnitude;
      if (text[i] != u'0') leading = false;
    }
  }
  if (!any) return 0;
  // An exponent counts only if a digit follows the "e" and its sign: "5e+" reads as 5.
  if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    std::size_t j = i + 1;
    const bool signedExponent = text[j] == u'+' || text[j] == u'-';
    if (signedExponent) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      const bool negativeExponent = signedExponent && text[j - 1] == u'-';
      std::int64_t exponent = 0;
      digits += negativeExponent ? "e-" : "e";
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        digits += static_cast<char>(text[j]);
        // Growth stops at six digits, so a very long exponent cannot overflow.
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - u'0');
      }
      magnitude += negativeExponent ? -exponent : exponent;
    }
  }

  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  // The error is the same for too large and too small, so the magnitude decides: "1e400" has 1 +
  // 400 = 401 and becomes infinity, "0.001e-400" has -2 - 400 = -402 and becomes 0.
  if (error == std::errc::result_out_of_range) {
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::int64_t _UI_ReadWholeNumber(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  std::uint64_t base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == u'%') {
    base = 2;
    ++i;
  }
  std::uint64_t value = 0;  // unsigned, so that overflow wraps instead of being undefined
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Starting at `base` makes any non-digit end the loop, as does a digit too big for the base:
    // "%102" stops at the 2 and gives 2.
    std::uint64_t digit = base;
    if (IsDigit(c)) {
      digit = static_cast<std::uint64_t>(c - u'0');
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = static_cast<std::uint64_t>(c - u'a' + 10);
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = static_cast<std::uint64_t>(c - u'A' + 10);
    }
    if (digit >= base) break;
    value = value * base + digit;
  }
  // Two's complement negation, free of signed overflow: "-$1F" reads 31 and gives -31.
  if (negative) value = ~value + 1;
  return static_cast<std::int64_t>(value);
}

}  // namespace quillbox::toolkit

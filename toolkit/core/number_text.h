// Numbers written as text, as table cells and sort keys read them.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillbox::toolkit {

// "+Infinity", "-Infinity" and "NaN" (any letter case, nothing else around
// them) give those values; otherwise leading white space is skipped and a
// decimal number (optional sign, "." as the decimal point, optional exponent)
// is read from the start, 0 when there is none. A number beyond the double
// range reads as an infinity of its sign.
double _UI_ReadNumber(std::u16string_view text);

// Leading spaces and tabs are skipped, then an optional sign, then decimal
// digits, or hexadecimal digits after "$", or binary digits after "%", up to
// the first other character; 0 when there are no digits. Digits beyond the
// 64-bit range wrap around.
std::int64_t _UI_ReadWholeNumber(std::u16string_view text);

}  // namespace quillbox::toolkit

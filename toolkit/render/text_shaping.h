// What text drawing shows for a text mode: the password and case bits turn
// each character into the one drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillbox::toolkit {

// Text and glyphs are drawn at most this many pixels high: larger sizes only
// cost time and glyph memory, and far larger ones overflow the text layout.
constexpr std::int32_t UI_LargestFontSize = 4096;

// "*" for the password bit, else lower case for bit 32, then upper case for
// bit 64 (so upper case wins when both are set).
char16_t _UI_ShownChar(char16_t c, std::int32_t mode);
std::u16string _UI_ShownText(std::u16string_view text, std::int32_t mode);

}  // namespace quillbox::toolkit

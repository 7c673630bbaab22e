/*
 * Turns stored text into the text to draw, one UTF-16 unit at a time, so the result keeps the
 * length of its source and an index into one fits the other.
 */
#include "toolkit/render/text_shaping.h"

#include <glib.h>

#include "toolkit/core/constants.h"

namespace quillbox::toolkit {

namespace {

// Surrogates and mappings that would leave the 16-bit range keep the unit
// as it is.
char16_t Mapped(char16_t c, gunichar (*map)(gunichar)) {
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const gunichar result = map(c);
  return result > 0xFFFF ? c : static_cast<char16_t>(result);
}

}  // namespace

char16_t _UI_ShownChar(char16_t c, std::int32_t mode) {
  // Returns before the case bits are looked at, so a password shows nothing but its length in
  // units.
  if ((mode & UI_TextMode_Password) != 0) return u'*';
  if ((mode & UI_TextMode_LowerCase) != 0) c = Mapped(c, g_unichar_tolower);
  if ((mode & UI_TextMode_UpperCase) != 0) c = Mapped(c, g_unichar_toupper);
  return c;
}

std::u16string _UI_ShownText(std::u16string_view text, std::int32_t mode) {
  std::u16string shown(text);
  if ((mode & (UI_TextMode_Password | UI_TextMode_LowerCase | UI_TextMode_UpperCase)) == 0) return shown;
  for (char16_t& c : shown) c = _UI_ShownChar(c, mode);
  return shown;
}

}  // namespace quillbox::toolkit

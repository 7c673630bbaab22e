#include "toolkit/render/preedit_drawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/render/text_shaping.h"

namespace quillbox::toolkit {

namespace {

bool IsLowHalf(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The characters as the text mode shows them, and where the cursor falls
// among them: a password shows one "*" for a pair, as the text itself does.
std::u16string Shown(std::int32_t mode, std::size_t* cursor) {
  const std::u16string& text = UIState.Preedit;
  *cursor = std::min<std::size_t>(static_cast<std::size_t>(std::max(UIState.PreeditCursor, 0)), text.size());
  if ((mode & UI_TextMode_Password) == 0) return _UI_ShownText(text, mode);
  std::u16string stars;
  std::size_t starCursor = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && IsLowHalf(text[i])) continue;
    if (i < *cursor) starCursor = stars.size() + 1;
    stars += u'*';
  }
  *cursor = starCursor;
  return stars;
}

}  // namespace

UIPreeditExtent _UI_MeasurePreedit(std::int32_t mode) {
  if (UIState.Preedit.empty()) return {};
  std::size_t cursor = 0;
  const std::u16string shown = Shown(mode, &cursor);
  UIPreeditExtent extent;
  extent.Width = _UI_RoundToInt32(platform::TextWidth(shown));
  extent.Cursor = cursor > 0 ? _UI_RoundToInt32(platform::TextWidth(std::u16string_view(shown).substr(0, cursor))) : 0;
  return extent;
}

void _UI_DrawPreedit(std::int64_t x, std::int64_t y, std::int32_t height, std::int32_t mode, RGBA color) {
  if (UIState.Preedit.empty()) return;
  std::size_t cursor = 0;
  const std::u16string shown = Shown(mode, &cursor);
  const double left = static_cast<double>(x);
  const double top = static_cast<double>(y);
  platform::SetColor(color);
  platform::MovePathCursor(left, top);
  platform::DrawParagraph(shown, 0, 0);
  // The underline marks it as not yet typed, as input methods expect.
  platform::ResetPath();
  platform::AddPathBox(left, top + height - 1, platform::TextWidth(shown), 1);
  platform::FillPath();
}

}  // namespace quillbox::toolkit

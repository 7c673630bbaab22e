/*
 * Draws a caption inside a clipped box and reports how tall its lines are. The translated text is
 * broken into lines according to the mode, each line is turned into its shown form, and the lines
 * are then placed by the alignment bits at steps of the first line's height. The font has to be
 * selected before breaking, since word wrap measures with it.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/rounding.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/render/text_shaping.h"

namespace quillbox::toolkit {

namespace {

// The matched character stays at the end of its word, so a hyphen or space remains on the line it
// closes.
bool EndsWord(char16_t c) {
  switch (c) {
    case u' ': case u'-': case u'.': case u',': case u';': case u':': case u'+': case u'!': case u'?': case u'_':
      return true;
    default: return false;
  }
}

// Collects characters into a word and places it once it ends. If five equal characters fit, "one
// two" becomes "one " and "two". A word wider than the box is not split.
std::vector<std::u16string> WrapWords(std::u16string_view text, double width) {
  std::vector<std::u16string> lines(1);
  std::u16string word;
  // A word that does not fit moves to a new line, unless the line is still
  // empty: a new line there would only leave a blank one behind.
  auto place = [&] {
    if (!lines.back().empty() && platform::TextWidth(lines.back() + word) > width) lines.emplace_back();
    lines.back() += word;
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\n') {
      place();
      lines.emplace_back();
      continue;
    }
    word += c;
    // The last word may lack an ending character, so the end of the text places it too.
    if (EndsWord(c) || i + 1 == text.size()) place();
  }
  // Drops one leading blank line: "\na" gives just "a".
  if (lines.size() > 1 && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// Lines up to the first empty one.
std::vector<std::u16string> FieldsUpToEmpty(std::u16string_view text) {
  // "a\nb\n\nc" gives "a" and "b", and a text that starts with a line feed gives no lines at all.
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t feed = text.find(u'\n', start);
    const std::u16string_view field = text.substr(start, feed == std::u16string_view::npos ? text.npos : feed - start);
    if (field.empty()) break;
    lines.emplace_back(field);
    if (feed == std::u16string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

// Single-line mode removes line feeds without putting a space in their place: "a\nb" becomes "ab".
// A mode with none of the bits gives an empty list, which the caller takes as nothing to draw.
std::vector<std::u16string> BreakLines(std::u16string_view text, std::int32_t mode, double width) {
  if ((mode & UI_TextMode_WordWrap) != 0) return WrapWords(text, width);
  if ((mode & UI_TextMode_MultiLine) != 0) return FieldsUpToEmpty(text);
  if ((mode & UI_TextMode_SingleLine) != 0) {
    std::u16string line;
    line.reserve(text.size());
    for (char16_t c : text) {
      if (c != u'\n') line += c;
    }
    return {line};
  }
  return {};
}

std::int32_t Saturated(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t _UI_DrawTextBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::u16string_view text,
                             std::int32_t align, std::int32_t mode, RGBA color, std::int32_t font, std::int32_t size) {
  // A negative size is refused like 0: selecting it would fail and leave
  // whatever font was selected before.
  if (!platform::IsFont(font) || size <= 0) return 0;
  const std::u16string localised = _UI_TranslateText(text);
  if (localised.empty()) return 0;
  if (align == UI_Align_None) align = UI_Align_Left | UI_Align_Top;

  platform::SaveState();
  platform::SelectFont(font, std::min(size, UI_LargestFontSize));
  std::vector<std::u16string> lines = BreakLines(localised, mode, w);
  if (lines.empty()) {
    // Balances the SaveState above, so the font selected here does not leak out.
    platform::RestoreState();
    return 0;
  }
  for (std::u16string& line : lines) line = _UI_ShownText(line, mode);

  // 64-bit positions: a box near the int range must not overflow.
  const std::int64_t n = static_cast<std::int64_t>(lines.size());
  const std::int64_t lh = _UI_RoundToInt32(platform::TextHeight(lines.front()));
  const std::int64_t bx = x, by = y, bw = w, bh = h;
  platform::ClipBox(x, y, w, h);
  platform::SetColor(color);
  for (std::int64_t i = 0; i < n; ++i) {
    std::int64_t ly = by + i * lh;
    // Top wins over centre and centre over bottom. Three lines of 20 in a box 100 high start at
    // 20, 40 and 60 when centred, and at 40, 60 and 80 at the bottom.
    if ((align & UI_Align_Top) != 0) ly = by + i * lh;
    else if ((align & UI_Align_VerticalCenter) != 0) ly = by + bh / 2 + i * lh - (n * lh) / 2;
    else if ((align & UI_Align_Bottom) != 0) ly = by + bh - lh - (n - i - 1) * lh;
    // Lines outside the box would be clipped away entirely.
    if (ly >= by + bh || ly + lh <= by) continue;

    const std::u16string& line = lines[static_cast<std::size_t>(i)];
    const double width = platform::TextWidth(line);
    const double height = platform::TextHeight(line);
    // One pixel wider than measured. A width of 49 counts as 50, so in a box 200 wide the line
    // starts at 150 right-aligned and at 75 centred.
    const std::int64_t lw = _UI_RoundToInt32(width + 1);
    std::int64_t lx = bx;
    if ((align & UI_Align_Left) != 0) lx = bx;
    else if ((align & UI_Align_HorizontalCenter) != 0) lx = bx + bw / 2 - lw / 2;
    else if ((align & UI_Align_Right) != 0) lx = bx + bw - lw;

    platform::MovePathCursor(static_cast<double>(lx), static_cast<double>(ly));
    // An empty line draws nothing but still takes up its step.
    if (width > 0 && height > 0) platform::DrawParagraph(line, width, height);
  }
  platform::RestoreState();
  // Counts lines outside the box as well: three lines of 20 return 60 even when the box is only 30
  // high.
  return Saturated(n * lh);
}

}  // namespace quillbox::toolkit

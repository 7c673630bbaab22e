/*
 * Turns a gadget's Text into line records and back, and measures the characters of a line.
 * Splitting fills only the Text of each record; Chars are built from it later, after which they
 * hold the line's content and its Text is empty. Edited lines are ahead of the gadget's Text, so
 * the TextEdited flag makes the next sync join them again, and a split syncs first so that it does
 * not throw such edits away.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/text_lines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/rounding.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

void _UI_SplitTextLines(UIGadget& gadget) {
  _UI_SyncEditedText(gadget);
  const std::u16string text = _UI_TranslateText(gadget.Text);
  _UI_EditContent(gadget).TextLines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t feed = text.find(u'\n', start);
    std::size_t end = feed == std::u16string::npos ? text.size() : feed + 1;
    UITextLine line;
    // Start and End count from 1, and End is one past the line feed: "ab\ncd" gives 1 to 4 and 4
    // to 6.
    line.Start = static_cast<std::int32_t>(start + 1);
    line.End = static_cast<std::int32_t>(end + 1);
    line.Text = text.substr(start, end - start);
    _UI_EditContent(gadget).TextLines.push_back(std::move(line));
    start = end;
  }
  _UI_InvalidateGadget(gadget, false);
}

namespace {

std::int32_t Rounded(double value) { return _UI_RoundToInt32(value); }

}  // namespace

// Chars must be built before: a line still held in its Text counts as empty here and gets width 0.
void _UI_MeasureTextLine(UIGadget& gadget, UITextLine& line) {
  // Measured as text drawing draws: the block's font at FontSize pixels,
  // 10 when the size is 0.
  std::int32_t font = 0;
  double size = 10;
  if (UITheme* theme = _UI_GadgetDrawingTheme(gadget)) {
    const UIThemeStyle& block = gadget.Editable ? theme->Editable : _UI_ThemeStyle(*theme, gadget.VisualState);
    font = block.Font;
    if (block.FontSize != 0) size = block.FontSize;
  }

  std::int32_t x = 0;
  std::int32_t height = 0;
  for (std::size_t i = 0; i < line.Chars.size(); ++i) {
    UITextChar& c = line.Chars[i];
    // A surrogate pair is measured as one glyph on its high half; the low half gets width 0 and an
    // X just past the pair.
    const std::size_t units = _UI_GlyphUnits(line.Chars, i);
    std::u16string glyph;
    for (std::size_t k = 0; k < units; ++k) glyph += static_cast<char16_t>(line.Chars[i + k].Char);
    c.X = x;
    c.Width = units == 0 ? 0 : Rounded(platform::MeasureTextWidth(font, size, glyph));
    c.Height = units == 0 ? 0 : Rounded(platform::MeasureTextHeight(font, size, glyph));
    x += c.Width;
    height = std::max(height, c.Height);
  }
  if (line.Chars.empty()) height = Rounded(platform::MeasureTextHeight(font, size, u"Ag"));
  line.Width = x;
  line.Height = height;
  _UI_EditExtra(gadget).Modified = 1;
}

// Of "ab\r\n" two columns remain, while a carriage return without a line feed after it is counted.
std::int32_t _UI_LineLength(const UITextLine& line) {
  std::size_t length = line.Chars.size();
  if (length > 0 && line.Chars[length - 1].Char == u'\n') {
    --length;
    if (length > 0 && line.Chars[length - 1].Char == u'\r') --length;
  }
  return static_cast<std::int32_t>(length);
}

std::size_t _UI_GlyphUnits(const std::vector<UITextChar>& chars, std::size_t i) {
  auto high = [](std::uint16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  auto low = [](std::uint16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  if (low(chars[i].Char) && i > 0 && high(chars[i - 1].Char)) return 0;
  if (high(chars[i].Char) && i + 1 < chars.size() && low(chars[i + 1].Char)) return 2;
  return 1;
}

void _UI_BuildEditLineChars(UIGadget& gadget, UITextLine& line) {
  if (!line.Chars.empty() || line.Text.empty()) return;
  line.Chars.reserve(line.Text.size());
  for (const char16_t c : line.Text) line.Chars.push_back(UITextChar{c, 0, 0, 0});
  line.Text.clear();
  line.Text.shrink_to_fit();
  // Measuring sets Modified, so the value from before is put back afterwards.
  const std::uint8_t modified = gadget.Extra->Modified;
  _UI_MeasureTextLine(gadget, line);
  _UI_EditExtra(gadget).Modified = modified;
  // InnerWidth only grows here; a narrower line leaves it as it is.
  _UI_EditContent(gadget).InnerWidth = std::max(gadget.Content->InnerWidth, line.Width);
}

void _UI_SyncEditedText(UIGadget& gadget) {
  if (!gadget.Extra->TextEdited) return;
  _UI_EditExtra(gadget).TextEdited = 0;
  std::u16string text;
  for (const UITextLine& line : gadget.Content->TextLines) {
    // Built and unbuilt lines can stand side by side, and both still carry their line feeds, so
    // plain joining restores the text.
    if (line.Chars.empty()) {
      text += line.Text;
    } else {
      for (const UITextChar& c : line.Chars) text += static_cast<char16_t>(c.Char);
    }
  }
  gadget.Text = std::move(text);
}

}  // namespace quillbox::toolkit

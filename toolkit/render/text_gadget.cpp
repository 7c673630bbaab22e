#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/preedit_drawing.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/render/text_shaping.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/text_viewport.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Where draw-time wrapping may break a line.
bool IsWrapStop(std::uint16_t c) {
  return std::u16string_view(u" .,+-!?;:").find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

void FillRect(double x, double y, double w, double h, RGBA color) {
  platform::ResetPath();
  platform::AddPathBox(x, y, w, h);
  platform::SetColor(color);
  platform::FillPath();
}

bool Before(std::int32_t lineA, std::int32_t columnA, std::int32_t lineB, std::int32_t columnB) {
  return lineA < lineB || (lineA == lineB && columnA < columnB);
}

}  // namespace

void _UI_BuildTextLineChars(UITextLine& line, UIGadget& gadget) {
  line.Chars.clear();
  line.Chars.reserve(line.Text.size());
  for (const char16_t c : line.Text) line.Chars.push_back(UITextChar{c, 0, 0, 0});
  std::int64_t width = 0;
  std::int32_t height = 0;
  for (std::size_t i = 0; i < line.Chars.size(); ++i) {
    // A surrogate pair is one character on the screen: measured whole, on
    // its first half.
    const std::size_t units = _UI_GlyphUnits(line.Chars, i);
    UITextChar& measured = line.Chars[i];
    measured.X = Saturated(width);
    if (units > 0) {
      const std::u16string_view glyph(line.Text.data() + i, units);
      measured.Width = _UI_RoundToInt32(platform::TextWidth(glyph));
      measured.Height = _UI_RoundToInt32(platform::TextHeight(glyph));
    }
    width += measured.Width;
    height = std::max(height, measured.Height);
  }
  line.Width = Saturated(width);
  line.Text.clear();
  line.Text.shrink_to_fit();
  line.Height = height;
  _UI_EditContent(gadget).InnerWidth = std::max(gadget.Content->InnerWidth, line.Width);
}

std::int32_t _UI_DrawTextGadget(UIGadget& gadget) {
  // Style and font.
  UITheme* theme = _UI_GadgetDrawingTheme(gadget);
  if (theme == nullptr) {
    _UI_EditContent(gadget).InnerWidth = 0;
    _UI_EditContent(gadget).InnerHeight = 0;
    return 0;
  }
  const UIThemeStyle& block = _UI_ThemeStyle(*theme, gadget.VisualState);
  const bool editable = gadget.Editable != 0;
  // Editable texts draw with the Editable block whatever their state; the
  // selection and caret colours live only there.
  const UIThemeStyle& textBlock = editable ? theme->Editable : block;
  const std::int32_t font = textBlock.Font;
  const std::int32_t fontSize = std::min(textBlock.FontSize != 0 ? textBlock.FontSize : 10, UI_LargestFontSize);
  if (!platform::IsFont(font) || fontSize < 0) {
    _UI_EditContent(gadget).InnerWidth = 0;
    _UI_EditContent(gadget).InnerHeight = 0;
    return 0;
  }

  const std::int32_t handle = _UI_GadgetHandle(gadget);
  const bool focused = editable && handle != 0 && UIState.FocusGadget == handle;
  const std::int32_t mode = gadget.Content->TextMode;
  const std::int32_t align = gadget.Content->TextAlign;
  const bool multiLine = (mode & UI_TextMode_MultiLine) != 0;
  const bool editableWrap = (mode & UI_TextMode_WordWrap) != 0 && editable;
  const bool drawWrap = (mode & UI_TextMode_WordWrap) != 0 && !editable;
  const bool drawChars = gadget.DrawWidth >= 1 && gadget.DrawHeight >= 1;

  platform::SaveState();
  platform::SelectFont(font, fontSize);
  // An input method's composition stands in the caret's line, at the caret,
  // and pushes what follows aside.
  const bool composing = focused && !UIState.Preedit.empty() && UIState.TextInputGadget == handle;
  const UIPreeditExtent preedit = composing ? _UI_MeasurePreedit(mode) : UIPreeditExtent{};
  std::int64_t preeditX = 0;
  bool preeditShown = false;
  auto placePreedit = [&](std::int64_t x, std::int64_t top, std::int32_t height) {
    preeditX = x;
    preeditShown = true;
    if (drawChars) _UI_DrawPreedit(x, top, height, mode, textBlock.Text);
  };

  // Geometry. 64-bit, so extreme sizes or offsets cannot overflow.
  const double agHeight = platform::TextHeight(u"Ag");
  // Divisions below use the line height; a font without height still gets 1.
  const std::int64_t g = std::max(1, _UI_RoundToInt32(agHeight));
  std::vector<UITextLine>& lines = _UI_EditContent(gadget).TextLines;
  const std::int64_t lineCount = static_cast<std::int64_t>(lines.size());
  const std::int64_t H = lineCount * g;

  // The lines the content width is taken from are measured first, so a
  // text drawn for the first time gets its bars right away.
  const std::int64_t firstRow = std::max<std::int64_t>(0, gadget.Extra->FirstVisibleRow);
  for (std::int64_t k = firstRow; k <= std::int64_t{gadget.Content->LastVisibleRow} + 1 && k < lineCount; ++k) {
    UITextLine& line = lines[static_cast<std::size_t>(k)];
    if (line.Chars.empty()) {
      _UI_BuildTextLineChars(line, gadget);
      line.Height = static_cast<std::int32_t>(g);
    }
  }

  // Content width. C never falls below the text area's width for scrolling
  // text, so whether the text still fits beside a vertical bar is judged by
  // the widest line itself.
  std::int64_t C = 0;
  std::int64_t widest = 0;
  if (multiLine || editableWrap) {
    C = gadget.DrawWidth - 2 * std::int64_t{gadget.Content->Margin};
    for (std::int64_t k = firstRow; k <= gadget.Content->LastVisibleRow && k < lineCount; ++k) {
      const std::int64_t width = lines[static_cast<std::size_t>(k)].Width;
      if (width > C) C = width + 1;
      widest = std::max(widest, width + 1);
    }
  } else if (!lines.empty()) {
    C = std::int64_t{lines.front().Width} + 1;
    widest = C;
  }

  // Scroll bars and the visible size.
  UITextViewport view = _UI_TextViewportOf(gadget, C, widest, static_cast<std::int32_t>(g));
  const std::int64_t L = view.Left;
  const std::int64_t T = view.Top;
  const std::int64_t U = view.Width;
  const std::int64_t V = view.Height;
  const std::int64_t F = view.VisibleWidth;
  const std::int64_t G = view.VisibleHeight;

  // Clip and the visible rows.
  platform::ClipBox(static_cast<double>(L), static_cast<double>(T), static_cast<double>(F), static_cast<double>(G));
  _UI_EditContent(gadget).LastVisibleRow = Saturated(std::int64_t{gadget.Extra->FirstVisibleRow} + G / g - 1);
  const std::int64_t lastRow = gadget.Content->LastVisibleRow;

  const std::int64_t y0 = _UI_TextLinesTop(gadget, view, H);

  // Lines.
  const RGBA textColor = textBlock.Text;
  const std::int32_t caretLine = UIState.CaretLine;
  const std::int32_t caretColumn = UIState.CaretColumn;
  std::int32_t selStartLine = caretLine, selStartColumn = caretColumn;
  std::int32_t selEndLine = UIState.AnchorLine, selEndColumn = UIState.AnchorColumn;
  if (Before(selEndLine, selEndColumn, selStartLine, selStartColumn)) {
    std::swap(selStartLine, selEndLine);
    std::swap(selStartColumn, selEndColumn);
  }
  const double paragraphWidth = gadget.DrawWidth;
  const double paragraphHeight = gadget.DrawHeight;
  // The caret box of the current caret position, and one under the pointer.
  std::int64_t caretX = UIState.CaretX;
  std::int32_t caretHeight = UIState.CaretHeight;
  std::int64_t caretY = UIState.CaretY;
  std::int64_t visibleWidth = 0;
  const std::int64_t bottom = T + gadget.DrawHeight;
  std::vector<std::int32_t> nextStop;

  std::int64_t y = y0;
  for (std::int64_t k = 0; k < lineCount; ++k) {
    UITextLine& line = lines[static_cast<std::size_t>(k)];
    if (line.Height == 0) line.Height = static_cast<std::int32_t>(g);
    if (k < gadget.Extra->FirstVisibleRow || k > lastRow + 1) {
      y += line.Height;
      if (y > bottom) break;
      continue;
    }
    if (line.Chars.empty()) {
      _UI_BuildTextLineChars(line, gadget);
      line.Height = static_cast<std::int32_t>(g);
    }
    const std::int64_t width = line.Width + (composing && k == caretLine ? preedit.Width : 0);
    const std::int64_t x0 = _UI_TextLineLeft(gadget, view, width);
    line.X = Saturated(x0);
    line.Y = Saturated(y);
    visibleWidth = std::max(visibleWidth, width);

    const std::vector<UITextChar>& chars = line.Chars;
    const std::int32_t count = static_cast<std::int32_t>(chars.size());
    if (drawWrap) {
      // The next wrap stop from each character on, found once per line
      // rather than by a search from every character.
      nextStop.assign(chars.size(), -1);
      std::int32_t next = -1;
      for (std::int32_t i = count - 1; i >= 0; --i) {
        if (IsWrapStop(chars[static_cast<std::size_t>(i)].Char)) next = i;
        nextStop[static_cast<std::size_t>(i)] = next;
      }
    }
    std::int64_t s = 0;
    std::int64_t r = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      const UITextChar& c = chars[static_cast<std::size_t>(i)];
      // a. Wrapping at draw time.
      if (drawWrap) {
        const std::int32_t stop = nextStop[static_cast<std::size_t>(i)];
        if (stop >= 0 && chars[static_cast<std::size_t>(stop)].X - r > F) {
          r += s;
          y += g;
          s = 0;
        }
      }
      if (composing && k == caretLine && i == caretColumn) {
        placePreedit(x0 + s, y, line.Height);
        s += preedit.Width;
      }
      const std::int64_t cx = x0 + s;
      // b. Selection.
      bool selected = false;
      if (focused && k >= selStartLine && k <= selEndLine) {
        selected = (k != selStartLine || i >= selStartColumn) && (k != selEndLine || i < selEndColumn);
      }
      // c. Caret x.
      if (focused && k == caretLine) {
        if (caretColumn == i) caretX = cx;
        else if (caretColumn == count && i == count - 1) caretX = cx + c.Width;
        caretHeight = line.Height;
      }
      // d. Draw, leaving out what the clip would hide anyway.
      const bool visible = cx + c.Width >= L && cx <= L + F && y + g >= T && y <= T + G;
      if (visible) {
        if (selected) {
          FillRect(static_cast<double>(cx), static_cast<double>(y), c.Width, line.Height, textBlock.Selection);
        }
        const std::size_t units = _UI_GlyphUnits(chars, static_cast<std::size_t>(i));
        if (drawChars && units > 0 && c.Char != u'\n' && c.Char != u'\r') {
          char16_t shown[2] = {_UI_ShownChar(static_cast<char16_t>(c.Char), mode), 0};
          std::size_t length = 1;
          // A pair is drawn whole, unless a password shows it as one "*".
          if (units == 2 && shown[0] == c.Char) {
            shown[1] = static_cast<char16_t>(chars[static_cast<std::size_t>(i) + 1].Char);
            length = 2;
          }
          platform::MovePathCursor(static_cast<double>(cx), static_cast<double>(y));
          platform::SetColor(selected ? textBlock.SelectedText : textColor);
          platform::DrawParagraph(std::u16string_view(shown, length), paragraphWidth, paragraphHeight);
        }
      }
      s += c.Width;
    }
    if (composing && k == caretLine && caretColumn >= count) {
      placePreedit(x0 + s, y, line.Height);
      s += preedit.Width;
    }
    if (focused && count == 0 && k == caretLine) {
      caretX = x0;
      caretY = y;
      caretHeight = line.Height;
    }
    y += line.Height;
    if (y > bottom) break;
  }

  // Without lines the caret stands where the alignment puts text.
  if (focused && lines.empty()) {
    caretX = L;
    if ((align & UI_Align_Left) != 0) caretX = L;
    else if ((align & UI_Align_HorizontalCenter) != 0) caretX = L + U / 2;
    else if ((align & UI_Align_Right) != 0) caretX = L + U;
    caretY = T;
    if ((align & UI_Align_Top) != 0) caretY = T;
    else if ((align & UI_Align_VerticalCenter) != 0) caretY = _UI_RoundToInt32(static_cast<double>(T + V / 2) - agHeight / 2);
    else if ((align & UI_Align_Bottom) != 0) caretY = _UI_RoundToInt32(static_cast<double>(T + V) - agHeight);
    caretHeight = static_cast<std::int32_t>(g);
    if (composing) placePreedit(caretX, caretY, static_cast<std::int32_t>(g));
  }

  // The focused text's caret box, where an input method's window goes.
  if (focused) {
    if (!lines.empty()) caretY = y0 + std::int64_t{caretLine} * g;
    // The caret box is the composition's start; the caret drawn is its cursor.
    std::int64_t shownCaretX = caretX;
    if (preeditShown) {
      caretX = preeditX;
      shownCaretX = preeditX + preedit.Cursor;
    }
    UIState.CaretX = Saturated(caretX);
    UIState.CaretY = Saturated(caretY);
    UIState.CaretHeight = caretHeight;
    FillRect(static_cast<double>(shownCaretX), static_cast<double>(caretY), 1, static_cast<double>(g), textBlock.Cursor);
  }

  platform::RestoreState();
  _UI_EditContent(gadget).LastVisibleColumn = Saturated(visibleWidth);

  // The bars, placed by the geometry that pointer presses and drags read.
  _UI_PlaceTextBars(gadget, view, H, visibleWidth);
  const std::int32_t fillStyle = block.FillStyle;
  auto drawBar = [&](const UITextBox& track, const UITextBox& thumb, bool vertical) {
    const bool dragged = UIState.ThumbDrag != 0 && UIState.ThumbDragGadget == handle && handle != 0 &&
                         (UIState.ThumbDragVertical != 0) == vertical;
    _UI_FillBox(Saturated(track.X), Saturated(track.Y), Saturated(track.Width), Saturated(track.Height), fillStyle,
                theme->Normal.Background, 0, UI_Corner_All, 255);
    _UI_FillBox(Saturated(thumb.X), Saturated(thumb.Y), Saturated(thumb.Width), Saturated(thumb.Height), fillStyle,
                dragged ? theme->Clicked.Foreground : theme->Normal.Foreground, 0, UI_Corner_All, 255);
  };
  if (view.VerticalBar) drawBar(view.VerticalTrack, view.VerticalThumb, true);
  if (view.HorizontalBar) drawBar(view.HorizontalTrack, view.HorizontalThumb, false);

  // What scrolling and caret placement measure against.
  _UI_EditContent(gadget).InnerWidth = Saturated(C);
  _UI_EditContent(gadget).InnerHeight = Saturated(H);
  return gadget.Content->InnerHeight;
}

}  // namespace quillbox::toolkit

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/input/drags.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/preedit_drawing.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/render/text_shaping.h"
#include "toolkit/style/layout.h"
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

// The pointer as the drawing sees it: only a held left button over this
// gadget's window counts, and never during a thumb drag.
struct Pointer {
  bool Held = false;
  bool FreshPress = false;
  std::int64_t X = 0;
  std::int64_t Y = 0;
};

// A caret position found under the pointer during this drawing.
struct PointedCaret {
  bool Found = false;
  std::int32_t Line = 0;
  std::int32_t Column = 0;
  std::int64_t X = 0;
  std::int32_t Height = 0;
};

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
  gadget.InnerWidth = std::max(gadget.InnerWidth, line.Width);
}

std::int32_t _UI_DrawTextGadget(UIGadget& gadget) {
  // Style and font.
  UITheme* theme = _UI_GadgetDrawingTheme(gadget);
  if (theme == nullptr) {
    gadget.InnerWidth = 0;
    gadget.InnerHeight = 0;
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
    gadget.InnerWidth = 0;
    gadget.InnerHeight = 0;
    return 0;
  }

  const std::int32_t handle = _UI_GadgetHandle(gadget);
  const bool focused = editable && handle != 0 && UIState.FocusGadget == handle;
  const std::int32_t mode = gadget.TextMode;
  const std::int32_t align = gadget.TextAlign;
  const bool singleLine = (mode & UI_TextMode_SingleLine) != 0;
  const bool multiLine = (mode & UI_TextMode_MultiLine) != 0;
  const bool editableWrap = (mode & UI_TextMode_WordWrap) != 0 && editable;
  const bool drawWrap = (mode & UI_TextMode_WordWrap) != 0 && !editable;
  const bool drawChars = gadget.DrawWidth >= 1 && gadget.DrawHeight >= 1;

  Pointer pointer;
  if (UIState.ActiveWindow == gadget.Window && UIState.ThumbDrag == 0) {
    pointer.Held = UIState.LeftDown != 0;
    pointer.FreshPress = pointer.Held && UIState.PrevLeftDown == 0;
    pointer.X = UIState.MouseX;
    pointer.Y = UIState.MouseY;
  }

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
  const UIWindow* window = _UI_Window(gadget.Window);
  const std::int64_t b = window != nullptr ? window->ScrollBarSize : 0;
  const std::int64_t p = gadget.Margin;
  const std::int64_t L = _UI_AbsoluteX(gadget) + p;
  const std::int64_t T = _UI_AbsoluteY(gadget) + p;
  const std::int64_t U = gadget.DrawWidth - 2 * p;
  const std::int64_t V = gadget.DrawHeight - 2 * p;
  const double agHeight = platform::TextHeight(u"Ag");
  // Divisions below use the line height; a font without height still gets 1.
  const std::int64_t g = std::max(1, _UI_RoundToInt32(agHeight));
  std::vector<UITextLine>& lines = gadget.TextLines;
  const std::int64_t lineCount = static_cast<std::int64_t>(lines.size());
  const std::int64_t H = lineCount * g;

  // The lines the content width is taken from are measured first, so a
  // text drawn for the first time gets its bars right away.
  const std::int64_t firstRow = std::max<std::int64_t>(0, gadget.FirstVisibleRow);
  for (std::int64_t k = firstRow; k <= std::int64_t{gadget.LastVisibleRow} + 1 && k < lineCount; ++k) {
    UITextLine& line = lines[static_cast<std::size_t>(k)];
    if (line.Chars.empty()) {
      _UI_BuildTextLineChars(line, gadget);
      line.Height = static_cast<std::int32_t>(g);
    }
  }

  // Content width.
  // C never falls below U for scrolling text, so whether the text still
  // fits beside a vertical bar is judged by the widest line itself.
  std::int64_t C = 0;
  std::int64_t widest = 0;
  if (multiLine || editableWrap) {
    C = U;
    for (std::int64_t k = firstRow; k <= gadget.LastVisibleRow && k < lineCount; ++k) {
      const std::int64_t width = lines[static_cast<std::size_t>(k)].Width;
      if (width > C) C = width + 1;
      widest = std::max(widest, width + 1);
    }
  } else if (!lines.empty()) {
    C = std::int64_t{lines.front().Width} + 1;
    widest = C;
  }

  // Scroll bars and the visible size.
  bool verticalBar = false;
  bool horizontalBar = false;
  if (!singleLine) {
    verticalBar = V < H || (U < C && V - b < H);
    horizontalBar = (U < C || (V < H && U - b < widest)) && (multiLine || editableWrap);
  }
  const std::int64_t F = verticalBar ? U - b : U;
  const std::int64_t G = horizontalBar ? V - b : V;

  // Clip and the visible rows.
  platform::ClipBox(static_cast<double>(L), static_cast<double>(T), static_cast<double>(F), static_cast<double>(G));
  gadget.LastVisibleRow = Saturated(std::int64_t{gadget.FirstVisibleRow} + G / g - 1);
  const std::int64_t lastRow = gadget.LastVisibleRow;

  // Vertical start.
  std::int64_t y0 = T;
  if ((align & UI_Align_Top) != 0) y0 = T;
  else if ((align & UI_Align_VerticalCenter) != 0) y0 = T + V / 2 - H / 2;
  else if ((align & UI_Align_Bottom) != 0) y0 = T + V - H;
  y0 -= gadget.PositionY;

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
  PointedCaret pointed;
  std::int64_t visibleWidth = 0;
  const std::int64_t bottom = T + gadget.DrawHeight;
  std::vector<std::int32_t> nextStop;

  std::int64_t y = y0;
  for (std::int64_t k = 0; k < lineCount; ++k) {
    UITextLine& line = lines[static_cast<std::size_t>(k)];
    if (line.Height == 0) line.Height = static_cast<std::int32_t>(g);
    if (k < gadget.FirstVisibleRow || k > lastRow + 1) {
      y += line.Height;
      if (y > bottom) break;
      continue;
    }
    if (line.Chars.empty()) {
      _UI_BuildTextLineChars(line, gadget);
      line.Height = static_cast<std::int32_t>(g);
    }
    const std::int64_t width = line.Width + (composing && k == caretLine ? preedit.Width : 0);
    std::int64_t x0 = L;
    if ((align & UI_Align_Left) != 0) x0 = L;
    else if ((align & UI_Align_HorizontalCenter) != 0) x0 = L + F / 2 - width / 2;
    else if ((align & UI_Align_Right) != 0) x0 = L + F - width;
    x0 -= gadget.PositionX;
    line.X = Saturated(x0);
    line.Y = Saturated(y);
    visibleWidth = std::max(visibleWidth, width);
    const bool pointerOverText = pointer.Held && pointer.X < L + F && pointer.Y < T + G;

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
      // b. The character under a held button becomes the caret position.
      if (pointerOverText && y <= pointer.Y && pointer.Y < y + g && cx <= pointer.X && pointer.X < cx + c.Width) {
        pointed = {true, static_cast<std::int32_t>(k), i, cx, line.Height};
      }
      // c. Selection.
      bool selected = false;
      if (focused && k >= selStartLine && k <= selEndLine) {
        selected = (k != selStartLine || i >= selStartColumn) && (k != selEndLine || i < selEndColumn);
      }
      // d. Caret x.
      if (focused && k == caretLine) {
        if (caretColumn == i) caretX = cx;
        else if (caretColumn == count && i == count - 1) caretX = cx + c.Width;
        caretHeight = line.Height;
      }
      // e. Draw, leaving out what the clip would hide anyway.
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
    // A press at or right of the end of the last row puts the caret at the
    // end of the line: before its line break, where the caret can stand.
    if (pointerOverText && y <= pointer.Y && pointer.Y < y + g && pointer.X >= x0 + s) {
      const std::int32_t end = _UI_LineLength(line);
      std::int64_t breakWidth = 0;
      for (std::int32_t e = end; e < count; ++e) breakWidth += chars[static_cast<std::size_t>(e)].Width;
      pointed = {true, static_cast<std::int32_t>(k), end, x0 + s - breakWidth, line.Height};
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

  // The focused text's caret: a position found under the pointer wins, with
  // its own box.
  if (focused) {
    if (pointed.Found) {
      UIState.CaretLine = pointed.Line;
      UIState.CaretColumn = pointed.Column;
      caretX = pointed.X;
      caretHeight = pointed.Height;
    }
    if (!lines.empty()) caretY = y0 + std::int64_t{UIState.CaretLine} * g;
    // The caret box is the composition's start; the caret drawn is its cursor.
    std::int64_t shownCaretX = caretX;
    if (preeditShown && !pointed.Found) {
      caretX = preeditX;
      shownCaretX = preeditX + preedit.Cursor;
    }
    UIState.CaretX = Saturated(caretX);
    UIState.CaretY = Saturated(caretY);
    UIState.CaretHeight = caretHeight;
    FillRect(static_cast<double>(shownCaretX), static_cast<double>(caretY), 1, static_cast<double>(g), textBlock.Cursor);
    if (pointer.FreshPress && UIState.Shift == 0) {
      UIState.AnchorLine = UIState.CaretLine;
      UIState.AnchorColumn = UIState.CaretColumn;
    }
  }

  platform::RestoreState();
  gadget.LastVisibleColumn = Saturated(visibleWidth);

  // Vertical bar.
  const std::int32_t fillStyle = block.FillStyle;
  auto thumbColor = [&](bool vertical) {
    const bool dragged = UIState.ThumbDrag != 0 && UIState.ThumbDragGadget == handle && handle != 0 &&
                         (UIState.ThumbDragVertical != 0) == vertical;
    return dragged ? theme->Clicked.Foreground : theme->Normal.Foreground;
  };
  auto startDrag = [&](bool vertical) { _UI_StartThumbDrag(gadget, vertical); };
  if (verticalBar) {
    const std::int64_t trackX = L + U - b;
    _UI_FillBox(Saturated(trackX), Saturated(T), Saturated(b), Saturated(G), fillStyle, theme->Normal.Background, 0,
                UI_Corner_All, 255);
    const double dG = static_cast<double>(G);
    const double M = H > 0 ? dG * dG / static_cast<double>(H) : dG;
    const double o = H != G ? _UI_RoundToInt32((dG - M) * gadget.PositionY / static_cast<double>(H - G)) : 0;
    const std::int64_t thumbX = trackX + 2;
    _UI_FillBox(Saturated(thumbX), Saturated(T + static_cast<std::int64_t>(o) + 2), Saturated(b - 4),
                _UI_RoundToInt32(M - 4), fillStyle, thumbColor(true), 0, UI_Corner_All, 255);
    if (pointer.FreshPress && pointer.X >= trackX && pointer.X < trackX + b && pointer.Y >= T && pointer.Y < T + G &&
        pointer.X > thumbX && pointer.X < L + U - 2) {
      startDrag(true);
    }
  }

  // Horizontal bar.
  if (horizontalBar) {
    const std::int64_t trackY = T + V - b;
    _UI_FillBox(Saturated(L), Saturated(trackY), Saturated(F), Saturated(b), fillStyle, theme->Normal.Background, 0,
                UI_Corner_All, 255);
    // A widest line no wider than the visible width leaves nothing to
    // scroll: the thumb fills the track.
    const double dF = static_cast<double>(F);
    double M = dF;
    double o = 0;
    if (visibleWidth > F) {
      M = dF * dF / static_cast<double>(visibleWidth);
      o = _UI_RoundToInt32((dF - M + 2) * gadget.PositionX / static_cast<double>(visibleWidth - F));
    }
    const std::int64_t thumbY = trackY + 2;
    _UI_FillBox(Saturated(L + static_cast<std::int64_t>(o) + 2), Saturated(thumbY), _UI_RoundToInt32(M - 4),
                Saturated(b - 4), fillStyle, thumbColor(false), 0, UI_Corner_All, 255);
    if (UIState.ThumbDrag == 0 && pointer.FreshPress && pointer.X >= L && pointer.X < L + F && pointer.Y >= trackY &&
        pointer.Y < trackY + b && pointer.Y > thumbY && pointer.Y < T + V - 2) {
      startDrag(false);
    }
  }

  // What scrolling and caret placement measure against.
  gadget.InnerWidth = Saturated(C);
  gadget.InnerHeight = Saturated(H);
  return gadget.InnerHeight;
}

}  // namespace quillbox::toolkit

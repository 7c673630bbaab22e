// The text of labels, texts and cells: content, caret, selection, where
// characters are, and editing through the same code as typing.
#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/platform.h"
#include "toolkit/access/interfaces.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/text_editing.h"
#include "toolkit/input/text_viewport.h"

namespace quillbox::toolkit::access {

namespace {

struct LineColumn {
  std::int32_t Line = 0;
  std::int32_t Column = 0;
};

UIGadget* TextGadget(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  if (node.Kind != NodeKind::Gadget || node.Gadget->Type != UI_GadgetType_Text) return nullptr;
  return node.Gadget;
}

UIGadget* EditableText(int canvas, AccessId id) {
  UIGadget* gadget = TextGadget(canvas, id);
  return gadget && gadget->Editable && !gadget->Disabled ? gadget : nullptr;
}

bool Focused(const UIGadget& gadget) { return UIState.FocusGadget == _UI_GadgetHandle(gadget); }

int Offset(const UIGadget& gadget, std::int32_t line, std::int32_t column) {
  if (line < 0 || static_cast<std::size_t>(line) >= gadget.TextLines.size()) return 0;
  return gadget.TextLines[static_cast<std::size_t>(line)].Start - 1 + column;
}

LineColumn At(const UIGadget& gadget, int offset) {
  const std::size_t lines = gadget.TextLines.size();
  for (std::size_t k = 0; k < lines; ++k) {
    const UITextLine& line = gadget.TextLines[k];
    const int start = line.Start - 1;
    const int length = _UI_LineLength(line);
    if (offset <= start + length || k + 1 == lines) {
      return {static_cast<std::int32_t>(k), std::clamp(offset - start, 0, length)};
    }
  }
  return {};
}

// The text takes the keyboard focus as Tab gives it, so that the caret and
// selection the client sets are the ones typing works on.
bool TakeFocus(UIGadget& gadget) {
  if (Focused(gadget)) return true;
  if (!_UI_FocusReachable(gadget)) return false;
  _UI_SetFocus(&gadget, true);
  return Focused(gadget);
}

void Place(UIGadget& gadget, int anchor, int caret) {
  const LineColumn a = At(gadget, anchor);
  const LineColumn c = At(gadget, caret);
  UIState.AnchorLine = a.Line;
  UIState.AnchorColumn = a.Column;
  UIState.CaretLine = c.Line;
  UIState.CaretColumn = c.Column;
  _UI_ClampCaret(gadget);
  _UI_ScrollToCaret(gadget);
  _UI_InvalidateGadget(gadget, false);
}

}  // namespace

std::u16string NodeText(const Node& node) {
  if (node.Kind == NodeKind::Cell) return CellText(*node.Gadget, node.Column);
  if (node.Kind != NodeKind::Gadget || node.Gadget->Type != UI_GadgetType_Text) return {};
  return UI_GetGadgetText(_UI_GadgetHandle(*node.Gadget));
}

std::u16string Text(int canvas, AccessId id) { return NodeText(Resolve(canvas, id)); }

int CaretOffset(int canvas, AccessId id) {
  UIGadget* gadget = TextGadget(canvas, id);
  if (!gadget || !gadget->Editable) return -1;
  return Focused(*gadget) ? Offset(*gadget, UIState.CaretLine, UIState.CaretColumn) : 0;
}

bool SetCaretOffset(int canvas, AccessId id, int offset) {
  UIGadget* gadget = EditableText(canvas, id);
  if (!gadget || !TakeFocus(*gadget)) return false;
  Place(*gadget, offset, offset);
  _UI_AccessSync();
  return true;
}

bool Selection(int canvas, AccessId id, int* start, int* end) {
  UIGadget* gadget = TextGadget(canvas, id);
  if (!gadget || !Focused(*gadget)) return false;
  const int anchor = Offset(*gadget, UIState.AnchorLine, UIState.AnchorColumn);
  const int caret = Offset(*gadget, UIState.CaretLine, UIState.CaretColumn);
  if (anchor == caret) return false;
  if (start) *start = std::min(anchor, caret);
  if (end) *end = std::max(anchor, caret);
  return true;
}

bool SetSelection(int canvas, AccessId id, int start, int end) {
  UIGadget* gadget = EditableText(canvas, id);
  if (!gadget || !TakeFocus(*gadget)) return false;
  Place(*gadget, start, end);
  _UI_AccessSync();
  return true;
}

bool CharacterExtents(int canvas, AccessId id, int offset, int* x, int* y, int* width, int* height) {
  UIGadget* gadget = TextGadget(canvas, id);
  if (!gadget || gadget->TextLines.empty() || offset < 0) return false;
  const LineColumn at = At(*gadget, offset);
  UITextLine& line = gadget->TextLines[static_cast<std::size_t>(at.Line)];
  if (line.Chars.empty()) _UI_BuildEditLineChars(*gadget, line);
  if (static_cast<std::size_t>(at.Column) >= line.Chars.size()) return false;
  const UITextChar& c = line.Chars[static_cast<std::size_t>(at.Column)];
  const UITextViewport view = _UI_TextViewport(*gadget);
  std::int64_t left = view.Left;
  if (!(gadget->TextAlign & UI_Align_Left)) {
    if (gadget->TextAlign & UI_Align_HorizontalCenter) {
      left = view.Left + view.VisibleWidth / 2 - line.Width / 2;
    } else if (gadget->TextAlign & UI_Align_Right) {
      left = view.Left + view.VisibleWidth - line.Width;
    }
  }
  const std::int64_t top = view.Top + std::int64_t{at.Line - std::max(gadget->FirstVisibleRow, 0)} * view.LineHeight;
  if (x) *x = static_cast<int>(left + c.X);
  if (y) *y = static_cast<int>(top);
  if (width) *width = c.Width;
  if (height) *height = view.LineHeight;
  return true;
}

int OffsetAt(int canvas, AccessId id, int x, int y) {
  UIGadget* gadget = TextGadget(canvas, id);
  if (!gadget || gadget->TextLines.empty()) return -1;
  // The pointer's own caret placement answers; the real caret stays.
  const auto saved = std::make_tuple(UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn,
                                     UIState.CaretX, UIState.CaretY, UIState.CaretHeight);
  UIState.CaretLine = -1;
  _UI_PlaceCaret(*gadget, x, y);
  const int offset = UIState.CaretLine < 0 ? -1 : Offset(*gadget, UIState.CaretLine, UIState.CaretColumn);
  std::tie(UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn, UIState.CaretX,
           UIState.CaretY, UIState.CaretHeight) = saved;
  return offset;
}

bool InsertText(int canvas, AccessId id, int offset, const std::u16string& text) {
  UIGadget* gadget = EditableText(canvas, id);
  if (!gadget || !TakeFocus(*gadget)) return false;
  Place(*gadget, offset, offset);
  for (const char16_t c : text) _UI_ProcessTypedChar(c);
  _UI_ScrollToCaret(*gadget);
  _UI_AccessSync();
  return true;
}

bool DeleteText(int canvas, AccessId id, int start, int end) {
  UIGadget* gadget = EditableText(canvas, id);
  if (!gadget || !TakeFocus(*gadget) || start >= end) return false;
  Place(*gadget, start, end);
  const std::uint8_t control = UIState.Control, shift = UIState.Shift, alt = UIState.Alt;
  UIState.Control = UIState.Shift = UIState.Alt = 0;
  _UI_ProcessKeyDown(platform::kKeyDelete, 0);
  UIState.Control = control;
  UIState.Shift = shift;
  UIState.Alt = alt;
  _UI_AccessSync();
  return true;
}

}  // namespace quillbox::toolkit::access

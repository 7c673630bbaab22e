// The text of labels, texts and cells: content, caret, selection, where
// characters are, and editing through the same code as typing.
#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/platform.h"
#include "toolkit/access/interfaces.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/text_editing.h"
#include "toolkit/style/text_viewport.h"

namespace quillbox::toolkit::access {

namespace {

struct LineColumn {
  std::int32_t Line = 0;
  std::int32_t Column = 0;
};

// The kind is tested before the type because a node of Kind None carries no gadget, and a cell's
// gadget is its row rather than a text.
UIGadget* TextGadget(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  if (node.Kind != NodeKind::Gadget || node.Gadget->Type != UI_GadgetType_Text) return nullptr;
  return node.Gadget;
}

// Operations that change the text, caret or selection start here. Those that only report go
// through TextGadget, so a disabled or read-only text can still be measured.
UIGadget* EditableText(int canvas, AccessId id) {
  UIGadget* gadget = TextGadget(canvas, id);
  return gadget && gadget->Editable && !gadget->Disabled ? gadget : nullptr;
}

// UIState holds a single caret and anchor, which belong to the focused gadget. Callers check this
// before taking those fields as the gadget's own.
bool Focused(const UIGadget& gadget) { return UIState.FocusGadget == _UI_GadgetHandle(gadget); }

// Client offsets count from 0 over the whole text while a line's Start counts from 1, hence the
// minus one: Start 4 and column 2 give offset 5. A line out of range gives 0; the column is not
// checked.
int Offset(const UIGadget& gadget, std::int32_t line, std::int32_t column) {
  if (line < 0 || static_cast<std::size_t>(line) >= gadget.Content->TextLines.size()) return 0;
  return gadget.Content->TextLines[static_cast<std::size_t>(line)].Start - 1 + column;
}

LineColumn At(const UIGadget& gadget, int offset) {
  const std::size_t lines = gadget.Content->TextLines.size();
  for (std::size_t k = 0; k < lines; ++k) {
    const UITextLine& line = gadget.Content->TextLines[k];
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
  // The focus is read back instead of assumed, so callers write the shared caret only when it
  // really landed on this gadget.
  return Focused(gadget);
}

// Needs the gadget to hold the focus already, as it writes the one caret and anchor in UIState.
// Equal offsets leave a bare caret, different ones a selection.
void Place(UIGadget& gadget, int anchor, int caret) {
  const LineColumn a = At(gadget, anchor);
  const LineColumn c = At(gadget, caret);
  UIState.AnchorLine = a.Line;
  UIState.AnchorColumn = a.Column;
  UIState.CaretLine = c.Line;
  UIState.CaretColumn = c.Column;
  // Clamping comes before scrolling, so that the view follows the position the caret finally has.
  _UI_ClampCaret(gadget);
  _UI_ScrollToCaret(gadget);
  _UI_InvalidateGadget(gadget, false);
}

}  // namespace

// A cell has no text gadget of its own, so its text is read from the row and column in the node.
// Headers, lists and scroll bars yield an empty string.
std::u16string NodeText(const Node& node) {
  if (node.Kind == NodeKind::Cell) return CellText(*node.Gadget, node.Column);
  if (node.Kind != NodeKind::Gadget || node.Gadget->Type != UI_GadgetType_Text) return {};
  return UI_GetGadgetText(_UI_GadgetHandle(*node.Gadget));
}

std::u16string Text(int canvas, AccessId id) { return NodeText(Resolve(canvas, id)); }

// Gives -1 where there is no caret at all, and 0 for an editable text without the focus, since the
// caret in UIState is then another gadget's.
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

// The caret may stand before the anchor, so the two are sorted: anchor 7 and caret 3 report 3 to
// 7. On false the outputs stay untouched.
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
  // The start becomes the anchor and the end the caret, so a client passing start 7 and end 3 gets
  // a selection with the caret at its front.
  Place(*gadget, start, end);
  _UI_AccessSync();
  return true;
}

bool CharacterExtents(int canvas, AccessId id, int offset, int* x, int* y, int* width, int* height) {
  UIGadget* gadget = TextGadget(canvas, id);
  if (!gadget || gadget->Content->TextLines.empty() || offset < 0) return false;
  const LineColumn at = At(*gadget, offset);
  UITextLine& line = _UI_EditContent(*gadget).TextLines[static_cast<std::size_t>(at.Line)];
  // A line's characters are built on demand and may not exist yet. Building fills the line in,
  // which is why it is fetched through _UI_EditContent.
  if (line.Chars.empty()) _UI_BuildEditLineChars(*gadget, line);
  // At also returns the position after the last character, where a caret can stand but no
  // character has extents. Offset 2 in a first line of two characters ends here.
  if (static_cast<std::size_t>(at.Column) >= line.Chars.size()) return false;
  const UITextChar& c = line.Chars[static_cast<std::size_t>(at.Column)];
  const UITextViewport view = _UI_TextViewport(*gadget);
  // Where drawing and caret placement put the line.
  const std::int64_t lineHeight = view.LineHeight;
  const std::int64_t left = _UI_TextLineLeft(*gadget, view, line.Width);
  const std::int64_t top =
      _UI_TextLinesTop(*gadget, view, lineHeight * static_cast<std::int64_t>(gadget->Content->TextLines.size())) +
      std::int64_t{at.Line} * lineHeight;
  if (x) *x = static_cast<int>(left + c.X);
  if (y) *y = static_cast<int>(top);
  if (width) *width = c.Width;
  if (height) *height = view.LineHeight;
  return true;
}

int OffsetAt(int canvas, AccessId id, int x, int y) {
  UIGadget* gadget = TextGadget(canvas, id);
  if (!gadget || gadget->Content->TextLines.empty()) return -1;
  // The pointer's own caret placement answers; the real caret stays.
  const auto saved = std::make_tuple(UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn,
                                     UIState.CaretX, UIState.CaretY, UIState.CaretHeight);
  // The mark shows whether the placement found a spot: if the line is still -1 afterwards, the
  // answer is -1.
  UIState.CaretLine = -1;
  _UI_PlaceCaret(*gadget, x, y);
  const int offset = UIState.CaretLine < 0 ? -1 : Offset(*gadget, UIState.CaretLine, UIState.CaretColumn);
  // The fields must be listed in the same order as in the saved tuple, or the caret comes back
  // with its values exchanged.
  std::tie(UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn, UIState.CaretX,
           UIState.CaretY, UIState.CaretHeight) = saved;
  return offset;
}

bool InsertText(int canvas, AccessId id, int offset, const std::u16string& text) {
  UIGadget* gadget = EditableText(canvas, id);
  if (!gadget || !TakeFocus(*gadget)) return false;
  Place(*gadget, offset, offset);
  // The typing code is given no gadget and works on the focused one at the caret, so TakeFocus and
  // Place must have come first. Each UTF-16 unit is passed separately.
  for (const char16_t c : text) _UI_ProcessTypedChar(c);
  _UI_ScrollToCaret(*gadget);
  _UI_AccessSync();
  return true;
}

namespace {

// The key on the selected range with only Control held (or none): the
// keyboard's own editing and clipboard code does the rest, events included.
bool KeyOnRange(int canvas, AccessId id, int start, int end, std::int32_t key, bool control) {
  // Copying passes this test as well, so it too needs an editable, enabled text that can take the
  // focus.
  UIGadget* gadget = EditableText(canvas, id);
  if (!gadget || !TakeFocus(*gadget)) return false;
  Place(*gadget, start, end);
  // The key is made up, so the modifiers recorded for the real keyboard are saved and put back.
  // Otherwise a Control passed here could seem held during the user's next key.
  const std::uint8_t held = UIState.Control, shift = UIState.Shift, alt = UIState.Alt;
  _UI_ProcessKeyDown(key, control ? platform::kModifierControl : 0);
  UIState.Control = held;
  UIState.Shift = shift;
  UIState.Alt = alt;
  _UI_AccessSync();
  return true;
}

constexpr std::int32_t kKeyC = 67;
constexpr std::int32_t kKeyV = 86;
constexpr std::int32_t kKeyX = 88;

}  // namespace

// The range is checked first, so an empty or reversed one returns false before focus or caret
// move. Without this, Delete would act at a bare caret.
bool DeleteText(int canvas, AccessId id, int start, int end) {
  return start < end && KeyOnRange(canvas, id, start, end, platform::kKeyDelete, false);
}

bool CopyText(int canvas, AccessId id, int start, int end) {
  return start < end && KeyOnRange(canvas, id, start, end, kKeyC, true);
}

bool CutText(int canvas, AccessId id, int start, int end) {
  return start < end && KeyOnRange(canvas, id, start, end, kKeyX, true);
}

// The range is empty on purpose: the paste goes in at the offset and replaces nothing.
bool PasteText(int canvas, AccessId id, int offset) { return KeyOnRange(canvas, id, offset, offset, kKeyV, true); }

}  // namespace quillbox::toolkit::access

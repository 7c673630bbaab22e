#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/input_method.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/events.h"
#include "toolkit/input/text_editing.h"

namespace quillbox::toolkit {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The Text being edited, nullptr when none.
UIGadget* EditedText() {
  if (UIState.FocusGadget <= 0) return nullptr;
  UIGadget* gadget = _UI_GadgetRecord(UIState.FocusGadget);
  if (!gadget || gadget->Type != UI_GadgetType_Text || !gadget->Editable || gadget->Disabled) return nullptr;
  return gadget;
}

void EndPreedit() {
  UIState.Preedit.clear();
  UIState.PreeditCursor = 0;
}

// One character of `text` at `i`: a surrogate pair whole, a lone half alone.
std::u16string_view CharacterAt(std::u16string_view text, std::size_t i) {
  const std::size_t units = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]) ? 2 : 1;
  return text.substr(i, units);
}

// Control characters are keys, not text, and a lone surrogate half is no
// character at all.
bool Typeable(std::u16string_view character) {
  const char16_t c = character[0];
  if (c < 0x20 || c == 0x7F) return false;
  return character.size() == 2 || (!IsHigh(c) && !IsLow(c));
}

bool Accepted(const UIGadget& gadget, std::u16string_view character) {
  if (!Typeable(character)) return false;
  if (!_UI_Extra(gadget).AllowedChars.empty() && _UI_Extra(gadget).AllowedChars.find(character) == std::u16string::npos) return false;
  return _UI_Extra(gadget).BlockedChars.find(character) == std::u16string::npos;
}

}  // namespace

void _UI_ProcessCommittedText(std::u16string_view text) {
  UIGadget* gadget = EditedText();
  if (!gadget) return;
  EndPreedit();
  std::u16string accepted;
  for (std::size_t i = 0; i < text.size();) {
    const std::u16string_view character = CharacterAt(text, i);
    if (Accepted(*gadget, character)) accepted += character;
    i += character.size();
  }
  if (!accepted.empty()) {
    _UI_DeleteSelection(*gadget);
    _UI_InsertText(*gadget, accepted);
    if (gadget->UpdateMode == UI_UpdateMode_Live) _UI_PostGadgetEvent(*gadget, UI_EventType_Change);
    _UI_ScrollToCaret(*gadget);
  }
  _UI_InvalidateGadget(*gadget, false);
}

void _UI_ProcessPreedit(std::u16string_view text, std::int32_t cursor) {
  UIGadget* gadget = EditedText();
  if (!gadget) {
    EndPreedit();
    return;
  }
  // Only what can be drawn in a line is kept; the cursor keeps its place
  // among what is left and never splits a pair.
  std::u16string shown;
  std::int32_t shownCursor = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::u16string_view character = CharacterAt(text, i);
    if (Typeable(character)) {
      shown += character;
      if (std::int64_t{cursor} > static_cast<std::int64_t>(i)) shownCursor = static_cast<std::int32_t>(shown.size());
    }
    i += character.size();
  }
  if (shown == UIState.Preedit && shownCursor == UIState.PreeditCursor) return;
  UIState.Preedit = std::move(shown);
  UIState.PreeditCursor = shownCursor;
  _UI_InvalidateGadget(*gadget, false);
}

bool _UI_KeyTakenByInputMethod(std::int32_t canvas) {
  return platform::CanvasKeyTaken(canvas) && EditedText() != nullptr;
}

void _UI_SyncTextInput(bool drawn) {
  UIGadget* text = EditedText();
  const UIWindow* window = text ? _UI_Window(text->Window) : nullptr;
  const std::int32_t canvas = window ? window->Canvas : 0;
  const std::int32_t handle = window ? _UI_GadgetHandle(*text) : 0;

  if (handle != UIState.TextInputGadget || canvas != UIState.TextInputCanvas) {
    // What was composed for one text never lands in another.
    if (UIState.TextInputCanvas != 0) {
      if (UIState.TextInputCanvas != canvas) platform::SetCanvasTextInput(UIState.TextInputCanvas, false);
      else if (!UIState.Preedit.empty()) platform::ResetCanvasTextInput(canvas);
    }
    if (UIGadget* old = _UI_GadgetRecord(UIState.TextInputGadget); old && !UIState.Preedit.empty()) {
      _UI_InvalidateGadget(*old, false);
    }
    EndPreedit();
    UIState.TextInputGadget = handle;
    UIState.TextInputCanvas = canvas;
    UIState.TextInputLine = UIState.CaretLine;
    UIState.TextInputColumn = UIState.CaretColumn;
    if (canvas != 0) platform::SetCanvasTextInput(canvas, true);
  }
  if (handle == 0) return;

  // A caret moved by the pointer or a key the input method let through
  // leaves the composition behind.
  if (UIState.CaretLine != UIState.TextInputLine || UIState.CaretColumn != UIState.TextInputColumn) {
    if (!UIState.Preedit.empty()) {
      platform::ResetCanvasTextInput(canvas);
      EndPreedit();
      _UI_InvalidateGadget(*text, false);
    }
    UIState.TextInputLine = UIState.CaretLine;
    UIState.TextInputColumn = UIState.CaretColumn;
  }
  // The caret box is known once the text was drawn with the focus.
  if (drawn && UIState.CaretHeight > 0) {
    platform::SetCanvasTextCaret(canvas, UIState.CaretX, UIState.CaretY, 1, UIState.CaretHeight);
  }
}

}  // namespace quillbox::toolkit

// Keys and typed characters reaching the focused Text, the modifier flags,
// and the end of the keyboard focus.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/events.h"
#include "toolkit/input/focus_keys.h"
#include "toolkit/input/text_editing.h"

namespace quillbox::toolkit {

namespace {

// Letter keys that EditKey acts on together with Control; without it they are ignored there,
// because letters are typed through _UI_ProcessTypedChar.
constexpr std::int32_t kKeyA = 65;
constexpr std::int32_t kKeyC = 67;
constexpr std::int32_t kKeyV = 86;
constexpr std::int32_t kKeyX = 88;

// The focused Text, nullptr when none (a focus on a freed gadget ends).
UIGadget* FocusedText() {
  if (UIState.FocusGadget <= 0) return nullptr;
  UIGadget* gadget = _UI_GadgetRecord(UIState.FocusGadget);
  if (!gadget) {
    // The record is gone, so the stale handle is cleared and later calls return at the first test.
    UIState.FocusGadget = 0;
    return nullptr;
  }
  // Another gadget holding the focus takes no text.
  if (gadget->Type != UI_GadgetType_Text || !gadget->Editable || gadget->Disabled) return nullptr;
  return gadget;
}

// After an edit: the live update and the view on the caret.
void Edited(UIGadget& gadget) {
  if (gadget.UpdateMode == UI_UpdateMode_Live) _UI_PostGadgetEvent(gadget, UI_EventType_Change);
  _UI_ScrollToCaret(gadget);
}

// Unless Shift extends the selection, the anchor follows the caret.
void Collapse(UIGadget& gadget) {
  // Runs after the caret has moved. With Shift held the anchor stays behind, so the two span the
  // selection; otherwise they meet and HasSelection turns false.
  if (!UIState.Shift) {
    UIState.AnchorLine = UIState.CaretLine;
    UIState.AnchorColumn = UIState.CaretColumn;
  }
  _UI_ScrollToCaret(gadget);
}

bool HasSelection() { return UIState.CaretLine != UIState.AnchorLine || UIState.CaretColumn != UIState.AnchorColumn; }

// Clamps the caret before anything else, because the cases use its line as an index into
// TextLines. Keys without a case change nothing but still mark the gadget for redrawing.
void EditKey(UIGadget& gadget, std::int32_t key) {
  const bool control = UIState.Control != 0;
  _UI_ClampCaret(gadget);
  // This is -1 for a text without lines, hence the std::max(lastLine, 0) in the cases below and
  // the column 0 that End falls back to.
  const std::int32_t lastLine = static_cast<std::int32_t>(gadget.Content->TextLines.size()) - 1;
  switch (key) {
    case platform::kKeyRight:
      _UI_CaretRight(gadget, control);
      Collapse(gadget);
      break;
    case platform::kKeyLeft:
      _UI_CaretLeft(gadget, control);
      Collapse(gadget);
      break;
    case platform::kKeyUp:
      UIState.CaretLine = std::max(UIState.CaretLine - 1, 0);
      _UI_ClampCaret(gadget);
      Collapse(gadget);
      break;
    case platform::kKeyDown:
      // Limited like Up: a caret past a shorter line's end would stand
      // outside the text.
      UIState.CaretLine = std::min(UIState.CaretLine + 1, std::max(lastLine, 0));
      _UI_ClampCaret(gadget);
      Collapse(gadget);
      break;
    case platform::kKeyHome:
      UIState.CaretColumn = 0;
      if (control) UIState.CaretLine = 0;
      Collapse(gadget);
      break;
    case platform::kKeyEnd:
      if (control) UIState.CaretLine = std::max(lastLine, 0);
      UIState.CaretColumn = lastLine >= 0 ? _UI_LineLength(gadget.Content->TextLines[static_cast<std::size_t>(UIState.CaretLine)])
                                          : 0;
      _UI_ClampCaret(gadget);
      Collapse(gadget);
      break;
    case platform::kKeyBackspace:
      _UI_DeleteBackward(gadget);
      Edited(gadget);
      break;
    case platform::kKeyDelete:
      _UI_DeleteForward(gadget);
      Edited(gadget);
      break;
    case platform::kKeyReturn:
      // Return finishes a single-line text. Change is posted here whether or not the text was
      // modified, so _UI_DropFocus gets false and adds no second one. It also marks the redraw,
      // which the early return skips.
      if (gadget.Content->TextMode & UI_TextMode_SingleLine) {
        _UI_PostGadgetEvent(gadget, UI_EventType_Change);
        _UI_DropFocus(false);
        return;
      }
      _UI_BreakLine(gadget);
      Edited(gadget);
      break;
    case kKeyA:
      if (!control) break;
      _UI_SelectAll(gadget);
      _UI_ScrollToCaret(gadget);
      break;
    case kKeyC:
      // Copying nothing would only wipe what the clipboard held.
      if (control && HasSelection()) platform::SetClipboardText(_UI_SelectedText(gadget));
      break;
    case kKeyX:
      if (!control) break;
      if (HasSelection()) {
        platform::SetClipboardText(_UI_SelectedText(gadget));
        _UI_DeleteSelection(gadget);
      }
      Edited(gadget);
      break;
    case kKeyV:
      if (!control) break;
      // The selection goes first, so that the pasted text takes its place.
      _UI_DeleteSelection(gadget);
      _UI_InsertText(gadget, platform::ClipboardText());
      Edited(gadget);
      break;
    default: break;
  }
  _UI_InvalidateGadget(gadget, false);
}

// An empty AllowedChars admits any character from 0x20 up except 0x7F, and BlockedChars wins over
// AllowedChars. With "0123" allowed and "3" blocked, 2 passes while 3 and 4 are refused.
bool Accepted(const UIGadget& gadget, char16_t c) {
  // Control characters are keys, not text: a typed line feed or tab would
  // corrupt the line records.
  if (c < 0x20 || c == 0x7F) return false;
  if (!_UI_Extra(gadget).AllowedChars.empty() && _UI_Extra(gadget).AllowedChars.find(c) == std::u16string::npos) return false;
  return _UI_Extra(gadget).BlockedChars.find(c) == std::u16string::npos;
}

}  // namespace

// Writes all three flags from the mask, so a flag left over from a missed release ends with the
// next key press.
void _UI_SetModifiers(std::int32_t modifiers) {
  UIState.Control = (modifiers & platform::kModifierControl) ? 1 : 0;
  UIState.Shift = (modifiers & platform::kModifierShift) ? 1 : 0;
  UIState.Alt = (modifiers & platform::kModifierAlt) ? 1 : 0;
}

// The modifiers are stored first because EditKey and Collapse read them from UIState. Focus keys
// come before the text: one that they use does not reach EditKey.
void _UI_ProcessKeyDown(std::int32_t key, std::int32_t modifiers) {
  _UI_SetModifiers(modifiers);
  if (_UI_FocusKeyDown(UIState.ActiveWindow, key)) return;
  if (UIGadget* gadget = FocusedText()) EditKey(*gadget, key);
}

// A release clears flags missing from the mask but sets none. _UI_FocusKeyUp runs first, while the
// flags still hold their earlier values.
void _UI_ProcessKeyUp(std::int32_t key, std::int32_t modifiers) {
  _UI_FocusKeyUp(key);
  if (!(modifiers & platform::kModifierControl)) UIState.Control = 0;
  if (!(modifiers & platform::kModifierShift)) UIState.Shift = 0;
  if (!(modifiers & platform::kModifierAlt)) UIState.Alt = 0;
}

void _UI_ProcessTypedChar(char16_t character) {
  UIGadget* gadget = FocusedText();
  if (!gadget) return;
  // The selection is deleted once the character is accepted, so a refused one leaves the selected
  // text intact.
  if (Accepted(*gadget, character)) {
    _UI_DeleteSelection(*gadget);
    _UI_InsertText(*gadget, std::u16string_view(&character, 1));
    Edited(*gadget);
  }
  _UI_InvalidateGadget(*gadget, false);
}

// With notify, a gadget whose Modified flag is set posts Change before the flag is cleared. The
// focus, caret and anchor are reset even when the record no longer exists, so this also ends a
// focus on a freed gadget.
void _UI_DropFocus(bool notify) {
  UIGadget* gadget = UIState.FocusGadget > 0 ? _UI_GadgetRecord(UIState.FocusGadget) : nullptr;
  if (gadget) {
    _UI_InvalidateGadget(*gadget, false);
    if (notify && gadget->Extra->Modified) _UI_PostGadgetEvent(*gadget, UI_EventType_Change);
    _UI_EditExtra(*gadget).Modified = 0;
  }
  UIState.FocusGadget = 0;
  UIState.CaretLine = UIState.CaretColumn = 0;
  UIState.AnchorLine = UIState.AnchorColumn = 0;
  UIState.CaretX = UIState.CaretY = 0;
}

}  // namespace quillbox::toolkit

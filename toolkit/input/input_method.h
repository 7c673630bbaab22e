// Text that the window system's input method types into the edited Text:
// committed text (a composed character from a dead key or a compose
// sequence, or what an input method converted), and the composition it
// shows at the caret meanwhile (the pre-edit, UIState.Preedit), which is
// not part of the text until committed.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillbox::toolkit {

// Inserts committed text at the caret as typed characters are (the
// selection replaced, AllowedChars and BlockedChars applied to each
// character, a pair outside the Basic Multilingual Plane whole), with one
// Change event, and ends the pre-edit. Nothing happens without an edited
// Text.
void _UI_ProcessCommittedText(std::u16string_view text);
// The input method's pre-edit and its cursor (UTF-16 units); empty text
// ends it.
void _UI_ProcessPreedit(std::u16string_view text, std::int32_t cursor);
// Whether the key event just taken on the canvas belongs to the input
// method: it took the key while a Text is edited, so the key only feeds
// what it types.
bool _UI_KeyTakenByInputMethod(std::int32_t canvas);
// Keeps the platform's text input in step with the toolkit: on for the
// canvas of an edited Text and off otherwise, told where the caret stands
// once the text was `drawn` (before, the caret box may be an offset inside
// the text), and what it composed abandoned when the caret moved by other
// means. The pre-edit ends whenever the edited Text changes.
void _UI_SyncTextInput(bool drawn);

}  // namespace quillbox::toolkit

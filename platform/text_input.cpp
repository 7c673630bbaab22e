// Text input through the input method: what the caller asked for is kept in
// the canvas record, and the backend is told only of changes.
#include "platform/internal.h"

namespace quillbox::platform {

using internal::CanvasRecord;
using internal::Global;

namespace {
// Only a canvas that takes the keyboard takes text.
CanvasRecord* TextCanvas(int handle) {
  CanvasRecord* canvas = internal::FindCanvas(handle);
  return canvas != nullptr && canvas->Keyboard ? canvas : nullptr;
}
}  // namespace

void SetCanvasTextInput(int handle, bool on) {
  CanvasRecord* canvas = TextCanvas(handle);
  if (canvas == nullptr || canvas->TextInput == on) return;
  canvas->TextInput = on;
  Global().Ops->SetTextInput(*canvas);
}

bool CanvasTextInput(int handle) {
  const CanvasRecord* canvas = TextCanvas(handle);
  return canvas != nullptr && canvas->TextInput;
}

void SetCanvasTextCaret(int handle, int x, int y, int width, int height) {
  CanvasRecord* canvas = TextCanvas(handle);
  if (canvas == nullptr) return;
  const int box[4] = {x, y, width, height};
  bool same = true;
  for (int i = 0; i < 4; ++i) same = same && canvas->TextCaret[i] == box[i];
  if (same) return;
  for (int i = 0; i < 4; ++i) canvas->TextCaret[i] = box[i];
  Global().Ops->SetTextCaret(*canvas);
}

void ResetCanvasTextInput(int handle) {
  if (CanvasRecord* canvas = TextCanvas(handle)) Global().Ops->ResetTextInput(*canvas);
}

}  // namespace quillbox::platform

// One FIFO for window-system events and posted events alike, so posted
// events come out after everything that arrived before them.
#include <utility>
#include <vector>

#include "platform/internal.h"

namespace quillbox::platform {
namespace internal {

// Drops the event when the platform is not running. QueueDropFiles makes the same test before it
// stores anything.
void QueueEvent(const Event& event) {
  if (Global().Running) Global().Queue.push_back(event);
}

namespace {

Event CanvasEvent(const CanvasRecord& canvas, int type, int x, int y, int modifiers) {
  Event event;
  event.Code = kEventCanvas;
  event.Window = canvas.Window;
  event.Object = canvas.Handle;
  event.Type = type;
  event.X = x;
  event.Y = y;
  event.Modifiers = modifiers;
  return event;
}

}  // namespace

void QueueCanvasEvent(CanvasRecord& canvas, int type, int x, int y, int modifiers) {
  // Key and text events bring no position of their own, so the last pointer position is kept here
  // for QueueCanvasKeyEvent and QueueCanvasText to use.
  canvas.PointerX = x;
  canvas.PointerY = y;
  QueueEvent(CanvasEvent(canvas, type, x, y, modifiers));
}

void QueueCanvasKeyEvent(CanvasRecord& canvas, int type, int key, char16_t input, int modifiers, bool taken) {
  Event event = CanvasEvent(canvas, type, canvas.PointerX, canvas.PointerY, modifiers);
  event.Key = key;
  event.Input = input;
  event.KeyTaken = taken;
  QueueEvent(event);
}

void QueueCanvasText(CanvasRecord& canvas, int type, std::u16string text, int cursor) {
  Event event = CanvasEvent(canvas, type, canvas.PointerX, canvas.PointerY, 0);
  event.Text = std::move(text);
  event.TextCursor = cursor;
  QueueEvent(event);
}

void QueueCanvasWheel(CanvasRecord& canvas, int notches, int x, int y, int modifiers) {
  canvas.PointerX = x;
  canvas.PointerY = y;
  Event event = CanvasEvent(canvas, kCanvasMouseWheel, x, y, modifiers);
  event.Wheel = notches;
  QueueEvent(event);
}

void NoteWindowResized(WindowRecord& window) {
  // The flag and the event do different jobs. Three resizes before the next TakeEvent queue three
  // events, but they set one flag and so lead to one Resize callback.
  window.ResizePending = true;
  Event event;
  event.Code = kEventSizeWindow;
  event.Window = window.Number;
  QueueEvent(event);
}

void NoteWindowMoved(WindowRecord& window) {
  window.MovePending = true;
  Event event;
  event.Code = kEventMoveWindow;
  event.Window = window.Number;
  QueueEvent(event);
}

// The event record carries no paths, so they wait in the window's
// record under a number the event carries; an event posted with that code
// finds none.
void QueueDropFiles(WindowRecord& window, std::vector<std::string> paths) {
  // Tested before the paths are stored: QueueEvent would drop the event, and the paths would then
  // wait in QueuedDrops under a number that nobody takes out.
  if (paths.empty() || !Global().Running) return;
  Event event;
  event.Code = kEventDropFiles;
  event.Window = window.Number;
  event.Type = static_cast<int>(paths.size());
  event.Data = ++Global().NextDrop;
  window.QueuedDrops[event.Data] = std::move(paths);
  QueueEvent(event);
}

}  // namespace internal

using internal::Global;

namespace {

// Callbacks may open, close or resize windows, so collect first and look
// each window up again before calling.
void RunPendingCallbacks() {
  std::vector<std::pair<int, bool>> due;  // window, true = resize
  for (auto& [number, window] : Global().Windows) {
    if (window.ResizePending) due.emplace_back(number, true);
    if (window.MovePending) due.emplace_back(number, false);
  }
  for (auto [number, resize] : due) {
    internal::WindowRecord* window = internal::FindWindow(number);
    if (window == nullptr) continue;
    bool& pending = resize ? window->ResizePending : window->MovePending;
    // Tested again because an earlier callback may itself have called TakeEvent, which runs the
    // pending callbacks and clears the flag.
    if (!pending) continue;
    // Cleared before the callback, so that a resize or move made inside it sets the flag again and
    // gets its own call at the next TakeEvent.
    pending = false;
    WindowCallback callback = resize ? window->Resize : window->Move;
    if (callback != nullptr) callback(number);
  }
}

}  // namespace

// Pumps first so that newly arrived events can join the queue, then runs the resize and move
// callbacks, and takes the oldest event last. An event queued by a callback can therefore come out
// of this same call.
Event TakeEvent() {
  internal::State& state = Global();
  if (!state.Running) return {};
  state.Ops->Pump();
  RunPendingCallbacks();
  if (state.Queue.empty()) return {};
  Event event = state.Queue.front();
  state.Queue.pop_front();
  if (event.Code == kEventCanvas) {
    // The CanvasMouseX family reads this copy, so its answers belong to the event last taken for
    // that canvas, not to newer ones still queued. If the canvas is gone, the event is returned
    // all the same.
    if (internal::CanvasRecord* canvas = internal::FindCanvas(event.Object)) canvas->Taken = event;
  } else if (event.Code == kEventDropFiles) {
    if (internal::WindowRecord* window = internal::FindWindow(event.Window)) {
      auto queued = window->QueuedDrops.find(event.Data);
      // Cleared even when no paths are found, so a posted event with this code shows an empty list
      // instead of the files of an earlier drop.
      window->Dropped.clear();
      if (queued != window->QueuedDrops.end()) {
        window->Dropped = std::move(queued->second);
        window->QueuedDrops.erase(queued);
      }
    }
  }
  return event;
}

void WaitEvent(int timeoutMs) {
  internal::State& state = Global();
  if (state.Running) state.Ops->Wait(timeoutMs);
}

void PostEvent(int code, int window, int object, int type, int data) {
  // Code 0 would read as an empty queue and stall whoever polls.
  if (code == kEventNone) return;
  Event event;
  event.Code = code;
  event.Window = window;
  event.Object = object;
  event.Type = type;
  event.Data = data;
  internal::QueueEvent(event);
}

namespace {
// Points into the canvas's record, so it must not be kept once the canvas may have closed. The
// readers below turn nullptr into 0, false or empty text.
const Event* TakenFor(int canvas) {
  internal::CanvasRecord* record = internal::FindCanvas(canvas);
  return record != nullptr ? &record->Taken : nullptr;
}
}  // namespace

int CanvasMouseX(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->X : 0;
}
int CanvasMouseY(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->Y : 0;
}
int CanvasWheel(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->Wheel : 0;
}
int CanvasKey(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->Key : 0;
}
char16_t CanvasInput(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->Input : char16_t{0};
}
int CanvasModifiers(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->Modifiers : 0;
}

std::u16string CanvasText(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->Text : std::u16string();
}
int CanvasTextCursor(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr ? e->TextCursor : 0;
}
bool CanvasKeyTaken(int canvas) {
  const Event* e = TakenFor(canvas);
  return e != nullptr && e->KeyTaken;
}

// The list stays readable until the next drop event for this window is taken.
std::vector<std::string> DroppedFiles(int window) {
  internal::WindowRecord* record = internal::FindWindow(window);
  return record != nullptr ? record->Dropped : std::vector<std::string>();
}

}  // namespace quillbox::platform

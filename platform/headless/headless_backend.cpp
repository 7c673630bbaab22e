// The headless backend: windows live only as records and surfaces; input,
// dialog answers and time come from the test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/internal.h"

namespace quillbox::platform::headless {
namespace {

using internal::CanvasRecord;
using internal::WindowRecord;

constexpr int kTitleBarHeight = 30;  // a made-up decoration, so outer and inner heights differ

// One scripted answer for any kind of dialog. Kind decides which of the other fields is read;
// "file" serves both open and save dialogs.
struct Answer {
  std::string Kind;  // "message", "file" or "color"
  int Result = 0;
  std::u16string Path;
  std::int64_t Color = -1;
};

void DefaultUnexpectedDialog(const DialogRecord& dialog) {
  std::fprintf(stderr, "headless platform: unexpected %s dialog \"%s\": %s\n", dialog.Kind.c_str(),
               internal::ToUtf8(dialog.Title).c_str(), internal::ToUtf8(dialog.Text).c_str());
  std::abort();
}

// Everything the test controls or can look at that does not belong to a window or canvas. The
// initial values here are what each Start goes back to, apart from the answers and the handler.
struct HeadlessState {
  std::int64_t Clock = 0;
  int DoubleClick = 500;
  int DesktopWidth = 1920;
  int DesktopHeight = 1080;
  int MouseX = 0;
  int MouseY = 0;
  std::u16string Clipboard;
  std::deque<Answer> Answers;
  std::vector<DialogRecord> Dialogs;
  UnexpectedDialogHandler Unexpected = DefaultUnexpectedDialog;
  // -2 stands for no wait yet, which keeps it apart from the timeouts 0 and -1.
  int LastWait = -2;
  int Waits = 0;
};

HeadlessState& Headless() {
  // Built on first use, so a test can script answers before the backend has been started.
  static HeadlessState state;
  return state;
}

bool Active() {
  // Injected events need both: a running platform, and this backend rather than another one behind
  // it.
  return internal::Global().Running && internal::Global().Kind == Backend::Headless;
}

int Clamp(int value, int minimum, int maximum) {
  // A limit of 0 or less means no limit. The maximum is applied last and wins over a larger
  // minimum: Clamp(50, 100, 80) gives 80. The result is at least 1 whatever the limits say.
  if (minimum > 0) value = std::max(value, minimum);
  if (maximum > 0) value = std::min(value, maximum);
  return std::max(value, 1);
}

// ---------------------------------------------------------------- backend table

bool Start() {
  // A test may script answers and set the handler before Init.
  HeadlessState fresh;
  // Only these two survive. Clock, clipboard, recorded dialogs, desktop size and pointer go back
  // to their defaults, so a test has to set those after Init.
  fresh.Answers = std::move(Headless().Answers);
  fresh.Unexpected = Headless().Unexpected;
  Headless() = std::move(fresh);
  return true;
}

void Stop() {
  HeadlessState& state = Headless();
  // Start would carry leftover answers and the handler into the next run, so they are dropped
  // here. The rest stays readable after the stop, the recorded dialogs for instance, until the
  // next Start.
  state.Answers.clear();
  state.Unexpected = DefaultUnexpectedDialog;
}

// Nothing to fetch: the Inject functions hand their events straight to the shared code.
void Pump() {}

void Wait(int timeoutMs) {
  HeadlessState& state = Headless();
  // Recorded on every call, whether or not time moves, so that a test can check the timeout the
  // program asked for.
  state.LastWait = timeoutMs;
  ++state.Waits;
  // With an event queued a real wait would end at once, so the clock stands still. With an empty
  // queue the whole timeout passes: at clock 1000, a wait of 250 leaves 1250. Zero and negative
  // timeouts move nothing.
  if (internal::Global().Queue.empty() && timeoutMs > 0) state.Clock += timeoutMs;
}

int Decoration(const WindowRecord& window) { return (window.Flags & kWindowBorderless) ? 0 : kTitleBarHeight; }

// Windows may be placed and sized anywhere in the int range; what is derived
// from their geometry stays in it.
int Saturated(std::int64_t value) {
  // The sum must reach this point in 64 bits; clamping an int that had already overflowed would be
  // too late.
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The addition is done in 64 bits, so a height near the top of the int range stays there instead
// of wrapping when the title bar is added.
int OuterHeight(const WindowRecord& window) { return Saturated(std::int64_t{window.Height} + Decoration(window)); }

bool OpenWindowNative(WindowRecord& window) {
  // Centres the outer frame, title bar included: an 800 by 600 window on the default 1920 by 1080
  // desktop lands at X = (1920 - 800) / 2 = 560 and Y = (1080 - 630) / 2 = 225. Windows without
  // the flag keep the position in their record.
  if (window.Flags & kWindowScreenCentered) {
    window.X = (Headless().DesktopWidth - window.Width) / 2;
    window.Y = (Headless().DesktopHeight - OuterHeight(window)) / 2;
  }
  return true;
}

// Fills the table entries for which there is no native window to update; the record itself is all
// there is.
void Nothing(WindowRecord&) {}
int OneDevicePixel(const WindowRecord&) { return 1; }
void NothingCanvas(CanvasRecord&) {}
// Nothing is shown anywhere, so the count is the only trace of a presentation; CanvasPresentations
// reads it.
void CountPresentation(CanvasRecord& canvas) { ++canvas.Presentations; }
void CountReset(CanvasRecord& canvas) { ++canvas.TextInputResets; }
bool CreateCanvasNative(CanvasRecord&, WindowRecord&) { return true; }

void ApplySizeLimits(WindowRecord& window) {
  // As a window manager would: a window outside its new limits is resized.
  int width = Clamp(window.Width, window.MinWidth, window.MaxWidth);
  int height = Clamp(window.Height, window.MinHeight, window.MaxHeight);
  // A window already within its limits must not report a resize that did not happen.
  if (width == window.Width && height == window.Height) return;
  window.Width = width;
  window.Height = height;
  // Called after both fields are set, so that whatever it triggers sees the new size.
  internal::NoteWindowResized(window);
}

int DesktopWidthNative() { return Headless().DesktopWidth; }
int DesktopHeightNative() { return Headless().DesktopHeight; }
int DesktopMouseXNative() { return Headless().MouseX; }
int DesktopMouseYNative() { return Headless().MouseY; }
std::int64_t MillisecondsNative() { return Headless().Clock; }
int DoubleClickTimeNative() { return Headless().DoubleClick; }
// Returns at once; only the scripted time passes.
void SleepNative(int milliseconds) { Headless().Clock += milliseconds; }

// The next scripted answer of `kind`, or null after reporting the dialog as
// unexpected.
const Answer* NextAnswer(const std::string& kind, bool (*fits)(const Answer&, int), int detail) {
  HeadlessState& state = Headless();
  // Only the front answer is considered, so answers must be scripted in the order the dialogs
  // open. One that does not fit stays queued and will be offered to the next dialog.
  if (!state.Answers.empty() && state.Answers.front().Kind == kind && fits(state.Answers.front(), detail)) {
    // Points into the deque: the caller has to copy what it needs before it pops the answer.
    return &state.Answers.front();
  }
  // Reports the newest record, so each dialog function must add its own before asking for an
  // answer. The default handler aborts; one set by a test may return, and the caller then falls
  // back to its cancelled result.
  state.Unexpected(state.Dialogs.back());
  return nullptr;
}

int MessageBoxNative(std::u16string_view title, std::u16string_view text, int flags) {
  // Recorded before the answer is looked up, since NextAnswer hands this record to the handler.
  Headless().Dialogs.push_back({"message", std::u16string(title), std::u16string(text), -1, flags});
  // Reduces the flags to one of three boxes. As in the GTK backend, the save question is matched
  // as a whole value before the Yes/No bit is tested.
  const int kind = flags == kMessageSaveChanges ? kMessageSaveChanges : (flags & kMessageYesNo) != 0 ? kMessageYesNo : kMessageOk;
  // Each box answers only with its own buttons: an OK box cannot answer Yes,
  // nor a Yes/No box OK or Save.
  auto fits = [](const Answer& answer, int box) {
    switch (box) {
      case kMessageYesNo: return answer.Result == kResultYes || answer.Result == kResultNo;
      case kMessageSaveChanges:
        return answer.Result == kResultSave || answer.Result == kResultDiscard || answer.Result == kResultCancel;
      default: return answer.Result == kResultOk;
    }
  };
  const Answer* answer = NextAnswer("message", fits, kind);
  if (answer == nullptr) {
    // What the user would get by dismissing the box: No, Cancel, or OK where that is the only
    // result.
    return kind == kMessageYesNo ? kResultNo : kind == kMessageSaveChanges ? kResultCancel : kResultOk;
  }
  // Copied first, because pop_front destroys the answer that the pointer refers to.
  int result = answer->Result;
  Headless().Answers.pop_front();
  return result;
}

std::u16string FileDialogNative(bool save, std::u16string_view title, std::u16string_view, std::u16string_view filter,
                                int) {
  // The title and the filter are recorded; the suggested file and the first filter are ignored.
  Headless().Dialogs.push_back({save ? "save" : "open", std::u16string(title), std::u16string(filter)});
  // Any path fits, the empty one included, which is how a test scripts a cancelled dialog.
  const Answer* answer = NextAnswer("file", [](const Answer&, int) { return true; }, 0);
  if (answer == nullptr) return {};
  std::u16string path = answer->Path;
  Headless().Answers.pop_front();
  return path;
}

std::int64_t ColorDialogNative(RGBA initial, std::u16string_view title) {
  // Keeps the starting colour in the record, so a test can check what the dialog was opened with.
  Headless().Dialogs.push_back({"color", std::u16string(title), u"", initial});
  const Answer* answer = NextAnswer("color", [](const Answer&, int) { return true; }, 0);
  if (answer == nullptr) return -1;
  std::int64_t color = answer->Color;
  Headless().Answers.pop_front();
  return color;
}

std::u16string ClipboardTextNative() { return Headless().Clipboard; }
// Stays within the test's own state; the desktop's clipboard is not touched.
void SetClipboardTextNative(std::u16string_view text) { Headless().Clipboard = text; }

// Null when another backend runs or none does, which turns the Inject functions built on it into
// no-ops.
CanvasRecord* ActiveCanvas(int canvas) { return Active() ? internal::FindCanvas(canvas) : nullptr; }
WindowRecord* ActiveWindow(int window) { return Active() ? internal::FindWindow(window) : nullptr; }

int ButtonEvent(int button, bool down) {
  switch (button) {
    case 1: return down ? kCanvasLeftButtonDown : kCanvasLeftButtonUp;
    case 2: return down ? kCanvasRightButtonDown : kCanvasRightButtonUp;
    case 3: return down ? kCanvasMiddleButtonDown : kCanvasMiddleButtonUp;
    // 0 marks a button that has no event; the callers test for it before they move the pointer or
    // queue anything.
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- injected input

namespace {

// The desktop pointer goes where the canvas event says the pointer is, as
// it does on a screen.
void FollowPointer(const CanvasRecord& canvas, int x, int y) {
  const WindowRecord* window = internal::FindWindow(canvas.Window);
  if (window == nullptr) return;
  // Adds up window origin, title bar, canvas offset and the position in the canvas. A window at
  // (100, 50) with a title bar, a canvas at (10, 20) and an event at (5, 5) put the pointer at
  // (115, 105). The first term is 64 bits wide, so the whole sum is, until Saturated narrows it.
  Headless().MouseX = Saturated(std::int64_t{window->X} + canvas.X + x);
  Headless().MouseY = Saturated(std::int64_t{window->Y} + Decoration(*window) + canvas.Y + y);
}

}  // namespace

void InjectMouseMove(int canvas, int x, int y, int modifiers) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    // The pointer moves when the event is injected, not when it is taken: after several injected
    // moves the desktop position is already that of the last one.
    FollowPointer(*record, x, y);
    internal::QueueCanvasEvent(*record, kCanvasMouseMove, x, y, modifiers);
  }
}

void InjectButtonDown(int canvas, int button, int x, int y, int modifiers) {
  CanvasRecord* record = ActiveCanvas(canvas);
  // An unknown button number leaves both the pointer and the queue as they were.
  if (record != nullptr && ButtonEvent(button, true) != 0) {
    FollowPointer(*record, x, y);
    internal::QueueCanvasEvent(*record, ButtonEvent(button, true), x, y, modifiers);
  }
}

void InjectButtonUp(int canvas, int button, int x, int y, int modifiers) {
  CanvasRecord* record = ActiveCanvas(canvas);
  if (record != nullptr && ButtonEvent(button, false) != 0) {
    FollowPointer(*record, x, y);
    internal::QueueCanvasEvent(*record, ButtonEvent(button, false), x, y, modifiers);
  }
}

void InjectWheel(int canvas, int notches, int x, int y, int modifiers) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    FollowPointer(*record, x, y);
    internal::QueueCanvasWheel(*record, notches, x, y, modifiers);
  }
}

void InjectPointerLeave(int canvas, int x, int y) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) internal::QueueCanvasEvent(*record, kCanvasMouseLeave, x, y, 0);
}

void InjectKeyDown(int canvas, int key, int modifiers) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    // Key events carry a key and character 0; InjectInput does the reverse, with key 0 and a
    // character. A test that wants a typed letter to look complete injects both.
    internal::QueueCanvasKeyEvent(*record, kCanvasKeyDown, key, 0, modifiers);
  }
}

void InjectKeyUp(int canvas, int key, int modifiers) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    internal::QueueCanvasKeyEvent(*record, kCanvasKeyUp, key, 0, modifiers);
  }
}

void InjectInput(int canvas, char16_t character, int modifiers) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    internal::QueueCanvasKeyEvent(*record, kCanvasInput, 0, character, modifiers);
  }
}

void InjectText(int canvas, std::u16string_view text) {
  // Copied into a string of its own, so the caller's text need not outlive the call.
  if (CanvasRecord* record = ActiveCanvas(canvas)) internal::QueueCanvasText(*record, kCanvasText, std::u16string(text));
}

void InjectPreedit(int canvas, std::u16string_view text, int cursor) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    internal::QueueCanvasText(*record, kCanvasPreedit, std::u16string(text), cursor);
  }
}

void InjectTakenKeyDown(int canvas, int key, int modifiers) {
  if (CanvasRecord* record = ActiveCanvas(canvas)) {
    // The final true is the only difference from InjectKeyDown: it marks the press as one the
    // input method took.
    internal::QueueCanvasKeyEvent(*record, kCanvasKeyDown, key, 0, modifiers, true);
  }
}

void InjectCloseRequest(int window) {
  // Only queues the request. The window stays open until the program reacts to the event and
  // closes it.
  if (ActiveWindow(window) == nullptr) return;
  Event event;
  event.Code = kEventCloseWindow;
  event.Window = window;
  internal::QueueEvent(event);
}

void InjectResize(int window, int width, int height) {
  WindowRecord* record = ActiveWindow(window);
  if (record == nullptr) return;
  // The user cannot drag a window past its limits either, so the size that arrives may differ from
  // the one asked for. Unlike ApplySizeLimits, this reports a resize even when the size stays the
  // same.
  record->Width = Clamp(width, record->MinWidth, record->MaxWidth);
  record->Height = Clamp(height, record->MinHeight, record->MaxHeight);
  internal::NoteWindowResized(*record);
}

void InjectMove(int window, int x, int y) {
  WindowRecord* record = ActiveWindow(window);
  if (record == nullptr) return;
  // Taken as given: a window may lie partly or wholly off the desktop.
  record->X = x;
  record->Y = y;
  internal::NoteWindowMoved(*record);
}

void InjectDropFiles(int window, const std::vector<std::string>& paths) {
  if (WindowRecord* record = ActiveWindow(window)) internal::QueueDropFiles(*record, paths);
}

// ---------------------------------------------------------------- dialogs

void AnswerMessageBox(int result) { Headless().Answers.push_back({"message", result, {}, -1}); }
// Works without a running backend, and Start keeps what is queued.
void AnswerFileDialog(std::u16string_view path) { Headless().Answers.push_back({"file", 0, std::u16string(path), -1}); }
void AnswerColorDialog(std::int64_t color) { Headless().Answers.push_back({"color", 0, {}, color}); }

// Refers to the live list, which grows with each dialog and is emptied by ClearDialogs; copy it to
// compare before and after.
const std::vector<DialogRecord>& Dialogs() { return Headless().Dialogs; }
void ClearDialogs() { Headless().Dialogs.clear(); }
// Zero at the end of a test shows that every scripted dialog was really opened.
std::size_t PendingAnswers() { return Headless().Answers.size(); }

void SetUnexpectedDialogHandler(UnexpectedDialogHandler handler) {
  // Null brings back the default, so NextAnswer can call the handler without a check.
  Headless().Unexpected = handler != nullptr ? handler : DefaultUnexpectedDialog;
}

// ---------------------------------------------------------------- clock and desktop

void AdvanceClock(std::int64_t milliseconds) {
  // Zero and negative steps are ignored, so a test cannot turn the clock back with this call.
  if (milliseconds > 0) Headless().Clock += milliseconds;
}
int LastWaitTimeout() { return Headless().LastWait; }
int WaitCount() { return Headless().Waits; }
void SetDoubleClickTime(int milliseconds) { Headless().DoubleClick = milliseconds; }
void SetDesktopSize(int width, int height) {
  // Affects windows centred from now on; those already open keep their place.
  Headless().DesktopWidth = width;
  Headless().DesktopHeight = height;
}
void SetDesktopMouse(int x, int y) {
  Headless().MouseX = x;
  Headless().MouseY = y;
}

// ---------------------------------------------------------------- looking at windows

std::vector<int> OpenWindows() {
  std::vector<int> numbers;
  // After shutdown the answer is an empty list, whatever the window table still holds.
  if (!internal::Global().Running) return numbers;
  for (const auto& entry : internal::Global().Windows) numbers.push_back(entry.first);
  return numbers;
}

int CanvasCursor(int canvas) {
  CanvasRecord* record = internal::FindCanvas(canvas);
  // An unknown canvas gives the default shape, so this result alone does not show that the canvas
  // exists.
  return record != nullptr ? record->Cursor : kCursorDefault;
}

void CanvasTextCaret(int canvas, int& x, int& y, int& width, int& height) {
  CanvasRecord* record = internal::FindCanvas(canvas);
  // All four outputs are written in either case, with zeros for an unknown canvas, so the caller
  // need not initialise them.
  x = record != nullptr ? record->TextCaret[0] : 0;
  y = record != nullptr ? record->TextCaret[1] : 0;
  width = record != nullptr ? record->TextCaret[2] : 0;
  height = record != nullptr ? record->TextCaret[3] : 0;
}

int CanvasTextInputResets(int canvas) {
  CanvasRecord* record = internal::FindCanvas(canvas);
  return record != nullptr ? record->TextInputResets : 0;
}

int CanvasPresentations(int canvas) {
  CanvasRecord* record = internal::FindCanvas(canvas);
  return record != nullptr ? record->Presentations : 0;
}

std::u16string WindowTitle(int window) {
  WindowRecord* record = internal::FindWindow(window);
  return record != nullptr ? record->Title : std::u16string();
}

int WindowFlags(int window) {
  WindowRecord* record = internal::FindWindow(window);
  return record != nullptr ? record->Flags : 0;
}

void WindowSizeLimits(int window, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
  WindowRecord* record = internal::FindWindow(window);
  // Zeros also mean no limit, so an unknown window looks the same as an unlimited one.
  minWidth = record != nullptr ? record->MinWidth : 0;
  minHeight = record != nullptr ? record->MinHeight : 0;
  maxWidth = record != nullptr ? record->MaxWidth : 0;
  maxHeight = record != nullptr ? record->MaxHeight : 0;
}

}  // namespace quillbox::platform::headless

namespace quillbox::platform::internal {

const BackendOps& HeadlessOps() {
  using namespace headless;
  // Built once and shared by reference. The entries have to follow the order in which BackendOps
  // declares its members, as C++ requires of designated initializers.
  static const BackendOps ops = {
      .Start = Start,
      .Stop = Stop,
      .Pump = Pump,
      .Wait = Wait,
      .OpenWindow = OpenWindowNative,
      .CloseWindow = Nothing,
      .MoveWindow = Nothing,
      .ResizeWindow = Nothing,
      .ApplySizeLimits = ApplySizeLimits,
      .SetTitle = Nothing,
      .OuterHeight = OuterHeight,
      .WindowScale = OneDevicePixel,
      .CreateCanvas = CreateCanvasNative,
      .ResizeCanvas = NothingCanvas,
      .FreeCanvas = NothingCanvas,
      .SetCursor = NothingCanvas,
      .CanvasDrawn = CountPresentation,
      .SetTextInput = NothingCanvas,
      .SetTextCaret = NothingCanvas,
      .ResetTextInput = CountReset,
      .DesktopWidth = DesktopWidthNative,
      .DesktopHeight = DesktopHeightNative,
      .DesktopMouseX = DesktopMouseXNative,
      .DesktopMouseY = DesktopMouseYNative,
      .Milliseconds = MillisecondsNative,
      .DoubleClickTime = DoubleClickTimeNative,
      .Sleep = SleepNative,
      .MessageBox = MessageBoxNative,
      .FileDialog = FileDialogNative,
      .ColorDialog = ColorDialogNative,
      .ClipboardText = ClipboardTextNative,
      .SetClipboardText = SetClipboardTextNative,
  };
  return ops;
}

}  // namespace quillbox::platform::internal

// What tests can do with the headless backend (platform::Init(Backend::Headless)):
// inject window-system events, answer dialogs from a script, drive the clock,
// and look at what windows hold. Windows, canvases, drawing, fonts and
// images work as on screen; canvas pixels are read with CanvasPixel and
// written with SaveCanvasPng (platform.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"
#include "platform/platform.h"

namespace quillbox::platform::headless {

// ---------------------------------------------------------------- injected input
//
// Each call queues the event the window system would deliver, as TakeEvent
// returns it: canvas events carry the canvas's window, the position, and the
// modifier bits given. Pointer events also move the desktop pointer to that
// spot of the window.

void InjectMouseMove(int canvas, int x, int y, int modifiers = 0);
// button: 1 left, 2 right, 3 middle.
void InjectButtonDown(int canvas, int button, int x, int y, int modifiers = 0);
void InjectButtonUp(int canvas, int button, int x, int y, int modifiers = 0);
void InjectWheel(int canvas, int notches, int x, int y, int modifiers = 0);
// The pointer crosses the canvas's edge at (x, y).
void InjectPointerLeave(int canvas, int x, int y);
void InjectKeyDown(int canvas, int key, int modifiers = 0);
void InjectKeyUp(int canvas, int key, int modifiers = 0);
void InjectInput(int canvas, char16_t character, int modifiers = 0);
// What an input method sends: text it committed (whole, as the GTK backend
// delivers it), its pre-edit with the cursor's place in UTF-16 units (empty
// text: composing ended), and a key press it took.
void InjectText(int canvas, std::u16string_view text);
void InjectPreedit(int canvas, std::u16string_view text, int cursor);
void InjectTakenKeyDown(int canvas, int key, int modifiers = 0);
void InjectCloseRequest(int window);
// The user resizes or moves the window: the window's geometry changes, its
// callback runs inside the next TakeEvent, and the matching event is queued.
void InjectResize(int window, int width, int height);
void InjectMove(int window, int x, int y);
// Files dropped on the window, as local paths: queues kEventDropFiles, as
// the GTK backend does for a drop with at least one local file (none for an
// empty list).
void InjectDropFiles(int window, const std::vector<std::string>& paths);

// ---------------------------------------------------------------- dialogs
//
// Every dialog takes the next scripted answer. A dialog opened with no answer
// left, or whose answer is of another kind, is a test failure: the handler
// set with SetUnexpectedDialogHandler is called (default: print the dialog's
// title and text to standard error and abort), and the dialog returns as if
// cancelled.

// kResultOk; kResultYes, kResultNo; kResultSave, kResultDiscard, kResultCancel
void AnswerMessageBox(int result);
void AnswerFileDialog(std::u16string_view path);  // empty text: cancelled
void AnswerColorDialog(std::int64_t color);       // -1: cancelled

struct DialogRecord {
  std::string Kind;  // "message", "open", "save", "color"
  std::u16string Title;
  std::u16string Text;  // message text, or the filter of a file dialog
  std::int64_t Color = -1;  // the colour a colour dialog started with
  int Flags = 0;            // a message box's buttons (MessageFlag)
};
// Every dialog opened since Init, oldest first.
const std::vector<DialogRecord>& Dialogs();
void ClearDialogs();
std::size_t PendingAnswers();

using UnexpectedDialogHandler = void (*)(const DialogRecord& dialog);
void SetUnexpectedDialogHandler(UnexpectedDialogHandler handler);

// ---------------------------------------------------------------- clock and desktop

// The clock starts at 0 and moves only when told; Sleep advances it, and so
// does WaitEvent with an empty queue, by its whole timeout, since nothing
// can arrive meanwhile. WaitEvent never blocks: with no limit and an empty
// queue it returns at once.
void AdvanceClock(std::int64_t milliseconds);
// The timeout of the most recent WaitEvent (-2 if none since Init), and how
// many WaitEvent calls there were since Init.
int LastWaitTimeout();
int WaitCount();
void SetDoubleClickTime(int milliseconds);
void SetDesktopSize(int width, int height);
void SetDesktopMouse(int x, int y);

// ---------------------------------------------------------------- looking at windows

std::vector<int> OpenWindows();
int CanvasCursor(int canvas);  // the shape last set with SetCanvasCursor
// The caret box the input method was last told (SetCanvasTextCaret), and
// how many times what it composed was abandoned (ResetCanvasTextInput).
void CanvasTextCaret(int canvas, int& x, int& y, int& width, int& height);
int CanvasTextInputResets(int canvas);
// How often a drawing on the canvas was stopped, each time showing it anew.
int CanvasPresentations(int canvas);
std::u16string WindowTitle(int window);
int WindowFlags(int window);
void WindowSizeLimits(int window, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);

// ---------------------------------------------------------------- accessibility

// What AccessNotify was told since Init or the last ClearAccessEvents, oldest
// first (only while AccessWanted(): RequestAccess() plays the screen reader).
struct AccessEventRecord {
  int Canvas = 0;
  AccessId Node = 0;
  AccessEvent Event = AccessEvent::NameChanged;
  int A = 0;
  int B = 0;
  AccessId Child = 0;
  std::u16string Text;
};
const std::vector<AccessEventRecord>& AccessEvents();
void ClearAccessEvents();

}  // namespace quillbox::platform::headless

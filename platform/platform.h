// The one adapter between Quillbox and the outside world: windows and their
// canvases, the event queue, vector drawing and text, fonts, raster images,
// dialogs, clipboard, desktop and clock.
//
// Two backends stand behind this header: GTK 3 (real windows) and headless
// (windows in memory, for tests and batch rendering; see
// platform/headless/headless.h for what tests can do with it). Drawing, text,
// fonts, images and the event queue are shared by both.
//
// Everything runs on one thread. Handles are plain ints; 0 is never a valid
// handle, so 0 reports failure. Texts are UTF-16, as the toolkit holds them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillbox::platform {

// red | green << 8 | blue << 16 | alpha << 24
using RGBA = std::uint32_t;

// ---------------------------------------------------------------- lifecycle

enum class Backend { Headless, Gtk };

// Starts the chosen backend. Gtk fails (returns false) without a display.
bool Init(Backend backend);
// The run-time teardown: closes every window, frees fonts and images, empties
// the event queue. Init may be called again afterwards.
void Shutdown();
Backend CurrentBackend();

// ---------------------------------------------------------------- events

// Platform event codes (Event::Code). Toolkit events posted with PostEvent
// use codes of their own, which must be above kEventLastPlatformCode.
enum EventCode : int {
  kEventNone = 0,
  kEventCanvas = 1,        // Object = canvas, Type = a CanvasEventType
  kEventCloseWindow = 2,   // the user asked to close Window; Type = a CloseType
  kEventSizeWindow = 3,    // Window changed its inner size
  kEventMoveWindow = 4,    // Window moved
  kEventDropFiles = 5,     // files were dropped on Window; Type = how many; DroppedFiles tells which
  kEventLastPlatformCode = 0xFFFF,
};

// Why a kEventCloseWindow came: a request the program may turn down, or the
// window was destroyed from outside and is gone already.
enum CloseType : int { kCloseRequested = 0, kCloseWindowGone = 1 };

enum CanvasEventType : int {
  kCanvasMouseMove = 1,
  kCanvasLeftButtonDown = 2,
  kCanvasLeftButtonUp = 3,
  kCanvasRightButtonDown = 4,
  kCanvasRightButtonUp = 5,
  kCanvasMiddleButtonDown = 6,
  kCanvasMiddleButtonUp = 7,
  kCanvasMouseWheel = 8,
  kCanvasKeyDown = 9,
  kCanvasKeyUp = 10,
  kCanvasInput = 11,       // a typed character
  kCanvasMouseEnter = 12,
  kCanvasMouseLeave = 13,
  kCanvasText = 14,     // text the input method committed: CanvasText
  kCanvasPreedit = 15,  // the input method's pre-edit changed: CanvasText, CanvasTextCursor
};

// Key codes of kCanvasKeyDown / kCanvasKeyUp. Letters are their upper-case
// character code ('A' = 0x41), digits their character code.
enum KeyCode : int {
  kKeyBackspace = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyShift = 0x10,
  kKeyControl = 0x11,
  kKeyAlt = 0x12,
  kKeyEscape = 0x1B,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyInsert = 0x2D,
  kKeyDelete = 0x2E,
};

enum Modifier : int { kModifierShift = 1, kModifierAlt = 2, kModifierControl = 4 };

struct Event {
  int Code = kEventNone;
  int Window = 0;
  int Object = 0;  // canvas of a canvas event; for posted events what the poster chose
  int Type = 0;
  int Data = 0;
  // Canvas events: pointer position in canvas pixels, wheel notches (positive
  // away from the user), key code, typed character, modifier bits.
  int X = 0;
  int Y = 0;
  int Wheel = 0;
  int Key = 0;
  char16_t Input = 0;
  int Modifiers = 0;
  // kCanvasText and kCanvasPreedit: the text, whole (several characters,
  // pairs never split), and the pre-edit's cursor in UTF-16 units.
  std::u16string Text;
  int TextCursor = 0;
  // kCanvasKeyDown and kCanvasKeyUp: the input method took the key (its
  // text, if any, comes as kCanvasText).
  bool KeyTaken = false;
};

// Takes the next event without waiting; Code is kEventNone when the queue is
// empty. Pending window-system work is run first, so resize and move
// callbacks are called from inside this call.
Event TakeEvent();
// Blocks until an event is queued or `timeoutMs` milliseconds pass (-1: no
// limit). Window-system work runs meanwhile; callbacks still run from
// TakeEvent. Returns at once when an event is already queued.
void WaitEvent(int timeoutMs);
// Appends an event to the same queue; it comes out after every event already
// queued.
void PostEvent(int code, int window, int object, int type, int data);

// The values of the canvas's last event taken by TakeEvent.
int CanvasMouseX(int canvas);
int CanvasMouseY(int canvas);
int CanvasWheel(int canvas);
int CanvasKey(int canvas);
char16_t CanvasInput(int canvas);
int CanvasModifiers(int canvas);
std::u16string CanvasText(int canvas);
int CanvasTextCursor(int canvas);
bool CanvasKeyTaken(int canvas);

// The local paths of the files of the last kEventDropFiles event taken by
// TakeEvent for `window`, in the order they were dropped; empty for any other
// window. A drop event's Data is the platform's own: it ties the event to its
// paths. They are kept until the window's next drop event is taken or the
// window closes.
std::vector<std::string> DroppedFiles(int window);

// ---------------------------------------------------------------- windows

enum WindowFlag : int {
  kWindowSystemMenu = 1,   // title bar with a close button
  kWindowMinimize = 2,     // minimise button
  kWindowMaximize = 4,     // maximise button
  kWindowSizeable = 8,     // resizable frame
  kWindowBorderless = 16,  // no decoration at all: popups and tooltips
  kWindowScreenCentered = 32,
  kWindowInvisible = 64,
  kWindowNoInput = 128,  // the pointer passes through to what lies below: tooltips
};

// Opens a top-level window of the given inner size. `number` -1 lets the
// platform choose a number; a window already open with the number is closed
// first. `parent` is the window a popup belongs to; a number that is not an
// open window, or the window itself, means none. Returns the window number,
// -1 on failure (0 is a valid window number).
int OpenWindow(int number, int x, int y, int width, int height, std::u16string_view title,
               int flags, int parent);
void CloseWindow(int window);
bool IsWindow(int window);
void MoveWindow(int window, int x, int y);
void ResizeWindow(int window, int width, int height);  // inner size
// 0 means no limit.
void SetWindowSizeLimits(int window, int minWidth, int minHeight, int maxWidth, int maxHeight);
void SetWindowTitle(int window, std::u16string_view title);
int WindowX(int window);
int WindowY(int window);
int WindowWidth(int window);        // inner
int WindowHeight(int window);       // inner
int WindowOuterHeight(int window);  // with the decoration

// Called from inside TakeEvent: resize for size, maximise and restore
// changes, move for position changes. nullptr removes a callback.
using WindowCallback = void (*)(int window);
void SetWindowCallbacks(int window, WindowCallback resize, WindowCallback move);

// ---------------------------------------------------------------- canvases

// A canvas covers (x, y, width, height) of a window's inner area. What is
// drawn on it stays until drawn over. Returns the canvas handle, 0 on failure.
int CreateCanvas(int window, int x, int y, int width, int height, bool keyboard);
void ResizeCanvas(int canvas, int width, int height);
void FreeCanvas(int canvas);
bool IsCanvas(int canvas);
int CanvasWidth(int canvas);
int CanvasHeight(int canvas);
int CanvasWindow(int canvas);

enum Cursor : int { kCursorDefault = 0, kCursorText = 2, kCursorLeftRight = 7, kCursorUpDown = 8 };
void SetCanvasCursor(int canvas, int cursor);

// Text input through the window system's input method, for a text being
// edited on a keyboard canvas. While it is on, key presses go to the input
// method first: dead keys and compose sequences, and the input methods of
// languages typed in several strokes, turn them into text, which comes as
// kCanvasText, and show what is being composed as kCanvasPreedit (drawn by
// the caller at the caret; an empty text ends it). Keys still come as
// kCanvasKeyDown and kCanvasKeyUp, in order, those the input method took
// flagged with KeyTaken. While it is off, typed characters come as
// kCanvasInput, one UTF-16 unit each. Turning it off abandons whatever was
// being composed.
void SetCanvasTextInput(int canvas, bool on);
bool CanvasTextInput(int canvas);
// The caret's box in canvas pixels: the input method puts its candidate
// window beside it.
void SetCanvasTextCaret(int canvas, int x, int y, int width, int height);
// Abandons what is being composed: the caret moved by other means.
void ResetCanvasTextInput(int canvas);

// Canvases are measured in logical pixels; on a screen of scale factor 2
// (HiDPI) their surfaces hold twice as many device pixels each way, so that
// what is drawn stays sharp.
//
// Reads one pixel as RGBA (alpha 255 where opaque); 0 outside the canvas. At
// a scale above 1, the average of the device pixels it covers.
RGBA CanvasPixel(int canvas, int x, int y);
// In device pixels.
bool SaveCanvasPng(int canvas, const std::string& path);

// ---------------------------------------------------------------- vector drawing
//
// Drawing goes to one target at a time, between StartDrawing and StopDrawing.
// Coordinates are canvas pixels. Calls outside a drawing do nothing.

bool StartDrawing(int canvas);
bool StartImageDrawing(int image);
// Ends the drawing; a canvas on screen shows what was drawn.
void StopDrawing();

void SaveState();
void RestoreState();

void MovePathCursor(double x, double y);
void AddPathLine(double x, double y);
void AddPathBox(double x, double y, double width, double height);
void AddPathEllipse(double centerX, double centerY, double radiusX, double radiusY);
// An arc of the given radius tangent to the line from the cursor to (x1, y1)
// and to the line from (x1, y1) to (x2, y2), joined to the cursor by a line.
void AddPathArc(double x1, double y1, double x2, double y2, double radius);
void ClosePath();
void ResetPath();

void SetColor(RGBA color);
// Gradients replace the colour until the next SetColor. Stops are added
// with AddGradientColor at positions 0 to 1.
void LinearGradient(double x1, double y1, double x2, double y2);
void CircularGradient(double centerX, double centerY, double radius);
void AddGradientColor(RGBA color, double position);

enum PathFlag : int {
  kPathPreserve = 1,  // keep the path after filling, stroking or clipping
  kPathRoundEnd = 16,
  kPathSquareEnd = 32,
  kPathRoundCorner = 64,
  kPathDiagonalCorner = 128,
};
void FillPath(int flags = 0);
void StrokePath(double width, int flags = 0);
// Narrows the clip to the current path.
void ClipPath(int flags = 0);
void ClipBox(double x, double y, double width, double height);

void DrawImage(int image, double x, double y, double width, double height, int alpha = 255);

// ---------------------------------------------------------------- fonts and text

enum FontFlag : int {
  kFontUnderline = 4,
  kFontStrikeOut = 8,
  kFontHighQuality = 16,
  kFontBold = 256,
  kFontItalic = 512,
};

// Loads a face by name (resolved through fontconfig, so an unknown face falls
// back to an installed one) at a size in points at 96 dpi. Returns a font
// handle, 0 on failure.
int LoadFont(std::u16string_view face, int points, int flags);
void FreeFont(int font);
bool IsFont(int font);

// Selects the font for text drawing and measuring at `size` canvas pixels;
// size 0 keeps the size it was loaded at.
void SelectFont(int font, double size = 0);
// Width and height of one line of text in the selected font. Without a
// drawing, they use the last font selected.
double TextWidth(std::u16string_view text);
double TextHeight(std::u16string_view text);
// The same, for a font at a size, at any time.
double MeasureTextWidth(int font, double size, std::u16string_view text);
double MeasureTextHeight(int font, double size, std::u16string_view text);
// Draws text with its top-left corner at the path cursor, broken into lines
// at `width` (0: no breaking) and cut off below `height` (0: no limit), in
// the current colour.
void DrawParagraph(std::u16string_view text, double width, double height);

// ---------------------------------------------------------------- raster images

// Images are measured in logical pixels too. Created and loaded ones have
// one device pixel to each; copies of a canvas keep its scale, and parts
// grabbed from an image keep the image's, so they are drawn back as sharp.
int CreateImage(int width, int height, RGBA fill);
// A copy of what the canvas shows.
int CopyCanvasImage(int canvas);
// A copy of part of an image (clipped to it); 0 when nothing is left.
int GrabImage(int image, int x, int y, int width, int height);
int LoadPngImage(const std::string& path);
bool SavePngImage(int image, const std::string& path);  // in device pixels
bool IsImage(int image);
int ImageWidth(int image);
int ImageHeight(int image);
// As CanvasPixel.
RGBA ImagePixel(int image, int x, int y);
void FreeImage(int image);

// ---------------------------------------------------------------- desktop and clock

int DesktopWidth();
int DesktopHeight();
int DesktopMouseX();
int DesktopMouseY();

std::int64_t Milliseconds();
int DoubleClickTime();
void Sleep(int milliseconds);

// ---------------------------------------------------------------- dialogs and clipboard

// kMessageSaveChanges asks whether to save before closing: Save, Close
// without Saving (kResultDiscard) and Cancel, the answer a box closed from
// its title bar gives too.
enum MessageFlag : int { kMessageOk = 0, kMessageYesNo = 1, kMessageSaveChanges = 2 };
enum MessageResult : int {
  kResultOk = 1,
  kResultCancel = 2,
  kResultYes = 6,
  kResultNo = 7,
  kResultSave = 10,
  kResultDiscard = 11,
};
int MessageBox(std::u16string_view title, std::u16string_view text, int flags);

// Filter: "Description|*.a;*.b" pairs joined by "|"; `firstFilter` is the
// index of the one selected first. Empty text when cancelled. File names are
// bytes to the system: a byte of one that is not part of valid UTF-8 comes
// as the lone surrogate U+DC00 + byte, which UTF-8 never gives, so that the
// chosen path keeps its bytes.
std::u16string OpenFileDialog(std::u16string_view title, std::u16string_view defaultFile,
                              std::u16string_view filter, int firstFilter);
std::u16string SaveFileDialog(std::u16string_view title, std::u16string_view defaultFile,
                              std::u16string_view filter, int firstFilter);
// The chosen colour (alpha 0), or -1 when cancelled. The dialog is titled
// `title`, or by the toolkit's default when it is empty.
std::int64_t ColorDialog(RGBA initial, std::u16string_view title = {});

std::u16string ClipboardText();
void SetClipboardText(std::u16string_view text);

}  // namespace quillbox::platform

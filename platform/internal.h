// State shared by the platform's parts and its two backends. Not for use
// outside platform/.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"
#include "platform/platform.h"

namespace quillbox::platform::internal {

struct WindowRecord {
  int Number = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;  // inner
  int Height = 0;
  std::u16string Title;
  int Flags = 0;
  int Parent = -1;
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
  WindowCallback Resize = nullptr;
  WindowCallback Move = nullptr;
  // Set when the window system changed the geometry; the callbacks run from
  // TakeEvent, never from inside a window-system handler.
  bool ResizePending = false;
  bool MovePending = false;
  // The paths of drop events still queued, by the event's Data, and those of
  // the last one taken.
  std::map<int, std::vector<std::string>> QueuedDrops;
  std::vector<std::string> Dropped;
  void* Native = nullptr;  // backend data
};

struct CanvasRecord {
  int Handle = 0;
  int Window = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool Keyboard = false;
  int Cursor = kCursorDefault;
  // Width by Height canvas pixels of Scale by Scale device pixels each,
  // carried as the surface's device scale.
  cairo_surface_t* Surface = nullptr;
  int Scale = 1;
  // Where the pointer was last seen, so key events can carry a position.
  int PointerX = 0;
  int PointerY = 0;
  double WheelRest = 0;  // smooth scrolling not yet worth a whole notch
  Event Taken;           // the last event TakeEvent returned for this canvas
  // Text input through the input method, and the caret's box it was last
  // told (canvas pixels).
  bool TextInput = false;
  int TextCaret[4] = {0, 0, 0, 0};
  int TextInputResets = 0;  // the headless backend counts them
  int Presentations = 0;  // drawings stopped on it (the headless backend counts them)
  void* Native = nullptr;
};

// What each backend does for the shared code. Plain function pointers so a
// backend is one table of free functions.
struct BackendOps {
  bool (*Start)();
  void (*Stop)();
  void (*Pump)();  // runs pending window-system work without waiting
  // Runs window-system work until the queue holds an event or `timeoutMs`
  // pass (negative: no limit).
  void (*Wait)(int timeoutMs);
  // Creates the native window for a record whose fields are filled in; may
  // correct X and Y (centring).
  bool (*OpenWindow)(WindowRecord& window);
  void (*CloseWindow)(WindowRecord& window);
  void (*MoveWindow)(WindowRecord& window);    // to the record's X, Y
  void (*ResizeWindow)(WindowRecord& window);  // to the record's Width, Height
  void (*ApplySizeLimits)(WindowRecord& window);
  void (*SetTitle)(WindowRecord& window);
  int (*OuterHeight)(const WindowRecord& window);
  // Device pixels to a logical pixel, each way, where the window is shown.
  int (*WindowScale)(const WindowRecord& window);
  bool (*CreateCanvas)(CanvasRecord& canvas, WindowRecord& window);
  void (*ResizeCanvas)(CanvasRecord& canvas);  // surface already replaced
  void (*FreeCanvas)(CanvasRecord& canvas);
  void (*SetCursor)(CanvasRecord& canvas);
  void (*CanvasDrawn)(CanvasRecord& canvas);  // show the surface again
  // Text input: the record's TextInput or TextCaret changed, or what is
  // being composed is to be abandoned.
  void (*SetTextInput)(CanvasRecord& canvas);
  void (*SetTextCaret)(CanvasRecord& canvas);
  void (*ResetTextInput)(CanvasRecord& canvas);
  int (*DesktopWidth)();
  int (*DesktopHeight)();
  int (*DesktopMouseX)();
  int (*DesktopMouseY)();
  std::int64_t (*Milliseconds)();
  int (*DoubleClickTime)();
  void (*Sleep)(int milliseconds);
  int (*MessageBox)(std::u16string_view title, std::u16string_view text, int flags);
  std::u16string (*FileDialog)(bool save, std::u16string_view title, std::u16string_view defaultFile,
                               std::u16string_view filter, int firstFilter);
  std::int64_t (*ColorDialog)(RGBA initial, std::u16string_view title);
  std::u16string (*ClipboardText)();
  void (*SetClipboardText)(std::u16string_view text);
};

const BackendOps& HeadlessOps();
const BackendOps& GtkOps();

struct State {
  bool Running = false;
  Backend Kind = Backend::Headless;
  const BackendOps* Ops = nullptr;
  std::map<int, WindowRecord> Windows;
  std::map<int, CanvasRecord> Canvases;
  std::deque<Event> Queue;
  int NextCanvas = 0;
  int NextDrop = 0;
};
State& Global();

// Where AccessNotify delivers while a backend listens (the GTK backend sets
// it once an assistive technology asked); ResetAccess forgets the latch, the
// hook and the headless log (Shutdown).
using AccessNotifyHook = void (*)(int canvas, AccessId node, AccessEvent event, int a, int b,
                                  AccessId child, const std::u16string& text);
void SetAccessNotifyHook(AccessNotifyHook hook);
void ResetAccess();

// Null when the platform is not running or the handle is unknown.
WindowRecord* FindWindow(int number);
CanvasRecord* FindCanvas(int handle);

// Event queue entry points for backends and test hooks.
void QueueEvent(const Event& event);
// A canvas event at a pointer position (which the canvas remembers).
void QueueCanvasEvent(CanvasRecord& canvas, int type, int x, int y, int modifiers);
// A canvas event at the last known pointer position: keys, typed characters.
void QueueCanvasKeyEvent(CanvasRecord& canvas, int type, int key, char16_t input, int modifiers,
                         bool taken = false);
// Text of the input method: kCanvasText, or kCanvasPreedit with its cursor.
void QueueCanvasText(CanvasRecord& canvas, int type, std::u16string text, int cursor = 0);
void QueueCanvasWheel(CanvasRecord& canvas, int notches, int x, int y, int modifiers);
// The window system changed a window's geometry (already stored in the
// record): queue the event and have the callback run from TakeEvent.
void NoteWindowResized(WindowRecord& window);
void NoteWindowMoved(WindowRecord& window);
// Files dropped on the window: queues kEventDropFiles unless `paths` is empty.
void QueueDropFiles(WindowRecord& window, std::vector<std::string> paths);

// Gives the canvas a new surface of the size and scale, carrying over what
// the old one showed; false (nothing changed) when cairo refuses.
bool ReplaceCanvasSurface(CanvasRecord& canvas, int width, int height, int scale);

// A drawing whose target is going away ends first.
void EndDrawingOnCanvas(int canvas);
void EndDrawingOnImage(int image);
cairo_t* DrawingContext();                 // null outside a drawing
cairo_surface_t* ImageSurface(int image);  // null when unknown
// Clipping and text decorations consume cairo's current path, which the
// caller may still be building: set it aside and put it back afterwards.
cairo_path_t* SetPathAside(cairo_t* cr);
void PutPathBack(cairo_t* cr, cairo_path_t* path);

// Teardown.
void FreeAllFonts();
void FreeAllImages();

// A new ARGB32 surface of the size in logical pixels, `scale` device pixels
// to each (its device scale), filled with `fill`; carries over the
// overlapping part of `from` when given. Null when cairo refuses.
cairo_surface_t* NewSurface(int width, int height, RGBA fill, cairo_surface_t* from = nullptr, int scale = 1);
// A surface's device pixels to a logical pixel, and its size in logical pixels.
int SurfaceScale(cairo_surface_t* surface);
int SurfaceWidth(cairo_surface_t* surface);
int SurfaceHeight(cairo_surface_t* surface);
// The logical pixel at (x, y): the average of its device pixels.
RGBA SurfacePixel(cairo_surface_t* surface, int x, int y);

// UTF-16 <-> UTF-8; unpaired surrogates and invalid bytes become U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

}  // namespace quillbox::platform::internal

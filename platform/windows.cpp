// Window and canvas records, shared by both backends; the backend adds the
// native side through its function table.
#include <algorithm>
#include <vector>

#include "platform/internal.h"

namespace quillbox::platform {
namespace internal {

// Gives null when no backend is running, which also protects callers from using Ops while it is
// null. The pointer leads into the stored record and must not be kept past CloseWindow.
WindowRecord* FindWindow(int number) {
  State& state = Global();
  if (!state.Running) return nullptr;
  auto found = state.Windows.find(number);
  return found != state.Windows.end() ? &found->second : nullptr;
}

CanvasRecord* FindCanvas(int handle) {
  State& state = Global();
  if (!state.Running) return nullptr;
  auto found = state.Canvases.find(handle);
  return found != state.Canvases.end() ? &found->second : nullptr;
}

}  // namespace internal

using internal::CanvasRecord;
using internal::FindCanvas;
using internal::FindWindow;
using internal::Global;
using internal::WindowRecord;

namespace {

// Numbers the platform picks come from a range applications leave alone.
constexpr int kFirstAutomaticWindow = 1'000'000;
// Canvases get a range of their own so a canvas handle never looks like a
// window or gadget number.
constexpr int kFirstCanvas = 0x10000000;
constexpr RGBA kWhite = 0xFFFFFFFF;

// A limit of 0 means none. The maximum is applied last and wins over a larger minimum: a value of
// 50 with limits 400 and 300 gives 300. The result is at least 1 in any case.
int Limit(int value, int minimum, int maximum) {
  if (minimum > 0) value = std::max(value, minimum);
  if (maximum > 0) value = std::min(value, maximum);
  return std::max(value, 1);
}

// Ending the drawing comes first because StopDrawing flushes the surface and reports the canvas to
// the backend, so both must still be there. The caller erases the map entry afterwards.
void FreeCanvasRecord(CanvasRecord& canvas) {
  internal::EndDrawingOnCanvas(canvas.Handle);
  Global().Ops->FreeCanvas(canvas);
  cairo_surface_destroy(canvas.Surface);
  canvas.Surface = nullptr;
}

}  // namespace

namespace internal {

// The new surface is made before anything is given up, so on failure the canvas keeps its old
// surface and size. A drawing running on the canvas is ended, and the caller has to start it again
// to draw on the new surface. Telling the backend is also left to the caller.
bool ReplaceCanvasSurface(CanvasRecord& canvas, int width, int height, int scale) {
  cairo_surface_t* surface = NewSurface(width, height, kWhite, canvas.Surface, scale);
  if (surface == nullptr) return false;
  EndDrawingOnCanvas(canvas.Handle);
  cairo_surface_destroy(canvas.Surface);
  canvas.Surface = surface;
  canvas.Width = width;
  canvas.Height = height;
  canvas.Scale = scale;
  return true;
}

}  // namespace internal

// Returns the window number, or -1 on failure. Passing -1 asks for a free number; a number already
// in use has its old window closed first, along with that window's canvases.
int OpenWindow(int number, int x, int y, int width, int height, std::u16string_view title,
               int flags, int parent) {
  internal::State& state = Global();
  if (!state.Running || number < -1) return -1;
  if (number == -1) {
    // Takes the lowest free number: with 1000000 and 1000001 open it picks 1000002, and a number
    // freed by closing is given out again.
    number = kFirstAutomaticWindow;
    while (state.Windows.count(number) != 0) ++number;
  } else if (state.Windows.count(number) != 0) {
    CloseWindow(number);
  }
  WindowRecord record;
  record.Number = number;
  record.X = x;
  record.Y = y;
  record.Width = std::max(width, 1);
  record.Height = std::max(height, 1);
  record.Title = title;
  record.Flags = flags;
  // Looked up after the old window has been closed. A parent that is not open, or is the window
  // itself, becomes -1.
  record.Parent = parent != number && FindWindow(parent) != nullptr ? parent : -1;
  // The record goes into the map before the backend sees it, so the backend is handed the stored
  // record and not the local one. If it refuses, the entry is taken out again.
  WindowRecord& window = state.Windows.emplace(number, std::move(record)).first->second;
  if (!state.Ops->OpenWindow(window)) {
    state.Windows.erase(number);
    return -1;
  }
  return number;
}

void CloseWindow(int number) {
  internal::State& state = Global();
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return;
  // Canvases go while their window is still open, so the backend can release each one before its
  // window. Erasing returns the next entry, which keeps the loop valid.
  for (auto it = state.Canvases.begin(); it != state.Canvases.end();) {
    if (it->second.Window == number) {
      FreeCanvasRecord(it->second);
      it = state.Canvases.erase(it);
    } else {
      ++it;
    }
  }
  state.Ops->CloseWindow(*window);
  state.Windows.erase(number);
}

bool IsWindow(int window) { return FindWindow(window) != nullptr; }

void MoveWindow(int number, int x, int y) {
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return;
  window->X = x;
  window->Y = y;
  Global().Ops->MoveWindow(*window);
}

// The limits are applied to the record before the backend is told, so WindowWidth and WindowHeight
// then report the limited size, not the one asked for.
void ResizeWindow(int number, int width, int height) {
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return;
  window->Width = Limit(width, window->MinWidth, window->MaxWidth);
  window->Height = Limit(height, window->MinHeight, window->MaxHeight);
  Global().Ops->ResizeWindow(*window);
}

// Negative limits are stored as 0, meaning none. The recorded size is not adjusted here; the next
// ResizeWindow applies the new limits to it.
void SetWindowSizeLimits(int number, int minWidth, int minHeight, int maxWidth, int maxHeight) {
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return;
  window->MinWidth = std::max(minWidth, 0);
  window->MinHeight = std::max(minHeight, 0);
  window->MaxWidth = std::max(maxWidth, 0);
  window->MaxHeight = std::max(maxHeight, 0);
  Global().Ops->ApplySizeLimits(*window);
}

void SetWindowTitle(int number, std::u16string_view title) {
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return;
  window->Title = title;
  Global().Ops->SetTitle(*window);
}

// An unknown window gives 0, which can also be a real position; IsWindow tells the two apart. The
// other getters here answer in the same way.
int WindowX(int number) {
  WindowRecord* window = FindWindow(number);
  return window != nullptr ? window->X : 0;
}
int WindowY(int number) {
  WindowRecord* window = FindWindow(number);
  return window != nullptr ? window->Y : 0;
}
int WindowWidth(int number) {
  WindowRecord* window = FindWindow(number);
  return window != nullptr ? window->Width : 0;
}
int WindowHeight(int number) {
  WindowRecord* window = FindWindow(number);
  return window != nullptr ? window->Height : 0;
}
// The record holds no outer height, so this one is asked of the backend.
int WindowOuterHeight(int number) {
  WindowRecord* window = FindWindow(number);
  return window != nullptr ? Global().Ops->OuterHeight(*window) : 0;
}

// Both callbacks are replaced together, so a caller changing one has to pass the other again.
void SetWindowCallbacks(int number, WindowCallback resize, WindowCallback move) {
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return;
  window->Resize = resize;
  window->Move = move;
}

// ---------------------------------------------------------------- canvases

int CreateCanvas(int number, int x, int y, int width, int height, bool keyboard) {
  internal::State& state = Global();
  WindowRecord* window = FindWindow(number);
  if (window == nullptr) return 0;
  // Unlike a window, a canvas may be 0 wide or high.
  width = std::max(width, 0);
  height = std::max(height, 0);
  const int scale = state.Ops->WindowScale(*window);
  cairo_surface_t* surface = internal::NewSurface(width, height, kWhite, nullptr, scale);
  if (surface == nullptr) return 0;
  // Counting starts from 1, so the first handle is 0x10000001. The counter only goes up here, and
  // a number is used up even if the backend then refuses the canvas.
  int handle = kFirstCanvas + ++state.NextCanvas;
  CanvasRecord& canvas = state.Canvases[handle];
  canvas.Handle = handle;
  canvas.Window = number;
  canvas.X = x;
  canvas.Y = y;
  canvas.Width = width;
  canvas.Height = height;
  canvas.Keyboard = keyboard;
  canvas.Surface = surface;
  canvas.Scale = scale;
  if (!state.Ops->CreateCanvas(canvas, *window)) {
    // The surface is destroyed directly, without FreeCanvasRecord, because the backend did not
    // create its side and must not be asked to free it.
    cairo_surface_destroy(surface);
    state.Canvases.erase(handle);
    return 0;
  }
  return handle;
}

void ResizeCanvas(int handle, int width, int height) {
  CanvasRecord* canvas = FindCanvas(handle);
  if (canvas == nullptr) return;
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps the surface and does not interrupt a drawing in progress. Negative
  // sizes have become 0 by this point, so they compare equal to an empty canvas.
  if (width == canvas->Width && height == canvas->Height) return;
  if (internal::ReplaceCanvasSurface(*canvas, width, height, canvas->Scale)) Global().Ops->ResizeCanvas(*canvas);
}

void FreeCanvas(int handle) {
  CanvasRecord* canvas = FindCanvas(handle);
  if (canvas == nullptr) return;
  FreeCanvasRecord(*canvas);
  Global().Canvases.erase(handle);
}

bool IsCanvas(int canvas) { return FindCanvas(canvas) != nullptr; }

int CanvasWidth(int handle) {
  CanvasRecord* canvas = FindCanvas(handle);
  return canvas != nullptr ? canvas->Width : 0;
}
int CanvasHeight(int handle) {
  CanvasRecord* canvas = FindCanvas(handle);
  return canvas != nullptr ? canvas->Height : 0;
}
// Gives 0 for an unknown canvas, but 0 is also a number OpenWindow accepts, so check IsCanvas
// where that matters.
int CanvasWindow(int handle) {
  CanvasRecord* canvas = FindCanvas(handle);
  return canvas != nullptr ? canvas->Window : 0;
}

void SetCanvasCursor(int handle, int cursor) {
  CanvasRecord* canvas = FindCanvas(handle);
  if (canvas == nullptr || canvas->Cursor == cursor) return;
  canvas->Cursor = cursor;
  Global().Ops->SetCursor(*canvas);
}

RGBA CanvasPixel(int handle, int x, int y) {
  CanvasRecord* canvas = FindCanvas(handle);
  return canvas != nullptr ? internal::SurfacePixel(canvas->Surface, x, y) : 0;
}

// An empty canvas is refused before cairo is asked to write it. The flush finishes pending drawing
// so that the file shows it, and a drawing in progress is not ended.
bool SaveCanvasPng(int handle, const std::string& path) {
  CanvasRecord* canvas = FindCanvas(handle);
  if (canvas == nullptr || canvas->Width == 0 || canvas->Height == 0) return false;
  cairo_surface_flush(canvas->Surface);
  return cairo_surface_write_to_png(canvas->Surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace quillbox::platform

// GTK 3 backend: one GtkWindow per window, a GtkLayout inside it, and one
// GtkDrawingArea per canvas that shows the canvas's surface. Signal
// handlers only append events; callbacks run later from TakeEvent.
#include "platform/gtk/gtk_backend.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace quillbox::platform::gtk {
namespace {

using internal::CanvasRecord;
using internal::WindowRecord;

WindowData* Data(const WindowRecord& window) { return static_cast<WindowData*>(window.Native); }
CanvasData* Data(const CanvasRecord& canvas) { return static_cast<CanvasData*>(canvas.Native); }

// Handlers get the window number or canvas handle, not a pointer: the
// record may be gone by the time a late signal arrives.
gpointer Tag(int value) { return GINT_TO_POINTER(value); }
int Untag(gpointer value) { return GPOINTER_TO_INT(value); }

GdkCursor* cursors[4] = {};  // text, left-right, up-down; default is none

// ---------------------------------------------------------------- lifecycle

bool Start() {
  static bool backendsChosen = false;
  if (!backendsChosen) {
    // Window positions and the desktop pointer, which the toolkit relies
    // on, exist only on X11; under Wayland run through XWayland.
    gdk_set_allowed_backends("x11,*");
    backendsChosen = true;
  }
  if (!gtk_init_check(nullptr, nullptr) || gdk_display_get_default() == nullptr) return false;
  // Another client may destroy one of our windows at any moment (a window
  // manager, xkill), and requests already on their way to it then fail.
  // GDK ends the program on an X error that none of its traps expected,
  // and the requests that meet a vanished window are ours and GTK's alike,
  // so no trap around our own calls could catch them all: an outermost
  // trap, never popped, takes every error that no inner trap claims.
  static GdkDisplay* trapped = nullptr;
  GdkDisplay* display = gdk_display_get_default();
  if (display != trapped && GDK_IS_X11_DISPLAY(display)) {
    gdk_x11_display_error_trap_push(display);
    trapped = display;
  }
  // The icon installed into the desktop's icon theme; where it is missing,
  // windows go without one.
  gtk_window_set_default_icon_name("quillbox");
  return true;
}

void Pump() {
  // Bounded, in case some source is always ready.
  for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

gboolean OnWaitOver(gpointer over) {
  *static_cast<bool*>(over) = true;
  return G_SOURCE_REMOVE;
}

void Wait(int timeoutMs) {
  Pump();
  if (timeoutMs == 0) return;
  const std::deque<Event>& queue = internal::Global().Queue;
  // The deadline is ours, on the clock Milliseconds reads: a GLib timer
  // counts from the time its main context cached, which may be older, and
  // a program that waits for a deadline must not wake just before it.
  const gint64 deadline = timeoutMs > 0 ? g_get_monotonic_time() + gint64{timeoutMs} * 1000 : -1;
  while (queue.empty()) {
    bool over = false;
    guint timer = 0;
    if (deadline >= 0) {
      const gint64 left = deadline - g_get_monotonic_time();
      if (left <= 0) return;
      timer = g_timeout_add(static_cast<guint>((left + 999) / 1000), OnWaitOver, &over);
    }
    // Sleeps in poll() until the X connection or some source is ready, so
    // an idle program costs nothing.
    g_main_context_iteration(nullptr, TRUE);
    if (timer != 0 && !over) g_source_remove(timer);
  }
}

void Stop() {
  for (GdkCursor*& cursor : cursors) {
    if (cursor != nullptr) g_object_unref(cursor);
    cursor = nullptr;
  }
  Pump();  // let destroyed windows disappear from the screen
}

// ---------------------------------------------------------------- windows

void ApplySizeLimits(WindowRecord& window) {
  GdkGeometry geometry = {};
  int mask = 0;
  if (!(window.Flags & kWindowSizeable)) {
    // Fixed size through equal limits rather than gtk_window_set_resizable,
    // which would shrink the window to its (empty) content's request.
    geometry.min_width = geometry.max_width = window.Width;
    geometry.min_height = geometry.max_height = window.Height;
    mask = GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE;
  } else {
    if (window.MinWidth > 0 || window.MinHeight > 0) {
      geometry.min_width = std::max(window.MinWidth, 1);
      geometry.min_height = std::max(window.MinHeight, 1);
      mask |= GDK_HINT_MIN_SIZE;
    }
    if (window.MaxWidth > 0 || window.MaxHeight > 0) {
      geometry.max_width = window.MaxWidth > 0 ? window.MaxWidth : G_MAXSHORT;
      geometry.max_height = window.MaxHeight > 0 ? window.MaxHeight : G_MAXSHORT;
      mask |= GDK_HINT_MAX_SIZE;
    }
  }
  gtk_window_set_geometry_hints(GTK_WINDOW(Data(window)->Window), nullptr, &geometry,
                                static_cast<GdkWindowHints>(mask));
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer tag) {
  Event event;
  event.Code = kEventCloseWindow;
  event.Window = Untag(tag);
  if (internal::FindWindow(event.Window) != nullptr) internal::QueueEvent(event);
  return TRUE;  // the application decides whether to close
}

// The X window was destroyed from outside (by another client, or the
// server). Left to themselves, GDK would tear down a window it still thought
// alive and GTK would destroy the GtkWindow under our records. Before GDK
// hears of it, the widget gives up its native window the ordinary way,
// hidden as a window never shown: GDK then takes the notice for the end of
// a window it destroyed itself, and the widget lives on until CloseWindow.
// The requests that reach the vanished X window fail, as expected. The
// program hears of it as a close request.
GdkFilterReturn OnXEvent(GdkXEvent* native, GdkEvent*, gpointer tag) {
  const auto* xevent = static_cast<const XEvent*>(native);
  if (xevent->type != DestroyNotify) return GDK_FILTER_CONTINUE;
  WindowRecord* window = internal::FindWindow(Untag(tag));
  if (window == nullptr) return GDK_FILTER_CONTINUE;
  GtkWidget* widget = Data(*window)->Window;
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (gdkWindow == nullptr || xevent->xdestroywindow.window != gdk_x11_window_get_xid(gdkWindow)) {
    return GDK_FILTER_CONTINUE;
  }
  GdkDisplay* display = gdk_window_get_display(gdkWindow);
  gdk_x11_display_error_trap_push(display);
  gtk_widget_hide(widget);
  gtk_widget_unrealize(widget);
  gdk_x11_display_error_trap_pop_ignored(display);
  Event event;
  event.Code = kEventCloseWindow;
  event.Window = window->Number;
  event.Type = kCloseWindowGone;
  internal::QueueEvent(event);
  return GDK_FILTER_CONTINUE;
}

void OnWindowRealize(GtkWidget* widget, gpointer tag) {
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (GDK_IS_X11_WINDOW(gdkWindow)) gdk_window_add_filter(gdkWindow, OnXEvent, tag);
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer tag) {
  WindowRecord* window = internal::FindWindow(Untag(tag));
  if (window == nullptr) return FALSE;
  int x = 0;
  int y = 0;
  gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
  if (x != window->X || y != window->Y) {
    window->X = x;
    window->Y = y;
    internal::NoteWindowMoved(*window);
  }
  return FALSE;
}

// The layout fills the window's inner area, so its allocation is the inner size.
void OnLayoutAllocate(GtkWidget*, GdkRectangle* allocation, gpointer tag) {
  WindowRecord* window = internal::FindWindow(Untag(tag));
  if (window == nullptr || (allocation->width == window->Width && allocation->height == window->Height)) return;
  window->Width = allocation->width;
  window->Height = allocation->height;
  internal::NoteWindowResized(*window);
}

int DesktopWidth();
int DesktopHeight();

bool OpenWindow(WindowRecord& window) {
  bool borderless = (window.Flags & kWindowBorderless) != 0;
  // Popups and tooltips must not take the focus or be placed by a window manager.
  GtkWidget* widget = gtk_window_new(borderless ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
  GtkWindow* gtkWindow = GTK_WINDOW(widget);
  auto* data = new WindowData{widget, gtk_layout_new(nullptr, nullptr)};
  window.Native = data;
  gtk_window_set_title(gtkWindow, internal::ToUtf8(window.Title).c_str());
  if (!borderless) gtk_window_set_deletable(gtkWindow, (window.Flags & kWindowSystemMenu) != 0);
  if (WindowRecord* parent = internal::FindWindow(window.Parent)) {
    gtk_window_set_transient_for(gtkWindow, GTK_WINDOW(Data(*parent)->Window));
  }
  gtk_window_set_default_size(gtkWindow, window.Width, window.Height);
  ApplySizeLimits(window);
  if (window.Flags & kWindowScreenCentered) {
    window.X = (DesktopWidth() - window.Width) / 2;
    window.Y = (DesktopHeight() - window.Height) / 2;
  }
  gtk_window_move(gtkWindow, window.X, window.Y);
  gtk_container_add(GTK_CONTAINER(widget), data->Layout);
  g_signal_connect(widget, "delete-event", G_CALLBACK(OnDelete), Tag(window.Number));
  g_signal_connect_after(widget, "realize", G_CALLBACK(OnWindowRealize), Tag(window.Number));
  g_signal_connect(widget, "configure-event", G_CALLBACK(OnConfigure), Tag(window.Number));
  g_signal_connect(data->Layout, "size-allocate", G_CALLBACK(OnLayoutAllocate), Tag(window.Number));
  gtk_widget_show(data->Layout);
  if (window.Flags & kWindowNoInput) {
    // An empty input shape: the pointer stays with the window below, so a
    // tooltip opened under the pointer does not make it "leave" that window.
    cairo_region_t* nothing = cairo_region_create();
    gtk_widget_input_shape_combine_region(widget, nothing);
    cairo_region_destroy(nothing);
  }
  if (!(window.Flags & kWindowInvisible)) gtk_widget_show(widget);
  return true;
}

void CloseWindow(WindowRecord& window) {
  WindowData* data = Data(window);
  gtk_widget_destroy(data->Window);
  delete data;
  window.Native = nullptr;
}

void MoveWindow(WindowRecord& window) { gtk_window_move(GTK_WINDOW(Data(window)->Window), window.X, window.Y); }

void ResizeWindow(WindowRecord& window) {
  ApplySizeLimits(window);  // a fixed-size window's limits follow its size
  gtk_window_resize(GTK_WINDOW(Data(window)->Window), window.Width, window.Height);
}

void SetTitle(WindowRecord& window) {
  gtk_window_set_title(GTK_WINDOW(Data(window)->Window), internal::ToUtf8(window.Title).c_str());
}

// Under X11 one scale holds for the whole screen: GDK_SCALE, or the
// desktop's setting.
int WindowScale(const WindowRecord& window) { return gtk_widget_get_scale_factor(Data(window)->Window); }

int OuterHeight(const WindowRecord& window) {
  GdkWindow* gdkWindow = gtk_widget_get_window(Data(window)->Window);
  if (gdkWindow == nullptr || !gtk_widget_get_mapped(Data(window)->Window)) return window.Height;
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  return std::max(frame.height, window.Height);
}

// ---------------------------------------------------------------- canvas input

int Modifiers(guint state) {
  int modifiers = 0;
  if (state & GDK_SHIFT_MASK) modifiers |= kModifierShift;
  if (state & GDK_MOD1_MASK) modifiers |= kModifierAlt;
  if (state & GDK_CONTROL_MASK) modifiers |= kModifierControl;
  return modifiers;
}

CanvasRecord* Canvas(gpointer tag) { return internal::FindCanvas(Untag(tag)); }

int Floor(double value) { return static_cast<int>(std::floor(value)); }

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr) return FALSE;
  cairo_set_source_surface(cr, canvas->Surface, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  // Double and triple presses come on top of the plain presses; clicks are
  // counted by whoever reads the events.
  if (canvas == nullptr || (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)) return TRUE;
  bool down = event->type == GDK_BUTTON_PRESS;
  int type = 0;
  switch (event->button) {
    case 1: type = down ? kCanvasLeftButtonDown : kCanvasLeftButtonUp; break;
    case 2: type = down ? kCanvasMiddleButtonDown : kCanvasMiddleButtonUp; break;
    case 3: type = down ? kCanvasRightButtonDown : kCanvasRightButtonUp; break;
    default: return FALSE;
  }
  if (down && canvas->Keyboard) gtk_widget_grab_focus(widget);
  internal::QueueCanvasEvent(*canvas, type, Floor(event->x), Floor(event->y), Modifiers(event->state));
  return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer tag) {
  if (CanvasRecord* canvas = Canvas(tag)) {
    internal::QueueCanvasEvent(*canvas, kCanvasMouseMove, Floor(event->x), Floor(event->y), Modifiers(event->state));
  }
  return TRUE;
}

gboolean OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr || event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  internal::QueueCanvasEvent(*canvas, event->type == GDK_ENTER_NOTIFY ? kCanvasMouseEnter : kCanvasMouseLeave,
                             Floor(event->x), Floor(event->y), Modifiers(event->state));
  return FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* event, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr) return FALSE;
  int notches = 0;
  switch (event->direction) {
    case GDK_SCROLL_UP: notches = 1; break;
    case GDK_SCROLL_DOWN: notches = -1; break;
    case GDK_SCROLL_SMOOTH: {
      // Touchpads scroll in fractions; pass them on as whole notches.
      canvas->WheelRest -= event->delta_y;
      double whole = std::trunc(canvas->WheelRest);
      canvas->WheelRest -= whole;
      notches = static_cast<int>(whole);
      break;
    }
    default: return FALSE;
  }
  if (notches != 0) {
    internal::QueueCanvasWheel(*canvas, notches, Floor(event->x), Floor(event->y), Modifiers(event->state));
  }
  return TRUE;
}

// Key codes as the toolkit knows them: letters and digits by the key's
// unshifted meaning, so Shift+1 is still the key '1'.
int KeyCode(const GdkEventKey* event) {
  guint keyval = event->keyval;
  switch (keyval) {
    case GDK_KEY_BackSpace: return kKeyBackspace;
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: case GDK_KEY_KP_Tab: return kKeyTab;
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: case GDK_KEY_ISO_Enter: return kKeyReturn;
    case GDK_KEY_Shift_L: case GDK_KEY_Shift_R: return kKeyShift;
    case GDK_KEY_Control_L: case GDK_KEY_Control_R: return kKeyControl;
    case GDK_KEY_Alt_L: case GDK_KEY_Alt_R: case GDK_KEY_Meta_L: case GDK_KEY_Meta_R: return kKeyAlt;
    case GDK_KEY_Pause: return 0x13;
    case GDK_KEY_Caps_Lock: return 0x14;
    case GDK_KEY_Escape: return kKeyEscape;
    case GDK_KEY_space: case GDK_KEY_KP_Space: return 0x20;
    case GDK_KEY_Page_Up: case GDK_KEY_KP_Page_Up: return kKeyPageUp;
    case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Down: return kKeyPageDown;
    case GDK_KEY_End: case GDK_KEY_KP_End: return kKeyEnd;
    case GDK_KEY_Home: case GDK_KEY_KP_Home: return kKeyHome;
    case GDK_KEY_Left: case GDK_KEY_KP_Left: return kKeyLeft;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: return kKeyUp;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: return kKeyRight;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: return kKeyDown;
    case GDK_KEY_Insert: case GDK_KEY_KP_Insert: return kKeyInsert;
    case GDK_KEY_Delete: case GDK_KEY_KP_Delete: return kKeyDelete;
    case GDK_KEY_Super_L: return 0x5B;
    case GDK_KEY_Super_R: return 0x5C;
    case GDK_KEY_Menu: return 0x5D;
    case GDK_KEY_KP_Multiply: return 0x6A;
    case GDK_KEY_KP_Add: return 0x6B;
    case GDK_KEY_KP_Subtract: return 0x6D;
    case GDK_KEY_KP_Decimal: return 0x6E;
    case GDK_KEY_KP_Divide: return 0x6F;
    default: break;
  }
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return 0x60 + static_cast<int>(keyval - GDK_KEY_KP_0);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return 0x70 + static_cast<int>(keyval - GDK_KEY_F1);
  guint base = keyval;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event->window));
  gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode, static_cast<GdkModifierType>(0),
                                      event->group, &base, nullptr, nullptr, nullptr);
  if (base >= GDK_KEY_a && base <= GDK_KEY_z) return 'A' + static_cast<int>(base - GDK_KEY_a);
  if (base >= GDK_KEY_A && base <= GDK_KEY_Z) return static_cast<int>(base);
  if (base >= GDK_KEY_0 && base <= GDK_KEY_9) return static_cast<int>(base);
  switch (base) {
    case GDK_KEY_semicolon: return 0xBA;
    case GDK_KEY_equal: return 0xBB;
    case GDK_KEY_comma: return 0xBC;
    case GDK_KEY_minus: return 0xBD;
    case GDK_KEY_period: return 0xBE;
    case GDK_KEY_slash: return 0xBF;
    case GDK_KEY_grave: return 0xC0;
    case GDK_KEY_bracketleft: return 0xDB;
    case GDK_KEY_backslash: return 0xDC;
    case GDK_KEY_bracketright: return 0xDD;
    case GDK_KEY_apostrophe: return 0xDE;
    default: return 0;
  }
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr) return FALSE;
  bool down = event->type == GDK_KEY_PRESS;
  int key = KeyCode(event);
  // The state is from before the event; a modifier key's own bit counts
  // from its press to its release.
  int modifiers = Modifiers(event->state);
  int own = key == kKeyShift ? kModifierShift : key == kKeyControl ? kModifierControl : key == kKeyAlt ? kModifierAlt : 0;
  modifiers = down ? (modifiers | own) : (modifiers & ~own);
  // While a text is edited the input method sees the key first; its text
  // comes from there, and the key still comes, flagged, after it.
  const bool taken = FilterKey(*canvas, event);
  if (key != 0) internal::QueueCanvasKeyEvent(*canvas, down ? kCanvasKeyDown : kCanvasKeyUp, key, 0, modifiers, taken);
  if (down && !canvas->TextInput && !(modifiers & (kModifierControl | kModifierAlt))) {
    gunichar c = gdk_keyval_to_unicode(event->keyval);
    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
      if (c >= 0x10000) {
        internal::QueueCanvasKeyEvent(*canvas, kCanvasInput, 0, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), modifiers);
        internal::QueueCanvasKeyEvent(*canvas, kCanvasInput, 0, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), modifiers);
      } else {
        internal::QueueCanvasKeyEvent(*canvas, kCanvasInput, 0, static_cast<char16_t>(c), modifiers);
      }
    }
  }
  return TRUE;  // Tab included: focus moves are the toolkit's business
}

// ---------------------------------------------------------------- canvases

GdkCursor* CursorFor(GtkWidget* widget, int shape) {
  int slot = shape == kCursorText ? 1 : shape == kCursorLeftRight ? 2 : shape == kCursorUpDown ? 3 : 0;
  if (slot == 0) return nullptr;  // the parent's, the default arrow
  if (cursors[slot] == nullptr) {
    const char* names[] = {"default", "text", "ew-resize", "ns-resize"};
    cursors[slot] = gdk_cursor_new_from_name(gtk_widget_get_display(widget), names[slot]);
  }
  return cursors[slot];
}

void SetCursor(CanvasRecord& canvas) {
  GtkWidget* area = Data(canvas)->Area;
  if (GdkWindow* gdkWindow = gtk_widget_get_window(area)) gdk_window_set_cursor(gdkWindow, CursorFor(area, canvas.Cursor));
}

// The surface keeps the scale of the window it is shown in, so that what
// is drawn from then on is as sharp as the screen; what it held is
// resampled until then.
void FollowScale(GtkWidget* area, CanvasRecord& canvas) {
  const int scale = gtk_widget_get_scale_factor(area);
  if (scale != canvas.Scale && internal::ReplaceCanvasSurface(canvas, canvas.Width, canvas.Height, scale)) {
    gtk_widget_queue_draw(area);
  }
}

void OnRealize(GtkWidget* area, gpointer tag) {
  if (CanvasRecord* canvas = Canvas(tag)) {
    SetCursor(*canvas);
    FollowScale(area, *canvas);
  }
}

void OnScaleChanged(GtkWidget* area, GParamSpec*, gpointer tag) {
  if (CanvasRecord* canvas = Canvas(tag)) FollowScale(area, *canvas);
}

// ---------------------------------------------------------------- dropped files

// A URI names a file of this machine when it has no host or this one's.
bool IsThisHost(const gchar* host) {
  return host == nullptr || g_ascii_strcasecmp(host, "localhost") == 0 ||
         g_ascii_strcasecmp(host, g_get_host_name()) == 0;
}

// The local files of a text/uri-list, as paths, in order; other URIs name
// nothing the program can open.
std::vector<std::string> LocalPaths(const GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(*uri, &host, nullptr);
    if (path != nullptr && IsThisHost(host)) paths.emplace_back(path);
    g_free(path);
    g_free(host);
  }
  g_strfreev(uris);
  return paths;
}

// GTK answers the drag's motion itself (GTK_DEST_DEFAULT_MOTION); the drop
// asks the source for its list.
gboolean OnDragDrop(GtkWidget* area, GdkDragContext* context, gint, gint, guint time, gpointer) {
  GdkAtom target = gtk_drag_dest_find_target(area, context, nullptr);
  if (target == GDK_NONE) gtk_drag_finish(context, FALSE, FALSE, time);
  else gtk_drag_get_data(area, context, target, time);
  return TRUE;
}

// The source hears whether any file was taken.
void OnDragDataReceived(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint, guint time,
                        gpointer tag) {
  std::vector<std::string> paths = LocalPaths(data);
  CanvasRecord* canvas = Canvas(tag);
  WindowRecord* window = canvas != nullptr ? internal::FindWindow(canvas->Window) : nullptr;
  const bool taken = window != nullptr && !paths.empty();
  gtk_drag_finish(context, taken, FALSE, time);
  if (taken) internal::QueueDropFiles(*window, std::move(paths));
}

bool CreateCanvas(CanvasRecord& canvas, WindowRecord& window) {
  GtkWidget* area = NewCanvasArea(canvas.Handle);
  canvas.Native = new CanvasData{area};
  gtk_widget_set_size_request(area, canvas.Width, canvas.Height);
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                  GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK |
                                  GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  gtk_widget_set_can_focus(area, canvas.Keyboard);
  gpointer tag = Tag(canvas.Handle);
  g_signal_connect(area, "draw", G_CALLBACK(OnDraw), tag);
  g_signal_connect(area, "button-press-event", G_CALLBACK(OnButton), tag);
  g_signal_connect(area, "button-release-event", G_CALLBACK(OnButton), tag);
  g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), tag);
  g_signal_connect(area, "enter-notify-event", G_CALLBACK(OnCrossing), tag);
  g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnCrossing), tag);
  g_signal_connect(area, "scroll-event", G_CALLBACK(OnScroll), tag);
  g_signal_connect(area, "key-press-event", G_CALLBACK(OnKey), tag);
  g_signal_connect(area, "key-release-event", G_CALLBACK(OnKey), tag);
  g_signal_connect(area, "realize", G_CALLBACK(OnRealize), tag);
  g_signal_connect(area, "notify::scale-factor", G_CALLBACK(OnScaleChanged), tag);
  // Files dropped from a file manager: the standard URI list, copied.
  gtk_drag_dest_set(area, GTK_DEST_DEFAULT_MOTION, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(area);
  g_signal_connect(area, "drag-drop", G_CALLBACK(OnDragDrop), tag);
  g_signal_connect(area, "drag-data-received", G_CALLBACK(OnDragDataReceived), tag);
  gtk_layout_put(GTK_LAYOUT(Data(window)->Layout), area, canvas.X, canvas.Y);
  if (canvas.Keyboard) CreateInputMethod(canvas);
  gtk_widget_show(area);
  if (canvas.Keyboard) gtk_widget_grab_focus(area);
  return true;
}

void ResizeCanvas(CanvasRecord& canvas) {
  gtk_widget_set_size_request(Data(canvas)->Area, canvas.Width, canvas.Height);
  gtk_widget_queue_draw(Data(canvas)->Area);
}

void FreeCanvas(CanvasRecord& canvas) {
  CanvasData* data = Data(canvas);
  ForgetCanvasAccess(canvas.Handle);
  FreeInputMethod(canvas);
  gtk_widget_destroy(data->Area);
  delete data;
  canvas.Native = nullptr;
}

void CanvasDrawn(CanvasRecord& canvas) { gtk_widget_queue_draw(Data(canvas)->Area); }

// ---------------------------------------------------------------- desktop and clock

GdkRectangle Desktop() {
  GdkRectangle geometry = {0, 0, 0, 0};
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &geometry);
  return geometry;
}

int DesktopWidth() { return Desktop().width; }
int DesktopHeight() { return Desktop().height; }

void Pointer(int& x, int& y) {
  x = y = 0;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  if (GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr) {
    gdk_device_get_position(pointer, nullptr, &x, &y);
  }
}

int DesktopMouseX() {
  int x, y;
  Pointer(x, y);
  return x;
}

int DesktopMouseY() {
  int x, y;
  Pointer(x, y);
  return y;
}

std::int64_t Milliseconds() { return g_get_monotonic_time() / 1000; }

int DoubleClickTime() {
  gint milliseconds = 400;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &milliseconds, nullptr);
  return milliseconds;
}

void Sleep(int milliseconds) { g_usleep(static_cast<gulong>(milliseconds) * 1000); }

}  // namespace

GtkWindow* DialogParent() {
  GtkWindow* fallback = nullptr;
  for (auto& [number, window] : internal::Global().Windows) {
    if (window.Flags & kWindowBorderless) continue;
    auto* gtkWindow = GTK_WINDOW(Data(window)->Window);
    if (gtk_window_is_active(gtkWindow)) return gtkWindow;
    if (fallback == nullptr && gtk_widget_get_visible(GTK_WIDGET(gtkWindow))) fallback = gtkWindow;
  }
  return fallback;
}

}  // namespace quillbox::platform::gtk

namespace quillbox::platform::internal {

const BackendOps& GtkOps() {
  static const BackendOps ops = {
      .Start = gtk::Start,
      .Stop = gtk::Stop,
      .Pump = gtk::Pump,
      .Wait = gtk::Wait,
      .OpenWindow = gtk::OpenWindow,
      .CloseWindow = gtk::CloseWindow,
      .MoveWindow = gtk::MoveWindow,
      .ResizeWindow = gtk::ResizeWindow,
      .ApplySizeLimits = gtk::ApplySizeLimits,
      .SetTitle = gtk::SetTitle,
      .OuterHeight = gtk::OuterHeight,
      .WindowScale = gtk::WindowScale,
      .CreateCanvas = gtk::CreateCanvas,
      .ResizeCanvas = gtk::ResizeCanvas,
      .FreeCanvas = gtk::FreeCanvas,
      .SetCursor = gtk::SetCursor,
      .CanvasDrawn = gtk::CanvasDrawn,
      .SetTextInput = gtk::SetTextInput,
      .SetTextCaret = gtk::SetTextCaret,
      .ResetTextInput = gtk::ResetTextInput,
      .DesktopWidth = gtk::DesktopWidth,
      .DesktopHeight = gtk::DesktopHeight,
      .DesktopMouseX = gtk::DesktopMouseX,
      .DesktopMouseY = gtk::DesktopMouseY,
      .Milliseconds = gtk::Milliseconds,
      .DoubleClickTime = gtk::DoubleClickTime,
      .Sleep = gtk::Sleep,
      .MessageBox = gtk::MessageBox,
      .FileDialog = gtk::FileDialog,
      .ColorDialog = gtk::ColorDialog,
      .ClipboardText = gtk::ClipboardText,
      .SetClipboardText = gtk::SetClipboardText,
  };
  return ops;
}

}  // namespace quillbox::platform::internal

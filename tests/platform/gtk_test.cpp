// The GTK backend against a real X server (run under Xvfb by ctest): what
// is drawn reaches the screen, and real input made with xdotool arrives in
// the queue. There is no window manager, so windows sit where they are put
// and have no decoration.
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>
#include <sys/resource.h>

#include "tests/platform/shell.h"
#include "test_util.h"
#include "x11_keys.h"
#include "x11_window.h"

namespace quillbox::platform {
namespace {

using test::Rgba;

using quillbox::testing::Shell;

// Takes events for up to `seconds`, until `done` says so; returns them all.
std::vector<Event> Collect(const std::function<bool(const std::vector<Event>&)>& done, double seconds = 5) {
  std::vector<Event> events;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    Event e = TakeEvent();
    if (e.Code != kEventNone) {
      events.push_back(e);
      if (done(events)) break;
      continue;
    }
    if (done(events)) break;
    Sleep(10);
  }
  return events;
}

void Pump(double seconds) {
  Collect([](const std::vector<Event>&) { return false; }, seconds);
}

std::vector<Event> CanvasEvents(const std::vector<Event>& events, int type) {
  std::vector<Event> out;
  for (const Event& e : events)
    if (e.Code == kEventCanvas && e.Type == type) out.push_back(e);
  return out;
}

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1;
};

// The X window of a title, once it is on screen; empty after five seconds.
std::string WaitForWindow(const std::string& title) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    Pump(0.05);
    std::string found;
    if (Shell("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null", &found)) {
      return found.substr(0, found.find('\n'));
    }
  }
  return {};
}

// Where the X server has a window, in screen pixels.
Geometry ScreenGeometry(const std::string& xid) {
  Geometry g;
  std::string text;
  if (Shell("xdotool getwindowgeometry --shell " + xid, &text) && text.find("X=") != std::string::npos) {
    std::sscanf(text.substr(text.find("X=")).c_str(), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y, &g.width,
                &g.height);
  }
  return g;
}

class Gtk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> held;
    ASSERT_TRUE(test::HeldKeys(&held)) << "no display: run under xvfb-run";
    ASSERT_EQ(held, std::vector<std::string>{}) << "keys held down before the test";
    ASSERT_TRUE(Init(Backend::Gtk)) << "no display: run under xvfb-run";
    title_ = Title("");
    window_ = OpenWindow(-1, 100, 80, 240, 160, Utf16(title_), kWindowSystemMenu | kWindowSizeable, 0);
    ASSERT_NE(window_, 0);
    canvas_ = CreateCanvas(window_, 0, 0, 240, 160, true);
    ASSERT_NE(canvas_, 0);
    xid_ = WaitForWindow(title_);
    ASSERT_FALSE(xid_.empty()) << "window never appeared";
    Pump(0.2);
  }
  // Keys are released once our windows are gone, so no test sees stray
  // releases, whatever state a failure left them in.
  void TearDown() override {
    Shutdown();
    if (!usedKeys_.empty()) {
      EXPECT_TRUE(Shell("xdotool keyup" + usedKeys_)) << usedKeys_;
    }
    if (usedButton_) {
      EXPECT_TRUE(Shell("xdotool mouseup 1"));
    }
  }

  // Titles no other test or run shares, so xdotool finds the right window.
  static std::string Title(const std::string& suffix) {
    return "quillbox platform test " + std::to_string(getpid()) + " " +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
  }
  static std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

  // Runs xdotool on our window; %W stands for its id. Ten seconds at most,
  // so a --sync that waits for what never comes fails instead of hanging.
  // mousemove takes no --sync: it waits for the pointer to move, forever
  // when it is already there.
  void Xdotool(std::string arguments) {
    for (std::size_t at = arguments.find("%W"); at != std::string::npos; at = arguments.find("%W"))
      arguments.replace(at, 2, xid_);
    ASSERT_TRUE(Shell("timeout 10 xdotool " + arguments)) << arguments;
  }

  // Keys go to whichever window has the focus, never through --window: when
  // a press closes the window aimed at, xdotool fails on the release and the
  // key stays down in the X server for every later test.
  void Key(const std::string& keys) {
    UsingKeys(keys);
    Xdotool("key " + keys);
  }
  // Keys, in xdotool's names, that tear-down releases.
  void UsingKeys(const std::string& keys) { usedKeys_ += " " + keys; }
  // The left button, which tear-down releases likewise.
  void UsingButton() { usedButton_ = true; }

  std::string title_;
  std::string xid_;
  std::string usedKeys_;
  bool usedButton_ = false;
  int window_ = 0;
  int canvas_ = 0;
};

TEST_F(Gtk, WindowsOpenWhereAndAsLargeAsAsked) {
  Geometry main = ScreenGeometry(xid_);
  EXPECT_EQ(main.x, 100);  // no window manager moves it
  EXPECT_EQ(main.y, 80);
  EXPECT_EQ(main.width, 240);
  EXPECT_EQ(main.height, 160);
  EXPECT_EQ(WindowX(window_), 100);
  EXPECT_EQ(WindowY(window_), 80);

  // A fixed-size window, and a borderless popup as tooltips use.
  struct Case {
    const char* name;
    int flags;
    int x, y, width, height;
  };
  for (Case c : {Case{" fixed", kWindowSystemMenu, 400, 300, 180, 120}, Case{" popup", kWindowBorderless, 500, 90, 150, 40}}) {
    SCOPED_TRACE(c.name);
    std::string title = Title(c.name);
    int window = OpenWindow(-1, c.x, c.y, c.width, c.height, Utf16(title), c.flags, window_);
    ASSERT_NE(CreateCanvas(window, 0, 0, c.width, c.height, false), 0);
    std::string xid = WaitForWindow(title);
    ASSERT_FALSE(xid.empty());
    Pump(0.2);
    Geometry g = ScreenGeometry(xid);
    EXPECT_EQ(g.x, c.x);
    EXPECT_EQ(g.y, c.y);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(WindowWidth(window), c.width);
    EXPECT_EQ(WindowHeight(window), c.height);
    EXPECT_EQ(WindowOuterHeight(window), c.height);  // no decoration without a window manager
  }
}

TEST_F(Gtk, DrawnPixelsReachTheScreen) {
  ASSERT_TRUE(StartDrawing(canvas_));
  SetColor(Rgba(0, 0, 255));
  AddPathBox(0, 0, 240, 160);
  FillPath();
  SetColor(Rgba(255, 0, 0));
  AddPathBox(40, 30, 60, 50);
  FillPath();
  StopDrawing();

  int x = ScreenGeometry(xid_).x;
  int y = ScreenGeometry(xid_).y;
  std::string shot = test::TempPath("screen.png");
  RGBA inside = 0, outside = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    Pump(0.1);
    ASSERT_TRUE(Shell("import -window root PNG24:" + shot));
    int image = LoadPngImage(shot);
    ASSERT_NE(image, 0);
    inside = ImagePixel(image, x + 70, y + 55);
    outside = ImagePixel(image, x + 10, y + 10);
    FreeImage(image);
    if (inside == Rgba(255, 0, 0) && outside == Rgba(0, 0, 255)) break;
  }
  std::remove(shot.c_str());
  EXPECT_EQ(inside, Rgba(255, 0, 0));
  EXPECT_EQ(outside, Rgba(0, 0, 255));
}

TEST_F(Gtk, PointerButtonsAndWheelArriveAsCanvasEvents) {
  struct Case {
    const char* xdotool;  // after moving the pointer to (30, 40) in the window
    int type;
    int wheel;
    int modifiers;
  };
  const Case cases[] = {
      {"click 1", kCanvasLeftButtonUp, 0, 0},
      {"click 3", kCanvasRightButtonUp, 0, 0},
      {"click 2", kCanvasMiddleButtonUp, 0, 0},
      {"click 4", kCanvasMouseWheel, 1, 0},  // away from the user
      {"click 5", kCanvasMouseWheel, -1, 0},
      {"keydown shift click 1 keyup shift", kCanvasLeftButtonUp, 0, kModifierShift},
  };
  UsingKeys("shift");
  Xdotool("mousemove --window %W 30 40");
  Pump(0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdotool);
    Xdotool(c.xdotool);
    std::vector<Event> events = Collect([&](const std::vector<Event>& got) {
      return !CanvasEvents(got, c.type).empty();
    });
    std::vector<Event> matching = CanvasEvents(events, c.type);
    ASSERT_EQ(matching.size(), 1u);
    const Event& e = matching[0];
    EXPECT_EQ(e.Window, window_);
    EXPECT_EQ(e.Object, canvas_);
    EXPECT_EQ(e.X, 30);
    EXPECT_EQ(e.Y, 40);
    EXPECT_EQ(e.Wheel, c.wheel);
    EXPECT_EQ(e.Modifiers, c.modifiers);
    if (c.type != kCanvasMouseWheel) {
      // The press came first, at the same place.
      std::vector<Event> downs = CanvasEvents(events, c.type - 1);
      ASSERT_EQ(downs.size(), 1u);
      EXPECT_EQ(downs[0].X, 30);
      EXPECT_EQ(downs[0].Modifiers, c.modifiers);
    }
    EXPECT_EQ(CanvasMouseX(canvas_), 30);
    EXPECT_EQ(CanvasMouseY(canvas_), 40);
  }
}

TEST_F(Gtk, KeysArriveWithCodesModifiersAndTypedCharacters) {
  Xdotool("mousemove --window %W 30 40");
  Xdotool("windowfocus --sync %W");
  Pump(0.2);
  Key("shift+a Left Return BackSpace Delete Home End 5 ctrl+c");
  std::vector<Event> events = Collect([](const std::vector<Event>& got) {
    return CanvasEvents(got, kCanvasKeyUp).size() >= 11;
  });
  struct Key {
    int key, modifiers;
  };
  std::vector<Key> downs, ups;
  std::u16string typed;
  for (const Event& e : events) {
    if (e.Code != kEventCanvas) continue;
    EXPECT_EQ(e.Window, window_);
    EXPECT_EQ(e.Object, canvas_);
    if (e.Type == kCanvasKeyDown) downs.push_back({e.Key, e.Modifiers});
    if (e.Type == kCanvasKeyUp) ups.push_back({e.Key, e.Modifiers});
    if (e.Type == kCanvasInput) typed += e.Input;
  }
  const Key expected[] = {{kKeyShift, kModifierShift}, {'A', kModifierShift}, {kKeyLeft, 0}, {kKeyReturn, 0},
                          {kKeyBackspace, 0},          {kKeyDelete, 0},       {kKeyHome, 0}, {kKeyEnd, 0},
                          {'5', 0},                    {kKeyControl, kModifierControl}, {'C', kModifierControl}};
  ASSERT_EQ(downs.size(), std::size(expected));
  for (std::size_t i = 0; i < downs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(downs[i].key, expected[i].key);
    EXPECT_EQ(downs[i].modifiers, expected[i].modifiers);
  }
  ASSERT_EQ(ups.size(), downs.size());
  for (const Key& up : ups) {
    // A modifier no longer counts on its own release.
    if (up.key == kKeyShift || up.key == kKeyControl) {
      EXPECT_EQ(up.modifiers, 0);
    }
  }
  EXPECT_EQ(typed, u"A5");  // no characters for editing keys or Control+C
}

TEST_F(Gtk, PostedEventsComeAfterPlatformEventsAlreadyQueued) {
  Xdotool("mousemove --window %W 50 60");
  Pump(0.2);
  Xdotool("click 1");
  Sleep(200);  // both button events are waiting in the X connection
  std::vector<Event> first = Collect([](const std::vector<Event>& got) {
    return !CanvasEvents(got, kCanvasLeftButtonDown).empty();
  });
  ASSERT_FALSE(CanvasEvents(first, kCanvasLeftButtonDown).empty());
  // Taking the press ran all pending window-system work: the release is queued.
  PostEvent(0x10000, window_, 1, 0, 0);
  PostEvent(0x10000, window_, 2, 0, 0);
  std::vector<Event> rest = Collect([](const std::vector<Event>& got) {
    return !got.empty() && got.back().Code == 0x10000 && got.back().Object == 2;
  });
  std::vector<int> order;
  for (const Event& e : rest) {
    if (e.Code == 0x10000) order.push_back(e.Object);
    if (e.Code == kEventCanvas && e.Type == kCanvasLeftButtonUp) order.push_back(0);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// ---------------------------------------------------------------- waiting

// Posts an event with a code of its own after ten seconds, so a wait for
// what never comes fails the test instead of hanging it.
constexpr int kGuardEvent = 0x10000 + 99;
bool guardFired = false;
gboolean PostGuardEvent(gpointer) {
  guardFired = true;
  PostEvent(kGuardEvent, 0, 0, 0, 0);
  return G_SOURCE_REMOVE;
}

// How often this thread gave up the processor: each sleep in poll() is one.
long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(Gtk, WaitEventSleepsUntilARealEventArrives) {
  Xdotool("mousemove 5 5");  // off our window
  Pump(0.3);
  std::thread mover([this] { Shell("sleep 0.3; xdotool mousemove --window " + xid_ + " 30 40"); });
  guardFired = false;
  guint guard = g_timeout_add_seconds(10, PostGuardEvent, nullptr);
  auto start = std::chrono::steady_clock::now();
  WaitEvent(-1);
  double waited = SecondsSince(start);
  mover.join();
  if (!guardFired) g_source_remove(guard);
  Event e = TakeEvent();
  ASSERT_NE(e.Code, kGuardEvent) << "no event in ten seconds";
  EXPECT_EQ(e.Code, kEventCanvas);
  EXPECT_EQ(e.Object, canvas_);
  EXPECT_GE(waited, 0.25) << "returned before the pointer moved";
}

TEST_F(Gtk, WaitEventWithNothingHappeningSleepsTheWholeTimeout) {
  Pump(0.2);
  std::int64_t before = Milliseconds();
  auto start = std::chrono::steady_clock::now();
  long switches = VoluntarySwitches();
  WaitEvent(500);
  switches = VoluntarySwitches() - switches;
  // Never early on the platform's clock: a program waiting for a deadline
  // finds it passed when it wakes.
  EXPECT_GE(Milliseconds() - before, 500);
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_LT(switches, 10) << "woke up again and again while nothing happened";
  EXPECT_EQ(TakeEvent().Code, kEventNone);

  // An event already queued, or no time to wait: back at once.
  PostEvent(0x10000, window_, 0, 0, 0);
  start = std::chrono::steady_clock::now();
  WaitEvent(5000);
  WaitEvent(-1);
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_EQ(TakeEvent().Code, 0x10000);
  start = std::chrono::steady_clock::now();
  WaitEvent(0);
  EXPECT_LT(SecondsSince(start), 1.0);
}

// ---------------------------------------------------------------- windows gone from outside

// GLib, GDK and GTK warnings and criticals, counted while `listening`.
bool listening = false;
int complaints = 0;
GLogWriterOutput CountComplaints(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (listening && (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) ++complaints;
  return g_log_writer_default(level, fields, count, data);
}
void ListenForComplaints() {
  static bool installed = false;  // GLib takes one writer per process
  if (!installed) g_log_set_writer_func(CountComplaints, nullptr, nullptr);
  installed = true;
  listening = true;
  complaints = 0;
}

TEST_F(Gtk, AWindowDestroyedFromOutsideIsAskedToCloseAndClosesCleanly) {
  ListenForComplaints();
  Xdotool("windowclose %W");  // XDestroyWindow from another client
  Event request;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.Code != kEventCloseWindow && std::chrono::steady_clock::now() < end) {
    WaitEvent(100);
    request = TakeEvent();
  }
  ASSERT_EQ(request.Code, kEventCloseWindow);
  EXPECT_EQ(request.Window, window_);
  EXPECT_TRUE(IsWindow(window_));  // the program decides when to close it

  // Until then the window takes calls like any other, with nothing on screen to change.
  ASSERT_TRUE(StartDrawing(canvas_));
  SetColor(Rgba(255, 0, 0));
  AddPathBox(0, 0, 50, 50);
  FillPath();
  StopDrawing();
  SetCanvasCursor(canvas_, kCursorText);
  ResizeCanvas(canvas_, 200, 100);
  MoveWindow(window_, 150, 120);
  ResizeWindow(window_, 260, 180);
  SetWindowTitle(window_, u"renamed");
  EXPECT_GT(WindowOuterHeight(window_), 0);
  int popup = OpenWindow(-1, 10, 10, 50, 20, Utf16(Title(" popup")), kWindowBorderless, window_);
  ASSERT_NE(CreateCanvas(popup, 0, 0, 50, 20, false), 0);
  Pump(0.3);

  CloseWindow(window_);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_FALSE(IsCanvas(canvas_));
  Pump(0.2);
  Shutdown();
  listening = false;
  EXPECT_EQ(complaints, 0);
}

int resizeCalls = 0;
int resizedWidth = 0;
int resizedHeight = 0;
void OnResize(int window) {
  ++resizeCalls;
  resizedWidth = WindowWidth(window);
  resizedHeight = WindowHeight(window);
}

// A window destroyed by another client while the program still sends it
// requests (a cursor, a title, a move, drawing) must not end the program:
// the X errors those requests meet are expected, not fatal.
TEST_F(Gtk, WindowsDestroyedFromOutsideTwoHundredTimesNeverEndTheProgram) {
  ListenForComplaints();
  for (int round = 0; round < 200; ++round) {
    const std::string title = Title(" " + std::to_string(round));
    const int window = OpenWindow(-1, 20, 20, 120, 90, Utf16(title), kWindowSystemMenu | kWindowSizeable, 0);
    ASSERT_NE(window, 0);
    const int canvas = CreateCanvas(window, 0, 0, 120, 90, true);
    ASSERT_NE(canvas, 0);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool destroyed = false;
    while (!destroyed && std::chrono::steady_clock::now() < end) {
      Pump(0.01);
      destroyed = test::DestroyWindowTitled(title);
    }
    ASSERT_TRUE(destroyed) << "round " << round;
    Event request;
    end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = 0; request.Code != kEventCloseWindow && std::chrono::steady_clock::now() < end; ++i) {
      SetCanvasCursor(canvas, i % 2 == 0 ? kCursorText : kCursorDefault);
      SetWindowTitle(window, Utf16(title + (i % 2 == 0 ? " a" : " b")));
      MoveWindow(window, 20 + i % 7, 20);
      ResizeWindow(window, 120 + i % 5, 90);
      if (StartDrawing(canvas)) {
        SetColor(Rgba(0, 0, 255));
        AddPathBox(0, 0, 20, 20);
        FillPath();
        StopDrawing();
      }
      WindowOuterHeight(window);
      request = TakeEvent();
      if (request.Code != kEventCloseWindow) Sleep(1);
    }
    ASSERT_EQ(request.Code, kEventCloseWindow) << "round " << round;
    CloseWindow(window);
  }
  Pump(0.1);
  EXPECT_TRUE(IsWindow(window_)) << "the other window lives on";
  EXPECT_EQ(complaints, 0);
}

TEST_F(Gtk, ResizingFromOutsideCallsTheResizeCallback) {
  resizeCalls = 0;
  SetWindowCallbacks(window_, OnResize, nullptr);
  Xdotool("windowsize %W 300 250");
  std::vector<Event> events = Collect([](const std::vector<Event>&) { return resizeCalls > 0; });
  ASSERT_GT(resizeCalls, 0);
  EXPECT_EQ(resizedWidth, 300);
  EXPECT_EQ(resizedHeight, 250);
  bool sized = false;
  for (const Event& e : events) sized = sized || (e.Code == kEventSizeWindow && e.Window == window_);
  EXPECT_TRUE(sized);

  // And from inside: the window on screen follows.
  ResizeWindow(window_, 200, 120);
  Geometry g;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (g.width != 200 && std::chrono::steady_clock::now() < end) {
    Pump(0.05);
    g = ScreenGeometry(xid_);
  }
  EXPECT_EQ(g.width, 200);
  EXPECT_EQ(g.height, 120);
  EXPECT_EQ(WindowWidth(window_), 200);
}

// The raw response of the last dialog: MessageBox reports an Escape and a
// close by the guard below alike, as "no".
int lastResponse = GTK_RESPONSE_NONE;
gboolean RecordResponse(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  lastResponse = g_value_get_int(&values[1]);
  return TRUE;
}

// Closes any dialog still open after ten seconds, so a missed answer fails
// the test instead of hanging it; with a response no key or button gives.
constexpr int kClosedByGuard = 1000;
gboolean CloseStuckDialogs(gpointer) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (GTK_IS_DIALOG(item->data)) gtk_dialog_response(GTK_DIALOG(item->data), kClosedByGuard);
  }
  g_list_free(windows);
  return G_SOURCE_REMOVE;
}

TEST_F(Gtk, MessageBoxIsAModalDialogThatReturnsTheChoice) {
  struct Case {
    const char* keys;
    int flags;
    int result;
    int response;
  };
  const Case cases[] = {{"alt+y", kMessageYesNo, kResultYes, GTK_RESPONSE_YES},
                        {"Escape", kMessageYesNo, kResultNo, GTK_RESPONSE_DELETE_EVENT},
                        {"Return", kMessageOk, kResultOk, GTK_RESPONSE_OK}};
  gpointer dialogClass = g_type_class_ref(GTK_TYPE_DIALOG);  // its signals exist from here on
  guint responseSignal = g_signal_lookup("response", GTK_TYPE_DIALOG);
  gulong hook = g_signal_add_emission_hook(responseSignal, 0, RecordResponse, nullptr, nullptr);
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string title = Title(" question " + std::to_string(++round));
    // Someone answers once the dialog is on screen and has the focus;
    // MessageBox waits meanwhile.
    UsingKeys(c.keys);
    lastResponse = GTK_RESPONSE_NONE;
    bool answered = false;
    std::thread answerer([&] {
      answered = Shell("timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
                       "$' windowfocus --sync >/dev/null 2>&1") &&
                 Shell(std::string("xdotool key ") + c.keys);
    });
    guint guard = g_timeout_add_seconds(10, CloseStuckDialogs, nullptr);
    EXPECT_EQ(MessageBox(Utf16(title), u"Go on?", c.flags), c.result);
    answerer.join();
    EXPECT_TRUE(answered) << "xdotool could not focus the dialog or press the keys";
    EXPECT_EQ(lastResponse, c.response) << "(" << kClosedByGuard << " is the guard closing it)";
    if (lastResponse != kClosedByGuard) g_source_remove(guard);
  }
  g_signal_remove_emission_hook(responseSignal, hook);
  g_type_class_unref(dialogClass);
}

// ---------------------------------------------------------------- dropped files

// A drag source in this process, as a file manager is one: an area that
// offers a text/uri-list. Dragged with the pointer through XTest
// (xdotool), it drops through GTK's XDND exchange and the X selection.
struct DragSource {
  std::vector<std::string> Uris;
  GdkDragContext* Context = nullptr;  // the drag under way, once begun
  bool Ended = false;
  bool Succeeded = false;  // what the destination said when it finished the drop
};

void OnSourceBegin(GtkWidget*, GdkDragContext* context, gpointer source) {
  static_cast<DragSource*>(source)->Context = GDK_DRAG_CONTEXT(g_object_ref(context));
}

void OnSourceDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer source) {
  std::vector<gchar*> uris;
  for (std::string& uri : static_cast<DragSource*>(source)->Uris) uris.push_back(uri.data());
  uris.push_back(nullptr);
  gtk_selection_data_set_uris(data, uris.data());
}

void OnSourceEnd(GtkWidget*, GdkDragContext* context, gpointer source) {
  auto* drag = static_cast<DragSource*>(source);
  drag->Ended = true;
  drag->Succeeded = gdk_drag_drop_succeeded(context);
}

TEST_F(Gtk, FilesDraggedFromAnotherWindowArriveAsTheirLocalPathsInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> uris;
    std::vector<std::string> paths;  // none: no event, and the drop failed
  };
  const Case cases[] = {
      {"local among remote",
       {"file:///tmp/q%20box/main.pb", "http://example.org/remote.pb", "file:///tmp/caf%C3%A9.pbi",
        "file://elsewhere.example/tmp/x.pb", "file://localhost/tmp/last.qbx"},
       {"/tmp/q box/main.pb", "/tmp/caf\xC3\xA9.pbi", "/tmp/last.qbx"}},
      {"remote only", {"https://example.org/a.pb"}, {}},
  };
  // To the right of our window (100, 80, 240 x 160).
  const std::string title = Title(" source");
  DragSource source;
  GtkWidget* sourceWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(sourceWindow), title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(sourceWindow), 100, 100);
  gtk_window_move(GTK_WINDOW(sourceWindow), 450, 80);
  GtkWidget* area = gtk_drawing_area_new();
  gtk_container_add(GTK_CONTAINER(sourceWindow), area);
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_source_add_uri_targets(area);
  g_signal_connect(area, "drag-begin", G_CALLBACK(OnSourceBegin), &source);
  g_signal_connect(area, "drag-data-get", G_CALLBACK(OnSourceDataGet), &source);
  g_signal_connect(area, "drag-end", G_CALLBACK(OnSourceEnd), &source);
  // Gone with the test however it ends, and deaf to a drag still under way.
  auto forget = [&source](GtkWidget* window) {
    g_signal_handlers_disconnect_by_data(gtk_bin_get_child(GTK_BIN(window)), &source);
    gtk_widget_destroy(window);
    if (source.Context != nullptr) g_object_unref(source.Context);
  };
  std::unique_ptr<GtkWidget, decltype(forget)> owner(sourceWindow, forget);
  gtk_widget_show_all(sourceWindow);
  ASSERT_FALSE(WaitForWindow(title).empty());
  UsingButton();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (source.Context != nullptr) g_object_unref(source.Context);
    source = DragSource{c.uris};
    auto until = [](const std::function<bool()>& done) {
      return Collect([&](const std::vector<Event>&) { return done(); });
    };
    Xdotool("mousemove 500 130");
    Pump(0.1);
    Xdotool("mousedown 1");
    Pump(0.1);
    Xdotool("mousemove 520 150");  // past GTK's drag threshold
    until([&] { return source.Context != nullptr; });
    ASSERT_NE(source.Context, nullptr) << "the drag never began";
    // Over our window, moved on until it has accepted a copy.
    for (int x = 200; x < 240 && gdk_drag_context_get_selected_action(source.Context) == 0; x += 4) {
      Xdotool("mousemove " + std::to_string(x) + " 160");
      Pump(0.1);
    }
    EXPECT_EQ(gdk_drag_context_get_selected_action(source.Context), GDK_ACTION_COPY);
    Xdotool("mouseup 1");
    std::vector<Event> events = until([&] { return source.Ended; });
    ASSERT_TRUE(source.Ended) << "the drop never finished";
    std::vector<Event> drops;
    for (const Event& e : events) {
      if (e.Code == kEventDropFiles) drops.push_back(e);
    }
    EXPECT_EQ(source.Succeeded, !c.paths.empty());
    if (c.paths.empty()) {
      EXPECT_TRUE(drops.empty());
      continue;
    }
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Window, window_);
    EXPECT_EQ(drops[0].Type, static_cast<int>(c.paths.size()));
    EXPECT_EQ(DroppedFiles(window_), c.paths);
  }
}

// ---------------------------------------------------------------- icon

TEST_F(Gtk, WindowsOfferTheQuillboxIconOfTheIconTheme) {
  // Installed into the hicolor theme, as a package installs it, in a folder
  // the icon theme searches first.
  const std::string folder = test::TempPath("icons");
  std::filesystem::create_directories(folder + "/hicolor/16x16/apps");
  const int image = CreateImage(16, 16, Rgba(0, 128, 0));
  ASSERT_TRUE(SavePngImage(image, folder + "/hicolor/16x16/apps/quillbox.png"));
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  gchar** searchPath = nullptr;
  gint searchPathLength = 0;
  gtk_icon_theme_get_search_path(theme, &searchPath, &searchPathLength);
  gtk_icon_theme_prepend_search_path(theme, folder.c_str());

  const std::string title = Title(" icon");
  ASSERT_NE(OpenWindow(-1, 400, 300, 100, 80, Utf16(title), kWindowSystemMenu, 0), -1);
  const std::string xid = WaitForWindow(title);
  const std::vector<std::uint32_t> icon = xid.empty() ? std::vector<std::uint32_t>{} : test::WindowIcon(xid);
  gtk_icon_theme_set_search_path(theme, const_cast<const gchar**>(searchPath), searchPathLength);
  g_strfreev(searchPath);
  std::filesystem::remove_all(folder);

  ASSERT_GE(icon.size(), 3u) << "no icon";
  const std::uint32_t width = icon[0];
  const std::uint32_t height = icon[1];
  ASSERT_EQ(icon.size(), 2 + width * height) << "one size, the one installed";
  EXPECT_EQ(icon[2 + width * (height / 2) + width / 2], 0xFF008000u);  // opaque green
}

TEST_F(Gtk, ClipboardAndDesktop) {
  SetClipboardText(u"caf\u00E9");
  EXPECT_EQ(ClipboardText(), u"caf\u00E9");
  EXPECT_EQ(DesktopWidth(), 1280);
  EXPECT_EQ(DesktopHeight(), 1024);
  Xdotool("mousemove 321 123");
  EXPECT_EQ(DesktopMouseX(), 321);
  EXPECT_EQ(DesktopMouseY(), 123);
  EXPECT_GT(DoubleClickTime(), 0);
  std::int64_t before = Milliseconds();
  Sleep(30);
  EXPECT_GE(Milliseconds() - before, 30);
}

// ---------------------------------------------------------------- HiDPI

// Run with GDK_SCALE=2 (ctest's platform_gtk_scaled_tests): every logical
// pixel is two by two device pixels on the screen.
class GtkScaled : public Gtk {
 protected:
  void SetUp() override {
    const char* scale = std::getenv("GDK_SCALE");
    if (scale == nullptr || std::string(scale) != "2") GTEST_SKIP() << "needs GDK_SCALE=2";
    Gtk::SetUp();
  }
};

TEST_F(GtkScaled, CanvasesAndTheirCopiesAreDrawnAtTwiceTheResolution) {
  EXPECT_EQ(WindowWidth(window_), 240);  // logical pixels for the program
  ASSERT_TRUE(StartDrawing(canvas_));
  SetColor(Rgba(255, 255, 255));
  AddPathBox(0, 0, 240, 160);
  FillPath();
  SetColor(Rgba(0, 0, 0));
  MovePathCursor(20.5, 0);  // covers column 20 exactly
  AddPathLine(20.5, 160);
  StrokePath(1);
  StopDrawing();
  // As the toolkit makes a drag image: a copy of the canvas, cut and drawn
  // back, here with the line's column at 70.
  const int copy = CopyCanvasImage(canvas_);
  EXPECT_EQ(ImageWidth(copy), 240);
  EXPECT_EQ(ImageHeight(copy), 160);
  const int part = GrabImage(copy, 10, 0, 20, 160);
  EXPECT_EQ(ImageWidth(part), 20);
  EXPECT_EQ(ImagePixel(part, 10, 50), Rgba(0, 0, 0));
  ASSERT_TRUE(StartDrawing(canvas_));
  DrawImage(part, 60, 0, 20, 160);
  StopDrawing();
  for (const auto& [x, dark] : {std::pair{19, false}, {20, true}, {21, false}, {69, false}, {70, true}, {71, false}}) {
    EXPECT_EQ(CanvasPixel(canvas_, x, 50), dark ? Rgba(0, 0, 0) : Rgba(255, 255, 255)) << x;
  }

  // On the screen: twice the size, and each line two device pixels wide
  // with nothing blurred beside it.
  test::WindowImage shot;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    Pump(0.1);
    shot = test::WindowPixels(xid_);
  } while ((shot.Pixels.empty() || shot.At(140, 100) != 0) && std::chrono::steady_clock::now() < end);
  ASSERT_EQ(shot.Width, 480);
  ASSERT_EQ(shot.Height, 320);
  for (int y : {0, 100, 319}) {
    std::vector<std::pair<int, std::uint32_t>> marked;  // columns not white
    for (int x = 0; x < shot.Width; ++x) {
      if (shot.At(x, y) != 0xFFFFFF) marked.emplace_back(x, shot.At(x, y));
    }
    EXPECT_EQ(marked, (std::vector<std::pair<int, std::uint32_t>>{{40, 0}, {41, 0}, {140, 0}, {141, 0}})) << y;
  }

  // The pointer reports logical pixels.
  Xdotool("mousemove --window %W 61 81");
  std::vector<Event> events = Collect([](const std::vector<Event>& got) {
    return !CanvasEvents(got, kCanvasMouseMove).empty();
  });
  std::vector<Event> moves = CanvasEvents(events, kCanvasMouseMove);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().X, 30);
  EXPECT_EQ(moves.back().Y, 40);
}

}  // namespace
}  // namespace quillbox::platform

// The GTK backend against a real X server (run under Xvfb by ctest): what
// is drawn reaches the screen, and real input made with xdotool arrives in
// the queue. There is no window manager, so windows sit where they are put
// and have no decoration.
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_util.h"

namespace quillbox::platform {
namespace {

using test::Rgba;

// Runs a shell command; whether it succeeded, and its standard output.
bool Shell(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::array<char, 256> buffer;
  std::string text;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) text += buffer.data();
  if (output != nullptr) *output = text;
  return pclose(pipe) == 0;
}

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

class Gtk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Init(Backend::Gtk)) << "no display: run under xvfb-run";
    title_ = "quillbox platform test " + std::to_string(getpid()) + " " +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::u16string title(title_.begin(), title_.end());
    window_ = OpenWindow(-1, 100, 80, 240, 160, title, kWindowSystemMenu | kWindowSizeable, 0);
    ASSERT_NE(window_, 0);
    canvas_ = CreateCanvas(window_, 0, 0, 240, 160, true);
    ASSERT_NE(canvas_, 0);
    // Wait until the X server has the window.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (xid_.empty() && std::chrono::steady_clock::now() < end) {
      Pump(0.05);
      std::string found;
      if (Shell("xdotool search --onlyvisible --name '^" + title_ + "$' 2>/dev/null", &found)) {
        xid_ = found.substr(0, found.find('\n'));
      }
    }
    ASSERT_FALSE(xid_.empty()) << "window never appeared";
    Pump(0.2);
  }
  void TearDown() override { Shutdown(); }

  // Runs xdotool on our window; %W stands for its id. No --sync: it waits
  // for the pointer to move, forever when it is already there, and xdotool
  // syncs with the server when it exits anyway.
  void Xdotool(std::string arguments) {
    for (std::size_t at = arguments.find("%W"); at != std::string::npos; at = arguments.find("%W"))
      arguments.replace(at, 2, xid_);
    ASSERT_TRUE(Shell("xdotool " + arguments)) << arguments;
  }

  std::string title_;
  std::string xid_;
  int window_ = 0;
  int canvas_ = 0;
};

TEST_F(Gtk, DrawnPixelsReachTheScreen) {
  ASSERT_TRUE(StartDrawing(canvas_));
  SetColor(Rgba(0, 0, 255));
  AddPathBox(0, 0, 240, 160);
  FillPath();
  SetColor(Rgba(255, 0, 0));
  AddPathBox(40, 30, 60, 50);
  FillPath();
  StopDrawing();

  std::string geometry;
  ASSERT_TRUE(Shell("xdotool getwindowgeometry --shell " + xid_, &geometry));
  int x = -1, y = -1;
  std::sscanf(geometry.substr(geometry.find("X=")).c_str(), "X=%d\nY=%d", &x, &y);
  EXPECT_EQ(x, 100);  // no window manager moves it
  EXPECT_EQ(y, 80);
  EXPECT_EQ(WindowX(window_), 100);
  EXPECT_EQ(WindowY(window_), 80);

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
  Xdotool("windowfocus %W");
  Pump(0.2);
  Xdotool("key shift+a Left Return BackSpace Delete Home End 5 ctrl+c");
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

int resizeCalls = 0;
int resizedWidth = 0;
int resizedHeight = 0;
void OnResize(int window) {
  ++resizeCalls;
  resizedWidth = WindowWidth(window);
  resizedHeight = WindowHeight(window);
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

}  // namespace
}  // namespace quillbox::platform

// The toolkit's input on a real X server (run under Xvfb by ctest, with no
// window manager): clicks, typed keys and wheel notches made with xdotool
// reach the gadgets through the application's main loop, and the tooltip
// popup is a real window that opens while the pointer rests and closes when
// it moves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/shell.h"
#include "platform/platform.h"
#include "tests/platform/x11_keys.h"
#include "toolkit/style/layout.h"
#include "toolkit/toolkit.h"

namespace quillbox::toolkit {
namespace {

using Clock = std::chrono::steady_clock;

using quillbox::testing::Shell;

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << " at " << g.x << "," << g.y;
}

Geometry ScreenGeometry(const std::string& xid) {
  Geometry g;
  std::string text;
  if (Shell("timeout 10 xdotool getwindowgeometry --shell " + xid, &text) && text.find("X=") != std::string::npos) {
    std::sscanf(text.substr(text.find("X=")).c_str(), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y, &g.width,
                &g.height);
  }
  return g;
}

// Where the X server shows the windows this process has mapped.
std::vector<Geometry> MappedWindows() {
  std::string found;
  Shell("timeout 10 xdotool search --onlyvisible --pid " + std::to_string(getpid()) + " 2>/dev/null", &found);
  std::vector<Geometry> windows;
  for (std::size_t at = 0, end; (end = found.find('\n', at)) != std::string::npos; at = end + 1) {
    windows.push_back(ScreenGeometry(found.substr(at, end - at)));
  }
  return windows;
}

bool IsMapped(const Geometry& window) {
  for (const Geometry& g : MappedWindows())
    if (g == window) return true;
  return false;
}

struct Posted {
  std::int32_t Gadget = 0;
  std::int32_t Type = 0;
};

// Gadget numbers.
enum : std::int32_t { kBox = 1, kButton, kTipButton, kText, kArea, kList, kFirstRow = 100 };
constexpr std::int32_t kRows = 20;

class InputGtk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> held;
    ASSERT_TRUE(platform::test::HeldKeys(&held)) << "no display: run under with_xvfb.sh";
    ASSERT_EQ(held, std::vector<std::string>{}) << "keys held down before the test";
    ASSERT_TRUE(platform::Init(platform::Backend::Gtk));
    UI_InitToolkit();
    UIState.DebugLevel = 0;
    UIState.TooltipDelay = 300;

    // A title no other test or run shares, so xdotool finds this window.
    const std::string title = "quillbox input test " + std::to_string(getpid()) + " " +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    window_ = UI_OpenWindow(-1, 100, 80, 300, 400, std::u16string(title.begin(), title.end()),
                            platform::kWindowSystemMenu);
    ASSERT_GE(window_, 0);
    ASSERT_NE(UI_VBox(kBox, UI_WindowRootGadget(window_), 0, 0), 0);
    ASSERT_NE(UI_Button(kButton, kBox, 0, 30, u"Press", 0), 0);
    ASSERT_NE(UI_Button(kTipButton, kBox, 0, 30, u"Rest here", 0), 0);
    ASSERT_EQ(UI_SetGadgetTooltip(kTipButton, u"Tip", u"Shown while the pointer rests"), 1);
    ASSERT_NE(UI_Text(kText, kBox, 0, 30, u"", UI_Align_Left, UI_TextMode_SingleLine, 1), 0);
    ASSERT_NE(UI_ScrollArea(kArea, kBox, 0, 150), 0);
    ASSERT_NE(UI_VBox(kList, kArea, 260, kRows * 30), 0);
    for (std::int32_t row = 0; row < kRows; ++row) ASSERT_NE(UI_Button(kFirstRow + row, kList, 260, 30, u"Row", 0), 0);

    // On screen and drawn, so every gadget has its place.
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (xid_.empty() && Clock::now() < end) {
      RunFor(0.05);
      std::string found;
      if (Shell("timeout 10 xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null", &found))
        xid_ = found.substr(0, found.find('\n'));
    }
    ASSERT_FALSE(xid_.empty()) << "window never appeared";
    ASSERT_TRUE(RunUntil([&] { return _UI_Window(window_)->Repaint == 0; }));
    // What a window manager does for a new window: it gets the keyboard.
    Xdotool("windowfocus --sync " + xid_);
    RunFor(0.2);
  }

  // Keys are released once our windows are gone, whatever a failure left
  // pressed, so no later test sees them held.
  void TearDown() override {
    platform::Shutdown();
    if (!usedKeys_.empty()) {
      EXPECT_TRUE(Shell("timeout 10 xdotool keyup" + usedKeys_)) << usedKeys_;
    }
  }

  // The application's main loop until `done` holds when the queue is empty
  // (so after the idle redraw), or `seconds` pass; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      UI_WindowEvent();
      if (UIState.Event == UI_Event_Gadget) posted_.push_back({UIState.EventGadget, UIState.EventType});
      if (UIState.Event != 0) continue;
      _UI_UpdateWindows();
      if (done()) return true;
      if (Clock::now() >= end) return false;
      platform::Sleep(10);
    }
  }
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  // Toolkit events posted since the last call, oldest first.
  std::vector<Posted> TakePosted() {
    std::vector<Posted> taken;
    taken.swap(posted_);
    return taken;
  }
  static std::vector<std::int32_t> GadgetsOf(const std::vector<Posted>& events, std::int32_t type) {
    std::vector<std::int32_t> gadgets;
    for (const Posted& p : events)
      if (p.Type == type) gadgets.push_back(p.Gadget);
    return gadgets;
  }

  // Ten seconds at most, so a --sync that waits for what never comes fails
  // instead of hanging.
  static void Xdotool(const std::string& arguments) {
    ASSERT_TRUE(Shell("timeout 10 xdotool " + arguments)) << arguments;
  }
  // Keys go to whichever window has the focus, never through --window: a
  // release aimed at a window that is gone leaves the key held.
  void Key(const std::string& keys) {
    usedKeys_ += " " + keys;
    Xdotool("key " + keys);
  }

  // Puts the pointer on the centre of a gadget and waits until the toolkit
  // has seen it there.
  void PointAt(std::int32_t gadget) {
    const UIGadget* record = _UI_Gadget(gadget);
    ASSERT_NE(record, nullptr);
    const int x = _UI_AbsoluteX(gadget) + record->DrawWidth / 2;
    const int y = _UI_AbsoluteY(gadget) + record->DrawHeight / 2;
    // No --sync: it waits forever when the pointer is already there.
    Xdotool("mousemove --window " + xid_ + " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_TRUE(RunUntil([&] { return UIState.MouseX == x && UIState.MouseY == y; }))
        << "the pointer never reached " << x << "," << y << " on the canvas";
  }

  // Moves the pointer one pixel to the right and waits until the toolkit
  // has seen it move.
  void Nudge() {
    const int x = UIState.MouseX + 1;
    Xdotool("mousemove_relative 1 0");
    ASSERT_TRUE(RunUntil([&] { return UIState.MouseX == x; })) << "the pointer never moved";
  }

  int window_ = -1;
  std::string xid_;
  std::string usedKeys_;
  std::vector<Posted> posted_;
};

TEST_F(InputGtk, ClicksKeysAndWheelNotchesReachTheGadgets) {
  {
    SCOPED_TRACE("click on a button");
    PointAt(kButton);
    TakePosted();
    Xdotool("click 1");
    EXPECT_TRUE(RunUntil([&] { return !GadgetsOf(posted_, UI_EventType_LeftClick).empty(); }));
    RunFor(0.2);  // a second click event would come by now
    // Every gadget on the path gets one; the button exactly one.
    const std::vector<std::int32_t> clicked = GadgetsOf(TakePosted(), UI_EventType_LeftClick);
    EXPECT_EQ(std::count(clicked.begin(), clicked.end(), kButton), 1);
  }
  {
    SCOPED_TRACE("typing into a Text");
    PointAt(kText);
    Xdotool("click 1");
    ASSERT_TRUE(RunUntil([] { return UIState.FocusGadget == _UI_GadgetFromNumber(kText) && !UIState.LeftDown; }))
        << "the click did not give the Text the keyboard";
    Key("o k");
    EXPECT_TRUE(RunUntil([] { return UI_GetGadgetText(kText) == u"ok"; }));
    EXPECT_EQ(UI_GetGadgetText(kText), u"ok");
  }
  {
    SCOPED_TRACE("wheel over a scroll area");
    PointAt(kArea);
    const UIGadget& area = *_UI_Gadget(kArea);
    ASSERT_EQ(area.Extra->PositionY, 0);
    // Towards the user and back: each notch moves the content once.
    struct Notch {
      const char* button;
      bool down;
    };
    for (const Notch notch : {Notch{"click 5", true}, Notch{"click 4", false}}) {
      SCOPED_TRACE(notch.button);
      TakePosted();
      const std::int32_t before = area.Extra->PositionY;
      Xdotool(notch.button);
      EXPECT_TRUE(RunUntil([&] { return area.Extra->PositionY != before; })) << "the content did not scroll";
      RunFor(0.2);  // a doubled notch would come by now
      if (notch.down) {
        EXPECT_GT(area.Extra->PositionY, before);
      } else {
        EXPECT_EQ(area.Extra->PositionY, 0);
      }
      // Named by the row under the pointer, which sits inside the area.
      const std::vector<std::int32_t> wheeled = GadgetsOf(TakePosted(), UI_EventType_MouseWheel);
      ASSERT_EQ(wheeled.size(), 1u);
      EXPECT_GE(wheeled[0], kFirstRow);
      EXPECT_LT(wheeled[0], kFirstRow + kRows);
    }
  }
}

TEST_F(InputGtk, TooltipOpensWhileThePointerRestsAndClosesWhenItMoves) {
  // Straight from another gadget, in one motion event as a quick hand makes.
  PointAt(kButton);
  PointAt(kTipButton);
  auto rested = Clock::now();
  if (!RunUntil([] { return UIState.TooltipWindow != -1; }, 1)) {
    ADD_FAILURE() << "no tooltip after the pointer came straight from another gadget: the event that entered "
                     "the tooltip's gadget also left the other one, and leaving stopped the hover timer";
    // A second event on the gadget starts the timer; the rest is checked from there.
    Nudge();
    rested = Clock::now();
    ASSERT_TRUE(RunUntil([] { return UIState.TooltipWindow != -1; }, 3)) << "no tooltip";
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - rested).count();
  EXPECT_GE(waited, UIState.TooltipDelay - 20);

  // A real popup at the pointer, as wide as the window's tooltips.
  const int popup = UIState.TooltipWindow;
  ASSERT_TRUE(platform::IsWindow(popup));
  const Geometry tooltip{platform::WindowX(popup), platform::WindowY(popup), platform::WindowWidth(popup),
                         platform::WindowHeight(popup)};
  EXPECT_EQ(tooltip.x, platform::DesktopMouseX());
  EXPECT_EQ(tooltip.y, platform::DesktopMouseY());
  EXPECT_EQ(tooltip.width, _UI_Window(window_)->TooltipWidth);
  EXPECT_GT(tooltip.height, 0);
  EXPECT_TRUE(RunUntil([&] { return IsMapped(tooltip); })) << "no mapped X window " << tooltip;

  // Resting on: the popup under the pointer must not make it leave.
  RunFor(0.5);
  EXPECT_EQ(UIState.TooltipWindow, popup) << "the tooltip closed or opened anew while the pointer rested";

  Nudge();
  EXPECT_EQ(UIState.TooltipWindow, -1) << "the tooltip stayed after a move";
  EXPECT_FALSE(platform::IsWindow(popup));
  EXPECT_TRUE(RunUntil([&] { return !IsMapped(tooltip); })) << "the X window stayed " << tooltip;
}

// A keyboard with a dead key on this test's own X server, as layouts of
// many languages have: the apostrophe key types a dead acute. Set before
// GTK starts and put back once the keys are released.
class InputGtkDeadKeys : public InputGtk {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::test::RemapKey("apostrophe", {"dead_acute", "dead_diaeresis"}, &previous_))
        << "no display: run under with_xvfb.sh";
    // GTK's own compose tables, whatever input method the desktop names:
    // the private server has no other.
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    InputGtk::SetUp();
  }
  void TearDown() override {
    InputGtk::TearDown();
    EXPECT_TRUE(platform::test::RemapKey("dead_acute", previous_, nullptr));
  }

  std::vector<std::string> previous_;
};

TEST_F(InputGtkDeadKeys, ADeadKeyAndALetterTypeTheComposedCharacter) {
  PointAt(kText);
  Xdotool("click 1");
  ASSERT_TRUE(RunUntil([] { return UIState.FocusGadget == _UI_GadgetFromNumber(kText) && !UIState.LeftDown; }))
      << "the click did not give the Text the keyboard";
  ASSERT_TRUE(RunUntil([this] { return platform::CanvasTextInput(_UI_Window(window_)->Canvas); }));
  // The dead key alone types nothing, however long the letter takes.
  Key("dead_acute");
  RunFor(0.3);
  EXPECT_EQ(UI_GetGadgetText(kText), u"");
  Key("e");
  EXPECT_TRUE(RunUntil([] { return UI_GetGadgetText(kText) == u"\u00e9"; }));
  EXPECT_EQ(UI_GetGadgetText(kText), u"\u00e9");
  // Plain keys and a key the input method lets through still work after it.
  Key("o k BackSpace");
  EXPECT_TRUE(RunUntil([] { return UI_GetGadgetText(kText) == u"\u00e9o"; }));
  EXPECT_EQ(UI_GetGadgetText(kText), u"\u00e9o");
  EXPECT_EQ(UIState.Preedit, u"");
}

}  // namespace
}  // namespace quillbox::toolkit

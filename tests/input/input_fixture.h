// Input tests: a fresh toolkit on the headless platform with window 0 open
// (640 x 480), events injected the way a user makes them, and the toolkit
// events that come back out of the queue collected in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/toolkit/fixture.h"
#include "toolkit/input/events.h"

namespace quillbox::toolkit::testing {

namespace headless = platform::headless;

struct Posted {
  std::int32_t Gadget = 0;
  std::int32_t Type = 0;
  std::int32_t Data = 0;
  friend bool operator==(const Posted&, const Posted&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& p) {
  return out << "{gadget " << p.Gadget << ", type 0x" << std::hex << p.Type << std::dec << ", data " << p.Data << "}";
}

class InputTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UIState.DoubleClickTime = 200;
    root_ = OpenRoot(0);
  }

  std::int32_t Root() const { return root_; }
  static UIWindow& Window() { return *_UI_Window(0); }
  static int Canvas() { return Window().Canvas; }

  // What the application's loop does: every queued event, then the idle
  // step (layout, redraw, drags, tooltips). Toolkit events are collected.
  void Pump() {
    for (;;) {
      UI_WindowEvent();
      if (UIState.Event == 0) break;
      if (UIState.Event == UI_Event_Gadget) posted_.push_back({UIState.EventGadget, UIState.EventType, UIState.EventData});
    }
    _UI_UpdateWindows();
  }

  void Move(int x, int y, int modifiers = 0) {
    headless::InjectMouseMove(Canvas(), x, y, modifiers);
    Pump();
  }
  void Press(int x, int y, int button = 1, int modifiers = 0) {
    headless::InjectButtonDown(Canvas(), button, x, y, modifiers);
    Pump();
  }
  void Release(int x, int y, int button = 1, int modifiers = 0) {
    headless::InjectButtonUp(Canvas(), button, x, y, modifiers);
    Pump();
  }
  void Click(int x, int y, int button = 1, int modifiers = 0) {
    Move(x, y, modifiers);
    Press(x, y, button, modifiers);
    Release(x, y, button, modifiers);
  }
  void Key(int key, int modifiers = 0) {
    headless::InjectKeyDown(Canvas(), key, modifiers);
    headless::InjectKeyUp(Canvas(), key, modifiers);
    Pump();
  }
  void Type(std::u16string_view text) {
    for (char16_t c : text) headless::InjectInput(Canvas(), c);
    Pump();
  }

  // The centre of a gadget on the canvas, as last laid out.
  static int CenterX(std::int32_t gadget) { return _UI_AbsoluteX(gadget) + Record(gadget).DrawWidth / 2; }
  static int CenterY(std::int32_t gadget) { return _UI_AbsoluteY(gadget) + Record(gadget).DrawHeight / 2; }
  void ClickOn(std::int32_t gadget) { Click(CenterX(gadget), CenterY(gadget)); }

  // Toolkit events posted since the last call, oldest first.
  std::vector<Posted> TakePosted() {
    std::vector<Posted> taken;
    taken.swap(posted_);
    return taken;
  }
  // How many of them were of `type` for `gadget`.
  static int CountOf(const std::vector<Posted>& events, std::int32_t gadget, std::int32_t type) {
    int count = 0;
    for (const Posted& p : events) count += p.Gadget == gadget && p.Type == type;
    return count;
  }

 private:
  std::int32_t root_ = 0;
  std::vector<Posted> posted_;
};

}  // namespace quillbox::toolkit::testing

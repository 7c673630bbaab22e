// Tests of the main window: the headless platform, a fresh toolkit with
// errors going only to the log, and the program's start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "app/main_window.h"
#include "app/session.h"
#include "app/shell.h"
#include "app/windows10_theme.h"
#include "docengine/project.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/render/color_near.h"
#include "toolkit/toolkit.h"

namespace quillbox::app::testing {

namespace tk = quillbox::toolkit;

using toolkit::testing::ColorNear;
using toolkit::testing::Rgba;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::Init(platform::Backend::Headless));
    tk::UI_InitToolkit();
    tk::UIState.DebugLevel = 0;
  }
  void TearDown() override { platform::Shutdown(); }

  // What the program does before its main loop.
  void Start() { StartUp(session_); }
  // One round of the main loop.
  bool Step() { return MainLoopStep(session_); }
  // The window as CreateMainWindow leaves it, before a project is shown.
  static void CreateWindowOnly() {
    DefineWindows10Theme();
    CreateMainWindow();
  }

  static tk::UIGadget& Gadget(std::int32_t number) {
    tk::UIGadget* record = tk::_UI_Gadget(number);
    EXPECT_NE(record, nullptr) << "gadget " << number;
    static tk::UIGadget none;
    return record ? *record : none;
  }
  static tk::UIWindow& Window() { return *tk::_UI_Window(kMainWindow); }
  static std::int32_t Canvas() { return Window().Canvas; }
  static tk::RGBA Pixel(int x, int y) { return platform::CanvasPixel(Canvas(), x, y); }
  static std::int32_t AbsoluteX(std::int32_t number) { return tk::_UI_AbsoluteX(number); }
  static std::int32_t AbsoluteY(std::int32_t number) { return tk::_UI_AbsoluteY(number); }

  Session session_;
};

}  // namespace quillbox::app::testing

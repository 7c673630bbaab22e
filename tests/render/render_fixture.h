// Drawing tests: a fresh toolkit on the headless platform, window 0 open
// (640 x 480), and pixel probes on its canvas.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/render/color_near.h"
#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {

class RenderTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    root_ = OpenRoot(0);
  }

  std::int32_t Root() const { return root_; }
  static UIWindow& Window() { return *_UI_Window(0); }
  static std::int32_t Canvas() { return Window().Canvas; }
  static RGBA Pixel(int x, int y) { return platform::CanvasPixel(Canvas(), x, y); }

  // Fills the canvas with one colour, so untouched pixels are recognisable.
  static void ClearCanvas(RGBA color) {
    ASSERT_TRUE(platform::StartDrawing(Canvas()));
    platform::ResetPath();
    platform::AddPathBox(0, 0, platform::CanvasWidth(Canvas()), platform::CanvasHeight(Canvas()));
    platform::SetColor(color);
    platform::FillPath();
    platform::StopDrawing();
  }

 private:
  std::int32_t root_ = 0;
};

}  // namespace quillbox::toolkit::testing

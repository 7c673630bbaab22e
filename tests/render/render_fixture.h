// Drawing tests: a fresh toolkit on the headless platform, window 0 open
// (640 x 480), and pixel probes on its canvas.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {

// A colour as it prints in a failure message.
struct Rgba {
  RGBA Value = 0;
  friend std::ostream& operator<<(std::ostream& out, Rgba color) {
    return out << "(" << (color.Value & 0xFF) << ", " << (color.Value >> 8 & 0xFF) << ", "
               << (color.Value >> 16 & 0xFF) << ", " << (color.Value >> 24 & 0xFF) << ")";
  }
};

// Every channel within `tolerance` (anti-aliasing and gradients round).
inline ::testing::AssertionResult ColorNear(RGBA actual, RGBA expected, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(actual >> shift & 0xFF);
    const int e = static_cast<int>(expected >> shift & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure() << "pixel " << Rgba{actual} << ", expected " << Rgba{expected};
    }
  }
  return ::testing::AssertionSuccess();
}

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

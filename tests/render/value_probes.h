// Pixel probes for the table and value-gadget tests: a theme whose every
// block paints solid, unframed and in colours of its own, so that a pixel
// tells which block painted it, and icons compared with a reference drawing.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/render/render_fixture.h"
#include "toolkit/render/painter.h"

namespace quillbox::toolkit::testing {

inline constexpr RGBA kBlack = MakeRGBA(0, 0, 0, 255);
inline constexpr RGBA kWindowBack = kBlack;  // also the cleared canvas

inline constexpr RGBA kNormalBack = MakeRGBA(0, 0, 160, 255);
inline constexpr RGBA kNormalFore = MakeRGBA(0, 160, 0, 255);
inline constexpr RGBA kNormalText = MakeRGBA(255, 255, 255, 255);
inline constexpr RGBA kOverBack = MakeRGBA(160, 0, 0, 255);
inline constexpr RGBA kOverFore = MakeRGBA(160, 160, 0, 255);
inline constexpr RGBA kOverText = MakeRGBA(255, 255, 96, 255);
inline constexpr RGBA kClickedBack = MakeRGBA(0, 160, 160, 255);
inline constexpr RGBA kClickedFore = MakeRGBA(160, 0, 160, 255);
inline constexpr RGBA kClickedText = MakeRGBA(96, 255, 255, 255);
inline constexpr RGBA kEditBack = MakeRGBA(96, 96, 96, 255);
inline constexpr RGBA kEditFore = MakeRGBA(200, 120, 40, 255);
inline constexpr RGBA kEditText = MakeRGBA(255, 96, 255, 255);

class PixelProbeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UITheme& theme = Window().Theme;
    theme.CornerRadius = 0;
    Block(theme.Normal, kNormalBack, kNormalFore, kNormalText);
    Block(theme.MouseOver, kOverBack, kOverFore, kOverText);
    Block(theme.Clicked, kClickedBack, kClickedFore, kClickedText);
    Block(theme.Disabled, MakeRGBA(40, 40, 40, 255), MakeRGBA(50, 50, 50, 255), MakeRGBA(60, 60, 60, 255));
    Block(theme.Editable, kEditBack, kEditFore, kEditText);
    Block(theme.Window, kWindowBack, kWindowBack, kNormalText);
    ClearCanvas(kWindowBack);
  }

  static void Block(UIThemeStyle& block, RGBA back, RGBA fore, RGBA text) {
    block.Background = back;
    block.Foreground = fore;
    block.Text = text;
    block.FillStyle = UI_FillStyle_Solid;
    block.Frame = UI_Frame_None;
  }

  static std::vector<RGBA> Snapshot(int x, int y, int w, int h) {
    std::vector<RGBA> pixels;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) pixels.push_back(Pixel(i, j));
    }
    return pixels;
  }

  // The pixels of the box (x, y, w, h), rounded out to whole pixels, as the
  // icon alone draws them over `background`. Clears the canvas.
  static std::vector<RGBA> ReferenceIcon(double x, double y, double w, double h, std::int32_t code, RGBA color,
                                         RGBA background) {
    ClearCanvas(background);
    EXPECT_TRUE(platform::StartDrawing(Canvas()));
    _UI_DrawIcon(x, y, w, h, code, color);
    platform::StopDrawing();
    return IconPixels(x, y, w, h);
  }
  static std::vector<RGBA> IconPixels(double x, double y, double w, double h) {
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    const int right = static_cast<int>(std::ceil(x + w));
    const int bottom = static_cast<int>(std::ceil(y + h));
    return Snapshot(left, top, right - left, bottom - top);
  }
  // More than one colour: something was drawn.
  static bool Varied(const std::vector<RGBA>& pixels) {
    for (RGBA pixel : pixels) {
      if (pixel != pixels.front()) return true;
    }
    return false;
  }

  // Some pixel of the box [x0, x1) x [y0, y1) is within `tolerance` of `color`.
  static bool AnyNear(int x0, int y0, int x1, int y1, RGBA color, int tolerance) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (ColorNear(Pixel(x, y), color, tolerance)) return true;
      }
    }
    return false;
  }
  // Every pixel of the box is `color`.
  static bool AllNear(int x0, int y0, int x1, int y1, RGBA color, int tolerance = 2) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!ColorNear(Pixel(x, y), color, tolerance)) return false;
      }
    }
    return true;
  }
  // A 1-pixel line on a whole coordinate covers two pixel rows (columns)
  // half each: either is no longer the background.
  static bool Touched(int x, int y, RGBA background = kWindowBack) {
    return !ColorNear(Pixel(x, y), background, 20);
  }
};

}  // namespace quillbox::toolkit::testing

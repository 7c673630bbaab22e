// A theme in which every block paints with its own opaque, solid colours
// and no frame, so that a probed pixel tells which block painted it; and a
// stage that gives gadgets exactly their requested size.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/render/render_fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {

struct ProbeBlock {
  RGBA Background;
  RGBA Foreground;
  RGBA Text;
};

inline constexpr ProbeBlock kNormal{MakeRGBA(200, 40, 40, 255), MakeRGBA(40, 200, 40, 255), MakeRGBA(40, 40, 200, 255)};
inline constexpr ProbeBlock kMouseOver{MakeRGBA(220, 220, 40, 255), MakeRGBA(40, 220, 220, 255),
                                       MakeRGBA(220, 40, 220, 255)};
inline constexpr ProbeBlock kClicked{MakeRGBA(120, 60, 0, 255), MakeRGBA(0, 120, 60, 255), MakeRGBA(60, 0, 120, 255)};
inline constexpr ProbeBlock kDisabled{MakeRGBA(90, 90, 90, 255), MakeRGBA(150, 150, 150, 255),
                                      MakeRGBA(30, 30, 30, 255)};
inline constexpr ProbeBlock kEditable{MakeRGBA(250, 250, 250, 255), MakeRGBA(0, 0, 0, 255),
                                      MakeRGBA(128, 64, 32, 255)};
inline constexpr ProbeBlock kTooltip{MakeRGBA(255, 255, 200, 255), MakeRGBA(0, 0, 128, 255), MakeRGBA(255, 0, 0, 255)};
inline constexpr ProbeBlock kWindowBlock{MakeRGBA(10, 20, 30, 255), MakeRGBA(70, 80, 90, 255),
                                         MakeRGBA(100, 110, 120, 255)};
// What no block paints: pixels left alone by a redraw.
inline constexpr RGBA kUntouched = MakeRGBA(255, 0, 255, 255);

inline constexpr std::int32_t kProbeFontSize = 20;

inline UIThemeStyle ProbeStyle(const ProbeBlock& colors) {
  UIThemeStyle style;
  style.Background = colors.Background;
  style.Foreground = colors.Foreground;
  style.Text = colors.Text;
  style.Selection = colors.Foreground;
  style.SelectedText = colors.Background;
  style.Cursor = colors.Text;
  style.FillStyle = UI_FillStyle_Solid;
  style.Frame = UI_Frame_None;
  style.FontName = u"Segoe UI";
  style.FontSize = kProbeFontSize;
  return style;
}

// Defines the theme "Probe" and gives it to the window.
inline void UseProbeTheme(std::int32_t window = 0) {
  UITheme& theme = UI_DefineTheme(u"Probe");
  theme.Name = u"Probe";
  theme.Normal = ProbeStyle(kNormal);
  theme.MouseOver = ProbeStyle(kMouseOver);
  theme.Clicked = ProbeStyle(kClicked);
  theme.Disabled = ProbeStyle(kDisabled);
  theme.Editable = ProbeStyle(kEditable);
  theme.Tooltip = ProbeStyle(kTooltip);
  theme.Window = ProbeStyle(kWindowBlock);
  theme.CornerRadius = 0;
  UI_LoadThemeFonts(theme);
  UI_SetWindowTheme(window, u"Probe");
}

// A one-column grid that keeps its children's requested sizes and stacks
// them from the window's top-left corner without gaps.
inline std::int32_t Stage(std::int32_t root) {
  const std::int32_t grid = UI_Grid(-1, root, 0, 0, 1);
  UIGadget* record = _UI_Gadget(grid);
  record->Expand = UI_Expand_No;
  _UI_EditExtra(*record).ColSpacing = 0;
  _UI_EditExtra(*record).RowSpacing = 0;
  return grid;
}

// `over` painted with `alpha` (0..255) on `under`, both opaque.
inline RGBA Blend(RGBA under, RGBA over, double alpha) {
  RGBA result = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const double u = under >> shift & 0xFF;
    const double o = over >> shift & 0xFF;
    result |= static_cast<RGBA>(u + (o - u) * alpha / 255.0 + 0.5) << shift;
  }
  return result;
}

// Whether some pixel of the box is within `tolerance` of the colour.
inline bool AnyPixelNear(std::int32_t canvas, int x, int y, int w, int h, RGBA color, int tolerance = 40) {
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      if (ColorNear(platform::CanvasPixel(canvas, px, py), color, tolerance)) return true;
    }
  }
  return false;
}

// Window 0 in the probe theme.
class ProbeThemeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseProbeTheme();
  }

  // Repaints the whole window on a recognisable canvas.
  static void RedrawAll() {
    ClearCanvas(kUntouched);
    Window().Repaint = 1;
    _UI_RedrawWindows();
  }
};

}  // namespace quillbox::toolkit::testing

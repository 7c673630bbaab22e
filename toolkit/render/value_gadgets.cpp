/*
 * Draws progress bars, track bars and closed combo boxes, and works out the labels and geometry
 * they show. The geometry functions use absolute gadget positions and need no drawing context, so
 * the painters and other callers can get the same numbers. Each painter returns at once unless the
 * context asks for a full paint, and otherwise keeps its changes to the drawing state between a
 * save and a restore. Painting a combo box can also change it, since composing its label resets a
 * Value that names no entry.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/value_gadgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

constexpr std::int32_t kWholePercent = 21;
constexpr std::int32_t kMaxDecimals = 20;

// Top of a bar of height `bar` in a gadget at `y`, `h` high, by the
// vertical align bits; halves are integer divisions.
std::int32_t BarTop(std::int32_t align, std::int32_t y, std::int32_t h, std::int32_t bar) {
  if (align & UI_Align_Top) return y;
  // Each half is cut on its own: h 24 and bar 17 give y + 12 - 8 = y + 4, while half the
  // difference would give y + 3.
  if (align & UI_Align_VerticalCenter) return Narrow(std::int64_t{y} + h / 2 - bar / 2);
  if (align & UI_Align_Bottom) return Narrow(std::int64_t{y} + h - bar);
  return y;
}

std::int32_t BarLeft(std::int32_t align, std::int32_t x, std::int32_t w, std::int32_t bar) {
  if (align & UI_Align_Left) return x;
  if (align & UI_Align_HorizontalCenter) return Narrow(std::int64_t{x} + w / 2 - bar / 2);
  if (align & UI_Align_Right) return Narrow(std::int64_t{x} + w - bar);
  return x;
}

std::u16string Ascii(const char* text) {
  std::u16string out;
  for (; *text; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

// The percentage with `decimals` decimals, from a single-precision product
// where it fits one.
std::u16string Percent(double fraction, std::int32_t decimals) {
  double percent = fraction * 100.0;
  // The cast to float is made only where the result fits; a larger or infinite percentage keeps
  // the double product.
  if (std::isfinite(percent) && std::fabs(percent) <= std::numeric_limits<float>::max()) {
    percent = static_cast<double>(static_cast<float>(fraction) * 100.0f);
  }
  // Room for the longest result: the largest double has 309 digits before the point, and sign,
  // point, 20 decimals and the closing zero bring that to 332.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, kMaxDecimals), percent);
  return Ascii(buffer);
}

void Line(double x1, double y1, double x2, double y2, RGBA color, double width) {
  platform::ResetPath();
  platform::MovePathCursor(x1, y1);
  platform::AddPathLine(x2, y2);
  platform::SetColor(color);
  platform::StrokePath(width);
}

// The share of the track length L that `value` takes of the range R; 0 for
// an empty range.
double Along(double value, double range, double length) {
  // The quotient is tested as well as the range, since a tiny range can make it infinite. Nothing
  // is clipped to the track: 25 of range 100 on length 180 gives 45, and 150 gives 270.
  if (range == 0 || !std::isfinite(value / range)) return 0;
  return value / range * length;
}

std::int32_t CheckedEntries(const UIGadget& box) {
  std::int32_t checked = 0;
  for (const UIGadget& entry : box.Children) {
    if (entry.Value != 0) ++checked;
  }
  return checked;
}

}  // namespace

double _UI_ProgressBarFraction(const UIGadget& bar) {
  const double span = bar.Extra->Max - bar.Extra->Min;
  if (span == 0) return 0;
  // Not limited to 0 to 1: with Min 0 and Max 200, Value 50 gives 0.25 and 240 gives 1.2. The
  // label then reads 120 while the painter stops the fill at the full bar. NaN has to be caught
  // here because the painter's clamp would let it through.
  const double fraction = bar.Value / span;
  return std::isnan(fraction) ? 0 : fraction;
}

std::u16string _UI_ProgressBarLabel(const UIGadget& bar) {
  const double fraction = _UI_ProgressBarFraction(bar);
  std::u16string number;
  if (bar.Extra->ValueFormat == kWholePercent) {
    number = Ascii(std::to_string(_UI_RoundToInt32(fraction * 100.0)).c_str());
  } else {
    number = Percent(fraction, bar.Extra->DecimalPlaces);
  }
  return bar.Text + u" " + number + u" " + _UI_Extra(bar).UnitString;
}

std::u16string _UI_ComboBoxLabel(UIGadget& box) {
  if (box.Extra->ComboBox_CheckBoxes || box.Value == -1) return box.Text;
  const std::int64_t count = static_cast<std::int64_t>(box.Children.size());
  // Rounded to serve as an index, while the upper limit is tested on Value itself: with 3 entries,
  // 1.4 shows entry 1, but 2.4 is above 2 and counts as no choice.
  const std::int32_t index = _UI_RoundToInt32(box.Value);
  // Past the last entry, and also before the first: no entry to show.
  if (box.Value <= static_cast<double>(count - 1) && index >= 0 && index < count) {
    return std::next(box.Children.begin(), index)->Text;
  }
  box.Value = -1;
  return box.Text;
}

void _UI_PaintProgressBar(UIGadget& bar, const UIDrawContext& c) {
  if (!c.Full) return;
  const UIThemeStyle& style = *c.Style;
  const std::int32_t radius = c.Theme->CornerRadius;
  platform::SaveState();
  _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, c.Background, radius, UI_Corner_All, 255);

  const std::int32_t bw = c.W;
  const std::int32_t bh = _UI_RoundToInt32(style.FontSize * 1.5);
  const std::int32_t bx = c.X;
  const std::int32_t by = BarTop(bar.Content->Align, c.Y, c.H, bh);

  platform::SaveState();
  _UI_FillBox(bx, by, bw, bh, style.FillStyle, style.Background, radius, UI_Corner_All, 255);
  const double fraction = _UI_ProgressBarFraction(bar);
  // Beyond the bar the fill would be clipped away anyway.
  const double filled = std::clamp(fraction, 0.0, 1.0) * bw;
  platform::ResetPath();
  _UI_AddRoundedBoxPath(bx, by, bw, bh, radius, UI_Corner_All);
  // Keeps the square-cornered fill inside the rounded bar. The inner restore below lifts the clip
  // before the text and frame are drawn.
  platform::ClipPath();
  platform::ResetPath();
  // A reversed bar grows from the right edge: with bw 200 and fraction 0.25 the 50 filled pixels
  // start at bx + 150.
  const double left = bar.Extra->Reverse ? bx + bw - filled : bx;
  platform::AddPathBox(left, by, filled, bh);
  platform::SetColor(style.Foreground);
  platform::FillPath();
  platform::RestoreState();

  if (bar.Extra->ShowText) {
    _UI_DrawTextBox(bx, by, bw, bh, _UI_ProgressBarLabel(bar), bar.Content->TextAlign, bar.Content->TextMode, style.Text, style.Font,
                    style.FontSize);
  }
  _UI_DrawFrame(bx, by, bw, bh, radius, style);
  platform::RestoreState();
}

void _UI_PaintTrackBar(UIGadget& bar, const UIDrawContext& c) {
  if (!c.Full) return;
  const UIThemeStyle& style = *c.Style;
  const UIWindow* window = _UI_Window(bar.Window);
  const double M = window ? window->ScrollBarSize : 0;
  const double P = bar.Extra->ThumbSize;
  const double R = bar.Extra->Max - bar.Extra->Min;
  const bool vertical = bar.Extra->Vertical != 0;

  platform::SaveState();
  _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, c.Background, 0, UI_Corner_All, 255);

  // The track takes the whole box along its axis and ScrollBarSize across it, so the align bits
  // shift it only across the axis.
  const std::int32_t s = vertical ? Narrow(window ? window->ScrollBarSize : 0) : c.W;
  const std::int32_t v = vertical ? c.H : Narrow(window ? window->ScrollBarSize : 0);
  const double bx = BarLeft(bar.Content->Align, c.X, c.W, s);
  const double by = BarTop(bar.Content->Align, c.Y, c.H, v);

  // A handle of 0 never counts as dragged, even when ThumbDragGadget is 0 too.
  const std::int32_t dragged = _UI_GadgetHandle(bar);
  const RGBA k = UIState.ThumbDrag != 0 && dragged != 0 && UIState.ThumbDragGadget == dragged
                     ? c.Theme->Clicked.Foreground
                     : style.Foreground;

  const UITrackBarGeometry geometry = _UI_TrackBarGeometry(bar);
  const double L = geometry.Length;
  // Value - Min, which is Value + |Min| for the usual Min <= 0: a range
  // above 0 keeps its thumb on the track.
  const double to = Along(bar.Value - bar.Extra->Min, R, L);
  // For Min <= 0, zo and po are the track parts on either side of zero and add up to L. With Min
  // -50, Max 150 and L 176 they are 44 and 132, and Value 50 puts the thumb at 88.
  const double zo = Along(std::fabs(bar.Extra->Min), R, L);
  const double po = Along(bar.Extra->Max, R, L);
  const double start = geometry.Start;  // track offset of the value Min

  if (bar.Extra->DrawTicks && bar.Extra->Steps > 0) {
    // One tick per pixel at most: denser ones would only fill the track,
    // and a huge range must not mean a huge loop.
    const double limit = std::max(L, 0.0) + 2;
    const double last = std::nearbyint(R);
    // With Steps 25 and a range of 100 the ticks fall at 0, 25, 50, 75 and 100; with Steps 0.25
    // each rounded sum would stay put, so t goes up by 1 instead.
    double t = 0;
    for (double drawn = 0; drawn < limit; ++drawn) {
      const double at = start + Along(t, R, L);
      if (vertical) {
        Line(bx + s / 2.0 - M / 4, by + at, bx + s / 2.0 + M / 4, by + at, k, 1.0);
      } else {
        Line(bx + at, by + v / 2.0 - M / 4, bx + at, by + v / 2.0 + M / 4, k, 1.0);
      }
      // A step that rounds to nothing still moves on.
      t = std::max(std::nearbyint(t + bar.Extra->Steps), t + 1);
      // Put as a negation so that a NaN in either operand ends the loop too. Where t is so large
      // that adding 1 changes nothing, the limit on drawn ends it.
      if (!(last >= t)) break;
    }
  }
  if (vertical) {
    if (bar.Extra->MarkZero) Line(bx + 2, by + start + zo, bx + M - 4, by + start + zo, k, 2.0);
    // The two arrows meet at zero and both point to it, the first covering the values from Min and
    // the second those up to Max.
    if (bar.Extra->Min < 0) _UI_DrawIcon(bx + s / 2.0 - M / 4, by + start, M / 2, zo, UI_Icon_ArrowDown, k);
    _UI_DrawIcon(bx + s / 2.0 - M / 4, by + start + zo, M / 2, po, UI_Icon_ArrowUp, k);
    // The 2 matches the one in Start, which is 2 + P / 2, so the thumb's centre lies at start +
    // to. Change both together, or the thumb leaves its ticks.
    _UI_DrawIcon(bx + 2, by + 2 + to, M - 4, P, bar.Content->Icon, style.Text);
  } else {
    if (bar.Extra->MarkZero) Line(bx + start + zo, by + 2, bx + start + zo, by + M - 4, k, 2.0);
    if (bar.Extra->Min < 0) _UI_DrawIcon(bx + start, by + v / 2.0 - M / 4, zo, M / 2, UI_Icon_ArrowRight, k);
    _UI_DrawIcon(bx + start + zo, by + v / 2.0 - M / 4, po, M / 2, UI_Icon_ArrowLeft, k);
    _UI_DrawIcon(bx + to + 2, by + 2, P, M - 4, bar.Content->Icon, style.Text);
  }
  platform::RestoreState();
}

UITrackBarGeometry _UI_TrackBarGeometry(const UIGadget& bar) {
  const bool vertical = bar.Extra->Vertical != 0;
  UITrackBarGeometry g;
  g.Origin = vertical ? _UI_AbsoluteY(bar) : _UI_AbsoluteX(bar);
  // Keeps 2 pixels free at each end of the thumb's travel. A gadget 200 long with ThumbSize 20 has
  // Start 12 and Length 176, so the centre runs from 12 to 188 and the thumb ends at 198. Length
  // turns negative when the gadget is shorter than the thumb plus 4.
  g.Start = 2 + bar.Extra->ThumbSize / 2.0;
  g.Length = static_cast<double>(vertical ? bar.DrawHeight : bar.DrawWidth) - bar.Extra->ThumbSize - 4;
  return g;
}

UIComboBoxGeometry _UI_ComboBoxGeometry(UIGadget& box) {
  UIComboBoxGeometry g;
  UITheme* theme = _UI_GadgetDrawingTheme(box);
  // Looked up from the gadget's own theme and VisualState, as there is no drawing context here.
  // Without a theme the size is 0 and the bar has no height.
  g.FontSize = theme ? _UI_ThemeStyle(*theme, box.VisualState).FontSize : 0;
  g.BarX = _UI_AbsoluteX(box);
  g.BarWidth = box.DrawWidth;
  g.BarHeight = _UI_RoundToInt32(g.FontSize * 1.5);
  g.BarY = BarTop(box.Content->Align, _UI_AbsoluteY(box), box.DrawHeight, g.BarHeight);
  g.MarkX = static_cast<double>(g.BarX) + box.Content->Margin;
  g.MarkY = g.BarY + g.BarHeight / 2.0 - g.FontSize / 2.0;
  return g;
}

void _UI_PaintComboBox(UIGadget& box, const UIDrawContext& c) {
  if (!c.Full) return;
  const UIThemeStyle& style = *c.Style;
  const std::int32_t radius = c.Theme->CornerRadius;
  const std::int32_t pad = c.Pad;
  const std::int32_t s = style.FontSize;
  platform::SaveState();
  _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, c.Background, radius, UI_Corner_All, 255);

  const UIComboBoxGeometry geometry = _UI_ComboBoxGeometry(box);
  const std::int32_t fw = geometry.BarWidth;
  const std::int32_t fh = geometry.BarHeight;
  const std::int32_t fx = geometry.BarX;
  const std::int32_t fy = geometry.BarY;
  _UI_FillBox(fx, fy, fw, fh, style.FillStyle, style.Background, radius, UI_Corner_All, 255);
  _UI_DrawIcon(static_cast<double>(fx) + c.W - fh, fy + fh / 4.0, fh / 2.0, fh / 2.0, UI_Icon_ArrowDown, style.Text);

  const std::int64_t checkRoom = box.Extra->ComboBox_CheckBoxes ? std::int64_t{s} + pad : 0;
  if (box.Extra->ComboBox_CheckBoxes) {
    const std::int32_t checked = CheckedEntries(box);
    const std::int64_t count = static_cast<std::int64_t>(box.Children.size());
    // None checked is tested first, so an empty list, where 0 also equals count, shows the empty
    // box.
    const std::int32_t icon = checked == 0       ? UI_Icon_Box
                              : checked == count ? UI_Icon_Box_Checked
                                                 : UI_Icon_Box_Filled;
    _UI_DrawIcon(geometry.MarkX, geometry.MarkY, s, s, icon, style.Text);
  }
  const std::u16string label = _UI_ComboBoxLabel(box);
  // Leaves s + pad free on the right for the arrow. With fw 200, s 12 and pad 4 the text starts at
  // fx + 4 and is 180 wide; check boxes take 16 more, giving fx + 20 and 164.
  _UI_DrawTextBox(Narrow(fx + checkRoom + pad), fy, Narrow(std::int64_t{fw} - s - 2 * std::int64_t{pad} - checkRoom),
                  fh, label, UI_Align_Left | UI_Align_VerticalCenter, UI_TextMode_SingleLine, style.Text, style.Font,
                  s);
  _UI_DrawFrame(c.X, c.Y, c.W, c.H, radius, style);
  platform::RestoreState();
}

}  // namespace quillbox::toolkit

/*
 * Turns colours, boxes, frames and icon codes into path calls on the current platform target. The
 * public drawing routines clear the path, build a new one with the local helpers, then fill or
 * stroke it with a colour or gradient. Path and colour are state shared by all these calls, so
 * their order matters; _UI_AddRoundedBoxPath only appends and leaves the reset to its caller.
 * _UI_FillBox and _UI_DrawFrame both take their outline from it and their shades from Shifted. An
 * icon code without a built-in shape ends in DrawGlyph, which searches for a font size that fits.
 */
#include "toolkit/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/render/text_shaping.h"

namespace quillbox::toolkit {

namespace {

// The given alpha replaces the colour's own instead of scaling it: 0x80FF0000 with alpha 255
// becomes 0xFFFF0000. Clamping comes before the shift, so an out-of-range value cannot wrap into a
// different alpha.
RGBA WithAlpha(RGBA color, std::int32_t alpha) {
  return (color & 0x00FFFFFFu) | static_cast<RGBA>(std::clamp(alpha, 0, 255)) << 24;
}

// Moves the three channels by the same step, up for sign 1 and down for sign -1. At 20 percent the
// step is 51: a channel of 100 becomes 151 or 49, 230 stops at 255 and 30 stops at 0.
RGBA Shifted(RGBA color, double percent, double sign) {
  // NaN and non-positive percentages leave the colour alone.
  if (!(percent > 0)) return color;
  const double d = percent / 100.0 * 255.0;
  RGBA result = color & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const double v = static_cast<double>(color >> shift & 0xFF) + sign * d;
    const std::int32_t channel = _UI_RoundToInt32(_UI_Clamp(v, 0, 255));
    result |= static_cast<RGBA>(channel) << shift;
  }
  return result;
}

// Each call starts a separate segment, so several can be gathered in one path and stroked
// together.
void Line(double x1, double y1, double x2, double y2) {
  platform::MovePathCursor(x1, y1);
  platform::AddPathLine(x2, y2);
}

// Stroking uses up the path, which lets an icon stroke its outline at one width and then build its
// mark for another.
void Stroke(RGBA color, double width) {
  platform::SetColor(color);
  platform::StrokePath(width);
}

void Fill(RGBA color) {
  platform::SetColor(color);
  platform::FillPath();
}

// The first point moves the cursor and the others are joined on in order. Closing adds the last
// edge, so callers do not repeat the first point.
void Polygon(std::initializer_list<std::pair<double, double>> points) {
  bool first = true;
  for (const auto& [px, py] : points) {
    if (first) platform::MovePathCursor(px, py);
    else platform::AddPathLine(px, py);
    first = false;
  }
  platform::ClosePath();
}

// The marks drawn inside boxes and circles, each a path of its own.
void CrossLines(double x, double y, double w, double h) {
  Line(x + 2, y + 2, x + w - 2, y + h - 2);
  Line(x + 2, y + h - 2, x + w - 2, y + 2);
}

// Runs from the left middle to the bottom centre and up to the top right. In a 16 pixel circle,
// inset 3 puts the upper tip about 7.1 from the centre, within the radius of 8; inset 2 would put
// it about 8.5 away, outside the outline.
void CheckLine(double x, double y, double w, double h, double inset) {
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  platform::MovePathCursor(x + inset, cy);
  platform::AddPathLine(cx, y + h - inset);
  platform::AddPathLine(x + w - inset, y + inset);
}

void PlusLines(double x, double y, double w, double h) {
  Line(x + 2, y + h / 2, x + w - 2, y + h / 2);
  Line(x + w / 2, y + 2, x + w / 2, y + h - 2);
}

void MinusLine(double x, double y, double w, double h) { Line(x + 2, y + h / 2, x + w - 2, y + h / 2); }

// The shape follows from the numeric order of the codes: those from UI_Icon_Circle upwards get an
// ellipse, lower ones a box. A new outlined icon must be numbered on the matching side.
void Outline(std::int32_t code, double x, double y, double w, double h, RGBA color) {
  if (code >= UI_Icon_Circle) platform::AddPathEllipse(x + w / 2, y + h / 2, w / 2, h / 2);
  else platform::AddPathBox(x, y, w, h);
  Stroke(color, 1);
}

// Codes above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, which splits into 0xD83D and
// 0xDE00. A code outside the Unicode range gives an empty string, on which DrawGlyph stops.
std::u16string GlyphText(std::int32_t code) {
  if (code < 0 || code > 0x10FFFF) return {};
  if (code <= 0xFFFF) return std::u16string(1, static_cast<char16_t>(code));
  const std::uint32_t v = static_cast<std::uint32_t>(code) - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

// Leaves the font selected at the tested size, and DrawGlyph measures with it right after a failed
// test. A glyph exactly as wide or high as the box does not count as fitting.
bool GlyphFits(std::u16string_view glyph, std::int32_t size, double w, double h) {
  platform::SelectFont(IconFont, size);
  return platform::TextHeight(glyph) < h && platform::TextWidth(glyph) < w;
}

void DrawGlyph(double x, double y, double w, double h, std::int32_t code, RGBA color) {
  // The negated comparisons also turn away a NaN size.
  if (!(w > 0) || !(h > 0) || !platform::IsFont(IconFont)) return;
  const std::u16string glyph = GlyphText(code);
  if (glyph.empty()) return;
  // The search starts from the shorter side: a 40 by 20 box begins at size 20, unless
  // UI_LargestFontSize is smaller.
  const std::int32_t start =
      std::clamp(std::min(_UI_RoundToInt32(w), _UI_RoundToInt32(h)), 1, UI_LargestFontSize);
  std::int32_t s = start;
  // Shrinking one size at a time finds the largest fitting size; a jump by
  // the measured overshoot first keeps large boxes from costing hundreds of
  // measurements, and the steps after it make the result the same.
  if (!GlyphFits(glyph, s, w, h)) {
    const double th = platform::TextHeight(glyph);
    const double tw = platform::TextWidth(glyph);
    double ratio = 1;
    if (th > 0) ratio = std::min(ratio, h / th);
    if (tw > 0) ratio = std::min(ratio, w / tw);
    // A box of no or negative size fits nothing: the smallest size then.
    ratio = std::max(ratio, 0.0);
    // If size 20 measures 25 high in a box 20 high, the ratio 0.8 gives 16, and the loops below
    // correct that by single steps. The start size is already known not to fit, so the guess stays
    // below it, though never under 1.
    s = std::clamp(static_cast<std::int32_t>(std::floor(s * ratio)), 1, std::max(1, start - 1));
    while (s + 1 < start && GlyphFits(glyph, s + 1, w, h)) ++s;
    while (s > 1 && !GlyphFits(glyph, s, w, h)) --s;
  }
  // The last probe may have left another size selected: when size 2 fails, s drops to 1 without a
  // further test. The font is therefore selected again before the final measuring.
  platform::SetColor(color);
  platform::SelectFont(IconFont, s);
  const double th = platform::TextHeight(glyph);
  const double tw = platform::TextWidth(glyph);
  // The paragraph is drawn from its left edge, so centring is done here.
  platform::MovePathCursor(x + (w - tw) / 2, y + h / 2 - th / 2);
  platform::DrawParagraph(glyph, w, h);
}

}  // namespace

RGBA _UI_LighterColor(RGBA color, double percent) { return Shifted(color, percent, 1); }

RGBA _UI_DarkerColor(RGBA color, double percent) { return Shifted(color, percent, -1); }

// A NaN value fails both comparisons and is returned unchanged.
double _UI_Clamp(double value, double lower, double upper) {
  if (upper < lower) std::swap(lower, upper);
  if (value > upper) value = upper;
  if (value < lower) value = lower;
  return value;
}

// The caller must have reset the path if this outline is to stand alone. A 10 by 40 box with
// radius 8 gets radius 5, half its width; a negative width or height brings the radius to 0.
void _UI_AddRoundedBoxPath(double x, double y, double w, double h, double radius, std::int32_t corners) {
  double r = radius;
  // Written so that a NaN radius ends up at a bound too.
  if (!(r <= w / 2)) r = w / 2;
  if (!(r <= h / 2)) r = h / 2;
  if (!(r >= 0)) r = 0;
  platform::MovePathCursor(x + r, y);
  // Takes a corner point and the next corner along the outline, so an arc knows which way to turn.
  // A square corner is a line to the point itself; the next call or the closing edge carries on
  // from there.
  auto corner = [r, corners](std::int32_t bit, double cx, double cy, double nx, double ny) {
    if ((corners & bit) != 0 && r > 0) platform::AddPathArc(cx, cy, nx, ny, r);
    else platform::AddPathLine(cx, cy);
  };
  corner(UI_Corner_TopRight, x + w, y, x + w, y + h);
  corner(UI_Corner_BottomRight, x + w, y + h, x, y + h);
  corner(UI_Corner_BottomLeft, x, y + h, x, y);
  corner(UI_Corner_TopLeft, x, y, x + w, y);
  platform::ClosePath();
}

void _UI_FillBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t fillStyle, RGBA color,
                 std::int32_t radius, std::int32_t corners, std::int32_t alpha) {
  // Working in doubles keeps the half pixels of odd sizes and keeps the sums and squares below
  // from overflowing int32.
  const double dx = x, dy = y, dw = w, dh = h;
  switch (fillStyle) {
    case 0: platform::SetColor(WithAlpha(color, alpha)); break;
    case 1:
      platform::LinearGradient(dx, dy + dh / 2, dx + dw, dy + dh / 2);
      platform::AddGradientColor(WithAlpha(_UI_LighterColor(color, 10), alpha), 0.0);
      platform::AddGradientColor(WithAlpha(_UI_DarkerColor(color, 10), alpha), 1.0);
      break;
    case 2:
      // The circle is centred on the top left corner and its radius is the diagonal, so the last
      // shade falls at the opposite corner: a 30 by 40 box gives 50.
      platform::CircularGradient(dx, dy, std::max(0.0, std::nearbyint(std::sqrt(dw * dw + dh * dh))));
      platform::AddGradientColor(WithAlpha(_UI_LighterColor(color, 10), alpha), 0.0);
      platform::AddGradientColor(color, 0.5);
      platform::AddGradientColor(WithAlpha(_UI_DarkerColor(color, 10), alpha), 1.0);
      break;
    default: return;
  }
  platform::ResetPath();
  _UI_AddRoundedBoxPath(dx, dy, dw, dh, radius, corners);
  platform::FillPath();
}

void _UI_DrawFrame(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t radius,
                   const UIThemeStyle& style) {
  if (style.Frame < 1 || style.Frame > 3) return;
  const double dx = x, dy = y, dw = w, dh = h, r = radius;
  // The outline is rebuilt for the second stroke of a 3D frame, so a
  // preserving stroke style would only stroke it twice.
  const int flags = style.StrokeStyle & ~platform::kPathPreserve;
  // The outline lies one pixel inside the box on each side. A radius below 2 turns negative here
  // and is raised to 0 by the path routine.
  auto outline = [&] {
    platform::ResetPath();
    _UI_AddRoundedBoxPath(dx + 1, dy + 1, dw - 2, dh - 2, r - 2, UI_Corner_All);
  };
  // The saved state bounds the clip set for the second shade; without the matching restore it
  // would cut off later drawing.
  platform::SaveState();
  if (style.Frame == 1) {
    outline();
    platform::SetColor(style.Foreground);
    platform::StrokePath(1, flags);
  } else {
    // The first shade strokes the whole outline and the second goes over its right and bottom, so
    // a raised frame is light at the top left and a sunken one dark there. With x 10, w 100 and r
    // 4 the outline spans 11 to 109 and the clip starts at 14, which leaves out the left edge.
    const bool raised = style.Frame == 2;
    const RGBA first = raised ? _UI_LighterColor(style.Background, style.DarkColorPercent)
                              : _UI_DarkerColor(style.Background, style.DarkColorPercent);
    const RGBA second = raised ? _UI_DarkerColor(style.Background, style.LightColorPercent)
                               : _UI_LighterColor(style.Background, style.LightColorPercent);
    outline();
    platform::SetColor(first);
    platform::StrokePath(1, flags);
    // Shifting the clip down and right leaves only the right and bottom
    // edges for the second shade.
    platform::ClipBox(dx + r / 2 + 2, dy + r / 2 + 2, dw, dh);
    outline();
    platform::SetColor(second);
    platform::StrokePath(1, flags);
  }
  platform::RestoreState();
}

void _UI_DrawIcon(double x, double y, double w, double h, std::int32_t code, RGBA color) {
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  platform::ResetPath();
  switch (code) {
    case UI_Icon_ArrowUp: Polygon({{x, y + h}, {cx, y}, {x + w, y + h}}); Fill(color); break;
    case UI_Icon_ArrowDown: Polygon({{x, y}, {x + w, y}, {cx, y + h}}); Fill(color); break;
    case UI_Icon_ArrowLeft: Polygon({{x + w, y}, {x + w, y + h}, {x, cy}}); Fill(color); break;
    case UI_Icon_ArrowRight: Polygon({{x, y}, {x + w, cy}, {x, y + h}}); Fill(color); break;
    case UI_Icon_ArrowUp_Line:
      Line(cx, y, cx, y + h); Line(cx, y, x, cy); Line(cx, y, x + w, cy);
      Stroke(color, 2);
      break;
    case UI_Icon_ArrowDown_Line:
      Line(cx, y + h, cx, y); Line(cx, y + h, x, cy); Line(cx, y + h, x + w, cy);
      Stroke(color, 2);
      break;
    case UI_Icon_ArrowLeft_Line:
      Line(x, cy, x + w, cy); Line(x, cy, cx, y); Line(x, cy, cx, y + h);
      Stroke(color, 2);
      break;
    case UI_Icon_ArrowRight_Line:
      Line(x + w, cy, x, cy); Line(x + w, cy, cx, y); Line(x + w, cy, cx, y + h);
      Stroke(color, 2);
      break;
    case UI_Icon_Cross: CrossLines(x, y, w, h); Stroke(color, 2); break;
    case UI_Icon_Check: CheckLine(x, y, w, h, 2); Stroke(color, 2); break;
    case UI_Icon_Plus: PlusLines(x, y, w, h); Stroke(color, 2); break;
    case UI_Icon_Minus: MinusLine(x, y, w, h); Stroke(color, 2); break;
    case UI_Icon_Box:
    case UI_Icon_Circle: Outline(code, x, y, w, h, color); break;
    case UI_Icon_Box_Cross:
    case UI_Icon_Circle_Cross:
      Outline(code, x, y, w, h, color);
      CrossLines(x, y, w, h); Stroke(color, 2);
      break;
    case UI_Icon_Box_Filled:
      Outline(code, x, y, w, h, color);
      platform::AddPathBox(x + 2, y + 2, w - 4, h - 4);
      Fill(color);
      break;
    case UI_Icon_Circle_Filled:
      Outline(code, x, y, w, h, color);
      // In a circle under 4 pixels wide, half the width less 2 would be negative, so the radius
      // stops at 0.
      platform::AddPathEllipse(cx, cy, std::max(0.0, w / 2 - 2), std::max(0.0, h / 2 - 2));
      Fill(color);
      break;
    case UI_Icon_Box_Checked: Outline(code, x, y, w, h, color); CheckLine(x, y, w, h, 2); Stroke(color, 2); break;
    case UI_Icon_Circle_Checked:
      Outline(code, x, y, w, h, color); CheckLine(x, y, w, h, 3); Stroke(color, 2);
      break;
    case UI_Icon_Box_Plus:
    case UI_Icon_Circle_Plus: Outline(code, x, y, w, h, color); PlusLines(x, y, w, h); Stroke(color, 2); break;
    case UI_Icon_Box_Minus:
    case UI_Icon_Circle_Minus: Outline(code, x, y, w, h, color); MinusLine(x, y, w, h); Stroke(color, 2); break;
    case UI_Icon_Diamond: Polygon({{x, cy}, {cx, y}, {x + w, cy}, {cx, y + h}}); Fill(color); break;
    case UI_Icon_Menu:
      // The outer bars sit one pixel in, so their 2 pixel strokes stay within the box height.
      Line(x, y + 1, x + w, y + 1); Line(x, cy, x + w, cy); Line(x, y + h - 1, x + w, y + h - 1);
      Stroke(color, 2);
      break;
    case UI_Icon_Calendar: {
      // The grid starts one pixel down to leave room for the thicker top line. At h 16 the inner
      // height is 15 and the row lines fall at y + 6 and y + 11.
      const double top = y + 1;
      const double inner = h - 1;
      platform::AddPathBox(x, top, w, inner);
      Line(x, top + inner / 3, x + w, top + inner / 3);
      Line(x, top + 2 * inner / 3, x + w, top + 2 * inner / 3);
      Line(x + w / 3, top, x + w / 3, y + h);
      Line(x + 2 * w / 3, top, x + 2 * w / 3, y + h);
      Stroke(color, 1);
      Line(x, top, x + w, top);
      Stroke(color, 2);
      break;
    }
    case UI_Icon_Clock:
      Outline(code, x, y, w, h, color);
      Line(cx, y + 2, cx, cy); Line(cx, cy, x + w - 4, cy);
      Stroke(color, 1);
      break;
    case UI_Icon_Filter:
      // The sides narrow to a stem 2 pixels wide at mid-height, which then runs straight down to
      // the bottom.
      Polygon({{x, y}, {x + w, y}, {cx + 1, cy}, {cx + 1, y + h}, {cx - 1, y + h}, {cx - 1, cy}});
      Fill(color);
      break;
    default: DrawGlyph(x, y, w, h, code, color); break;
  }
}

}  // namespace quillbox::toolkit

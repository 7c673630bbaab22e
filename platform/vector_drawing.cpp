// Vector drawing over cairo. One target at a time; every call outside a
// drawing does nothing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/internal.h"

namespace quillbox::platform {
namespace {

// Canvas and Image hold the target's handle, and the one not in use stays 0. StopDrawing puts the
// whole record back to these defaults.
struct Drawing {
  cairo_t* Cr = nullptr;
  int Canvas = 0;
  int Image = 0;
  int Saves = 0;  // unmatched restores would put cairo into an error state
  cairo_pattern_t* Gradient = nullptr;  // the one AddGradientColor adds to
};

Drawing& Current() {
  static Drawing drawing;
  return drawing;
}

bool Finite(double a) { return std::isfinite(a); }
template <typename... T>
bool Finite(double a, T... rest) {
  return std::isfinite(a) && Finite(rest...);
}

// Null unless a drawing is running and cairo is still usable.
cairo_t* Cr() {
  // A cairo error stays with its context, so after one the drawing calls do nothing until a new
  // drawing starts.
  cairo_t* cr = Current().Cr;
  return cr != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS ? cr : nullptr;
}

// Gives up only the reference held here. If the pattern is still cairo's source, cairo keeps its
// own reference and goes on painting with it.
void DropGradient() {
  if (Current().Gradient != nullptr) cairo_pattern_destroy(Current().Gradient);
  Current().Gradient = nullptr;
}

// Ends any earlier drawing first, so Canvas and Image are 0 on return and the caller fills in the
// one it needs.
bool Begin(cairo_surface_t* surface) {
  StopDrawing();
  if (surface == nullptr) return false;
  cairo_t* cr = cairo_create(surface);
  // cairo_create reports failure through the status of the context it returns, and even a failed
  // context has to be destroyed.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return false;
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_line_width(cr, 1);
  Current().Cr = cr;
  return true;
}

}  // namespace

namespace internal {

cairo_t* DrawingContext() { return Cr(); }

// Goes with PutPathBack, for code that needs a path of its own while the caller is still building
// one. The copy is in user coordinates, so the transform must be the same again when the path is
// put back.
cairo_path_t* SetPathAside(cairo_t* cr) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  return path;
}

void PutPathBack(cairo_t* cr, cairo_path_t* path) {
  cairo_new_path(cr);
  // Appending a failed copy would pass its error on to the context, so then the caller's path is
  // lost but drawing can go on.
  if (path->status == CAIRO_STATUS_SUCCESS) cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

// To be called before a canvas surface is destroyed or replaced, so that no context goes on
// drawing to it.
void EndDrawingOnCanvas(int canvas) {
  if (Current().Cr != nullptr && Current().Canvas == canvas) StopDrawing();
}

void EndDrawingOnImage(int image) {
  if (Current().Cr != nullptr && Current().Image == image) StopDrawing();
}

}  // namespace internal

// An unknown canvas returns before Begin, so a drawing already running goes on. The handle is
// stored after Begin, which would otherwise reset it.
bool StartDrawing(int canvas) {
  internal::CanvasRecord* record = internal::FindCanvas(canvas);
  if (record == nullptr || !Begin(record->Surface)) return false;
  Current().Canvas = canvas;
  return true;
}

bool StartImageDrawing(int image) {
  if (!Begin(internal::ImageSurface(image))) return false;
  Current().Image = image;
  return true;
}

void StopDrawing() {
  Drawing& drawing = Current();
  if (drawing.Cr == nullptr) return;
  DropGradient();
  // The context only lends its target. The flush after cairo_destroy relies on the canvas or image
  // still owning the surface, which is why owners end the drawing before they free it.
  cairo_surface_t* target = cairo_get_target(drawing.Cr);
  cairo_destroy(drawing.Cr);
  cairo_surface_flush(target);
  int canvas = drawing.Canvas;
  // Reset before the backend is called, so no drawing is running by then. For an image the saved
  // canvas handle is 0, which no canvas has, and the backend is not told.
  drawing = Drawing{};
  if (internal::CanvasRecord* record = internal::FindCanvas(canvas)) {
    internal::Global().Ops->CanvasDrawn(*record);
  }
}

// Saves counts the open levels for RestoreState. Levels still open when the drawing stops go away
// with the context.
void SaveState() {
  if (cairo_t* cr = Cr()) {
    cairo_save(cr);
    ++Current().Saves;
  }
}

void RestoreState() {
  cairo_t* cr = Cr();
  if (cr == nullptr || Current().Saves == 0) return;
  cairo_restore(cr);
  --Current().Saves;
}

void MovePathCursor(double x, double y) {
  if (cairo_t* cr = Cr(); cr != nullptr && Finite(x, y)) cairo_move_to(cr, x, y);
}

void AddPathLine(double x, double y) {
  if (cairo_t* cr = Cr(); cr != nullptr && Finite(x, y)) cairo_line_to(cr, x, y);
}

void AddPathBox(double x, double y, double width, double height) {
  if (cairo_t* cr = Cr(); cr != nullptr && Finite(x, y, width, height)) {
    cairo_rectangle(cr, x, y, width, height);
  }
}

// Draws a unit circle under a temporary transform. With centre (50, 40) and radii 20 and 10, the
// point (1, 0) lands on (70, 40).
void AddPathEllipse(double centerX, double centerY, double radiusX, double radiusY) {
  cairo_t* cr = Cr();
  // A zero scale would leave cairo with a singular matrix for good.
  if (cr == nullptr || !Finite(centerX, centerY, radiusX, radiusY) || radiusX <= 0 || radiusY <= 0) {
    return;
  }
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // Without a new sub-path, cairo would join the current point to the start of the ellipse with a
  // line.
  cairo_new_sub_path(cr);
  cairo_translate(cr, centerX, centerY);
  cairo_scale(cr, radiusX, radiusY);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  // Points are transformed as they are added, so the ellipse keeps its shape, while a later stroke
  // gets an even pen width instead of a stretched one.
  cairo_set_matrix(cr, &matrix);
}

// Rounds the corner at (x1, y1) between the cursor and (x2, y2), and leaves the cursor where the
// arc ends, not at (x2, y2). From (0, 0) with corner (10, 0), end (10, 10) and radius 4, the
// tangent length is 4, the line runs to (6, 0), and the arc around (6, 4) ends at (10, 4).
void AddPathArc(double x1, double y1, double x2, double y2, double radius) {
  cairo_t* cr = Cr();
  if (cr == nullptr || !Finite(x1, y1, x2, y2, radius)) return;
  // With no cursor the corner itself becomes the start. Then la is 0 below, and the call adds no
  // arc.
  if (!cairo_has_current_point(cr)) cairo_move_to(cr, x1, y1);
  double x0 = 0;
  double y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  // Directions from the corner (x1, y1) towards both ends.
  double ax = x0 - x1, ay = y0 - y1;
  double bx = x2 - x1, by = y2 - y1;
  double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  double cross = ax * by - ay * bx;
  // Dividing cross by la * lb gives the sine of the angle, so the limit does not depend on the
  // line lengths. The zero tests are still needed: with a zero length both sides are 0 and the
  // comparison is false.
  if (radius <= 0 || la == 0 || lb == 0 || std::abs(cross) < 1e-9 * la * lb) {
    cairo_line_to(cr, x1, y1);  // no corner to round
    return;
  }
  ax /= la, ay /= la, bx /= lb, by /= lb;
  // Rounding can push the product of two unit vectors just past 1, where acos gives no number.
  double cosine = std::clamp(ax * bx + ay * by, -1.0, 1.0);
  double angle = std::acos(cosine);         // between the two lines
  double tangent = radius / std::tan(angle / 2);  // corner to touching points
  double sx = x1 + ax * tangent, sy = y1 + ay * tangent;
  double ex = x1 + bx * tangent, ey = y1 + by * tangent;
  // The centre lies on the bisector, at radius / sin(angle / 2).
  double mx = ax + bx, my = ay + by;
  double lm = std::hypot(mx, my);
  double distance = radius / std::sin(angle / 2);
  double cx = x1 + mx / lm * distance, cy = y1 + my / lm * distance;
  double start = std::atan2(sy - cy, sx - cx);
  double end = std::atan2(ey - cy, ex - cx);
  // Lines so nearly parallel that the angle rounds to 0, or a cursor that
  // cairo could not keep where it was put, leave no arc to draw (and cairo
  // aborts on one that is not a number).
  if (!Finite(sx, sy, start, end)) {
    cairo_line_to(cr, x1, y1);
    return;
  }
  cairo_line_to(cr, sx, sy);
  // Turning one way along the corner means sweeping the other way round it.
  if (cross < 0) cairo_arc(cr, cx, cy, radius, start, end);
  else cairo_arc_negative(cr, cx, cy, radius, start, end);
}

void ClosePath() {
  if (cairo_t* cr = Cr()) cairo_close_path(cr);
}

void ResetPath() {
  if (cairo_t* cr = Cr()) cairo_new_path(cr);
}

// Red is in the lowest byte and alpha in the highest, so 0xFF0000FF is opaque red. Dropping the
// gradient makes later AddGradientColor calls do nothing.
void SetColor(RGBA color) {
  cairo_t* cr = Cr();
  if (cr == nullptr) return;
  DropGradient();
  cairo_set_source_rgba(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        ((color >> 16) & 0xFF) / 255.0, ((color >> 24) & 0xFF) / 255.0);
}

namespace {
// Takes over the caller's reference to the pattern. Cairo adds its own, so both share one pattern
// and colours added later still reach the source.
void UseGradient(cairo_pattern_t* pattern) {
  DropGradient();
  Current().Gradient = pattern;
  cairo_set_source(Current().Cr, pattern);
}
}  // namespace

void LinearGradient(double x1, double y1, double x2, double y2) {
  if (Cr() != nullptr && Finite(x1, y1, x2, y2)) UseGradient(cairo_pattern_create_linear(x1, y1, x2, y2));
}

void CircularGradient(double centerX, double centerY, double radius) {
  if (Cr() != nullptr && Finite(centerX, centerY, radius) && radius >= 0) {
    UseGradient(cairo_pattern_create_radial(centerX, centerY, 0, centerX, centerY, radius));
  }
}

// Positions outside 0 to 1 are moved to the nearer end, so 1.5 counts as 1.
void AddGradientColor(RGBA color, double position) {
  if (Cr() == nullptr || Current().Gradient == nullptr || !Finite(position)) return;
  cairo_pattern_add_color_stop_rgba(Current().Gradient, std::clamp(position, 0.0, 1.0), (color & 0xFF) / 255.0,
                                    ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0,
                                    ((color >> 24) & 0xFF) / 255.0);
}

// Uses up the path unless kPathPreserve is set, as StrokePath and ClipPath do.
void FillPath(int flags) {
  cairo_t* cr = Cr();
  if (cr == nullptr) return;
  if (flags & kPathPreserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
}

// Width, cap and join are set on each call, so nothing carries over from an earlier stroke. A
// round flag wins over the square or diagonal one if both are given.
void StrokePath(double width, int flags) {
  cairo_t* cr = Cr();
  if (cr == nullptr || !Finite(width)) return;
  cairo_set_line_width(cr, std::max(width, 0.0));
  cairo_set_line_cap(cr, (flags & kPathRoundEnd)    ? CAIRO_LINE_CAP_ROUND
                         : (flags & kPathSquareEnd) ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, (flags & kPathRoundCorner)      ? CAIRO_LINE_JOIN_ROUND
                          : (flags & kPathDiagonalCorner) ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
  if (flags & kPathPreserve) cairo_stroke_preserve(cr);
  else cairo_stroke(cr);
}

// A clip can only shrink the area already in force; RestoreState, back to a level saved before it,
// is the way to widen it again.
void ClipPath(int flags) {
  cairo_t* cr = Cr();
  if (cr == nullptr) return;
  if (flags & kPathPreserve) cairo_clip_preserve(cr);
  else cairo_clip(cr);
}

void ClipBox(double x, double y, double width, double height) {
  cairo_t* cr = Cr();
  if (cr == nullptr || !Finite(x, y, width, height)) return;
  cairo_path_t* path = internal::SetPathAside(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  internal::PutPathBack(cr, path);
}

void DrawImage(int image, double x, double y, double width, double height, int alpha) {
  cairo_t* cr = Cr();
  cairo_surface_t* surface = internal::ImageSurface(image);
  if (cr == nullptr || surface == nullptr || !Finite(x, y, width, height) || width <= 0 || height <= 0) return;
  // Clip to the destination and pad the pattern, so scaled edges stay
  // sharp instead of fading into the transparent outside.
  cairo_path_t* path = internal::SetPathAside(cr);
  // This save is matched by the restore below, so it is not counted in Saves. It undoes the clip,
  // scale and source, and has to come before PutPathBack, which needs the caller's transform.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // A surface 100 wide drawn at width 50 gets a scale of 0.5, so painting it at (0, 0) fills the
  // destination exactly.
  cairo_scale(cr, width / internal::SurfaceWidth(surface), height / internal::SurfaceHeight(surface));
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr, std::clamp(alpha, 0, 255) / 255.0);
  cairo_restore(cr);
  internal::PutPathBack(cr, path);
}

}  // namespace quillbox::platform

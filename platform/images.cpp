// Raster images: ARGB32 cairo surfaces, the same kind canvases use, so
// copies between them are plain surface paints. A surface's device scale
// makes its logical size; cairo honours it wherever it is painted.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "platform/internal.h"

namespace quillbox::platform {
namespace internal {

namespace {

// Unpacks red from the low byte up to alpha in the top one, as straight colour; cairo
// premultiplies it itself. 0x80FF0000 gives red 0, green 0, blue 1.0 and alpha 128/255, about 0.5.
void SetSource(cairo_t* cr, RGBA color) {
  cairo_set_source_rgba(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        ((color >> 16) & 0xFF) / 255.0, ((color >> 24) & 0xFF) / 255.0);
}

}  // namespace

cairo_surface_t* NewSurface(int width, int height, RGBA fill, cairo_surface_t* from, int scale) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Dividing the limit instead of multiplying the size keeps the check itself from overflowing: at
  // scale 2 the largest side let through is 1073741823. Testing the scale first also rules out a
  // division by zero. Negative sizes pass here and are refused by cairo below.
  if (scale < 1 || width > kMax / scale || height > kMax / scale) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
  // cairo reports failure through an error surface, not a null pointer, so the status has to be
  // asked.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // From here on coordinates on this surface are logical, which is why the rectangle below takes
  // logical sizes.
  cairo_surface_set_device_scale(surface, scale, scale);
  cairo_t* cr = cairo_create(surface);
  // SOURCE replaces pixels instead of blending, so transparent parts of `from` stay transparent in
  // the copy and do not let `fill` show through.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(cr, fill);
  cairo_paint(cr);
  if (from != nullptr) {
    // Only the overlap: SOURCE would clear whatever the old surface does not cover.
    cairo_rectangle(cr, 0, 0, SurfaceWidth(from), SurfaceHeight(from));
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return surface;
}

int SurfaceScale(cairo_surface_t* surface) {
  double x = 1;
  double y = 1;
  cairo_surface_get_device_scale(surface, &x, &y);
  return static_cast<int>(x);  // NewSurface sets whole numbers, the same both ways
}

// The division leaves no remainder for surfaces from NewSurface, whose device size is a multiple
// of the scale.
int SurfaceWidth(cairo_surface_t* surface) { return cairo_image_surface_get_width(surface) / SurfaceScale(surface); }
int SurfaceHeight(cairo_surface_t* surface) { return cairo_image_surface_get_height(surface) / SurfaceScale(surface); }

RGBA SurfacePixel(cairo_surface_t* surface, int x, int y) {
  // The null test must come first, as the size calls need a surface; it also makes an unknown
  // image read as 0.
  if (surface == nullptr || x < 0 || y < 0 || x >= SurfaceWidth(surface) || y >= SurfaceHeight(surface)) {
    return 0;
  }
  // Pending drawing has to reach the memory before it is read directly.
  cairo_surface_flush(surface);
  const int scale = SurfaceScale(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface);
  std::uint32_t sums[4] = {};  // blue, green, red, alpha, as stored
  for (int dy = 0; dy < scale; ++dy) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast. At scale
    // 2, pixel (3, 1) covers device rows 2 and 3, columns 6 and 7.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + (std::ptrdiff_t{y} * scale + dy) * stride);
    for (int dx = 0; dx < scale; ++dx) {
      std::uint32_t pixel = row[x * scale + dx];
      for (int c = 0; c < 4; ++c) sums[c] += (pixel >> (8 * c)) & 0xFF;
    }
  }
  const auto count = static_cast<std::uint32_t>(scale * scale);
  // Adding half the divisor rounds to nearest: alphas 255, 255, 0, 0 give (510 + 2) / 4 = 128.
  std::uint32_t alpha = (sums[3] + count / 2) / count;
  // Past this point sums[3] is above zero, so the division by it below is valid. Dividing colour
  // sums by the alpha sum keeps transparent device pixels from darkening the result: one opaque
  // red among three empty ones gives red 255, alpha 64.
  if (alpha == 0) return 0;
  // Stored premultiplied; hand out straight colour.
  auto channel = [&](int c) { return std::min<std::uint32_t>(255, (sums[c] * 255 + sums[3] / 2) / sums[3]); };
  return channel(2) | channel(1) << 8 | channel(0) << 16 | alpha << 24;
}

}  // namespace internal

namespace {

constexpr int kFirstImage = 0x20000000;

struct ImageTable {
  // Holds the owning reference to each surface, released by FreeImage or FreeAllImages.
  std::map<int, cairo_surface_t*> Images;
  // Only ever counts up, even across FreeAllImages, so a stale handle does not come to name a
  // newer image.
  int Next = 0;
};

ImageTable& Table() {
  static ImageTable table;
  return table;
}

// The result is borrowed from the table. Nothing is found while the platform is not running, so
// the calls built on this fail the same way as for an unknown handle.
cairo_surface_t* FindImage(int image) {
  if (!internal::Global().Running) return nullptr;
  auto found = Table().Images.find(image);
  return found != Table().Images.end() ? found->second : nullptr;
}

// Takes over the caller's reference. Null becomes handle 0, so a result of NewSurface can be
// passed straight in; the first handle given out is 0x20000001.
int AddImage(cairo_surface_t* surface) {
  if (surface == nullptr) return 0;
  int handle = kFirstImage + ++Table().Next;
  Table().Images[handle] = surface;
  return handle;
}

}  // namespace

namespace internal {

void FreeAllImages() {
  for (auto& entry : Table().Images) cairo_surface_destroy(entry.second);
  Table().Images.clear();
}

cairo_surface_t* ImageSurface(int image) { return FindImage(image); }

}  // namespace internal

int CreateImage(int width, int height, RGBA fill) {
  if (!internal::Global().Running || width < 1 || height < 1) return 0;
  return AddImage(internal::NewSurface(width, height, fill));
}

int CopyCanvasImage(int canvas) {
  internal::CanvasRecord* record = internal::FindCanvas(canvas);
  if (record == nullptr || record->Width < 1 || record->Height < 1) return 0;
  // Using the canvas's own scale copies device pixels one to one: a 300 by 200 canvas at scale 2
  // yields a 600 by 400 surface.
  return AddImage(internal::NewSurface(record->Width, record->Height, 0, record->Surface, record->Scale));
}

// Clips the box to the image first. On a 100 by 80 image, x -10, y 20, width 50, height 100 leaves
// columns 0 to 40 and rows 20 to 80, a 40 by 60 copy.
int GrabImage(int image, int x, int y, int width, int height) {
  cairo_surface_t* source = FindImage(image);
  if (source == nullptr) return 0;
  // In 64 bits: x + width may pass the largest int.
  const std::int64_t left = std::max(x, 0);
  const std::int64_t top = std::max(y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width, internal::SurfaceWidth(source));
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height, internal::SurfaceHeight(source));
  // Catches boxes wholly outside as well as zero or negative sizes.
  if (right <= left || bottom <= top) return 0;
  cairo_surface_t* surface =
      internal::NewSurface(static_cast<int>(right - left), static_cast<int>(bottom - top), 0, nullptr,
                           internal::SurfaceScale(source));
  if (surface == nullptr) return 0;
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The negative offset brings the source's (left, top) to the new surface's origin.
  cairo_set_source_surface(cr, source, static_cast<double>(-left), static_cast<double>(-top));
  cairo_paint(cr);
  cairo_destroy(cr);
  return AddImage(surface);
}

int LoadPngImage(const std::string& path) {
  if (!internal::Global().Running) return 0;
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(loaded);
    return 0;
  }
  // Files without alpha load as RGB24; keep every image ARGB32.
  cairo_surface_t* surface =
      internal::NewSurface(cairo_image_surface_get_width(loaded), cairo_image_surface_get_height(loaded), 0, loaded);
  // The pixels were copied, so the loaded surface is released whether or not NewSurface succeeded.
  cairo_surface_destroy(loaded);
  return AddImage(surface);
}

bool SavePngImage(int image, const std::string& path) {
  cairo_surface_t* surface = FindImage(image);
  if (surface == nullptr) return false;
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool IsImage(int image) { return FindImage(image) != nullptr; }

int ImageWidth(int image) {
  cairo_surface_t* surface = FindImage(image);
  return surface != nullptr ? internal::SurfaceWidth(surface) : 0;
}

int ImageHeight(int image) {
  cairo_surface_t* surface = FindImage(image);
  return surface != nullptr ? internal::SurfaceHeight(surface) : 0;
}

RGBA ImagePixel(int image, int x, int y) { return internal::SurfacePixel(FindImage(image), x, y); }

void FreeImage(int image) {
  cairo_surface_t* surface = FindImage(image);
  if (surface == nullptr) return;
  // Comes before the destroy, so a drawing on this image ends while its surface and handle are
  // still valid.
  internal::EndDrawingOnImage(image);
  cairo_surface_destroy(surface);
  Table().Images.erase(image);
}

}  // namespace quillbox::platform

// Raster images: ARGB32 cairo surfaces, the same kind canvases use, so
// copies between them are plain surface paints.
#include <algorithm>
#include <map>

#include "platform/internal.h"

namespace quillbox::platform {
namespace internal {

namespace {

void SetSource(cairo_t* cr, RGBA color) {
  cairo_set_source_rgba(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                        ((color >> 16) & 0xFF) / 255.0, ((color >> 24) & 0xFF) / 255.0);
}

}  // namespace

cairo_surface_t* NewSurface(int width, int height, RGBA fill, cairo_surface_t* from) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(cr, fill);
  cairo_paint(cr);
  if (from != nullptr) {
    // Only the overlap: SOURCE would clear whatever the old surface does not cover.
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(from), cairo_image_surface_get_height(from));
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  return surface;
}

RGBA SurfacePixel(cairo_surface_t* surface, int x, int y) {
  if (surface == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
      y >= cairo_image_surface_get_height(surface)) {
    return 0;
  }
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  std::uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  // Stored premultiplied; hand out straight colour.
  auto channel = [&](int shift) {
    std::uint32_t value = (pixel >> shift) & 0xFF;
    return std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha);
  };
  return channel(16) | channel(8) << 8 | channel(0) << 16 | alpha << 24;
}

}  // namespace internal

namespace {

constexpr int kFirstImage = 0x20000000;

struct ImageTable {
  std::map<int, cairo_surface_t*> Images;
  int Next = 0;
};

ImageTable& Table() {
  static ImageTable table;
  return table;
}

cairo_surface_t* FindImage(int image) {
  if (!internal::Global().Running) return nullptr;
  auto found = Table().Images.find(image);
  return found != Table().Images.end() ? found->second : nullptr;
}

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
  return AddImage(internal::NewSurface(record->Width, record->Height, 0, record->Surface));
}

int GrabImage(int image, int x, int y, int width, int height) {
  cairo_surface_t* source = FindImage(image);
  if (source == nullptr) return 0;
  int left = std::max(x, 0);
  int top = std::max(y, 0);
  int right = std::min(x + width, cairo_image_surface_get_width(source));
  int bottom = std::min(y + height, cairo_image_surface_get_height(source));
  if (right <= left || bottom <= top) return 0;
  cairo_surface_t* surface = internal::NewSurface(right - left, bottom - top, 0);
  if (surface == nullptr) return 0;
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source, -left, -top);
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
  return surface != nullptr ? cairo_image_surface_get_width(surface) : 0;
}

int ImageHeight(int image) {
  cairo_surface_t* surface = FindImage(image);
  return surface != nullptr ? cairo_image_surface_get_height(surface) : 0;
}

RGBA ImagePixel(int image, int x, int y) { return internal::SurfacePixel(FindImage(image), x, y); }

void FreeImage(int image) {
  cairo_surface_t* surface = FindImage(image);
  if (surface == nullptr) return;
  internal::EndDrawingOnImage(image);
  cairo_surface_destroy(surface);
  Table().Images.erase(image);
}

}  // namespace quillbox::platform

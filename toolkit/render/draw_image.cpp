/*
 * Draws an image inside a box: the mode picks the drawn size, the alignment bits then pick the
 * place, and the platform scales the image to the result. The two axes are aligned independently
 * by the same rule. Nothing is clipped here, so an image larger than its box sticks out of it.
 */
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/rounding.h"
#include "toolkit/render/image_placement.h"
#include "toolkit/render/renderer.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

// One axis: `start` bit first, then centre, then `end`.
std::int32_t AlignedStart(std::int32_t position, std::int32_t length, std::int32_t size, std::int32_t align,
                          std::int32_t start, std::int32_t centre, std::int32_t end) {
  const std::int64_t p = position;
  if (align & start) return position;
  // Each half is rounded down by itself: position 10, length 100 and size 51 give 10 + 50 - 25 =
  // 35. A size above the length gives a start before the position.
  if (align & centre) return Narrow(p + length / 2 - size / 2);
  if (align & end) return Narrow(p + length - size);
  return position;
}

}  // namespace

UIBox _UI_AlignedBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t iw,
                     std::int32_t ih, std::int32_t align) {
  UIBox box;
  box.X = AlignedStart(x, w, iw, align, UI_Align_Left, UI_Align_HorizontalCenter, UI_Align_Right);
  box.Y = AlignedStart(y, h, ih, align, UI_Align_Top, UI_Align_VerticalCenter, UI_Align_Bottom);
  box.Width = iw;
  box.Height = ih;
  return box;
}

void _UI_DrawImage(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t image,
                   std::int32_t align, std::int32_t mode) {
  if (!platform::IsImage(image)) return;
  const std::int32_t imageWidth = platform::ImageWidth(image);
  const std::int32_t imageHeight = platform::ImageHeight(image);
  std::int32_t iw = 0;
  std::int32_t ih = 0;
  switch (mode) {
    case UI_ImageMode_SizeOriginal:
      iw = imageWidth;
      ih = imageHeight;
      break;
    // The size equals the box, so alignment has no effect.
    case UI_ImageMode_SizeFilled:
      iw = w;
      ih = h;
      break;
    case UI_ImageMode_SizeFit:
      // Proportions of an empty image or box are undefined: nothing to fit.
      if (imageWidth > 0 && imageHeight > 0 && w > 0 && h > 0) {
        const float ratio = static_cast<float>(imageWidth) / static_cast<float>(imageHeight);
        // A 200 x 100 image in a 100 x 100 box has ratio 2 against 1, so the width is the limit
        // and the result is 100 x 50. A 100 x 200 image takes the other branch and becomes 50 x
        // 100.
        if (ratio > static_cast<float>(w) / static_cast<float>(h)) {
          iw = w;
          ih = _UI_RoundToInt32(static_cast<float>(w) / ratio);
        } else {
          iw = _UI_RoundToInt32(static_cast<float>(h) * ratio);
          ih = h;
        }
      }
      break;
    default: break;
  }
  // Also catches an unknown mode, which leaves both sizes 0, and a fitted side that rounds to 0,
  // as with 1000 x 1 in 100 x 100.
  if (iw <= 0 || ih <= 0) return;
  const UIBox placed = _UI_AlignedBox(x, y, w, h, iw, ih, align);
  platform::DrawImage(image, placed.X, placed.Y, iw, ih, 255);
}

}  // namespace quillbox::toolkit

/*
 * Lays out a scroll area around its first child in one pass. It measures the content, decides
 * which bars are needed, clamps the scroll position to what the content allows, and derives the
 * content's box, tracks, thumbs and clip from those results. The order matters, as each step reads
 * values the one before has settled. Sizes and positions are stored in the gadgets, while the bar
 * boxes are only returned.
 */
#include <algorithm>
#include <utility>

#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;
using layout::Round;

std::int64_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
  // Bounds may come in either order: 0 and -20 are read as the range -20 to 0.
  if (high < low) std::swap(low, high);
  return value < low ? low : value > high ? high : value;
}

}  // namespace

UIScrollGeometry _UI_LayoutScrollArea(UIGadget& area) {
  UIScrollGeometry geometry;
  if (area.Children.empty()) return geometry;
  geometry.HasContent = true;
  UIGadget& content = area.Children.front();

  const std::int64_t w = area.DrawWidth;
  const std::int64_t h = area.DrawHeight;
  const UIWindow* window = _UI_Window(area.Window);
  const std::int64_t b = window ? window->ScrollBarSize : 0;

  // Measuring can rewrite the content's Width and Height, so it has to come before they are read
  // below.
  _UI_CalculateGadgetDimensions(content);
  std::int64_t innerWidth = area.Extra->LockWidth ? w : content.Width;
  std::int64_t innerHeight = area.Extra->LockHeight ? h : content.Height;

  // A bar on one axis takes b pixels from the other and can force a second bar. In a 100 by 100
  // area with b = 10, content of 95 by 300 needs the vertical bar, and 95 no longer fits the
  // remaining 90, so both appear.
  geometry.Horizontal = !area.Extra->LockWidth && (innerWidth > w || (innerHeight > h && innerWidth > w - b));
  geometry.Vertical = !area.Extra->LockHeight && (innerHeight > h || (innerWidth > w && innerHeight > h - b));
  const std::int64_t vw = geometry.Vertical ? w - b : w;
  const std::int64_t vh = geometry.Horizontal ? h - b : h;
  geometry.VisibleWidth = Narrow(vw);
  geometry.VisibleHeight = Narrow(vh);

  // Each axis is raised by its own bar, not by the one that narrows it: with
  // only a vertical bar the content may still move sideways by b pixels.
  innerWidth = std::max(innerWidth, geometry.Horizontal ? w - b : w);
  innerHeight = std::max(innerHeight, geometry.Vertical ? h - b : h);
  _UI_EditContent(area).InnerWidth = Narrow(innerWidth);
  _UI_EditContent(area).InnerHeight = Narrow(innerHeight);

  // A locked axis never scrolls, even where a bar of the other axis leaves
  // the content wider (higher) than what is visible.
  const std::int64_t positionX = area.Extra->LockWidth ? 0 : Clamp(area.Extra->PositionX, 0, innerWidth - vw);
  const std::int64_t positionY = area.Extra->LockHeight ? 0 : Clamp(area.Extra->PositionY, 0, innerHeight - vh);
  // Writing the clamped value back pulls a stale position in when the content has shrunk.
  _UI_EditExtra(area).PositionX = _UI_EditExtra(content).PositionX = Narrow(positionX);
  _UI_EditExtra(area).PositionY = _UI_EditExtra(content).PositionY = Narrow(positionY);

  content.DrawWidth = area.Extra->LockWidth ? area.Content->InnerWidth : content.Width;
  content.DrawHeight = area.Extra->LockHeight ? area.Content->InnerHeight : content.Height;
  content.DrawX = Narrow(-positionX);
  content.DrawY = Narrow(-positionY);

  if (geometry.Vertical) {
    const double length =
        _UI_ThumbLength(static_cast<double>(vh), static_cast<double>(innerHeight), _UI_MinimumThumb(area));
    // The divisor is above 0 for any bar size that isn't negative, since a vertical bar is shown
    // only when the content is higher than vh. With vh 100, content 400 and length 25, position
    // 300 gives offset 75; the thumb then runs from 77 to 98, keeping its 2-pixel inset.
    const std::int32_t offset = Round((static_cast<double>(vh) - length) * static_cast<double>(positionY) /
                                      static_cast<double>(innerHeight - vh));
    geometry.VerticalTrack = {Narrow(w - b), 0, Narrow(b), Narrow(vh)};
    geometry.VerticalThumb = {Narrow(w - b + 2), Narrow(std::int64_t{offset} + 2), Narrow(b - 4), Round(length - 4)};
  }
  if (geometry.Horizontal) {
    const double length =
        _UI_ThumbLength(static_cast<double>(vw), static_cast<double>(innerWidth), _UI_MinimumThumb(area));
    const std::int32_t offset = Round((static_cast<double>(vw) - length + 2) * static_cast<double>(positionX) /
                                      static_cast<double>(innerWidth - vw));
    geometry.HorizontalTrack = {0, Narrow(h - b), Narrow(vw), Narrow(b)};
    geometry.HorizontalThumb = {Narrow(std::int64_t{offset} + 2), Narrow(h - b + 2), Round(length - 4), Narrow(b - 4)};
  }
  // Shown bars are already taken out of vw and vh, so the content is cut off where they begin.
  geometry.Clip = {0, 0, Narrow(vw), Narrow(vh)};
  return geometry;
}

}  // namespace quillbox::toolkit

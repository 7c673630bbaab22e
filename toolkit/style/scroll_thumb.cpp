#include <algorithm>
#include <cstdint>

#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

double _UI_MinimumThumb(const UIGadget& gadget) {
  const UIWindow* window = _UI_Window(gadget.Window);
  if (!window) return 0;
  const double bar = window->ScrollBarSize;
  const double font = _UI_RoundToInt32(window->Theme.Normal.FontSize * 1.5);
  // The track insets the thumb by 2 pixels at each end.
  return std::max(bar, font) + 4;
}

double _UI_ThumbLength(double visible, double content, double minimum) {
  const double proportional = content > 0 ? visible * visible / content : visible;
  if (visible <= 0 || minimum <= 0) return proportional;
  // However long the content, the thumb keeps half the track to travel
  // over.
  return std::max(proportional, std::min(minimum, visible / 2));
}

}  // namespace quillbox::toolkit

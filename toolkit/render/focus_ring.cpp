// The keyboard focus ring: a 2-pixel outline just inside the focus gadget's
// box (a table's runs round its scroll area), drawn over the gadgets when
// the keyboard moved or used the focus. Inside the box, so that repainting
// the gadget wipes it when the focus leaves.
#include <algorithm>
#include <cstdint>

#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/focusable.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

constexpr std::int64_t kInset = 1;
constexpr std::int64_t kWidth = 2;

struct Box {
  std::int64_t X = 0, Y = 0, W = 0, H = 0;
};

Box Intersect(const Box& a, const Box& b) {
  const std::int64_t left = std::max(a.X, b.X);
  const std::int64_t top = std::max(a.Y, b.Y);
  const std::int64_t right = std::min(a.X + a.W, b.X + b.W);
  const std::int64_t bottom = std::min(a.Y + a.H, b.Y + b.H);
  return {left, top, std::max<std::int64_t>(right - left, 0), std::max<std::int64_t>(bottom - top, 0)};
}

Box BoxOf(UIGadget& gadget) { return {_UI_AbsoluteX(gadget), _UI_AbsoluteY(gadget), gadget.DrawWidth, gadget.DrawHeight}; }

// One side of the ring, cut to what the enclosing scroll areas show.
void Side(const Box& side, const Box& view, RGBA color) {
  const Box shown = Intersect(side, view);
  if (shown.W <= 0 || shown.H <= 0) return;
  _UI_FillBox(layout::Narrow(shown.X), layout::Narrow(shown.Y), layout::Narrow(shown.W), layout::Narrow(shown.H),
              UI_FillStyle_Solid, color, 0, UI_Corner_All, 255);
}

}  // namespace

RGBA _UI_FocusRingColor(UIGadget& gadget) {
  UITheme* theme = _UI_GadgetDrawingTheme(gadget);
  if (!theme) return 0;
  if ((theme->FocusRing >> 24) != 0) return theme->FocusRing;
  return _UI_ThemeStyle(*theme, gadget.VisualState).Text;
}

void _UI_DrawFocusRing(std::int32_t window) {
  if (!UIState.FocusVisible) return;
  UIGadget* focus = _UI_FocusedGadget();
  if (!focus || focus->Window != window || !_UI_FocusReachable(*focus)) return;
  UIGadget* framed = focus;
  if (focus->Type == UI_GadgetType_Table && focus->Parent != -1) {
    if (UIGadget* area = _UI_GadgetRecord(focus->Parent); area && area->Type == UI_GadgetType_ScrollArea) framed = area;
  }
  const Box box = BoxOf(*framed);
  Box view{box.X, box.Y, box.W, box.H};
  for (UIGadget* up = framed->Parent == -1 ? nullptr : _UI_GadgetRecord(framed->Parent); up;
       up = up->Parent == -1 ? nullptr : _UI_GadgetRecord(up->Parent)) {
    if (up->Type == UI_GadgetType_ScrollArea) view = Intersect(view, BoxOf(*up));
  }
  if (const UIWindow* record = _UI_Window(window)) view = Intersect(view, {0, 0, record->Width, record->Height});
  const RGBA color = _UI_FocusRingColor(*focus);
  const std::int64_t x = box.X + kInset;
  const std::int64_t y = box.Y + kInset;
  const std::int64_t w = box.W - 2 * kInset;
  const std::int64_t h = box.H - 2 * kInset;
  if (w <= 0 || h <= 0) return;
  Side({x, y, w, kWidth}, view, color);
  Side({x, y + h - kWidth, w, kWidth}, view, color);
  Side({x, y, kWidth, h}, view, color);
  Side({x + w - kWidth, y, kWidth, h}, view, color);
}

}  // namespace quillbox::toolkit

/*
 * Works out the bar height of a panel, which child is its current page, the box each child gets
 * and where each tab sits. The bar height is computed once from the panel's drawing theme and
 * handed to the placing functions, so pages and tabs agree on it. Placing writes the child's box
 * relative to the panel and reports whether that child is the page to draw.
 */
#include <cmath>
#include <limits>

#include "toolkit/core/constants.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

std::int32_t BarHeightOf(UIGadget& panel) {
  UITheme* theme = _UI_GadgetDrawingTheme(panel);
  // Without a theme the font size counts as 0 and the bar has no height.
  const std::int32_t fontSize = theme ? _UI_ThemeStyle(*theme, panel.VisualState).FontSize : 0;
  return layout::RoundedBar(fontSize);
}

// Value as a page index, truncated toward zero; -1 when it names no index.
std::int32_t PageIndex(double value) {
  // The comparison is negated so that NaN, which fails every comparison, also ends in -1 and never
  // reaches the cast. A Value of 2.9 gives page 2 and -0.5 gives page 0.
  if (!(std::fabs(value) < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) return -1;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t _UI_PanelTitleHeight(UIGadget& panel) { return panel.Text.empty() ? 0 : BarHeightOf(panel); }

std::int32_t _UI_PanelBarHeight(UIGadget& panel) {
  if (panel.Extra->PanelMode == UI_PanelMode_Multi) {
    for (const UIGadget& child : panel.Children) {
      if (!child.Text.empty()) return BarHeightOf(panel);
    }
  }
  return _UI_PanelTitleHeight(panel);
}

std::int32_t _UI_PanelShownChild(const UIGadget& panel) {
  switch (panel.Extra->PanelMode) {
    case UI_PanelMode_Single:
    case UI_PanelMode_Multi: return PageIndex(panel.Value);
    case UI_PanelMode_Collapsible: return panel.Value != 0 && !panel.Children.empty() ? 0 : -1;
    default: return -1;
  }
}

bool _UI_PlacePanelChild(const UIGadget& panel, UIGadget& child, std::int32_t index, std::int32_t barHeight) {
  const bool collapsible = panel.Extra->PanelMode == UI_PanelMode_Collapsible;
  if (!collapsible && panel.Extra->PanelMode != UI_PanelMode_Single && panel.Extra->PanelMode != UI_PanelMode_Multi)
    return false;
  if (collapsible && index != 0) return false;
  const std::int64_t p = panel.Content->Margin;
  child.DrawX = Narrow(p);
  child.DrawY = Narrow(panel.Extra->Reverse ? p : barHeight + p);
  child.DrawWidth = Narrow(panel.DrawWidth - 2 * p);
  // The margin is taken off at both ends: a height of 200 with a bar of 24 and a margin of 5
  // leaves 166, starting at 29, or at 5 with Reverse.
  child.DrawHeight = Narrow(std::int64_t{panel.DrawHeight} - barHeight - 2 * p);
  if (collapsible && panel.Value == 0) child.DrawHeight = 0;
  // Single and tab panels place their other pages too; only the answer tells them apart.
  return index == _UI_PanelShownChild(panel);
}

void _UI_PlacePanelChildren(UIGadget& panel) {
  const std::int32_t barHeight = _UI_PanelBarHeight(panel);
  std::int32_t index = 0;
  for (UIGadget& child : panel.Children) _UI_PlacePanelChild(panel, child, index++, barHeight);
}

UIBox _UI_PanelTabBox(const UIGadget& panel, std::int32_t index, std::int32_t barHeight) {
  const auto k = static_cast<std::int64_t>(panel.Children.size());
  if (k == 0) return {};
  const std::int64_t spacing = panel.Extra->ColSpacing;
  // Whole-pixel division leaves the remainder at the right: 101 wide with 3 tabs and a spacing of
  // 2 gives tabs of 32 at 0, 34 and 68, with 1 pixel over.
  const std::int64_t tabWidth = (panel.DrawWidth - (k - 1) * spacing) / k;
  UIBox box;
  box.X = Narrow(index * (tabWidth + spacing));
  box.Y = panel.Extra->Reverse ? Narrow(std::int64_t{panel.DrawHeight} - barHeight) : 0;
  box.Width = Narrow(tabWidth);
  box.Height = barHeight;
  return box;
}

}  // namespace quillbox::toolkit

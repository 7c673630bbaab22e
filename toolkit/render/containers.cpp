/*
 * Paints the gadgets that hold other gadgets. Each entry point does nothing unless the context
 * asks for drawing, and brackets its work with SaveState and RestoreState. A container paints its
 * own fill, bars and captions only when c.Full is set, yet it places its children on partial
 * passes too, because a marked child may sit in an unmarked container. A child is placed first and
 * then handed to _UI_DrawChild, which passes the container's mark down, so a full repaint also
 * repaints the children drawn over it.
 */
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

void StrokeOutline(const UIDrawContext& c, RGBA color) {
  platform::ResetPath();
  platform::AddPathBox(c.X, c.Y, c.W, c.H);
  platform::SetColor(color);
  platform::StrokePath(1.0);
}

// The page area below the bar, or above it with Reverse.
void FillPage(const UIGadget& panel, const UIDrawContext& c, std::int32_t bar, std::int32_t corners) {
  // The sum is taken in 64 bits, since Y plus the bar could overflow 32. With Y 10, H 100 and a
  // bar of 20 the page covers 30 to 110, or 10 to 90 with Reverse, and BarTop then puts the bar at
  // 90.
  const std::int32_t top = panel.Extra->Reverse ? c.Y : Narrow(std::int64_t{c.Y} + bar);
  _UI_FillBox(c.X, top, c.W, Narrow(std::int64_t{c.H} - bar), c.Style->FillStyle, c.Background,
              c.Theme->CornerRadius, corners, 255);
}

// Top of the bar: the panel's top, or G above its bottom with Reverse.
std::int32_t BarTop(const UIGadget& panel, const UIDrawContext& c, std::int32_t bar) {
  return panel.Extra->Reverse ? Narrow(std::int64_t{c.Y} + c.H - bar) : c.Y;
}

void PaintSinglePanel(UIGadget& panel, const UIDrawContext& c) {
  const std::int32_t bar = _UI_PanelTitleHeight(panel);
  if (c.Full) {
    FillPage(panel, c, bar, UI_Corner_All);
    if (panel.Extra->DrawFrame != 0) StrokeOutline(c, c.Theme->Normal.Foreground);
    // Painted after the frame, so the title bar covers the outline where the two meet.
    if (!panel.Text.empty()) {
      const std::int32_t top = BarTop(panel, c, bar);
      _UI_FillBox(c.X, top, c.W, bar, c.Style->FillStyle, c.Theme->Normal.Foreground, 0, UI_Corner_All, 255);
      _UI_DrawTextBox(c.X, top, c.W, bar, panel.Text, panel.Content->TextAlign, panel.Content->TextMode, c.Theme->Normal.Text,
                      c.Style->Font, c.Style->FontSize);
    }
  }
  // The index counts every child, drawn or not, since it tells _UI_PlacePanelChild which one is
  // meant. A child that is turned down never reaches _UI_DrawChild, so its marks are not cleared
  // here.
  std::int32_t index = 0;
  for (UIGadget& child : panel.Children) {
    if (_UI_PlacePanelChild(panel, child, index++, bar)) _UI_DrawChild(panel, child);
  }
}

void PaintTabPanel(UIGadget& panel, const UIDrawContext& c) {
  if (c.Full) {
    // The page is filled from below the panel's own title; tabs with
    // captions are painted over its top afterwards.
    const std::int32_t title = _UI_PanelTitleHeight(panel);
    if (panel.Extra->DrawFrame != 0) StrokeOutline(c, c.Theme->Normal.Foreground);
    FillPage(panel, c, title, UI_Corner_Bottom);
  }
  const std::int32_t bar = _UI_PanelBarHeight(panel);
  std::int32_t index = 0;
  for (UIGadget& child : panel.Children) {
    const std::int32_t tabIndex = index++;
    // Asked for every tab even on a partial pass, because the answer tells which page is shown,
    // and that page may hold a marked gadget.
    const bool shown = _UI_PlacePanelChild(panel, child, tabIndex, bar);
    const UIBox tab = _UI_PanelTabBox(panel, tabIndex, bar);
    const std::int32_t tabX = Narrow(std::int64_t{c.X} + tab.X);
    const std::int32_t tabY = Narrow(std::int64_t{c.Y} + tab.Y);
    if (c.Full) {
      const RGBA tabColor = shown ? c.Theme->MouseOver.Foreground : c.Theme->Normal.Foreground;
      _UI_FillBox(tabX, tabY, tab.Width, tab.Height, c.Style->FillStyle, tabColor, 0, UI_Corner_All, 255);
    }
    if (shown) _UI_DrawChild(panel, child);
    // The caption goes on after the child, so that the child's painting cannot cover it.
    if (c.Full) {
      _UI_DrawTextBox(tabX, tabY, tab.Width, tab.Height, child.Text, child.Content->TextAlign, UI_TextMode_SingleLine,
                      c.Theme->Normal.Text, c.Style->Font, c.Style->FontSize);
    }
  }
}

void PaintCollapsiblePanel(UIGadget& panel, const UIDrawContext& c) {
  const std::int32_t bar = _UI_PanelTitleHeight(panel);
  const bool expanded = panel.Value != 0;
  if (c.Full) {
    const UIThemeStyle& style = *c.Style;
    FillPage(panel, c, bar, UI_Corner_All);
    if (panel.Extra->DrawFrame != 0 && expanded) StrokeOutline(c, c.Theme->Normal.Foreground);
    const std::int32_t top = BarTop(panel, c, bar);
    _UI_FillBox(c.X, top, c.W, bar, style.FillStyle, style.Foreground, 0, UI_Corner_All, 255);
    // As a double the bar height keeps its fractions when divided. A bar of 24 gives an arrow 12
    // wide, 6 in from the left and 6 below the bar's top. With Reverse the arrow starts at H - 18,
    // again 6 below a bar that begins at H - 24.
    const double g = bar;
    const double arrowX = c.X + g / 4;
    if (panel.Extra->Reverse) {
      _UI_DrawIcon(arrowX, c.Y + static_cast<double>(c.H) - 3 * g / 4, g / 2, g / 2,
                   expanded ? UI_Icon_ArrowUp : UI_Icon_ArrowRight, style.Text);
    } else {
      _UI_DrawIcon(arrowX, c.Y + g / 4, g / 2, g / 2, expanded ? UI_Icon_ArrowDown : UI_Icon_ArrowRight, style.Text);
    }
    // The text starts one bar height in, which leaves a square for the arrow.
    _UI_DrawTextBox(Narrow(std::int64_t{c.X} + bar), top, Narrow(std::int64_t{c.W} - bar), bar, panel.Text,
                    panel.Content->TextAlign, panel.Content->TextMode, style.Text, style.Font, style.FontSize);
  }
  // Only the first child is placed and drawn, and front() needs a list that is not empty.
  if (panel.Children.empty()) return;
  UIGadget& child = panel.Children.front();
  if (_UI_PlacePanelChild(panel, child, 0, bar)) _UI_DrawChild(panel, child);
}

RGBA ThumbColor(const UIGadget& area, const UIDrawContext& c, bool vertical) {
  // Gadget and direction must both match: an area can show two bars, and only the one being
  // dragged takes the Clicked colour.
  const bool dragged = UIState.ThumbDrag != 0 && UIState.ThumbDragGadget == _UI_GadgetHandle(area) &&
                       (UIState.ThumbDragVertical != 0) == vertical;
  return dragged ? c.Theme->Clicked.Foreground : c.Theme->Normal.Foreground;
}

// Track and thumb are relative to the area's corner, so c.X and c.Y are added here. The track goes
// first, or it would cover the thumb.
void PaintScrollBar(const UIDrawContext& c, const UIBox& track, const UIBox& thumb, RGBA thumbColor) {
  const UIThemeStyle& style = *c.Style;
  _UI_FillBox(Narrow(std::int64_t{c.X} + track.X), Narrow(std::int64_t{c.Y} + track.Y), track.Width, track.Height,
              style.FillStyle, style.Background, 0, UI_Corner_All, 255);
  _UI_FillBox(Narrow(std::int64_t{c.X} + thumb.X), Narrow(std::int64_t{c.Y} + thumb.Y), thumb.Width, thumb.Height,
              style.FillStyle, thumbColor, 0, UI_Corner_All, 255);
}

}  // namespace

void _UI_PaintPanel(UIGadget& gadget, const UIDrawContext& c) {
  if (!c.Draw) return;
  platform::SaveState();
  switch (gadget.Extra->PanelMode) {
    case UI_PanelMode_Single: PaintSinglePanel(gadget, c); break;
    case UI_PanelMode_Multi: PaintTabPanel(gadget, c); break;
    case UI_PanelMode_Collapsible: PaintCollapsiblePanel(gadget, c); break;
    // An unknown mode paints nothing, yet _UI_DrawGadget still clears the panel's own marks
    // afterwards.
    default: break;
  }
  platform::RestoreState();
}

void _UI_PaintBox(UIGadget& gadget, const UIDrawContext& c) {
  if (!c.Draw) return;
  platform::SaveState();
  if (c.Full) {
    _UI_FillBox(c.X, c.Y, c.W, c.H, c.Style->FillStyle, c.Background, c.Theme->CornerRadius, UI_Corner_All, 255);
    _UI_DrawFrame(c.X, c.Y, c.W, c.H, c.Theme->CornerRadius, *c.Style);
  }
  // Placement skips hidden children; the renderer paints nothing of them
  // but clears their marks.
  if (gadget.Type == UI_GadgetType_Grid) {
    // One placement object goes through all the children in list order, so unmarked ones take part
    // as well. Each child is placed just before it is drawn, because its draw context reads the
    // position and size from the gadget.
    UIGridPlacement placement = _UI_BeginGridPlacement(gadget);
    for (UIGadget& child : gadget.Children) {
      _UI_PlaceGridChild(gadget, placement, child);
      _UI_DrawChild(gadget, child);
    }
    _UI_EndGridPlacement(gadget, placement);
  } else {
    UIBoxPlacement placement = _UI_BeginBoxPlacement(gadget);
    for (UIGadget& child : gadget.Children) {
      _UI_PlaceBoxChild(gadget, placement, child);
      _UI_DrawChild(gadget, child);
    }
    _UI_EndBoxPlacement(gadget, placement);
  }
  platform::RestoreState();
}

void _UI_PaintScrollArea(UIGadget& gadget, const UIDrawContext& c) {
  if (!c.Draw || gadget.Children.empty()) return;
  platform::SaveState();
  if (c.Full) {
    _UI_FillBox(c.X, c.Y, c.W, c.H, c.Style->FillStyle, c.Background, c.Theme->CornerRadius, UI_Corner_All, 255);
  }
  const UIScrollGeometry geometry = _UI_LayoutScrollArea(gadget);
  // The bars are painted before the clip is set, as nothing outside geometry.Clip can be painted
  // after it.
  if (c.Full) {
    if (geometry.Vertical) {
      PaintScrollBar(c, geometry.VerticalTrack, geometry.VerticalThumb, ThumbColor(gadget, c, true));
    }
    if (geometry.Horizontal) {
      PaintScrollBar(c, geometry.HorizontalTrack, geometry.HorizontalThumb, ThumbColor(gadget, c, false));
    }
  }
  // The clip box is relative to the area's corner. It holds for the child and everything below it
  // until RestoreState lifts it.
  platform::ResetPath();
  platform::AddPathBox(static_cast<double>(c.X) + geometry.Clip.X, static_cast<double>(c.Y) + geometry.Clip.Y,
                       geometry.Clip.Width, geometry.Clip.Height);
  platform::ClipPath();
  _UI_DrawChild(gadget, gadget.Children.front());
  platform::RestoreState();
}

}  // namespace quillbox::toolkit

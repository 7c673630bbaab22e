// Painting windows. Every mutation marks gadgets Dirty (or their ancestors
// ChildDirty); the redraw pass descends only into marked subtrees and a
// gadget paints its own pixels only when it is Dirty, passing that on to its
// children. Each gadget type has one paint routine that the renderer calls
// after computing the values below.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// What every paint routine works from, computed once per gadget.
struct UIDrawContext {
  std::int32_t X = 0;  // absolute canvas position
  std::int32_t Y = 0;
  std::int32_t W = 0;  // DrawWidth, DrawHeight
  std::int32_t H = 0;
  std::int32_t Pad = 0;  // Margin
  UITheme* Theme = nullptr;       // by ThemeMode; never null inside a paint routine
  UIThemeStyle* Style = nullptr;  // the Theme's block for VisualState
  RGBA Background = 0;  // Style Background when DrawBackground, else the parent's background
  bool Draw = false;    // not Hidden, and Dirty or ChildDirty
  bool Full = false;    // Dirty: the gadget's own pixels are painted
  std::int32_t Alpha = 255;  // 127 for a gadget being dragged with DragMode other than 1
};

// Repaints every window's marked gadgets, its open drop-down list and the
// drag image. A window whose canvas cannot be drawn on keeps its marks.
void _UI_RedrawWindows();

// Paints one gadget and, through its paint routine, its subtree; clears the
// gadget's Dirty and ChildDirty whether it drew or not.
void _UI_DrawGadget(UIGadget& gadget);
// What containers call for each child they draw: the child becomes Dirty
// when the container is, then it is drawn.
void _UI_DrawChild(const UIGadget& container, UIGadget& child);
UIDrawContext _UI_GadgetDrawContext(UIGadget& gadget);

// The colour behind a gadget that paints no background: the nearest
// ancestor's that does, up to the window's Window block; 0 when the parent
// does not resolve.
RGBA _UI_ParentBackground(const UIGadget& gadget);
// Places an image in the box by align bits and image mode (0 own size,
// 1 filled, 2 fitted keeping its proportions) and draws it.
void _UI_DrawImage(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t image,
                   std::int32_t align, std::int32_t mode);

// Draws the hover gadget's tooltip on `canvas` (a canvas of the tooltip
// popup, `popupWidth` wide) and returns the height the popup needs; 0 when
// the canvas cannot be drawn on.
std::int32_t _UI_DrawTooltipContent(std::int32_t canvas, const UIGadget& gadget, std::int32_t popupWidth);

// The keyboard focus ring of the window's focus gadget, when it is shown;
// its colour is the theme's FocusRing, else the gadget's text colour.
void _UI_DrawFocusRing(std::int32_t window);
RGBA _UI_FocusRingColor(UIGadget& gadget);

// Gadgets whose own pixels were painted since start-up (Draw and Full), so
// tests and benchmarks can see how much a redraw did.
std::int64_t _UI_PaintedGadgetCount();

// Paint routines, one per gadget type; `c` is the gadget's context.
void _UI_PaintButton(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintText(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintImage(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintCheckBox(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintPanel(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintBox(UIGadget& gadget, const UIDrawContext& c);  // HBox, VBox, Grid
void _UI_PaintScrollArea(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintTable(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintTreeCell(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintProgressBar(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintTrackBar(UIGadget& gadget, const UIDrawContext& c);
void _UI_PaintComboBox(UIGadget& gadget, const UIDrawContext& c);

// The open list of a ComboBox, drawn over its window's gadgets; keeps the
// list's scroll position in step with a drag of its thumb.
void _UI_DrawDropDownList(UIGadget& comboBox);

// The next row after `row` in its table at the same SubLevel, stopping at
// the first row of a smaller level: its handle, -1 for none.
std::int32_t _UI_NextSiblingRow(const UIGadget& row);

}  // namespace quillbox::toolkit

// Where a Text gadget's lines and scroll bars are: one geometry that text
// drawing lays out and that caret placement, scrolling, thumb drags and
// presses in a bar read back, so what reacts to the pointer is what is on
// the screen.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// A box in canvas pixels, wide enough for any sum of gadget fields.
struct UITextBox {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;

  bool Contains(std::int64_t x, std::int64_t y) const { return X <= x && x < X + Width && Y <= y && y < Y + Height; }
};

struct UITextViewport {
  std::int64_t Left = 0;  // canvas position of the text area (inside the margin)
  std::int64_t Top = 0;
  std::int64_t Width = 0;  // text area
  std::int64_t Height = 0;
  std::int64_t VisibleWidth = 0;  // without the bars
  std::int64_t VisibleHeight = 0;
  std::int32_t LineHeight = 1;  // at least 1
  std::int64_t ScrollBar = 0;   // the window's ScrollBarSize
  bool VerticalBar = false;
  bool HorizontalBar = false;
  // The bars' tracks and thumbs, set by `_UI_PlaceTextBars`: never outside
  // the text area, whatever the bar size, margin or scroll offsets, and
  // empty where no bar is shown.
  UITextBox VerticalTrack;
  UITextBox VerticalThumb;
  UITextBox HorizontalTrack;
  UITextBox HorizontalThumb;
};

// The viewport with its bars placed, from what the last drawing stored
// (InnerWidth, InnerHeight, LastVisibleColumn, the lines' heights).
UITextViewport _UI_TextViewport(UIGadget& gadget);
// The same for the lines `first` to `last` shown: their widths (measured
// now if never drawn) decide the bars, as they will when drawn. The bars'
// boxes are not placed.
UITextViewport _UI_TextViewportFor(UIGadget& gadget, std::int32_t first, std::int32_t last);
// The area and which bars show, for a content `contentWidth` wide whose
// widest line shown is `widest`, in lines `lineHeight` high: what drawing
// decides before it lays out the lines.
UITextViewport _UI_TextViewportOf(const UIGadget& gadget, std::int64_t contentWidth, std::int64_t widest,
                                  std::int32_t lineHeight);
// Places the tracks and thumbs of the bars `view` shows, for content
// `contentHeight` high that scrolls sideways over `scrolledWidth` (the
// widest line drawn). Thumbs keep the window's minimum length.
void _UI_PlaceTextBars(const UIGadget& gadget, UITextViewport& view, std::int64_t contentHeight,
                       std::int64_t scrolledWidth);

// The rows shown from the text's PositionY on: FirstVisibleRow and
// LastVisibleRow as a scroll by thumb or page leaves them until drawn.
void _UI_ShowTextRowsAt(UIGadget& gadget, const UITextViewport& view);

// Where the text's alignment puts line 0 (scrolled) for lines
// `contentHeight` high in all, and the left end of a line `width` wide.
std::int64_t _UI_TextLinesTop(const UIGadget& gadget, const UITextViewport& view, std::int64_t contentHeight);
std::int64_t _UI_TextLineLeft(const UIGadget& gadget, const UITextViewport& view, std::int64_t width);

}  // namespace quillbox::toolkit

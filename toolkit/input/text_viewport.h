// Where a Text gadget's lines are shown, worked out as text drawing does
// from what the last drawing stored (InnerWidth, InnerHeight, the lines'
// heights), so that caret placement, scrolling and thumb drags agree with
// what is on the screen.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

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
};

UITextViewport _UI_TextViewport(UIGadget& gadget);
// The same for the lines `first` to `last` shown: their widths (measured
// now if never drawn) decide the bars, as they will when drawn.
UITextViewport _UI_TextViewportFor(UIGadget& gadget, std::int32_t first, std::int32_t last);

}  // namespace quillbox::toolkit

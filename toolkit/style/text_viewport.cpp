/*
 * Works out where a text gadget's lines, scroll bars and thumbs lie, in one UITextViewport filled
 * in two steps. _UI_TextViewportOf settles the text area and which bars show; _UI_PlaceTextBars
 * then reads those flags and the visible sizes to place tracks and thumbs, so it has to run
 * second. _UI_TextViewport does both from stored measurements, while _UI_TextViewportFor measures
 * a range of lines and stops after the first step. The other shared functions turn a viewport and
 * the scroll offsets PositionX and PositionY into row numbers and line positions.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/style/text_viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

// The height of "Ag" in the font the text is drawn with.
std::int32_t DrawnLineHeight(UIGadget& gadget) {
  UITheme* theme = _UI_GadgetDrawingTheme(gadget);
  if (!theme) return 1;
  // An editable gadget takes the Editable block whatever its VisualState, so its line height does
  // not change when the pointer enters or presses it.
  const UIThemeStyle& block = gadget.Editable ? theme->Editable : _UI_ThemeStyle(*theme, gadget.VisualState);
  const double size = block.FontSize != 0 ? block.FontSize : 10;
  return std::max(1, _UI_RoundToInt32(platform::MeasureTextHeight(block.Font, size, u"Ag")));
}

// `box` cut down to `within`; an empty box where they do not meet.
UITextBox Inside(const UITextBox& box, const UITextBox& within) {
  // Negative sizes count as zero: a thumb in a bar 3 wide would be 3 - 4 = -1 wide and comes out
  // empty, not inverted.
  const std::int64_t left = std::max(box.X, within.X);
  const std::int64_t top = std::max(box.Y, within.Y);
  const std::int64_t right = std::min(box.X + std::max<std::int64_t>(box.Width, 0), within.X + std::max<std::int64_t>(within.Width, 0));
  const std::int64_t bottom = std::min(box.Y + std::max<std::int64_t>(box.Height, 0), within.Y + std::max<std::int64_t>(within.Height, 0));
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

// NaN and infinity become 0 and the rest is held within 9.0e15, because casting a double that the
// integer cannot hold is undefined. Under the default rounding mode ties go to the even number:
// 37.5 gives 38, 36.5 gives 36.
std::int64_t Rounded(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::nearbyint(value), -9.0e15, 9.0e15));
}

}  // namespace

UITextViewport _UI_TextViewportOf(const UIGadget& gadget, std::int64_t contentWidth, std::int64_t widest,
                                  std::int32_t lineHeight) {
  UITextViewport view;
  const UIWindow* window = _UI_Window(gadget.Window);
  view.ScrollBar = window ? window->ScrollBarSize : 0;
  const std::int64_t p = gadget.Content->Margin;
  view.Left = std::int64_t{_UI_AbsoluteX(gadget)} + p;
  view.Top = std::int64_t{_UI_AbsoluteY(gadget)} + p;
  view.Width = gadget.DrawWidth - 2 * p;
  view.Height = gadget.DrawHeight - 2 * p;
  // _UI_ShowTextRowsAt divides by this height, so it must not be 0.
  view.LineHeight = std::max(1, lineHeight);

  const std::int64_t lines = static_cast<std::int64_t>(gadget.Content->TextLines.size());
  // The height is the line count times one common line height; the heights stored in the single
  // lines are not added up.
  const std::int64_t H = lines * view.LineHeight;
  const std::int64_t C = contentWidth;
  const std::int32_t mode = gadget.Content->TextMode;
  const bool scrollsSideways =
      (mode & UI_TextMode_MultiLine) != 0 || ((mode & UI_TextMode_WordWrap) != 0 && gadget.Editable != 0);
  if ((mode & UI_TextMode_SingleLine) == 0) {
    const std::int64_t U = view.Width;
    const std::int64_t V = view.Height;
    const std::int64_t b = view.ScrollBar;
    // Beside a vertical bar the widest line drawn must still fit, whatever
    // the content width (never below U) says.
    if (!scrollsSideways) widest = C;
    // A horizontal bar takes b from the height, which can push out lines that fitted before. With
    // V = 100, b = 16 and H = 90 the lines fit in 100 but not in 84, so content wider than U
    // brings the vertical bar too.
    view.VerticalBar = V < H || (U < C && V - b < H);
    view.HorizontalBar = (U < C || (V < H && U - b < widest)) && scrollsSideways;
  }
  view.VisibleWidth = view.VerticalBar ? view.Width - view.ScrollBar : view.Width;
  view.VisibleHeight = view.HorizontalBar ? view.Height - view.ScrollBar : view.Height;
  return view;
}

void _UI_PlaceTextBars(const UIGadget& gadget, UITextViewport& view, std::int64_t contentHeight,
                       std::int64_t scrolledWidth) {
  const UITextBox area{view.Left, view.Top, view.Width, view.Height};
  const std::int64_t b = view.ScrollBar;
  const double minimum = _UI_MinimumThumb(gadget);
  if (view.VerticalBar) {
    const std::int64_t G = view.VisibleHeight;
    const double dG = static_cast<double>(G);
    const double M = _UI_ThumbLength(dG, static_cast<double>(contentHeight), minimum);
    // PositionY runs from 0 to contentHeight - G while the thumb travels G - M. With G = 100, M =
    // 25, contentHeight = 400 and PositionY = 150, o is 75 * 150 / 300 = 37.5, rounded to 38.
    // Equal heights would divide by zero and give 0 instead.
    const std::int64_t o =
        contentHeight != G ? Rounded((dG - M) * gadget.Extra->PositionY / static_cast<double>(contentHeight - G)) : 0;
    view.VerticalTrack = Inside({view.Left + view.Width - b, view.Top, b, G}, area);
    // The thumb sits 2 pixels inside the track on each side, hence the 4 taken from its width and
    // length.
    const UITextBox thumb{view.Left + view.Width - b + 2, view.Top + o + 2, b - 4, Rounded(M - 4)};
    view.VerticalThumb = Inside(thumb, view.VerticalTrack);
  }
  if (view.HorizontalBar) {
    const std::int64_t F = view.VisibleWidth;
    const double dF = static_cast<double>(F);
    // A widest line no wider than the visible width leaves nothing to
    // scroll: the thumb fills the track.
    double M = dF;
    std::int64_t o = 0;
    if (scrolledWidth > F) {
      M = _UI_ThumbLength(dF, static_cast<double>(scrolledWidth), minimum);
      // The added 2 lets a fully scrolled thumb reach the end of the track: with F = 200 and M =
      // 50, o becomes 152 and the thumb runs from 154 to 200.
      o = Rounded((dF - M + 2) * gadget.Extra->PositionX / static_cast<double>(scrolledWidth - F));
    }
    view.HorizontalTrack = Inside({view.Left, view.Top + view.Height - b, F, b}, area);
    const UITextBox thumb{view.Left + o + 2, view.Top + view.Height - b + 2, Rounded(M - 4), b - 4};
    view.HorizontalThumb = Inside(thumb, view.HorizontalTrack);
  }
}

void _UI_ShowTextRowsAt(UIGadget& gadget, const UITextViewport& view) {
  _UI_EditExtra(gadget).FirstVisibleRow = gadget.Extra->PositionY / view.LineHeight;
  _UI_EditContent(gadget).LastVisibleRow =
      layout::Narrow(std::int64_t{gadget.Extra->FirstVisibleRow} + view.VisibleHeight / view.LineHeight);
}

// The flags are tested in order, so Top wins over the others, and no flag at all also means the
// top. Centring 60 pixels of lines in a height of 100 starts them 50 - 30 = 20 below view.Top,
// before PositionY is taken off.
std::int64_t _UI_TextLinesTop(const UIGadget& gadget, const UITextViewport& view, std::int64_t contentHeight) {
  std::int64_t top = view.Top;
  if ((gadget.Content->TextAlign & UI_Align_Top) != 0) top = view.Top;
  else if ((gadget.Content->TextAlign & UI_Align_VerticalCenter) != 0) top = view.Top + view.Height / 2 - contentHeight / 2;
  else if ((gadget.Content->TextAlign & UI_Align_Bottom) != 0) top = view.Top + view.Height - contentHeight;
  return top - gadget.Extra->PositionY;
}

// Alignment works within VisibleWidth, so a right-aligned line ends beside the vertical bar and
// not beneath it.
std::int64_t _UI_TextLineLeft(const UIGadget& gadget, const UITextViewport& view, std::int64_t width) {
  std::int64_t left = view.Left;
  if ((gadget.Content->TextAlign & UI_Align_Left) != 0) left = view.Left;
  else if ((gadget.Content->TextAlign & UI_Align_HorizontalCenter) != 0) left = view.Left + view.VisibleWidth / 2 - width / 2;
  else if ((gadget.Content->TextAlign & UI_Align_Right) != 0) left = view.Left + view.VisibleWidth - width;
  return left - gadget.Extra->PositionX;
}

UITextViewport _UI_TextViewport(UIGadget& gadget) {
  const std::int32_t first = gadget.Content->TextLines.empty() ? 0 : gadget.Content->TextLines.front().Height;
  // LastVisibleColumn serves as the width of the widest line drawn. The 1 added counts only in
  // deciding the bars; the thumb below is placed with the plain width.
  UITextViewport view = _UI_TextViewportOf(gadget, gadget.Content->InnerWidth, std::int64_t{gadget.Content->LastVisibleColumn} + 1,
                                           first > 0 ? first : DrawnLineHeight(gadget));
  _UI_PlaceTextBars(gadget, view, gadget.Content->InnerHeight, gadget.Content->LastVisibleColumn);
  return view;
}

UITextViewport _UI_TextViewportFor(UIGadget& gadget, std::int32_t first, std::int32_t last) {
  // The widths text drawing will take from these lines once it shows them.
  const std::int64_t count = static_cast<std::int64_t>(gadget.Content->TextLines.size());
  std::int64_t widest = 0;
  for (std::int64_t k = std::max(first, 0); k <= last && k < count; ++k) {
    UITextLine& line = _UI_EditContent(gadget).TextLines[static_cast<std::size_t>(k)];
    // Has to come before Width is read, as a line that was never drawn has no measured width yet.
    _UI_BuildEditLineChars(gadget, line);
    widest = std::max<std::int64_t>(widest, std::int64_t{line.Width} + 1);
  }
  const std::int64_t width = gadget.DrawWidth - 2 * std::int64_t{gadget.Content->Margin};
  const bool multiLine = (gadget.Content->TextMode & UI_TextMode_MultiLine) != 0;
  const bool editableWrap = (gadget.Content->TextMode & UI_TextMode_WordWrap) != 0 && gadget.Editable;
  // Where text can scroll sideways the content is at least as wide as the area: an area of 200
  // with a widest line of 150 gives 200, so U < C stays false. Other modes use the stored
  // InnerWidth.
  const std::int64_t content = multiLine || editableWrap ? std::max(width, widest) : gadget.Content->InnerWidth;
  const std::int32_t firstHeight = gadget.Content->TextLines.empty() ? 0 : gadget.Content->TextLines.front().Height;
  return _UI_TextViewportOf(gadget, content, widest, firstHeight > 0 ? firstHeight : DrawnLineHeight(gadget));
}

}  // namespace quillbox::toolkit

/*
 * Computes a Text's visible area and decides which scroll bars it has. Both public functions end
 * in one shared calculation and differ only in the widths they feed it: one uses the widths stored
 * by the last drawing, the other measures a given range of lines first. Neither changes the scroll
 * position.
 */
#include "toolkit/input/text_viewport.h"

#include <algorithm>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

// The height of "Ag" in the font the text is drawn with.
std::int32_t DrawnLineHeight(UIGadget& gadget) {
  UITheme* theme = _UI_GadgetDrawingTheme(gadget);
  // Without a theme the height is still 1, which keeps LineHeight at its minimum.
  if (!theme) return 1;
  const UIThemeStyle& block = gadget.Editable ? theme->Editable : _UI_ThemeStyle(*theme, gadget.VisualState);
  const double size = block.FontSize != 0 ? block.FontSize : 10;
  return std::max(1, _UI_RoundToInt32(platform::MeasureTextHeight(block.Font, size, u"Ag")));
}

}  // namespace

namespace {

UITextViewport Viewport(UIGadget& gadget, std::int64_t contentWidth, std::int64_t widest) {
  UITextViewport view;
  const UIWindow* window = _UI_Window(gadget.Window);
  view.ScrollBar = window ? window->ScrollBarSize : 0;
  const std::int64_t p = gadget.Margin;
  view.Left = _UI_AbsoluteX(gadget) + p;
  view.Top = _UI_AbsoluteY(gadget) + p;
  view.Width = gadget.DrawWidth - 2 * p;
  view.Height = gadget.DrawHeight - 2 * p;
  // The first line's height stands for every line in the total below; with no lines, or a height
  // still 0, the font is measured instead.
  const std::int32_t first = gadget.TextLines.empty() ? 0 : gadget.TextLines.front().Height;
  view.LineHeight = first > 0 ? first : DrawnLineHeight(gadget);

  const std::int64_t lines = static_cast<std::int64_t>(gadget.TextLines.size());
  const std::int64_t H = lines * view.LineHeight;
  const std::int64_t C = contentWidth;
  const std::int32_t mode = gadget.TextMode;
  const bool scrollsSideways = (mode & UI_TextMode_MultiLine) || ((mode & UI_TextMode_WordWrap) && gadget.Editable);
  // A single-line text skips this block, so both bars stay off and the whole area counts as
  // visible.
  if (!(mode & UI_TextMode_SingleLine)) {
    const std::int64_t U = view.Width;
    const std::int64_t V = view.Height;
    const std::int64_t b = view.ScrollBar;
    // As drawing decides: beside a vertical bar the widest line drawn must
    // still fit, whatever the content width (never below U) says.
    if (!scrollsSideways) widest = C;
    view.VerticalBar = V < H || (U < C && V - b < H);
    view.HorizontalBar = (U < C || (V < H && U - b < widest)) && scrollsSideways;
  }
  view.VisibleWidth = view.VerticalBar ? view.Width - view.ScrollBar : view.Width;
  view.VisibleHeight = view.HorizontalBar ? view.Height - view.ScrollBar : view.Height;
  return view;
}

}  // namespace

UITextViewport _UI_TextViewport(UIGadget& gadget) {
  return Viewport(gadget, gadget.InnerWidth, std::int64_t{gadget.LastVisibleColumn} + 1);
}

UITextViewport _UI_TextViewportFor(UIGadget& gadget, std::int32_t first, std::int32_t last) {
  // The widths text drawing will take from these lines once it shows them.
  const std::int64_t count = static_cast<std::int64_t>(gadget.TextLines.size());
  std::int64_t widest = 0;
  // A range reaching outside the lines is cut to those that exist; an empty one leaves `widest` at
  // 0.
  for (std::int64_t k = std::max(first, 0); k <= last && k < count; ++k) {
    UITextLine& line = gadget.TextLines[static_cast<std::size_t>(k)];
    // Must precede reading Width, which an undrawn line may not have yet.
    _UI_BuildEditLineChars(gadget, line);
    widest = std::max<std::int64_t>(widest, std::int64_t{line.Width} + 1);
  }
  const std::int64_t width = gadget.DrawWidth - 2 * std::int64_t{gadget.Margin};
  const bool multiLine = (gadget.TextMode & UI_TextMode_MultiLine) != 0;
  const bool editableWrap = (gadget.TextMode & UI_TextMode_WordWrap) != 0 && gadget.Editable;
  const std::int64_t content = multiLine || editableWrap ? std::max(width, widest) : gadget.InnerWidth;
  return Viewport(gadget, content, widest);
}

}  // namespace quillbox::toolkit

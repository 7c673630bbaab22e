/*
 * Works out where the open list of a ComboBox goes, follows its scroll thumb and paints it. The
 * geometry is computed afresh from the theme, the window and the gadget's place, and the other two
 * functions take their measures from it. The scroll position lives in the gadget as PositionY, the
 * first entry shown, while UIState.PopupThumbDrag remembers a thumb drag from one call to the
 * next. Drawing applies the drag first, then paints the frame, the rows, the thumb and, with check
 * boxes, a summary icon on the text line.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/render/drop_down_list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/theme_assignment.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

void FillBox(double x, double y, double w, double h, RGBA color) {
  platform::ResetPath();
  platform::AddPathBox(x, y, w, h);
  platform::SetColor(color);
  platform::FillPath();
}

// A coordinate of -1 counts as no pointer, even when the window is the active one.
bool PointerOverWindow(std::int32_t window) {
  return UIState.ActiveWindow == window && UIState.MouseX != -1 && UIState.MouseY != -1;
}

}  // namespace

void _UI_DropDownFollowThumb(UIGadget& box, const UIDropDownGeometry& g) {
  const std::int64_t x = _UI_AbsoluteX(box);
  const std::int64_t w = box.DrawWidth;
  const std::int64_t count = static_cast<std::int64_t>(box.Children.size());
  if (g.ScrollBar > 0 && UIState.LeftDown != 0) {
    const bool over = PointerOverWindow(UIState.PopupWindow);
    // A press starts a drag only on the bar, not anywhere in the window
    // that lies right of the bar's left edge.
    const bool onBar = over && UIState.MouseX > x + w - g.ScrollBar && UIState.MouseX < x + w &&
                       UIState.MouseY >= g.Top && UIState.MouseY < std::int64_t{g.Top} + g.Height;
    // Once begun, a drag goes on while the button is held, even with the pointer off the bar.
    // Releasing the button ends it, and so does a list that no longer needs a bar.
    if (onBar || UIState.PopupThumbDrag != 0) {
      // PerEntry is 0 for an empty list and negative when no row fits, and neither gives a usable
      // position.
      if (g.PerEntry > 0) {
        // Puts the middle of the thumb under the pointer. With a thumb of 85 and 12.2 per entry, a
        // pointer 66 below Top gives (66 - 42) / 12.2, which rounds to entry 2.
        _UI_EditExtra(box).PositionY = _UI_RoundToInt32(
            (static_cast<double>(UIState.MouseY) - g.Top - static_cast<double>(g.Thumb / 2)) / g.PerEntry);
      }
      UIState.PopupThumbDrag = 1;
    } else {
      UIState.PopupThumbDrag = 0;
    }
  } else {
    UIState.PopupThumbDrag = 0;
  }
  // Runs without a drag too, so a position left too high by a shorter list is pulled back. Ten
  // entries in 7 rows allow 0 to 3. The inner max keeps the upper bound from falling below 0,
  // which std::clamp does not allow.
  _UI_EditExtra(box).PositionY =
      Narrow(std::clamp<std::int64_t>(box.Extra->PositionY, 0, std::max<std::int64_t>(count - g.Rows, 0)));
}

UIDropDownGeometry _UI_DropDownGeometry(UIGadget& box) {
  UIDropDownGeometry g;
  const UITheme* theme = _UI_GetGadgetTheme(box);
  if (!theme) return g;
  const std::int64_t n = theme->Normal.FontSize;
  const std::int64_t r = _UI_RoundToInt32(static_cast<double>(n) * 1.5);
  // Later steps divide by r, so the result stays invalid here.
  if (r <= 0) return g;
  const UIWindow* window = _UI_Window(box.Window);
  const std::int64_t windowHeight = window ? window->Height : 0;
  const std::int64_t b = window ? window->ScrollBarSize : 0;
  const std::int64_t y = _UI_AbsoluteY(box);
  const std::int64_t h = box.DrawHeight;
  const std::int64_t count = static_cast<std::int64_t>(box.Children.size());

  std::int64_t ty = y;
  if (box.Content->Align & UI_Align_Top) {
    ty = y;
  } else if (box.Content->Align & UI_Align_VerticalCenter) {
    ty = y + h / 2 - r / 2;
  } else if (box.Content->Align & UI_Align_Bottom) {
    ty = y + h - r;
  }

  std::int64_t length = count * r;
  // Two rows are taken off: the text line itself and one row kept free at the window's bottom. A
  // height of 400, ty 300 and r 18 leave 64.
  const std::int64_t below = windowHeight - ty - 2 * r;
  // Opens upward only if the list does not fit below and the text line ends past the window's
  // middle. Ten rows of 18 need 180, more than 64, and 318 is past 200, so the list runs from 120
  // to 300.
  const bool upward = below < length && static_cast<double>(windowHeight) / 2.0 < static_cast<double>(ty + r);
  const std::int64_t available = upward ? ty : below;
  std::int64_t bar = 0;
  if (available < length) {
    bar = b;
    // Cuts the list to whole rows: 130 available with r 18 gives 126, which is 7 rows. Negative
    // space counts as none.
    length = r * (std::max<std::int64_t>(available, 0) / r);
  }
  const std::int64_t rows = length / r;

  g.Valid = true;
  g.FontSize = Narrow(n);
  g.RowHeight = Narrow(r);
  g.TextLine = Narrow(ty);
  g.Upward = upward;
  g.Top = Narrow(upward ? ty - length : ty + r);
  g.Height = Narrow(length);
  g.Rows = Narrow(rows);
  g.ScrollBar = Narrow(bar);
  if (count > 0) {
    // The 4 pixels are the gaps of 2 above and below the thumb. For 7 of 10 rows in 126 pixels the
    // thumb is 122 * 7 / 10, rounded to 85, and each entry moves it by 12.2.
    g.Thumb = _UI_RoundToInt32(static_cast<double>(length - 4) * static_cast<double>(rows) / static_cast<double>(count));
    g.PerEntry = static_cast<double>(length - 4) / static_cast<double>(count);
  }
  return g;
}

void _UI_DrawDropDownList(UIGadget& box) {
  const UIDropDownGeometry g = _UI_DropDownGeometry(box);
  if (!g.Valid) return;
  const UITheme& theme = *_UI_GetGadgetTheme(box);
  const double n = g.FontSize;
  const double r = g.RowHeight;
  const double p = box.Content->Margin;
  const std::int64_t x = _UI_AbsoluteX(box);
  const std::int64_t w = box.DrawWidth;
  const double s = g.ScrollBar;
  const bool checks = box.Extra->ComboBox_CheckBoxes != 0;

  // Before the rows, so that the entries shown and the thumb agree.
  _UI_DropDownFollowThumb(box, g);

  platform::SaveState();
  platform::ResetPath();
  platform::AddPathBox(static_cast<double>(x), g.Top, static_cast<double>(w), g.Height);
  platform::SetColor(theme.Normal.Background);
  // Keeping the path lets the stroke below outline the same box.
  platform::FillPath(platform::kPathPreserve);
  platform::SetColor(theme.Normal.Text);
  platform::StrokePath(1.0);

  const bool hoverShown = PointerOverWindow(UIState.PopupWindow);
  const std::int64_t count = static_cast<std::int64_t>(box.Children.size());
  auto entry = box.Children.begin();
  if (box.Extra->PositionY < count) std::advance(entry, box.Extra->PositionY);
  for (std::int32_t j = 0; j < g.Rows && entry != box.Children.end(); ++j, ++entry) {
    const double ry = static_cast<double>(g.Top) + r * j;
    // The entry keys chose shows wherever the pointer is.
    if ((hoverShown || UIState.FocusVisible != 0) && entry->RowHover != 0) {
      FillBox(static_cast<double>(x), ry, static_cast<double>(w) - s, r, theme.MouseOver.Background);
    }
    // Running offset of what stands before the text: check box and icon each add n + p, so entries
    // without an icon start further left.
    double o = 0;
    const double iconY = ry + r / 2 - n / 2;
    if (checks) {
      _UI_DrawIcon(static_cast<double>(x) + p, iconY, n, n, entry->Value != 0 ? UI_Icon_Box_Checked : UI_Icon_Box,
                   theme.Normal.Text);
      o += n + p;
    }
    if (entry->Content->Icon != 0) {
      _UI_DrawIcon(static_cast<double>(x) + p + o, iconY, n, n, entry->Content->Icon, theme.Normal.Text);
      o += n + p;
    }
    const double width = static_cast<double>(w) - s - p - (checks ? n + p : 0);
    _UI_DrawTextBox(_UI_RoundToInt32(static_cast<double>(x) + o + p), _UI_RoundToInt32(ry), _UI_RoundToInt32(width),
                    g.RowHeight, entry->Text, entry->Content->TextAlign, UI_TextMode_SingleLine, theme.Normal.Text,
                    theme.Normal.Font, g.FontSize);
  }

  if (g.ScrollBar > 0) {
    const RGBA thumb = UIState.PopupThumbDrag != 0 ? theme.MouseOver.Foreground : theme.Normal.Foreground;
    FillBox(static_cast<double>(x + w) - s + 2, g.Top + box.Extra->PositionY * g.PerEntry + 2, s - 4, g.Thumb, thumb);
  }

  if (checks) {
    std::int64_t checked = 0;
    for (const UIGadget& item : box.Children) {
      if (item.Value != 0) ++checked;
    }
    // An empty list has nothing ticked: the empty box, as on the closed field.
    const std::int32_t icon = checked == 0 ? UI_Icon_Box : checked == count ? UI_Icon_Box_Checked : UI_Icon_Box_Filled;
    // Both cases centre the icon on the ComboBox's text line, which starts at Top + Height for an
    // upward list and at Top - r for a downward one.
    const double iconY = g.Upward ? static_cast<double>(g.Top) + g.Height + r / 2 - n / 2
                                  : static_cast<double>(g.Top) + r / 2 - n / 2 - r;
    // Covers what was drawn there before, with a pixel to spare on each side, so that an older
    // icon does not show through.
    FillBox(static_cast<double>(x) + p - 1, iconY - 1, n + 2, n + 2, theme.Normal.Foreground);
    _UI_DrawIcon(static_cast<double>(x) + p, iconY, n, n, icon, theme.Normal.Text);
  }
  platform::RestoreState();
}

}  // namespace quillbox::toolkit

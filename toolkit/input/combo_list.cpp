// The open list of a combo box: while it is open, every canvas event of its
// window goes here instead of to the gadgets.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/render/drop_down_list.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

// The box whose list was opened last: a list opened again for it keeps its
// scroll position.
std::int32_t lastOpened = 0;

// Right and Bottom lie outside: with Left 10 and Right 20, x may be 10 to 19. The 64-bit sides
// keep sums such as position plus height from overflowing.
struct Area {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;
  bool Holds(std::int64_t x, std::int64_t y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
};

}  // namespace

// One unticked entry is enough to tick all: 1, 0, 1 becomes 1, 1, 1, and the next call clears
// them. A box without entries still posts Change.
void _UI_ToggleAllEntries(UIGadget& box) {
  bool all = true;
  for (const UIGadget& entry : box.Children) all = all && entry.Value != 0;
  for (UIGadget& entry : box.Children) entry.Value = all ? 0 : 1;
  _UI_InvalidateGadget(box, false);
  _UI_PostGadgetEvent(box, UI_EventType_Change);
}

void _UI_OpenComboList(UIGadget& box) {
  const std::int32_t handle = _UI_GadgetHandle(box);
  if (handle != lastOpened) {
    _UI_EditExtra(box).PositionY = 0;
    UIState.PopupThumbDrag = 0;
  }
  lastOpened = handle;
  UIState.PopupOpen = 1;
  // Kept so that clicking the entry that was already chosen posts no Change.
  UIState.PopupStartValue = _UI_RoundToInt32(box.Value);
  UIState.PopupWindow = box.Window;
  UIState.PopupGadget = handle;
  _UI_InvalidateGadget(box, false);
}

void _UI_CloseComboList() {
  // Both lookups need the Popup handles, so these are cleared afterwards; the window is looked up
  // by itself and repaints even when the box is gone.
  if (UIGadget* box = _UI_GadgetRecord(UIState.PopupGadget)) {
    for (UIGadget& entry : box->Children) entry.RowHover = 0;
    _UI_InvalidateGadget(*box, false);
  }
  if (UIWindow* window = _UI_Window(UIState.PopupWindow)) window->Repaint = 1;
  UIState.PopupOpen = 0;
  UIState.PopupGadget = 0;
  UIState.PopupThumbDrag = 0;
  UIState.PressedGadget = -1;
  UIState.PopupWindow = 0;
}

void _UI_ProcessComboList() {
  UIGadget* box = _UI_GadgetRecord(UIState.PopupGadget);
  const UIDropDownGeometry g = box ? _UI_DropDownGeometry(*box) : UIDropDownGeometry{};
  if (!box || !g.Valid) {
    _UI_CloseComboList();
    return;
  }
  const bool checks = box->Extra->ComboBox_CheckBoxes != 0;
  // Read before the thumb is followed, so that the release that ends a drag is not taken for a
  // click on the row under it.
  const bool thumbWasDragged = UIState.PopupThumbDrag != 0;
  if (g.ScrollBar > 0)
    _UI_EditExtra(*box).PositionY = layout::Narrow(std::int64_t{box->Extra->PositionY} - UIState.Wheel);
  _UI_DropDownFollowThumb(*box, g);

  const std::int64_t x = _UI_AbsoluteX(*box);
  const std::int64_t mx = UIState.MouseX;
  const std::int64_t my = UIState.MouseY;
  const Area rows{x, g.Top, x + box->DrawWidth - g.ScrollBar, std::int64_t{g.Top} + g.Height};
  Area list{x, g.Top, x + box->DrawWidth, std::int64_t{g.Top} + g.Height};
  if (checks) {
    // The caption row, with its check mark, belongs to the open list.
    list.Top = std::min<std::int64_t>(list.Top, g.TextLine);
    list.Bottom = std::max<std::int64_t>(list.Bottom, std::int64_t{g.TextLine} + g.RowHeight);
  }

  const std::int64_t count = static_cast<std::int64_t>(box->Children.size());
  std::int64_t hovered = -1;
  if (rows.Holds(mx, my)) {
    // PositionY counts rows: with PositionY 3, Top 100, RowHeight 20 and the pointer at 145 the
    // index is 3 + 45 / 20 = 5. Space below the last entry gives an index of at least the count
    // and hovers nothing.
    const std::int64_t index = box->Extra->PositionY + (my - g.Top) / g.RowHeight;
    if (index >= 0 && index < count) hovered = index;
  }
  std::int64_t index = 0;
  for (UIGadget& entry : box->Children) entry.RowHover = index++ == hovered ? 1 : 0;

  if (!UIState.LeftClick || thumbWasDragged) return;
  if (hovered >= 0) {
    UIGadget& entry = *std::next(box->Children.begin(), hovered);
    if (checks) {
      // A tick neither closes the list nor posts Change; that comes with the click outside that
      // closes it.
      entry.Value = entry.Value != 0 ? 0 : 1;
      _UI_InvalidateGadget(*box, false);
      return;
    }
    box->Value = static_cast<double>(hovered);
    if (hovered != UIState.PopupStartValue) _UI_PostGadgetEvent(*box, UI_EventType_Change);
    _UI_CloseComboList();
    return;
  }
  // The scroll bar belongs to the list but not to the rows, so a click there leaves the list open.
  if (list.Holds(mx, my)) {
    if (checks) {
      const std::int64_t n = g.FontSize;
      const std::int64_t markX = x + box->Content->Margin;
      // The mark is a FontSize square centred in the caption row: TextLine 50, RowHeight 20 and
      // FontSize 12 put it at 54 to 65.
      const std::int64_t markY = std::int64_t{g.TextLine} + g.RowHeight / 2 - n / 2;
      if (markX <= mx && mx < markX + n && markY <= my && my < markY + n) _UI_ToggleAllEntries(*box);
    }
    return;
  }
  if (checks) _UI_PostGadgetEvent(*box, UI_EventType_Change);
  _UI_CloseComboList();
}

}  // namespace quillbox::toolkit

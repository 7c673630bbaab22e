// Keys on the focus gadget. Each posts exactly the events a pointer posts
// for the same change (a click's LeftClick for every gadget on the path from
// the root, outermost first; a toggle's Change), so a program handles the
// keyboard with the code it has for the pointer.
#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/focus_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/items.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/pointer.h"
#include "toolkit/render/drop_down_list.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

constexpr std::int32_t kKeySpace = 0x20;

UIGadget* ParentOf(const UIGadget& gadget) {
  return gadget.Parent == -1 ? nullptr : _UI_GadgetRecord(gadget.Parent);
}

// What a pointer click on `gadget` posts: LeftClick for every gadget the
// pointer walk hits on the way to it (rows are not hit themselves).
void PostClickPath(UIGadget& gadget) {
  std::vector<UIGadget*> path;
  for (UIGadget* g = &gadget; g; g = ParentOf(*g)) {
    if (g->Type != UI_GadgetType_Item) path.push_back(g);
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) _UI_PostGadgetEvent(**it, UI_EventType_LeftClick);
}

// A click without the pointer: the click's events, then the toggle.
void Activate(UIGadget& gadget) {
  PostClickPath(gadget);
  if (gadget.AllowToggle) _UI_ToggleGadget(gadget);
}

bool Pressable(const UIGadget& gadget) {
  switch (gadget.Type) {
    case UI_GadgetType_Button:
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_Option: return true;
    case UI_GadgetType_Panel: return gadget.Extra->PanelMode == UI_PanelMode_Collapsible && gadget.AllowToggle;
    default: return false;
  }
}

// The state the gadget rests in once a key stops holding it pressed.
std::int32_t RestingState(const UIGadget& gadget) {
  return UIState.HoverGadget == _UI_GadgetHandle(gadget) && gadget.Interactive ? 1 : 0;
}

// The ring shows from the first key on.
void ShowRing(UIGadget& focus) {
  if (UIState.FocusVisible) return;
  _UI_SetFocus(&focus, true);
}

// ------------------------------------------------------------ options

// Arrows among exclusive toggles of one parent: the neighbour in `step`'s
// direction that can take the focus gets it and is chosen, as a click on it.
bool MoveAmongOptions(UIGadget& option, int step) {
  UIGadget* parent = ParentOf(option);
  if (!parent) return false;
  std::vector<UIGadget*> group;
  std::size_t at = 0;
  for (UIGadget& sibling : parent->Children) {
    if (&sibling == &option) at = group.size();
    if (&sibling == &option || (sibling.Type == option.Type && sibling.Extra->Exclusive && _UI_TakesFocus(sibling))) {
      group.push_back(&sibling);
    }
  }
  if (group.size() < 2) return false;
  const std::size_t count = group.size();
  UIGadget& next = *group[step > 0 ? (at + 1) % count : (at + count - 1) % count];
  _UI_SetFocus(&next, true);
  Activate(next);
  return true;
}

// ------------------------------------------------------------ tables

std::int32_t RowCount(const UIGadget& table) { return static_cast<std::int32_t>(table.Children.size()); }

// The shown row nearest to `index` going in `step`'s direction, starting at
// `index` itself; -1 when none.
std::int32_t ShownRow(UIGadget& table, std::int32_t index, int step) {
  const std::int32_t count = RowCount(table);
  if (count == 0) return -1;
  index = std::clamp(index, 0, count - 1);
  auto it = _UI_TableRowAt(table, index);
  while (index >= 0 && index < count && it != table.Children.end()) {
    if (!it->Hidden) return index;
    index += step;
    if (step > 0) {
      ++it;
    } else if (index >= 0) {
      --it;
    }
  }
  return -1;
}

// Scrolls the table's scroll area so that the row is wholly in view.
void ScrollRowIntoView(UIGadget& table, std::int32_t index) {
  UIGadget* area = ParentOf(table);
  if (!area || area->Type != UI_GadgetType_ScrollArea) return;
  const UIScrollGeometry g = _UI_LayoutScrollArea(*area);
  std::int64_t top =
      table.Extra->ShowColumnTitles ? std::int64_t{table.Extra->ColumnTitleHeight} + table.Extra->RowSpacing : 0;
  std::int32_t k = 0;
  std::int64_t height = 0;
  for (const UIGadget& row : table.Children) {
    if (k == index) {
      height = row.Height;
      break;
    }
    if (!row.Hidden) top += std::int64_t{row.Height} + table.Extra->RowSpacing;
    ++k;
  }
  // Fixed column titles cover the top of the view.
  const std::int64_t covered = table.Extra->ShowColumnTitles && table.Extra->FixedColumnTitles
                                   ? std::int64_t{table.Extra->ColumnTitleHeight} + table.Extra->RowSpacing
                                   : 0;
  std::int64_t position = area->Extra->PositionY;
  if (top - covered < position) position = top - covered;
  if (top + height > position + g.VisibleHeight) position = top + height - g.VisibleHeight;
  position = std::max<std::int64_t>(position, 0);
  if (position != area->Extra->PositionY) {
    _UI_EditExtra(*area).PositionY = layout::Narrow(position);
    _UI_InvalidateGadget(*area, false);
  }
}

// The first cell of the row: where a click selecting the row lands.
UIGadget* FirstCell(UIGadget& row) {
  std::list<UIGadget>& cells = _UI_RowCells(row);
  return cells.empty() ? &row : &cells.front();
}

bool TableKey(UIGadget& table, std::int32_t key) {
  const std::int32_t count = RowCount(table);
  if (count == 0) return false;
  // The row selected last, when it still is: a table whose Value names no
  // selected row starts from before the first.
  std::int32_t current = table.Value >= 0 && table.Value < count ? _UI_RoundToInt32(table.Value) : -1;
  if (current >= 0 && _UI_TableRowAt(table, current)->Value == 0) current = -1;
  const std::int32_t page = std::max(table.Content->LastVisibleRow - table.Extra->FirstVisibleRow, 1);
  std::int32_t target = -1;
  switch (key) {
    case platform::kKeyUp: target = current < 0 ? ShownRow(table, 0, 1) : ShownRow(table, current - 1, -1); break;
    case platform::kKeyDown: target = current < 0 ? ShownRow(table, 0, 1) : ShownRow(table, current + 1, 1); break;
    case platform::kKeyHome: target = ShownRow(table, 0, 1); break;
    case platform::kKeyEnd: target = ShownRow(table, count - 1, -1); break;
    case platform::kKeyPageUp: target = ShownRow(table, std::max(current, 0) - page, -1); break;
    case platform::kKeyPageDown: target = ShownRow(table, std::max(current, 0) + page, 1); break;
    case platform::kKeyLeft:
    case platform::kKeyRight: {
      if (current < 0 || !_UI_HasTreeColumn(table)) return false;
      UIGadget& row = *_UI_TableRowAt(table, current);
      auto next = std::next(_UI_TableRowAt(table, current));
      const bool hasChildren = next != table.Children.end() && next->SubLevel > row.SubLevel;
      const std::int32_t expand = key == platform::kKeyRight ? 1 : 0;
      if (!hasChildren || (row.Expand != 0) == (expand != 0)) return true;
      row.Expand = expand;
      _UI_ApplyTreeBranch(table, row);
      PostClickPath(*FirstCell(row));
      return true;
    }
    default: return false;
  }
  // Before the first row or past the last: nowhere to go, and nothing posted.
  if (target < 0 || target == current) return true;
  UIGadget& row = *_UI_TableRowAt(table, target);
  _UI_SelectTableRow(table, row, target, UIState.Control != 0, UIState.Shift != 0);
  ScrollRowIntoView(table, target);
  PostClickPath(*FirstCell(row));
  return true;
}

// ------------------------------------------------------------ combo boxes

void ChooseEntry(UIGadget& box, std::int32_t index) {
  const std::int32_t count = static_cast<std::int32_t>(box.Children.size());
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  box.Value = index;
  std::int32_t k = 0;
  for (UIGadget& entry : box.Children) entry.RowHover = k++ == index ? 1 : 0;
  // The list scrolls to keep the entry shown.
  const UIDropDownGeometry g = _UI_DropDownGeometry(box);
  if (g.Valid && g.Rows > 0) {
    if (index < box.Extra->PositionY) _UI_EditExtra(box).PositionY = index;
    if (index >= box.Extra->PositionY + g.Rows) _UI_EditExtra(box).PositionY = index - g.Rows + 1;
  }
  _UI_InvalidateGadget(box, false);
  if (UIWindow* window = _UI_Window(box.Window)) window->Repaint = 1;
}

std::int32_t HoveredEntry(const UIGadget& box) {
  std::int32_t k = 0;
  for (const UIGadget& entry : box.Children) {
    if (entry.RowHover) return k;
    ++k;
  }
  return -1;
}

// Keys while a list is open: they all belong to the list.
bool ListKey(std::int32_t key) {
  UIGadget* box = _UI_GadgetRecord(UIState.PopupGadget);
  if (!box) return false;
  const std::int32_t count = static_cast<std::int32_t>(box->Children.size());
  if (box->Extra->ComboBox_CheckBoxes) {
    const std::int32_t at = HoveredEntry(*box);
    auto hover = [&](std::int32_t index) {
      if (count == 0) return;
      index = std::clamp(index, 0, count - 1);
      std::int32_t k = 0;
      for (UIGadget& entry : box->Children) entry.RowHover = k++ == index ? 1 : 0;
      _UI_InvalidateGadget(*box, false);
    };
    switch (key) {
      case platform::kKeyUp: hover(at - 1); return true;
      case platform::kKeyDown: hover(at + 1); return true;
      case kKeySpace:
        if (at >= 0) {
          UIGadget& entry = *std::next(box->Children.begin(), at);
          entry.Value = entry.Value != 0 ? 0 : 1;
          _UI_InvalidateGadget(*box, false);
        }
        return true;
      case platform::kKeyReturn:
      case platform::kKeyEscape:
        // As a click outside the list closes it.
        _UI_PostGadgetEvent(*box, UI_EventType_Change);
        _UI_CloseComboList();
        return true;
      default: return true;
    }
  }
  const std::int32_t current = _UI_RoundToInt32(box->Value);
  switch (key) {
    case platform::kKeyUp: ChooseEntry(*box, current - 1); return true;
    case platform::kKeyDown: ChooseEntry(*box, current < 0 ? 0 : current + 1); return true;
    case platform::kKeyHome: ChooseEntry(*box, 0); return true;
    case platform::kKeyEnd: ChooseEntry(*box, count - 1); return true;
    case platform::kKeyReturn: {
      const bool changed = _UI_RoundToInt32(box->Value) != UIState.PopupStartValue;
      _UI_CloseComboList();
      if (changed) _UI_PostGadgetEvent(*box, UI_EventType_Change);
      return true;
    }
    case platform::kKeyEscape:
      box->Value = UIState.PopupStartValue;
      _UI_CloseComboList();
      return true;
    default: return true;
  }
}

// ------------------------------------------------------------ track bars

bool TrackBarKey(UIGadget& bar, std::int32_t key) {
  const double span = bar.Extra->Max - bar.Extra->Min;
  const double step = bar.Extra->Steps > 0 ? bar.Extra->Steps : 1;
  double value = bar.Value;
  switch (key) {
    case platform::kKeyLeft:
    case platform::kKeyUp: value -= step; break;
    case platform::kKeyRight:
    case platform::kKeyDown: value += step; break;
    case platform::kKeyPageUp: value += span / 10; break;
    case platform::kKeyPageDown: value -= span / 10; break;
    case platform::kKeyHome: value = bar.Extra->Min; break;
    case platform::kKeyEnd: value = bar.Extra->Max; break;
    default: return false;
  }
  if (bar.Extra->Steps > 0)
    value = bar.Extra->Min + bar.Extra->Steps * std::nearbyint((value - bar.Extra->Min) / bar.Extra->Steps);
  value = std::clamp(value, std::min(bar.Extra->Min, bar.Extra->Max), std::max(bar.Extra->Min, bar.Extra->Max));
  if (!std::isfinite(value) || value == bar.Value) return true;
  bar.Value = value;
  _UI_InvalidateGadget(bar, false);
  _UI_PostGadgetEvent(bar, UI_EventType_Change);
  return true;
}

// ------------------------------------------------------------ tab panels

UIGadget* TabPanelOf(UIGadget* gadget) {
  for (; gadget; gadget = ParentOf(*gadget)) {
    if (gadget->Type == UI_GadgetType_Panel && gadget->Extra->PanelMode == UI_PanelMode_Multi &&
        !gadget->Children.empty() && _UI_FocusReachable(*gadget)) {
      return gadget;
    }
  }
  return nullptr;
}

// The next (or previous) page, as a click on its tab. A focus on the page
// left behind moves to the tab bar.
bool SwitchTab(UIGadget* focus, int step) {
  UIGadget* panel = TabPanelOf(focus);
  if (!panel) return false;
  const std::int32_t count = static_cast<std::int32_t>(panel->Children.size());
  const std::int32_t page = std::clamp(_UI_RoundToInt32(std::trunc(panel->Value)), 0, count - 1);
  const std::int32_t next = (page + step + count) % count;
  UI_SetGadgetState(_UI_GadgetHandle(*panel), static_cast<double>(next));
  _UI_InvalidateGadget(*panel, false);
  PostClickPath(*panel);
  _UI_SetFocus(focus == panel || !_UI_FocusReachable(*focus) ? panel : focus, true);
  return true;
}

// ------------------------------------------------------------ spinners

bool SpinKey(UIGadget& gadget, std::int32_t key) {
  const double step = gadget.Extra->Steps > 0 ? gadget.Extra->Steps : 1;
  double value = gadget.Value;
  if (key == platform::kKeyUp) {
    value += step;
  } else if (key == platform::kKeyDown) {
    value -= step;
  } else {
    return false;
  }
  if (gadget.Extra->Max > gadget.Extra->Min) value = std::clamp(value, gadget.Extra->Min, gadget.Extra->Max);
  if (value == gadget.Value) return true;
  gadget.Value = value;
  _UI_InvalidateGadget(gadget, false);
  _UI_PostGadgetEvent(gadget, UI_EventType_Change);
  return true;
}

bool IsEditableText(const UIGadget& gadget) { return gadget.Type == UI_GadgetType_Text && gadget.Editable != 0; }

}  // namespace

bool _UI_FocusKeyDown(std::int32_t window, std::int32_t key) {
  if (UIState.PopupOpen && UIState.PopupWindow == window) {
    UIState.FocusVisible = 1;
    return ListKey(key);
  }
  if (key == platform::kKeyEscape && UIState.TooltipWindow != -1) {
    _UI_CloseTooltip();
    return true;
  }
  UIGadget* focus = _UI_FocusedGadget();
  if (focus && focus->Window != window) focus = nullptr;
  const bool control = UIState.Control != 0;
  if (key == platform::kKeyTab) {
    if (control && SwitchTab(focus, UIState.Shift ? -1 : 1)) return true;
    _UI_MoveFocus(window, UIState.Shift != 0);
    return true;
  }
  if (control && (key == platform::kKeyPageUp || key == platform::kKeyPageDown)) {
    if (SwitchTab(focus, key == platform::kKeyPageDown ? 1 : -1)) return true;
  }
  // A text being edited keeps its keys.
  if (!focus || IsEditableText(*focus)) return false;
  if (UIState.KeyPressedGadget != 0) return true;  // a held key's repeats

  bool used = false;
  if (Pressable(*focus)) {
    const bool button = focus->Type == UI_GadgetType_Button || focus->Type == UI_GadgetType_Panel;
    if (key == kKeySpace || (key == platform::kKeyReturn && button)) {
      UIState.KeyPressedGadget = _UI_GadgetHandle(*focus);
      UIState.KeyPressedKey = key;
      _UI_SetGadgetVisualState(*focus, UI_VisualState_Pressed, false, false);
      used = true;
    } else if (focus->Extra->Exclusive && focus->AllowToggle) {
      if (key == platform::kKeyLeft || key == platform::kKeyUp) used = MoveAmongOptions(*focus, -1);
      if (key == platform::kKeyRight || key == platform::kKeyDown) used = MoveAmongOptions(*focus, 1);
    }
  } else {
    switch (focus->Type) {
      // Alt with an arrow is the program's (moving a row, say).
      case UI_GadgetType_Table: used = !UIState.Alt && TableKey(*focus, key); break;
      case UI_GadgetType_ComboBox:
        if (key == kKeySpace || key == platform::kKeyReturn || (key == platform::kKeyDown && UIState.Alt)) {
          if (!focus->Children.empty()) {
            PostClickPath(*focus);
            _UI_OpenComboList(*focus);
            ChooseEntry(*focus, _UI_RoundToInt32(focus->Value) < 0 ? 0 : _UI_RoundToInt32(focus->Value));
            focus->Value = UIState.PopupStartValue;
            if (focus->Extra->ComboBox_CheckBoxes) {
              for (UIGadget& entry : focus->Children) entry.RowHover = 0;
              focus->Children.front().RowHover = 1;
            }
          }
          used = true;
        }
        break;
      case UI_GadgetType_TrackBar: used = TrackBarKey(*focus, key); break;
      case UI_GadgetType_Panel:
        if (key == platform::kKeyLeft) used = SwitchTab(focus, -1);
        if (key == platform::kKeyRight) used = SwitchTab(focus, 1);
        break;
      case UI_GadgetType_Spinner:
      case UI_GadgetType_DateTime: used = SpinKey(*focus, key); break;
      default: break;
    }
  }
  if (used) {
    if (UIGadget* now = _UI_FocusedGadget()) ShowRing(*now);
  }
  return used;
}

bool _UI_FocusKeyUp(std::int32_t key) {
  if (UIState.KeyPressedGadget == 0 || key != UIState.KeyPressedKey) return false;
  UIGadget* gadget = _UI_GadgetRecord(UIState.KeyPressedGadget);
  UIState.KeyPressedGadget = 0;
  UIState.KeyPressedKey = 0;
  if (!gadget) return true;
  _UI_SetGadgetVisualState(*gadget, RestingState(*gadget), false, false);
  // Released after the focus left it, or disabled meanwhile: no click, as
  // a pointer released elsewhere makes none.
  if (gadget != _UI_FocusedGadget() || !_UI_FocusReachable(*gadget)) return true;
  Activate(*gadget);
  return true;
}

}  // namespace quillbox::toolkit

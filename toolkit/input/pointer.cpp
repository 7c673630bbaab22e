/*
 * Walks the gadget tree under the pointer and turns button states into looks, caret moves,
 * selections, drags and events. _UI_ProcessGadgetPointer handles a gadget before VisitChildren
 * recurses into what the layout shows of it, so children overwrite the HoverGadget and LastTarget
 * their parent set. The walk shares two pieces of state: the clip in UIState, which scroll areas
 * and tables narrow for their children and which is put back afterwards, and walkRow, which tells
 * a cell its table row. A click counts when PressedGadget and LastTarget agree.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/pointer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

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
#include "toolkit/input/text_editing.h"
#include "toolkit/render/value_gadgets.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/style/text_viewport.h"

namespace quillbox::toolkit {

namespace {

// The row whose cells the walk is visiting, so that a cell knows its row's
// index without searching the table.
struct WalkRow {
  UIGadget* Table = nullptr;
  UIGadget* Row = nullptr;
  // Position among the table's children, hidden rows counted; -1 outside a row.
  std::int32_t Index = -1;
};
// Changed through WalkRowScope; a null Row means that no table row is being walked.
WalkRow walkRow;

// Puts the previous row back when it goes out of scope, so that after a table nested in a cell the
// outer row is current again. Copying is ruled out because a copy's destructor would restore the
// row a second time.
struct WalkRowScope {
  WalkRow Previous;
  explicit WalkRowScope(const WalkRow& row) : Previous(walkRow) { walkRow = row; }
  ~WalkRowScope() { walkRow = Previous; }
  WalkRowScope(const WalkRowScope&) = delete;
  WalkRowScope& operator=(const WalkRowScope&) = delete;
};

// Held in 64 bits so that adding a position and a size cannot overflow before the result is
// narrowed.
struct Clip {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t W = 0;
  std::int64_t H = 0;
};

Clip CurrentClip() { return {UIState.ClipX, UIState.ClipY, UIState.ClipWidth, UIState.ClipHeight}; }

// A negative size becomes 0, which is how boxes that do not overlap end up as an empty clip.
void SetClip(const Clip& clip) {
  UIState.ClipX = layout::Narrow(clip.X);
  UIState.ClipY = layout::Narrow(clip.Y);
  UIState.ClipWidth = layout::Narrow(std::max<std::int64_t>(clip.W, 0));
  UIState.ClipHeight = layout::Narrow(std::max<std::int64_t>(clip.H, 0));
}

// Narrows the clip to the box: what lies outside an enclosing scroll area
// stays unreachable inside a nested one.
void NarrowClip(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  // Intersects edges rather than sizes. A clip from 0 to 100 and a box from 60 to 160 give left
  // 60, right 100 and width 40; a box starting at 120 gives width -20, which SetClip turns into 0.
  const Clip c = CurrentClip();
  const std::int64_t left = std::max(c.X, x);
  const std::int64_t top = std::max(c.Y, y);
  const std::int64_t right = std::min(c.X + c.W, x + w);
  const std::int64_t bottom = std::min(c.Y + c.H, y + h);
  SetClip({left, top, right - left, bottom - top});
}

// Covers both empty values in use, 0 and -1.
bool IsNone(std::int32_t handle) { return handle <= 0; }
bool IsEditableText(const UIGadget& g) { return g.Type == UI_GadgetType_Text && g.Editable != 0; }
// True just for the pass in which the button went down, so actions behind it do not repeat while
// the button is held.
bool FreshLeftPress() { return UIState.LeftDown && !UIState.PrevLeftDown; }
bool Moved() { return UIState.MouseX != UIState.PrevMouseX || UIState.MouseY != UIState.PrevMouseY; }

void SetState(UIGadget& gadget, std::int32_t state) {
  if (gadget.VisualState != state) _UI_SetGadgetVisualState(gadget, state, false, false);
}

// The field is a reference into the table's own Extra. The table is marked for redrawing when the
// value differs, so an unchanged index costs nothing.
void SetTableIndex(UIGadget& table, std::int32_t& field, std::int32_t value) {
  if (field == value) return;
  field = value;
  _UI_InvalidateGadget(table, false);
}

// Whether `handle` is `ancestor` or lies inside it.
bool IsWithin(std::int32_t handle, const UIGadget& ancestor) {
  // Climbs the Parent handles from the gadget itself up to -1. A handle without a record ends the
  // climb with false, so an empty or stale handle is within nothing.
  const std::int32_t target = _UI_GadgetHandle(ancestor);
  const UIGadget* current = _UI_GadgetRecord(handle);
  while (current) {
    if (_UI_GadgetHandle(*current) == target) return true;
    if (current->Parent == -1) return false;
    current = _UI_GadgetRecord(current->Parent);
  }
  return false;
}

// A collapsible panel's title bar as drawn: none without a title, else as
// high as the font of the state it is drawn in.
bool OverPanelTitle(UIGadget& panel, std::int64_t y) {
  const std::int64_t bar = _UI_PanelTitleHeight(panel);
  const std::int64_t my = UIState.MouseY;
  // Reverse puts the bar at the bottom. With y 100, DrawHeight 200 and a bar of 20, it covers 280
  // to 299 instead of 100 to 119.
  if (panel.Extra->Reverse) return my >= y + panel.DrawHeight - bar && my < y + panel.DrawHeight;
  return my >= y && my < y + bar;
}

// The tab under the pointer as the tabs are drawn (gaps between them
// included), -1 for none.
std::int32_t PanelTabAt(UIGadget& panel, std::int64_t x, std::int64_t y) {
  const std::int32_t bar = _UI_PanelBarHeight(panel);
  // The tab boxes are relative to the panel, so the pointer is made relative too.
  const std::int64_t mx = UIState.MouseX - x;
  const std::int64_t my = UIState.MouseY - y;
  const std::int32_t count = static_cast<std::int32_t>(panel.Children.size());
  for (std::int32_t index = 0; index < count; ++index) {
    const UIBox tab = _UI_PanelTabBox(panel, index, bar);
    if (tab.X <= mx && mx < std::int64_t{tab.X} + tab.Width && tab.Y <= my && my < std::int64_t{tab.Y} + tab.Height) {
      return index;
    }
  }
  return -1;
}

// ---------------------------------------------------------------- ScrollArea

bool Contains(const UIBox& box, std::int64_t x, std::int64_t y) {
  // The right and bottom edges are excluded, so two boxes that touch do not both claim the pixel
  // between them.
  return box.X <= x && x < std::int64_t{box.X} + box.Width && box.Y <= y && y < std::int64_t{box.Y} + box.Height;
}

// The bars and the clip as the area is drawn: a press reaches a bar only
// on its track, never in the corner square where no track is drawn.
void ScrollAreaHit(UIGadget& area, std::int64_t x, std::int64_t y) {
  // Narrows the clip for the content visited later in the walk; the caller has saved the outer
  // clip and restores it.
  if (area.Children.empty()) return;
  const UIScrollGeometry g = _UI_LayoutScrollArea(area);
  NarrowClip(x + g.Clip.X, y + g.Clip.Y, g.Clip.Width, g.Clip.Height);

  if (FreshLeftPress() && !UIState.ThumbDrag && !UIState.DragActive) {
    const std::int64_t mx = UIState.MouseX - x;
    const std::int64_t my = UIState.MouseY - y;
    if (g.Vertical && Contains(g.VerticalTrack, mx, my)) {
      // A false answer means that the press did not page the track, so it takes hold of the thumb
      // instead.
      if (!_UI_PressScrollTrack(area, true)) _UI_StartThumbDrag(area, true);
    } else if (g.Horizontal && Contains(g.HorizontalTrack, mx, my)) {
      if (!_UI_PressScrollTrack(area, false)) _UI_StartThumbDrag(area, false);
    }
  }
  // The wheel acts when the content is higher than the area; otherwise there is nothing to scroll.
  if (UIState.Wheel != 0 && area.Content->InnerHeight > area.DrawHeight) _UI_WheelScroll(area);
}

// ---------------------------------------------------------------- Text

// A press on a Text's scroll bar, where it is drawn: the track pages, the
// thumb drags. Answers whether the pointer is on a bar, where the caret
// stays where it was.
bool TextBarHit(UIGadget& text) {
  // The tracks are compared with the pointer's own coordinates, without taking off the gadget's
  // position as ScrollAreaHit does.
  const UITextViewport view = _UI_TextViewport(text);
  const std::int64_t mx = UIState.MouseX;
  const std::int64_t my = UIState.MouseY;
  const bool vertical = view.VerticalBar && view.VerticalTrack.Contains(mx, my);
  const bool horizontal = !vertical && view.HorizontalBar && view.HorizontalTrack.Contains(mx, my);
  if (!vertical && !horizontal) return false;
  if (FreshLeftPress() && !UIState.ThumbDrag && !UIState.DragActive) {
    if (!_UI_PressScrollTrack(text, vertical)) _UI_StartThumbDrag(text, vertical);
  }
  return true;
}

// ---------------------------------------------------------------- Table

void SelectByRowTitle(UIGadget& table, UIGadget& row, std::int32_t index) {
  _UI_SelectTableRow(table, row, index, UIState.Control != 0, UIState.Shift != 0);
}

// Finds the column or row title under the pointer and the gap that resizes one, stores the four
// indices, then narrows the clip to the cells. It has to run before the press and click handling,
// which reads ResizeColumn, ResizeRow and HoverColumn from the table.
void TableHover(UIGadget& table, std::int64_t x, std::int64_t y, bool click) {
  const std::int64_t mx = UIState.MouseX;
  const std::int64_t my = UIState.MouseY;
  const bool fixedColumnTitles = table.Extra->ShowColumnTitles && table.Extra->FixedColumnTitles;
  const bool fixedRowTitles = table.Extra->ShowRowTitles && table.Extra->FixedRowTitles;
  const std::int64_t th = std::int64_t{table.Extra->ColumnTitleHeight} + table.Extra->RowSpacing;
  const std::int64_t tw = std::int64_t{table.Extra->RowTitleWidth} + table.Extra->ColSpacing;
  // Where the titles are drawn: fixed ones stay at the view's edge.
  const std::int64_t barTop = y + (fixedColumnTitles ? table.Extra->PositionY : 0);
  const std::int64_t titleLeft = x + (fixedRowTitles ? table.Extra->PositionX : 0);

  // The search starts from -1, meaning none; a table without columns or rows keeps the indices it
  // had.
  std::int32_t hoverColumn = table.Extra->Columns.empty() ? table.Extra->HoverColumn : -1;
  std::int32_t resizeColumn = table.Extra->Columns.empty() ? table.Extra->ResizeColumn : -1;
  std::int32_t hoverRow = table.Children.empty() ? table.Extra->HoverRow : -1;
  std::int32_t resizeRow = table.Children.empty() ? table.Extra->ResizeRow : -1;

  // Titles that are not fixed scroll away: with a title height of 20 they can still be hit at
  // PositionY 19 but not at 20.
  const bool titlesInView = table.Extra->ShowColumnTitles &&
                            (table.Extra->PositionY < table.Extra->ColumnTitleHeight || table.Extra->FixedColumnTitles);
  const bool inBar = titlesInView && barTop < my && my < barTop + table.Extra->ColumnTitleHeight;
  // Fixed row titles cover the bar up to the first column, whose first
  // pixel is its own.
  if (inBar && mx >= x + table.Extra->PositionX + (fixedRowTitles ? tw : 0)) {
    std::int32_t index = 0;
    for (const UITableColumn& column : table.Extra->Columns) {
      const std::int64_t left = x + column.X;
      const std::int64_t right = left + column.Width;
      // The gap to the right of a column resizes it. With a column from 0 to 79 and ColSpacing 4,
      // pixels 80 to 83 resize and 0 to 79 hover. The first match is kept.
      if (resizeColumn == -1 && column.Resizable && right <= mx && mx < right + table.Extra->ColSpacing) {
        resizeColumn = index;
        UIState.Cursor = UI_Cursor_LeftRight;
      }
      if (hoverColumn == -1 && left <= mx && mx < right) {
        hoverColumn = index;
        UIState.Cursor = UI_Cursor_Default;
      }
      ++index;
    }
  }
  if (!inBar && UIState.Cursor == UI_Cursor_LeftRight) UIState.Cursor = UI_Cursor_Default;

  const bool rowTitlesInView = table.Extra->ShowRowTitles &&
                               (table.Extra->PositionX < table.Extra->RowTitleWidth || table.Extra->FixedRowTitles);
  const bool inTitleColumn = rowTitlesInView && titleLeft < mx && mx < titleLeft + table.Extra->RowTitleWidth;
  // Starts below fixed column titles, since rows scrolled beneath them cannot be reached there.
  // The index tests keep the walk out of a table with no valid visible range.
  if (inTitleColumn && my >= y + table.Extra->PositionY + (fixedColumnTitles ? th : 0) &&
      table.Extra->FirstVisibleRow <= table.Content->LastVisibleRow && table.Extra->FirstVisibleRow >= 0) {
    auto row = _UI_TableRowAt(table, table.Extra->FirstVisibleRow);
    for (std::int32_t index = table.Extra->FirstVisibleRow;
         index <= table.Content->LastVisibleRow && row != table.Children.end(); ++index, ++row) {
      // Skipped but still counted, because index has to stay the row's position among the table's
      // children.
      if (row->Hidden) continue;
      const std::int64_t top = y + row->DrawY;
      const std::int64_t bottom = top + row->Height;
      // As with columns, the gap below a row belongs to that row.
      if (resizeRow == -1 && row->Resizable && bottom <= my && my < bottom + table.Extra->RowSpacing) {
        resizeRow = index;
        UIState.Cursor = UI_Cursor_UpDown;
      }
      if (hoverRow == -1 && top <= my && my < bottom) {
        hoverRow = index;
        UIState.Cursor = UI_Cursor_Default;
        if (click) SelectByRowTitle(table, *row, index);
      }
    }
  }
  if (!inTitleColumn && UIState.Cursor == UI_Cursor_UpDown) UIState.Cursor = UI_Cursor_Default;

  // Stored after both searches, so that a redraw is marked by comparing final results with the old
  // indices.
  SetTableIndex(table, _UI_EditExtra(table).HoverColumn, hoverColumn);
  SetTableIndex(table, _UI_EditExtra(table).ResizeColumn, resizeColumn);
  SetTableIndex(table, _UI_EditExtra(table).HoverRow, hoverRow);
  SetTableIndex(table, _UI_EditExtra(table).ResizeRow, resizeRow);

  // Cells begin after fixed titles, so one scrolled beneath them is not hit. With x 0, PositionX
  // 50 and tw 34 the cells' clip starts at 84.
  const std::int64_t left = fixedRowTitles ? x + table.Extra->PositionX + tw : x;
  const std::int64_t top = fixedColumnTitles ? y + table.Extra->PositionY + th : y;
  NarrowClip(left, top, x + table.DrawWidth - left, y + table.DrawHeight - top);
}

void ClickSortMark(UIGadget& table, std::int64_t x) {
  // HoverColumn comes from TableHover earlier in the same pass and is -1 away from the column
  // titles.
  if (table.Extra->HoverColumn < 0 || static_cast<std::size_t>(table.Extra->HoverColumn) >= table.Extra->Columns.size())
    return;
  UITableColumn& column = _UI_EditExtra(table).Columns[static_cast<std::size_t>(_UI_EditExtra(table).HoverColumn)];
  const std::int64_t at = UIState.MouseX - x;
  const std::int64_t right = std::int64_t{column.X} + column.Width;
  // A tree's rows keep their order: sorting would be refused with an error
  // box, which a click must not open.
  if (column.Sortable && right - 10 <= at && at <= right && !_UI_HasTreeColumn(table)) {
    // A first click sorts in direction 0 and the next one in 1; both -1 and 1 lead to 0.
    column.SortDirection = column.SortDirection == 0 ? 1 : 0;
    const std::int32_t direction = column.SortDirection;
    const std::int32_t mode = column.SortMode;
    for (UITableColumn& other : _UI_EditExtra(table).Columns) {
      // Takes the sort mark off the other columns, so that one column at a time shows a direction.
      if (&other != &column && other.Sortable) other.SortDirection = -1;
    }
    UI_SortTable(_UI_GadgetHandle(table), table.Extra->HoverColumn, direction, mode);
    _UI_InvalidateGadget(table, false);
    return;
  }
  // The filter mark sits left of the sort mark when there is one. For a right edge of 200 the sort
  // mark takes 190 to 200 and the filter mark 180 to 190; without sorting, the filter mark takes
  // 190 to 200.
  const std::int64_t filterRight = column.Sortable ? right - 10 : right;
  if (column.Filterable && filterRight - 10 <= at && at <= filterRight) _UI_InvalidateGadget(table, false);
}

void ClickExpander(UIGadget& cell, std::int64_t x) {
  UIGadget* row = _UI_GadgetRecord(cell.Parent);
  // The expander belongs to a cell directly inside a table row; anywhere else the click does
  // nothing.
  if (!row || row->Type != UI_GadgetType_Item) return;
  UIGadget* table = _UI_GadgetRecord(row->Parent);
  if (!table || table->Type != UI_GadgetType_Table) return;
  // The mark moves 20 pixels right per level and is 10 wide, both edges excluded: at SubLevel 2 it
  // answers from x + 41 to x + 49.
  const std::int64_t left = x + std::int64_t{row->SubLevel} * 20;
  if (!(left < UIState.MouseX && UIState.MouseX < left + 10)) return;
  // Flipped first, because _UI_ApplyTreeBranch reads the new Expand to show or hide the rows
  // below.
  row->Expand = row->Expand != 0 ? 0 : 1;
  _UI_ApplyTreeBranch(*table, *row);
}

// ---------------------------------------------------------------- ComboBox

// Answers whether the list was opened.
bool ClickComboBox(UIGadget& box) {
  // A box without entries has no list to open.
  if (box.Children.empty()) return false;
  const UIComboBoxGeometry g = _UI_ComboBoxGeometry(box);
  const std::int64_t mx = UIState.MouseX;
  const std::int64_t my = UIState.MouseY;
  // The pointer may be inside the gadget but outside its bar, where a click does not open the
  // list.
  if (!(g.BarY <= my && my < std::int64_t{g.BarY} + g.BarHeight && g.BarX <= mx &&
        mx < std::int64_t{g.BarX} + g.BarWidth)) {
    return false;
  }
  if (box.Extra->ComboBox_CheckBoxes) {
    const double px = static_cast<double>(mx);
    const double py = static_cast<double>(my);
    const double size = g.FontSize;
    if (g.MarkX <= px && px < g.MarkX + size && g.MarkY <= py && py < g.MarkY + size) {
      _UI_ToggleAllEntries(box);
      return false;
    }
    // Left of, above or below the mark the click neither toggles nor opens; the list opens from
    // the part of the bar to the right.
    if (px < g.MarkX + size) return false;
  }
  _UI_OpenComboList(box);
  return true;
}

// ---------------------------------------------------------------- the walk

}  // namespace

// An exclusive gadget is switched on and stays on when clicked again, while others flip between 0
// and 1. Change is posted for the gadget itself, not for the siblings it switches off.
void _UI_ToggleGadget(UIGadget& gadget) {
  if (gadget.Extra->Exclusive) {
    gadget.Value = 1;
    if (UIGadget* parent = _UI_GadgetRecord(gadget.Parent)) {
      for (UIGadget& sibling : parent->Children) {
        // The group is made of exclusive siblings of the same type, so other gadgets in the same
        // parent keep their value.
        if (&sibling == &gadget || sibling.Type != gadget.Type || !sibling.Extra->Exclusive) continue;
        if (sibling.Value != 0) {
          sibling.Value = 0;
          _UI_InvalidateGadget(sibling, false);
        }
      }
    }
  } else {
    gadget.Value = 1 - gadget.Value;
  }
  _UI_InvalidateGadget(gadget, false);
  _UI_PostGadgetEvent(gadget, UI_EventType_Change);
}

namespace {

void VisitChildren(UIGadget& gadget) {
  // The walk ends at a compound gadget: its parts are not visited, and the gadget itself takes the
  // pointer.
  if (gadget.Extra->Compound) return;
  switch (gadget.Type) {
    case UI_GadgetType_Table: {
      // Limited to the visible rows, so the cost does not grow with the length of the table.
      auto row = _UI_TableRowAt(gadget, gadget.Extra->FirstVisibleRow);
      for (std::int32_t index = gadget.Extra->FirstVisibleRow;
           index <= gadget.Content->LastVisibleRow && row != gadget.Children.end(); ++index, ++row) {
        if (row->Hidden) continue;
        // A row added since the last drawing may not have its cells yet.
        _UI_MakeRowCells(*row);
        // Lives for one iteration, so the cells of this row see it and the next row replaces it.
        const WalkRowScope scope({&gadget, &*row, index});
        _UI_ProcessGadgetPointer(*row);
      }
      return;
    }
    case UI_GadgetType_ScrollArea:
      // Only the content is placed and drawn.
      if (!gadget.Children.empty()) _UI_ProcessGadgetPointer(gadget.Children.front());
      return;
    case UI_GadgetType_Panel: {
      if (gadget.Extra->PanelMode == UI_PanelMode_Collapsible) {
        // With Value 0 the panel is collapsed and its content cannot be reached.
        if (gadget.Value != 0 && !gadget.Children.empty()) _UI_ProcessGadgetPointer(gadget.Children.front());
        return;
      }
      // One page at a time: the one the layout shows.
      const std::int32_t shown = _UI_PanelShownChild(gadget);
      // The answer may be negative or past the last child, and either would take std::next out of
      // the list.
      if (shown < 0 || static_cast<std::size_t>(shown) >= gadget.Children.size()) return;
      _UI_ProcessGadgetPointer(*std::next(gadget.Children.begin(), shown));
      return;
    }
    default:
      for (UIGadget& child : gadget.Children) _UI_ProcessGadgetPointer(child);
      return;
  }
}

}  // namespace

UIGadget* _UI_EnclosingRow(const UIGadget& gadget) {
  // The shortcut for gadgets in the row being walked, the row itself included; anything else is
  // found by climbing to the nearest Item whose parent is a Table.
  if (walkRow.Row && IsWithin(_UI_GadgetHandle(gadget), *walkRow.Row)) return walkRow.Row;
  const UIGadget* current = &gadget;
  while (current->Parent != -1) {
    UIGadget* parent = _UI_GadgetRecord(current->Parent);
    if (!parent) return nullptr;
    if (current->Type == UI_GadgetType_Item && parent->Type == UI_GadgetType_Table) {
      // Looked up again by handle, because current is const and the caller gets a row it may
      // change.
      return _UI_GadgetRecord(_UI_GadgetHandle(*current));
    }
    current = parent;
  }
  return nullptr;
}

bool _UI_ButtonWentDown() {
  return (UIState.LeftDown && !UIState.PrevLeftDown) || (UIState.RightDown && !UIState.PrevRightDown) ||
         (UIState.MiddleDown && !UIState.PrevMiddleDown);
}

// table.Value is the current row, from which a Shift range starts. If it is 2, Shift with row 5
// selects 2 to 5 and makes 5 current; rows selected earlier stay selected. Without a valid current
// row, or without MultiSelect, the row becomes the single selection.
void _UI_SelectTableRow(UIGadget& table, UIGadget& row, std::int32_t index, bool control, bool shift) {
  const std::int64_t count = static_cast<std::int64_t>(table.Children.size());
  if (table.Extra->MultiSelect && control) {
    row.Value = row.Value != 0 ? 0 : 1;
    // Deselecting a row leaves the current row where it was.
    if (row.Value != 0) table.Value = index;
  } else if (table.Extra->MultiSelect && shift && table.Value >= 0 && table.Value < static_cast<double>(count)) {
    const std::int32_t from = std::min(_UI_RoundToInt32(table.Value), index);
    const std::int32_t to = std::max(_UI_RoundToInt32(table.Value), index);
    auto it = std::next(table.Children.begin(), from);
    for (std::int32_t i = from; i <= to && it != table.Children.end(); ++i, ++it) it->Value = 1;
    row.Value = 1;
    table.Value = index;
  } else {
    for (UIGadget& other : table.Children) other.Value = 0;
    row.Value = 1;
    table.Value = index;
  }
  _UI_InvalidateGadget(table, false);
}

// Updates which rows show after row's Expand has changed. The branch is the run of following rows
// with a greater SubLevel, so the order of the table's children defines the tree.
void _UI_ApplyTreeBranch(UIGadget& table, UIGadget& row) {
  auto it = table.Children.begin();
  while (it != table.Children.end() && &*it != &row) ++it;
  if (it == table.Children.end()) return;
  const std::int32_t base = row.SubLevel;
  // Expand of the nearest row above at each depth below the toggled row:
  // -1 none, 0 collapsed, 1 expanded.
  std::vector<std::int8_t> expanded;
  for (++it; it != table.Children.end() && it->SubLevel > base; ++it) {
    // Depth counts from the toggled row: with base 1, a row at SubLevel 2 has depth 0.
    const std::size_t depth = static_cast<std::size_t>(it->SubLevel - base - 1);
    bool shown = row.Expand != 0;
    // A row shows if nothing above it in the branch is collapsed. Take an expanded row with
    // children A (collapsed) and C, and B under A: A shows and stores 0 at depth 0, B at depth 1
    // finds that 0 and hides, C at depth 0 shows. A level left at -1 does not hide anything.
    for (std::size_t k = 0; shown && k < depth && k < expanded.size(); ++k) shown = expanded[k] != 0;
    _UI_SetTableRowHidden(*it, shown ? 0 : 1);
    // The first resize fills skipped levels with -1; the second drops deeper entries left by an
    // earlier sibling's branch.
    if (expanded.size() < depth + 1) expanded.resize(depth + 1, -1);
    expanded.resize(depth + 1);
    // Recorded for hidden rows too, so a branch that reopens shows its inner rows as they were
    // left.
    expanded[depth] = it->Expand != 0 ? 1 : 0;
  }
  // Rows have appeared or gone, so the table is laid out again before it is redrawn.
  _UI_CalculateGadgetDimensions(table);
  _UI_InvalidateGadget(table, false);
}

// Handles one gadget and then its children, and expects the clip and walkRow of its surroundings
// to be set. A gadget that is disabled, hidden or outside the clip ends the walk for its whole
// subtree.
void _UI_ProcessGadgetPointer(UIGadget& gadget) {
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  if (handle == 0) return;
  if (gadget.Disabled) {
    SetState(gadget, UI_VisualState_Disabled);
    return;
  }
  // Takes the disabled look off a gadget that has been enabled again, hidden ones included.
  if (gadget.VisualState == UI_VisualState_Disabled) SetState(gadget, UI_VisualState_Normal);
  if (gadget.Hidden) return;
  // While its thumb is dragged, the gadget and its children take no other pointer handling.
  if (UIState.ThumbDrag && UIState.ThumbDragGadget == handle) return;

  UIGadget* parent = gadget.Parent == -1 ? nullptr : _UI_GadgetRecord(gadget.Parent);
  // A table row has no hit test of its own and passes the pointer to its cells. Entries of a combo
  // box are also Items but are handled as ordinary gadgets.
  if (gadget.Type == UI_GadgetType_Item && !(parent && parent->Type == UI_GadgetType_ComboBox)) {
    for (UIGadget& child : gadget.Children) _UI_ProcessGadgetPointer(child);
    return;
  }

  // The table draws the states of the gadgets in its rows itself.
  UIGadget* row = walkRow.Row && parent == walkRow.Row ? walkRow.Row : nullptr;
  // A key holding the gadget pressed keeps its look until released.
  const bool ownsState = row == nullptr && handle != UIState.KeyPressedGadget;

  const std::int64_t x = _UI_AbsoluteX(gadget);
  const std::int64_t y = _UI_AbsoluteY(gadget);
  const std::int64_t mx = UIState.MouseX;
  const std::int64_t my = UIState.MouseY;
  // Both tests are needed: a gadget scrolled out of its area still has a box, but the clip no
  // longer covers it.
  const bool hit = _UI_PointOver(x, y, gadget.DrawWidth, gadget.DrawHeight, mx, my) &&
                   _UI_PointOver(UIState.ClipX, UIState.ClipY, UIState.ClipWidth, UIState.ClipHeight, mx, my);
  if (!hit) {
    if (ownsState) SetState(gadget, gadget.Editable ? UI_VisualState_Editable : UI_VisualState_Normal);
    return;
  }

  UIState.HoverGadget = handle;
  // Compares the two handles with each other and not with this gadget, so a click also reaches the
  // gadgets around the pressed one that lie under the pointer.
  const bool click = UIState.LeftClick && UIState.PressedGadget == UIState.LastTarget && !IsNone(UIState.LastTarget);
  // Saved before the two calls below narrow the clip for the children.
  const Clip outerClip = CurrentClip();
  if (gadget.Type == UI_GadgetType_ScrollArea) ScrollAreaHit(gadget, x, y);
  if (gadget.Type == UI_GadgetType_Table) TableHover(gadget, x, y, click);

  // With the button held, hover looks are limited to the gadget that was the last target, so
  // others do not light up as the pointer passes.
  const bool lastTargetOk = !UIState.LeftDown || UIState.LastTarget == handle || IsNone(UIState.LastTarget);
  if ((gadget.Interactive || gadget.Extra->Compound) && lastTargetOk) {
    if (ownsState) {
      if (gadget.Type == UI_GadgetType_Panel && gadget.Extra->PanelMode == UI_PanelMode_Collapsible) {
        SetState(gadget, OverPanelTitle(gadget, y) ? UI_VisualState_MouseOver : UI_VisualState_Normal);
      } else if (!IsEditableText(gadget)) {
        SetState(gadget, UI_VisualState_MouseOver);
      }
    }
    // TableHover finds rows by their titles; a hit in a cell sets the hovered row here.
    if (row) SetTableIndex(*walkRow.Table, _UI_EditExtra(*walkRow.Table).HoverRow, walkRow.Index);
  }
  // The pressed look is taken off first; the switch below puts it back while the button is still
  // down.
  if (ownsState && gadget.VisualState == UI_VisualState_Pressed) {
    SetState(gadget, gadget.Editable      ? UI_VisualState_Editable
                     : gadget.Interactive ? UI_VisualState_MouseOver
                                          : UI_VisualState_Normal);
  }

  if (UIState.LeftDown) {
    switch (gadget.Type) {
      case UI_GadgetType_Text:
        // On a scroll bar, or while this text's track is paging, the press must not move the
        // caret.
        if (TextBarHit(gadget) || UIState.TrackPageGadget == handle) break;
        if (gadget.Editable && !UIState.ThumbDrag && !UIState.DragActive &&
            (UIState.FocusGadget == handle || FreshLeftPress())) {
          // The old focus ends first: _UI_DropFocus posts that gadget's pending Change and resets
          // the caret, which would undo a caret placed earlier.
          if (UIState.FocusGadget != handle) {
            _UI_DropFocus(true);
            UIState.FocusGadget = handle;
            _UI_EditExtra(gadget).Modified = 0;
          }
          UIState.Cursor = UI_Cursor_Text;
          _UI_PlaceCaret(gadget, UIState.MouseX, UIState.MouseY);
          // The anchor is set in the first pass of a press. While the button stays down the caret
          // follows the pointer and the anchor stays, which selects the text between them.
          if (!UIState.Shift && !UIState.PrevLeftDown) {
            UIState.AnchorLine = UIState.CaretLine;
            UIState.AnchorColumn = UIState.CaretColumn;
          }
          _UI_InvalidateGadget(gadget, false);
        }
        break;
      case UI_GadgetType_Panel:
      case UI_GadgetType_VBox:
      case UI_GadgetType_HBox:
      case UI_GadgetType_Grid:
      case UI_GadgetType_Image:
      case UI_GadgetType_ScrollArea:
      case UI_GadgetType_ProgressBar: break;
      case UI_GadgetType_Table:
        if (!UIState.DragActive && !UIState.ThumbDrag) {
          // TableHover has set these in this same pass, so a press on a gap starts resizing that
          // column or row.
          if (gadget.Extra->ResizeColumn >= 0) {
            _UI_StartThumbDrag(gadget, false, gadget.Extra->ResizeColumn);
          } else if (gadget.Extra->ResizeRow >= 0) {
            _UI_StartThumbDrag(gadget, true, gadget.Extra->ResizeRow);
          }
        }
        break;
      case UI_GadgetType_TrackBar:
        if (!UIState.ThumbDrag && !UIState.DragActive) {
          // A press anywhere on the bar starts the drag at once and reports the change without
          // waiting for a move.
          _UI_StartThumbDrag(gadget, false);
          _UI_InvalidateGadget(gadget, false);
          _UI_PostGadgetEvent(gadget, UI_EventType_Change);
        }
        break;
      default:
        if (ownsState) SetState(gadget, UI_VisualState_Pressed);
        break;
    }
    // A drag starts from what the press grabbed, not from whatever the
    // pointer passes over with the button held.
    if (!UIState.ThumbDrag && !UIState.DragActive && Moved()) {
      // A row that can be dragged takes precedence over the cell gadget in it.
      UIGadget* source = row && row->AllowDrag ? row : gadget.AllowDrag ? &gadget : nullptr;
      if (source && IsWithin(UIState.PressedGadget, *source)) _UI_StartDragDrop(*source);
    }
    UIState.LastTarget = handle;
    if (row) {
      UIGadget& table = *walkRow.Table;
      const std::int32_t index = walkRow.Index;
      // With MultiSelect the row is selected once per press, since Control would otherwise flip it
      // in each pass. Without it the selection follows the held pointer from row to row.
      if (table.Extra->MultiSelect) {
        if (FreshLeftPress()) _UI_SelectTableRow(table, *row, index, UIState.Control != 0, UIState.Shift != 0);
      } else if (row->Value == 0 || table.Value != index || FreshLeftPress()) {
        _UI_SelectTableRow(table, *row, index, false, false);
      }
    }
  }

  bool opened = false;
  if (click) {
    switch (gadget.Type) {
      case UI_GadgetType_Panel:
        if (gadget.Extra->PanelMode == UI_PanelMode_Multi) {
          if (const std::int32_t page = PanelTabAt(gadget, x, y); page >= 0) {
            UI_SetGadgetState(handle, static_cast<double>(page));
            _UI_InvalidateGadget(gadget, false);
          }
        }
        break;
      case UI_GadgetType_ComboBox: opened = ClickComboBox(gadget); break;
      case UI_GadgetType_Table: ClickSortMark(gadget, x); break;
      case UI_GadgetType_Tree: ClickExpander(gadget, x); break;
      default: break;
    }
    _UI_PostGadgetEvent(gadget, UI_EventType_LeftClick);
    // Gadgets visited later in the walk read LeftClick anew, so clearing it keeps them from taking
    // the click that opened the list.
    if (opened) UIState.LeftClick = 0;
  }
  if (UIState.LeftDoubleClick && UIState.PressedGadget == UIState.LastTarget && !IsNone(UIState.LastTarget)) {
    _UI_PostGadgetEvent(gadget, UI_EventType_LeftDoubleClick);
    if (IsEditableText(gadget) && !UIState.ThumbDrag && !UIState.DragActive) {
      if (UIState.FocusGadget != handle) {
        _UI_DropFocus(true);
        UIState.FocusGadget = handle;
        _UI_EditExtra(gadget).Modified = 0;
      }
      // _UI_SelectWord works from the caret, so the caret is placed under the pointer first.
      _UI_PlaceCaret(gadget, UIState.MouseX, UIState.MouseY);
      _UI_SelectWord(gadget);
      _UI_InvalidateGadget(gadget, false);
    }
  }

  if (UIState.RightDown || UIState.MiddleClick) UIState.LastTarget = handle;
  // Worked out again because the line above may just have changed LastTarget.
  const bool pressedHere = UIState.PressedGadget == UIState.LastTarget && !IsNone(UIState.LastTarget);
  if (pressedHere) {
    if (UIState.RightClick) _UI_PostGadgetEvent(gadget, UI_EventType_RightClick);
    if (UIState.RightDoubleClick) _UI_PostGadgetEvent(gadget, UI_EventType_RightDoubleClick);
    if (UIState.MiddleClick) _UI_PostGadgetEvent(gadget, UI_EventType_MiddleClick);
    if (UIState.MiddleDoubleClick) _UI_PostGadgetEvent(gadget, UI_EventType_MiddleDoubleClick);
  }

  // The click that opened a list does not toggle as well, and a panel toggles from its title bar
  // alone, not from its content.
  if (click && !opened && gadget.AllowToggle) {
    const bool panel = gadget.Type == UI_GadgetType_Panel;
    if (!panel || (gadget.Extra->PanelMode == UI_PanelMode_Collapsible && OverPanelTitle(gadget, y)))
      _UI_ToggleGadget(gadget);
  }

  VisitChildren(gadget);

  // The deepest gadget pressed decides, once its children are through: the
  // focus goes to it or to what it belongs to, and the ring hides.
  if (FreshLeftPress() && UIState.HoverGadget == handle) _UI_SetFocus(_UI_FocusTargetOf(&gadget), false);
  // Siblings visited next need the clip as it was before this gadget narrowed it.
  if (gadget.Type == UI_GadgetType_ScrollArea || gadget.Type == UI_GadgetType_Table) SetClip(outerClip);
}

}  // namespace quillbox::toolkit

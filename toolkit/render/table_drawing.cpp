/*
 * Paints a table into its scrolled viewport: column titles first, then the rows that reach the
 * viewport, cell by cell, and last a block over the corner that fixed titles share. The column
 * pass has to run before the rows, even when nothing but cells is repainted, because it places the
 * columns and tells the row loop which one holds the tree and when it may stop early. While a
 * row's cells are drawn, drawingRow holds that row and the lookup functions answer from it. The
 * pass leaves a row cursor on the table, from which the next one starts.
 */
#include <cstdint>
#include <iterator>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/state.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/state_highlight.h"
#include "toolkit/render/table_rows.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

constexpr std::int32_t kSortIconRoom = 14;  // the 10-pixel sort icon and a 4-pixel gap

// The row whose cells are being drawn; Table is nullptr between rows.
UITableRowPlace drawingRow;

// Publishes the row for the tree cell among its cells, and puts back the
// row of an enclosing table pass when done.
struct RowScope {
  // A copy rather than a pointer, because the constructor overwrites drawingRow right after taking
  // it.
  UITableRowPlace Previous;
  explicit RowScope(const UITableRowPlace& place) : Previous(drawingRow) { drawingRow = place; }
  ~RowScope() { drawingRow = Previous; }
  // A copied scope would write Previous back a second time, at whatever moment the copy is
  // destroyed.
  RowScope(const RowScope&) = delete;
  RowScope& operator=(const RowScope&) = delete;
};

// In canvas coordinates and 64 bits wide, so that adding title sizes to a position near the int
// range does not overflow.
struct Viewport {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t W = 0;
  std::int64_t H = 0;
};

// The parent ScrollArea's box on the canvas. A table outside a ScrollArea
// (which the constructor refuses) is its own viewport.
Viewport TableViewport(const UIGadget& table, const UIDrawContext& c) {
  const UIGadget* area = table.Parent == -1 ? nullptr : _UI_GadgetRecord(table.Parent);
  if (area && area->Type == UI_GadgetType_ScrollArea) {
    return {_UI_AbsoluteX(*area), _UI_AbsoluteY(*area), area->DrawWidth, area->DrawHeight};
  }
  // The table's origin moves with scrolling, so adding the scroll position gives the corner of the
  // part in view.
  return {std::int64_t{c.X} + table.Extra->PositionX, std::int64_t{c.Y} + table.Extra->PositionY, c.W, c.H};
}

// Resets the path first, or boxes added earlier would be stroked again with this one.
void StrokeBox(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, RGBA color) {
  platform::ResetPath();
  platform::AddPathBox(static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                       static_cast<double>(h));
  platform::SetColor(color);
  platform::StrokePath(1.0);
}

// Callers add up positions in 64 bits; they are narrowed only here, at the hand-over to the box
// painter.
void Fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, const UIThemeStyle& style, RGBA color) {
  _UI_FillBox(Narrow(x), Narrow(y), Narrow(w), Narrow(h), style.FillStyle, color, 0, UI_Corner_All, 255);
}

// -1 gives the diamond and 0 the upward arrow; any other value ends at the downward arrow.
std::int32_t SortIcon(const UITableColumn& column) {
  if (column.SortDirection == -1) return UI_Icon_Diamond;
  return column.SortDirection == 0 ? UI_Icon_ArrowUp : UI_Icon_ArrowDown;
}

// Column titles; sets every column's X and answers the tree column (-1 for
// none) and whether columns only ever advance to the right.
struct ColumnPass {
  std::int32_t TreeColumn = -1;
  bool Monotonic = true;
};

// Gives each column the running sum as its X, starting at tw, just after the row titles. With tw
// 50, spacing 2 and widths 100 and 80, the columns start at 50 and 152. X and the returned pass
// are filled in whether or not titles are drawn.
ColumnPass DrawColumnTitles(UIGadget& table, const UIDrawContext& c, std::int64_t tw, std::int64_t fy) {
  const UIThemeStyle& style = *c.Style;
  const std::int64_t x = c.X;
  const std::int64_t y = std::int64_t{c.Y} + fy;
  const std::int64_t titleHeight = table.Extra->ColumnTitleHeight;
  const bool titles = table.Extra->ShowColumnTitles != 0 && c.Full;
  ColumnPass pass;
  std::int64_t ox = tw;
  std::int32_t index = 0;
  for (UITableColumn& column : _UI_EditExtra(table).Columns) {
    column.X = Narrow(ox);
    const std::int64_t width = column.Width;
    if (titles) {
      const RGBA back = table.Extra->HoverColumn == index ? c.Theme->MouseOver.Foreground : style.Foreground;
      Fill(x + ox, y, width, titleHeight, style, back);
      // The title text stops short of the sort icon: a sortable column 100 wide leaves 86 for it.
      const std::int64_t room = column.Sortable ? kSortIconRoom : 0;
      _UI_DrawTextBox(Narrow(x + ox), Narrow(y), Narrow(width - room), Narrow(titleHeight), column.Title,
                      UI_Align_Left, UI_TextMode_SingleLine, style.Text, style.Font, style.FontSize);
      if (table.Extra->ResizeColumn == index) {
        Fill(x + ox + width + table.Extra->ColSpacing / 2, y, 1, table.Height, style, c.Theme->MouseOver.Foreground);
      }
      // Half the icon's 10 pixels come off the middle: in a title 24 high the icon starts 7 below
      // the top.
      const double iconY = static_cast<double>(y) + static_cast<double>(titleHeight) / 2.0 - 5.0;
      if (column.Sortable) {
        _UI_DrawIcon(static_cast<double>(x + ox + width - 12), iconY, 10, 10, SortIcon(column), style.Text);
      }
      if (column.Filterable) {
        // Moves the filter icon left of the sort icon. In a column 100 wide it starts at 78 beside
        // a sort icon at 88, and at 88 when alone.
        const std::int64_t o = column.Sortable ? 20 : 10;
        _UI_DrawIcon(static_cast<double>(x + ox + width - o - 2), iconY, 10, 10, UI_Icon_Filter, style.Text);
      }
    }
    // A negative step puts the next column further left, so the row loop may no longer stop at the
    // first cell beyond the right edge.
    if (width + table.Extra->ColSpacing < 0) pass.Monotonic = false;
    ox += width + table.Extra->ColSpacing;
    if (column.CellType == UI_GadgetType_Tree && pass.TreeColumn == -1) pass.TreeColumn = index;
    ++index;
  }
  return pass;
}

// Selection outranks hovering, and hovering outranks the cell's own Editable flag. In a selected
// row only the focused cell gets the Editable state. The test for focus 0 keeps a cell whose
// handle is 0 from passing as focused when no gadget has the focus.
std::int32_t CellState(const UIGadget& row, const UIGadget& cell, bool hovered, std::int32_t focus) {
  if (row.Value != 0) {
    return focus != 0 && _UI_GadgetHandle(cell) == focus ? UI_VisualState_Editable : UI_VisualState_Pressed;
  }
  if (hovered) return UI_VisualState_MouseOver;
  return cell.Editable ? UI_VisualState_Editable : UI_VisualState_Normal;
}

}  // namespace

// Compares addresses, so `row` must be the record in the table's list and not a copy. The index
// counts hidden rows too. Callers must test Table before they touch Row, which points nowhere in
// an empty result.
UITableRowPlace _UI_FindTableRow(const UIGadget& row) {
  if (drawingRow.Table && &*drawingRow.Row == &row) return drawingRow;
  UIGadget* table = row.Parent == -1 ? nullptr : _UI_GadgetRecord(row.Parent);
  if (!table) return {};
  std::int32_t index = 0;
  for (auto it = table->Children.begin(); it != table->Children.end(); ++it, ++index) {
    if (&*it == &row) return {table, it, index};
  }
  return {};
}

// Holds for direct cells of the row only; a gadget nested deeper inside a cell gets 0.
RGBA _UI_DrawnRowBand(const UIGadget& cell) {
  if (!drawingRow.Table || drawingRow.Band == 0 || cell.Parent == -1) return 0;
  return _UI_GadgetRecord(cell.Parent) == &*drawingRow.Row ? drawingRow.Band : 0;
}

// Scans forward past deeper rows and gives up at the first shallower one. With levels 0, 1, 2, 1,
// 0 the second row finds the fourth, while the fourth meets the last and gets -1.
std::int32_t _UI_NextSiblingRow(const UIGadget& row) {
  const UITableRowPlace place = _UI_FindTableRow(row);
  if (!place.Table) return -1;
  for (auto it = std::next(place.Row); it != place.Table->Children.end(); ++it) {
    if (it->SubLevel < row.SubLevel) return -1;
    if (it->SubLevel == row.SubLevel) return _UI_GadgetHandle(*it);
  }
  return -1;
}

void _UI_PaintTable(UIGadget& table, const UIDrawContext& c) {
  const UIThemeStyle& style = *c.Style;
  const Viewport view = TableViewport(table, c);
  const std::int64_t x = c.X;
  const std::int64_t y = c.Y;
  const std::int64_t th =
      table.Extra->ShowColumnTitles ? std::int64_t{table.Extra->ColumnTitleHeight} + table.Extra->RowSpacing : 0;
  const std::int64_t tw =
      table.Extra->ShowRowTitles ? std::int64_t{table.Extra->RowTitleWidth} + table.Extra->ColSpacing : 0;
  // Adding the scroll position back cancels the table's movement, which keeps fixed titles still
  // in the viewport.
  const std::int64_t fy = table.Extra->FixedColumnTitles && table.Extra->ShowColumnTitles ? table.Extra->PositionY : 0;
  const std::int64_t fx = table.Extra->FixedRowTitles && table.Extra->ShowRowTitles ? table.Extra->PositionX : 0;
  // Cells are clipped to start after fixed titles. No test for shown titles is needed, since tw
  // and th are 0 without them.
  const std::int64_t cx = table.Extra->FixedRowTitles ? view.X + tw : view.X;
  const std::int64_t cy = table.Extra->FixedColumnTitles ? view.Y + th : view.Y;
  const std::int64_t positionX = table.Extra->PositionX;
  const std::int64_t positionY = table.Extra->PositionY;
  const std::int64_t spacing = table.Extra->RowSpacing;

  platform::SaveState();
  if (c.Full) Fill(view.X, view.Y, view.W, view.H, style, c.Background);
  if (platform::IsFont(style.Font)) platform::SelectFont(style.Font, style.FontSize);

  const ColumnPass columns = DrawColumnTitles(table, c, tw, fy);
  const std::int32_t columnCount = Narrow(static_cast<std::int64_t>(table.Extra->Columns.size()));
  const std::int32_t rowCount = Narrow(static_cast<std::int64_t>(table.Children.size()));
  // The ranges start inverted, first at the end and last at 0, so that the drawn rows and cells
  // can narrow them by plain comparison.
  _UI_EditExtra(table).FirstVisibleColumn = columnCount - 1;
  _UI_EditContent(table).LastVisibleColumn = 0;
  _UI_EditExtra(table).FirstVisibleRow = rowCount - 1;
  _UI_EditContent(table).LastVisibleRow = 0;

  const std::int32_t focus = UIState.FocusGadget;
  const RGBA selectedBand = _UI_RowHighlight(*c.Theme, c.Background, UI_VisualState_Pressed);
  const RGBA hoverBand = _UI_RowHighlight(*c.Theme, c.Background, UI_VisualState_MouseOver);
  std::int64_t ry = th;
  std::int32_t r = 0;
  auto rowIt = table.Children.begin();
  // Start from the first row drawn last time rather than from the top: the
  // rows above the view are only skipped. A view scrolled up steps back
  // until the row before lies wholly above it.
  if (const UITableRowCursor* cursor = _UI_RowCursor(table)) {
    rowIt = cursor->Row;
    r = cursor->Index;
    // The cursor's Y leaves out the column titles, so it still fits after their height changes.
    ry = th + cursor->Y;
    // Equality must step back as well, to match the skip test below. With rows of 20, spacing 1
    // and positionY 42, a start at 63 goes back to 42 and then 21; the row at 21 ends its spacing
    // exactly at 42 and is still drawn.
    while (r > 0 && ry >= positionY) {
      --rowIt;
      --r;
      if (!rowIt->Hidden) ry -= std::int64_t{rowIt->Height} + spacing;
    }
  }
  auto firstDrawn = table.Children.end();
  std::int64_t firstDrawnY = 0;
  for (; rowIt != table.Children.end(); ++rowIt, ++r) {
    UIGadget& row = *rowIt;
    // A hidden row takes no height, but r still counts it, so indexes keep matching the list.
    if (row.Hidden) continue;
    const std::int64_t rowHeight = row.Height;
    row.DrawX = 0;
    row.DrawY = Narrow(ry);
    row.DrawWidth = table.Width;
    row.DrawHeight = row.Height;
    if (positionY + view.H < ry) break;  // below the viewport, and so is every later row
    if (ry + rowHeight + spacing < positionY) {
      ry += rowHeight + spacing;
      continue;
    }
    // Reached only by rows that passed both viewport tests, and needed before row.Children is
    // walked below.
    _UI_MakeRowCells(row);

    if (r < table.Extra->FirstVisibleRow) _UI_EditExtra(table).FirstVisibleRow = r;
    if (r > table.Content->LastVisibleRow) _UI_EditContent(table).LastVisibleRow = r;
    if (firstDrawn == table.Children.end()) {
      firstDrawn = rowIt;
      firstDrawnY = ry - th;
    }
    const bool hovered = table.Extra->HoverRow == r;
    if (c.Full) {
      if (table.Extra->ShowRowTitles) {
        const RGBA back = row.Value != 0 ? c.Theme->Clicked.Foreground
                          : hovered      ? c.Theme->MouseOver.Foreground
                                         : style.Foreground;
        // Drawn before the cells' clip is set, which would cut off a fixed row title.
        Fill(x + fx, y + ry, table.Extra->RowTitleWidth, rowHeight, style, back);
        _UI_DrawTextBox(Narrow(x + fx), Narrow(y + ry), table.Extra->RowTitleWidth, row.Height, row.Text,
                        UI_Align_Left | UI_Align_VerticalCenter, UI_TextMode_SingleLine, style.Text, style.Font,
                        style.FontSize);
      }
      if (table.Extra->ResizeRow == r) {
        Fill(x + fx, y + ry + rowHeight + spacing / 2, table.Width, 1, style, c.Theme->MouseOver.Foreground);
      }
    }

    // Saved for each row, so that the clip is lifted again before the next row's title is drawn.
    platform::SaveState();
    platform::ResetPath();
    platform::AddPathBox(static_cast<double>(cx), static_cast<double>(cy), static_cast<double>(view.W),
                         static_cast<double>(view.H));
    platform::ClipPath();
    if (row.Dirty == 0) row.Dirty = table.Dirty;
    // Under the cells and the gaps between them, inside the cells' clip.
    const RGBA band = row.Value != 0 ? selectedBand : hovered ? hoverBand : 0;
    if (band != 0 && c.Full) Fill(x + tw, y + ry, std::int64_t{table.Width} - tw, rowHeight, style, band);
    {
      // The band is published even when this pass did not fill it, so cells can still ask what
      // colour they stand on.
      const RowScope scope({&table, rowIt, r, band});
      std::int64_t cxo = 0;
      std::int32_t index = 0;
      for (UIGadget& cell : row.Children) {
        if (index >= columnCount) break;
        const std::int64_t width = table.Extra->Columns[static_cast<std::size_t>(index)].Width;
        if (positionX + view.W - tw < cxo && columns.Monotonic) break;  // this and every later cell is right of it
        // Cell offsets start after the row titles, hence the subtracted tw. With positionX 100, a
        // view 300 wide and tw 50, a cell counts as visible when it touches the range from 50 to
        // 350.
        const bool visible = !(cxo + width < positionX - tw || positionX + view.W - tw < cxo);
        if (visible) {
          // Relative to the row, whose own DrawY carries the vertical offset.
          cell.DrawX = Narrow(tw + cxo);
          cell.DrawY = 0;
          cell.DrawWidth = Narrow(width);
          cell.DrawHeight = row.Height;
          cell.Dirty = 1;
          if (index < table.Extra->FirstVisibleColumn) _UI_EditExtra(table).FirstVisibleColumn = index;
          if (index > table.Content->LastVisibleColumn) _UI_EditContent(table).LastVisibleColumn = index;
          if (c.Full && index != columns.TreeColumn) StrokeBox(x + tw + cxo, y + ry, width, rowHeight, style.Foreground);
          _UI_SetGadgetVisualState(cell, CellState(row, cell, hovered, focus), false, false);
          _UI_DrawGadget(cell);
        }
        // Cells out of view must advance the offset too, or later ones would shift left.
        cxo += width + table.Extra->ColSpacing;
        ++index;
      }
    }
    platform::RestoreState();
    // The row is drawn through its cells: its marks are served like any
    // drawn gadget's.
    row.Dirty = 0;
    row.ChildDirty = 0;
    ry += rowHeight + spacing;
  }

  if (firstDrawn != table.Children.end()) {
    // Rows are visited in ascending order, so FirstVisibleRow is the index of firstDrawn.
    _UI_KeepRowCursor(table, firstDrawn, table.Extra->FirstVisibleRow, firstDrawnY);
  } else {
    _UI_ForgetRowCursor(table);
  }

  const bool fixedTitles = table.Extra->ShowColumnTitles && table.Extra->FixedColumnTitles;
  const bool fixedRowTitles = table.Extra->ShowRowTitles && table.Extra->FixedRowTitles;
  if (c.Full && (fixedTitles || fixedRowTitles)) {
    RGBA back = style.Background;
    if (table.Content->DrawBackground == 0) {
      const UIWindow* window = _UI_Window(table.Window);
      back = window ? window->Theme.Window.Background : 0;
    }
    // Comes last because row titles are drawn without the cells' clip, and a partly scrolled row
    // can reach into the corner.
    Fill(x + fx, y + fy, table.Extra->ShowRowTitles ? tw : 0, table.Extra->ShowColumnTitles ? th : 0, style, back);
  }
  platform::RestoreState();
}

}  // namespace quillbox::toolkit

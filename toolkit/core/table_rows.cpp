#include <ctime>
#include <iterator>
#include <string>

#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/items.h"
#include "toolkit/core/items_internal.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/state.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::items {

namespace {

using RowIterator = std::list<UIGadget>::iterator;

struct Place {
  RowIterator Where;
  std::int32_t Index = 0;
  bool Found = true;
};

// Where a row goes for a position inside the table.
Place InsertionPlace(UIGadget& table, std::int32_t position, std::int32_t subLevel, std::int32_t insertMode) {
  const RowIterator at = ItemAt(table, position);
  switch (insertMode) {
    case UI_Insert_Before: return {at, position};
    case UI_Insert_FirstChild: {
      RowIterator row = at;
      for (std::int32_t index = position - 1; index >= 0; --index) {
        --row;
        if (row->SubLevel < subLevel) return {std::next(row), index + 1};
      }
      return {table.Children.end(), 0, false};
    }
    case UI_Insert_AfterLevel: {
      std::int32_t index = position;
      for (RowIterator row = at; row != table.Children.end(); ++row, ++index) {
        if (row->SubLevel < subLevel) return {row, index};
      }
      return {table.Children.end(), index};
    }
    default: return {table.Children.end(), 0, false};
  }
}

}  // namespace

std::int32_t AddTableRow(UIGadget& table, std::int32_t position, std::u16string_view text, std::int32_t subLevel,
                         std::int32_t insertMode) {
  if (table.Extra->Columns.empty()) {
    _UI_ReportError(u"UI_AddGadgetItem", u"Table has no columns");
    return 0;
  }
  const std::size_t count = table.Children.size();
  if (position < -1) {
    ReportInsertPosition(position, count);
    return 0;
  }
  Place place{table.Children.end(), static_cast<std::int32_t>(count)};
  if (position != -1 && static_cast<std::size_t>(position) < count) {
    place = InsertionPlace(table, position, subLevel, insertMode);
    if (!place.Found) return 0;
  }
  const bool appended = place.Where == table.Children.end();

  // The row's name, the second it was added in, is written with its cells.
  UIGadget& row = NewItem(table, place.Where, false);
  const std::int32_t rowHandle = _UI_GadgetHandle(row);
  const std::int64_t now = std::time(nullptr);
  if (table.Extra->RowBirths.empty() || table.Extra->RowBirths.back().Seconds != now) {
    _UI_EditExtra(table).RowBirths.push_back({rowHandle, now});
  }
  row.Height = table.Extra->DefaultRowHeight;
  row.Expand = 1;
  row.AllowDrag = table.Extra->RowsDraggable;
  row.Resizable = table.Extra->RowsResizable;
  // Most tables take no drops: their rows then need no content part.
  if (!table.Content->DropTypes.empty()) _UI_EditContent(row).DropTypes = table.Content->DropTypes;
  // The tree cell takes its depth from the row, so the row has it first.
  row.SubLevel = subLevel;
  // The cells are made when first needed; until then Text holds their fields.
  row.Text = text;
  row.CellsPending = 1;
  if (UIState.EagerRowCells) _UI_MakeRowCells(row);

  _UI_TableRowAdded(table, row);
  if (_UI_HasTreeColumn(table)) {
    if (appended) {
      _UI_TreeLinesAfterAppend(table);
    } else {
      _UI_BuildTreeLines(table);
    }
  }
  // The selected row stays selected when a row is inserted before it.
  if (table.Value >= 0 && table.Value < static_cast<double>(count) && place.Index <= table.Value) table.Value += 1;
  _UI_InvalidateGadget(row, false);
  return rowHandle;
}

}  // namespace quillbox::toolkit::items

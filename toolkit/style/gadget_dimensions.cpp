#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

std::int64_t RowShare(const UIGadget& table, const UIGadget& row) {
  return row.Hidden ? 0 : std::int64_t{row.Height} + table.Extra->RowSpacing;
}

// Width is cheap (one term per column) and always summed afresh; the rows'
// part of Height comes from RowsSum.
void StoreTableSize(UIGadget& table) {
  std::int64_t width =
      table.Extra->ShowRowTitles ? std::int64_t{table.Extra->RowTitleWidth} + table.Extra->ColSpacing : 0;
  for (const UITableColumn& column : table.Extra->Columns)
    width += std::int64_t{column.Width} + table.Extra->ColSpacing;
  table.Width = Narrow(width);
  const std::int64_t titles =
      table.Extra->ShowColumnTitles ? std::int64_t{table.Extra->ColumnTitleHeight} + table.Extra->RowSpacing : 0;
  table.Height = Narrow(titles + _UI_Extra(table).RowsSum.Height);
}

void MeasureTable(UIGadget& table) {
  std::int64_t rows = 0;
  for (const UIGadget& row : table.Children) rows += RowShare(table, row);
  _UI_EditExtra(table).RowsSum = {true, table.Children.size(), table.Extra->RowSpacing, rows};
  StoreTableSize(table);
}

// The running sum still describes the rows, apart from `change` rows added
// (+1) or about to be removed (-1)? A row's Height and Hidden change only
// through the setters below, which keep the sum.
bool SumUsable(const UIGadget& table, std::int64_t change) {
  const UITableRowsSum& sum = _UI_Extra(table).RowsSum;
  return sum.Valid && sum.RowSpacing == table.Extra->RowSpacing &&
         static_cast<std::int64_t>(sum.Rows) + change == static_cast<std::int64_t>(table.Children.size());
}

}  // namespace

void _UI_TableRowAdded(UIGadget& table, const UIGadget& row) {
  _UI_ForgetRowCursor(table);
  if (!SumUsable(table, 1)) return MeasureTable(table);
  UITableRowsSum& sum = _UI_EditExtra(table).RowsSum;
  sum.Rows += 1;
  sum.Height += RowShare(table, row);
  StoreTableSize(table);
}

void _UI_TableRowRemoving(UIGadget& table, const UIGadget& row) {
  _UI_ForgetRowCursor(table);
  if (!SumUsable(table, 0)) MeasureTable(table);
  UITableRowsSum& sum = _UI_EditExtra(table).RowsSum;
  if (sum.Rows == 0) return;
  sum.Rows -= 1;
  sum.Height -= RowShare(table, row);
  StoreTableSize(table);
}

namespace {

// Applies `change` to the row and, when the table's sum describes it, the
// difference of the row's share to the sum.
template <typename Change>
void ChangeRow(UIGadget& row, Change change) {
  UIGadget* table = row.Parent == -1 ? nullptr : _UI_GadgetRecord(row.Parent);
  if (!table || table->Type != UI_GadgetType_Table || row.Type != UI_GadgetType_Item) {
    change();
    return;
  }
  _UI_ForgetRowCursor(*table);
  const bool usable = SumUsable(*table, 0);
  const std::int64_t before = RowShare(*table, row);
  change();
  if (!usable) return;
  _UI_EditExtra(*table).RowsSum.Height += RowShare(*table, row) - before;
  StoreTableSize(*table);
}

}  // namespace

void _UI_SetTableRowHeight(UIGadget& row, std::int32_t height) {
  ChangeRow(row, [&] { row.Height = height; });
}

void _UI_SetTableRowHidden(UIGadget& row, std::uint8_t hidden) {
  ChangeRow(row, [&] { row.Hidden = hidden; });
}

void _UI_CalculateGadgetDimensions(UIGadget& gadget) {
  switch (gadget.Type) {
    case UI_GadgetType_Table:
      if (SumUsable(gadget, 0)) {
        StoreTableSize(gadget);
      } else {
        MeasureTable(gadget);
      }
      break;
    case UI_GadgetType_HBox:
    case UI_GadgetType_VBox: _UI_PlaceBoxChildren(gadget, true); break;
    case UI_GadgetType_Grid: _UI_PlaceGridChildren(gadget, true); break;
    default: break;
  }
}

void _UI_CalculateGadgetDimensions(std::int32_t gadget) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(u"_UI_CalculateGadgetDimensions", u"Gadget is not initialized");
    return;
  }
  _UI_CalculateGadgetDimensions(*record);
}

}  // namespace quillbox::toolkit

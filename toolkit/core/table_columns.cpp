/*
 * Adds columns to a table gadget and changes the attributes of existing ones. Both entry points
 * resolve the gadget, check their arguments and report an error before touching anything, so a
 * refused call leaves the table as it was. Rows build their cells late from the table's column
 * list, so a change that would alter those cells first makes the pending ones. The column is then
 * edited and the table marked for redraw.
 */
#include <algorithm>
#include <array>

#include "toolkit/core/attributes.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/items.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

namespace {

// AddCell in row_cells.cpp has a constructor for each of these types, and the two must stay in
// step. A type accepted here without one there would give rows no cell for that column, and their
// later cells would move one child index to the left.
constexpr std::array kCellTypes = {UI_GadgetType_Button,      UI_GadgetType_CheckBox, UI_GadgetType_ComboBox,
                                   UI_GadgetType_Image,       UI_GadgetType_ProgressBar, UI_GadgetType_Text,
                                   UI_GadgetType_TrackBar,    UI_GadgetType_Tree};

}  // namespace

// Besides limiting a table to one tree column, the answer makes UI_SortTable refuse the table and
// AddTableRow build tree lines.
bool _UI_HasTreeColumn(const UIGadget& table) {
  return std::any_of(table.Extra->Columns.begin(), table.Extra->Columns.end(),
                     [](const UITableColumn& column) { return column.CellType == UI_GadgetType_Tree; });
}

void UI_AddTableColumn(std::int32_t table, std::u16string_view title, std::int32_t cellType, std::int32_t flags) {
  UIGadget* record = _UI_Gadget(table);
  if (!record || record->Type != UI_GadgetType_Table) {
    _UI_ReportError(u"UI_AddTableColumn", u"Gadget is not a table");
    return;
  }
  if (std::find(kCellTypes.begin(), kCellTypes.end(), cellType) == kCellTypes.end()) {
    _UI_ReportError(u"UI_AddTableColumn", u"The given gadget type is not supported by tables");
    return;
  }
  if (cellType == UI_GadgetType_Tree && _UI_HasTreeColumn(*record)) {
    _UI_ReportError(u"UI_AddTableColumn", u"A table gadget can only contain one tree column");
    return;
  }
  // Rows that exist get no cell for the new column, so pending ones are made
  // for the columns they were added under.
  _UI_MakeTableCells(*record);
  // The pending cells must exist before the list grows: a row holding two fields under two columns
  // would otherwise get a third, empty cell. The reference lasts only until the next column is
  // added, as the vector may then reallocate.
  UITableColumn& column = _UI_EditExtra(*record).Columns.emplace_back();
  column.CellType = cellType;
  column.SortMode = UI_Sort_Text;
  column.Title = title;
  column.Width = record->Extra->DefaultColumnWidth;
  column.Resizable = record->Extra->ColumnsResizable;
  if (flags & UI_Column_Sortable) {
    column.Sortable = 1;
    column.SortDirection = -1;
  }
  if (flags & UI_Column_Filterable) column.Filterable = 1;
  _UI_CalculateGadgetDimensions(*record);
  _UI_InvalidateGadget(*record, false);
}

void UI_SetTableColumnAttribute(std::int32_t table, std::int32_t column, std::int32_t attribute,
                                std::int32_t value) {
  UIGadget* record = _UI_Gadget(table);
  if (!record) {
    _UI_ReportError(u"UI_SetTableColumnAttribute", u"Gadget not initialized");
    return;
  }
  if (record->Type != UI_GadgetType_Table) {
    _UI_ReportError(u"UI_SetTableColumnAttribute", u"Gadget is not a table");
    return;
  }
  const auto count = static_cast<std::int32_t>(record->Extra->Columns.size());
  // -1 names the last column: with three columns it becomes 2. In a table without columns it stays
  // -1 and the range check refuses it.
  if (column == -1) column = count - 1;
  if (column < 0 || column >= count) {
    _UI_ReportError(u"UI_SetTableColumnAttribute", u"Column number out of range");
    return;
  }
  // Cells made after this take the column's new width and type; those made
  // before keep theirs, so pending ones are made now.
  if (attribute == UI_Attribute_Width || attribute == UI_Attribute_CellType) _UI_MakeTableCells(*record);
  UITableColumn& target = _UI_EditExtra(*record).Columns[static_cast<std::size_t>(column)];
  switch (attribute) {
    case UI_Attribute_Width: target.Width = value; break;
    case UI_Attribute_Sortable: target.Sortable = static_cast<std::uint8_t>(value); break;
    case UI_Attribute_Resizable: target.Resizable = static_cast<std::uint8_t>(value); break;
    case UI_Attribute_CellType: target.CellType = value; break;
    case UI_Attribute_SortMode: target.SortMode = value; break;
    // An unknown attribute changes nothing and reports no error, but the table is still marked for
    // redraw.
    default: break;
  }
  _UI_InvalidateGadget(*record, false);
}

}  // namespace quillbox::toolkit

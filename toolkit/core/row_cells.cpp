#include "toolkit/core/row_cells.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "toolkit/core/constants.h"
#include "toolkit/core/constructors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/items_internal.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"

namespace quillbox::toolkit {

namespace {

constexpr std::u16string_view kRowText = u"RowText";

// Field k of a row's line-feed separated text; empty past the last. Rows have
// few columns, so finding each from the start costs nothing worth keeping.
std::u16string_view Field(std::u16string_view text, std::size_t k) {
  for (;; --k) {
    const std::size_t feed = text.find(u'\n');
    if (k == 0) return text.substr(0, feed);
    if (feed == std::u16string_view::npos) return {};
    text.remove_prefix(feed + 1);
  }
}

// Creates the cell with the column's constructor and gives it the field.
void AddCell(UIGadget& row, std::int32_t rowHandle, const UITableColumn& column, std::u16string_view field) {
  std::int32_t handle = 0;
  switch (column.CellType) {
    case UI_GadgetType_Text: handle = UI_Text(-1, rowHandle, 0, 0, u"", 0x60, 4, 0); break;
    case UI_GadgetType_Button: handle = UI_Button(-1, rowHandle, 0, 0, u"", 0); break;
    case UI_GadgetType_CheckBox: handle = UI_CheckBox(-1, rowHandle, 0, 0, u""); break;
    case UI_GadgetType_ComboBox: handle = UI_ComboBox(-1, rowHandle, 0, 0, u"", 0); break;
    case UI_GadgetType_Image: handle = UI_Image(-1, rowHandle, 0, 0, 0, 0x60, 2); break;
    case UI_GadgetType_ProgressBar: handle = UI_ProgressBar(-1, rowHandle, 0, 0, u"", 0, 100); break;
    case UI_GadgetType_TrackBar: handle = UI_TrackBar(-1, rowHandle, 0, 0, 0, 100, 0x60, 1, 0); break;
    case UI_GadgetType_Tree: handle = UI_Tree(-1, rowHandle, row.SubLevel); break;
    default: return;  // a cell type changed to one tables do not support
  }
  UIGadget* cell = _UI_GadgetRecord(handle);
  if (!cell) return;
  switch (column.CellType) {
    case UI_GadgetType_Text:
      cell->Text = field;
      _UI_SplitTextLines(*cell);
      break;
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_ProgressBar:
    case UI_GadgetType_TrackBar: cell->Value = _UI_ReadNumber(field); break;
    case UI_GadgetType_Image: _UI_EditContent(*cell).Image = _UI_RoundToInt32(_UI_ReadNumber(field)); break;
    default: cell->Text = field; break;
  }
  _UI_EditContent(*cell).TextMode = 1;
  _UI_EditContent(*cell).TextAlign = 0x44;
  cell->Width = column.Width;
  _UI_EditContent(*cell).DropTypes = row.Content->DropTypes;
  // Disabling the table after the row was added reached the row; it would
  // have reached these cells the same way.
  if (row.Disabled) _UI_DisableGadgetTree(*cell, 1);
}

}  // namespace

void _UI_MakeRowCells(UIGadget& row) {
  if (!row.CellsPending) return;
  // First, since the constructors look the row up by its handle.
  row.CellsPending = 0;
  const std::u16string fields = std::move(row.Text);
  row.Text = kRowText;
  const UIGadget* table = _UI_GadgetRecord(row.Parent);
  if (!table) return;
  const std::int32_t rowHandle = _UI_GadgetHandle(row);
  const std::vector<UIRowBirth>& births = table->Extra->RowBirths;
  const auto born = std::upper_bound(births.begin(), births.end(), rowHandle,
                                     [](std::int32_t handle, const UIRowBirth& birth) { return handle < birth.FirstHandle; });
  if (born != births.begin()) row.Name = items::Decimal(std::prev(born)->Seconds);
  const std::vector<UITableColumn>& columns = table->Extra->Columns;
  for (std::size_t k = 0; k < columns.size(); ++k) AddCell(row, rowHandle, columns[k], Field(fields, k));
}

std::list<UIGadget>& _UI_RowCells(UIGadget& row) {
  _UI_MakeRowCells(row);
  return row.Children;
}

void _UI_MakeTableCells(UIGadget& table) {
  if (table.Type != UI_GadgetType_Table) return;
  for (UIGadget& row : table.Children) _UI_MakeRowCells(row);
}

std::u16string_view _UI_PendingField(const UIGadget& row, std::size_t column) { return Field(row.Text, column); }

}  // namespace quillbox::toolkit

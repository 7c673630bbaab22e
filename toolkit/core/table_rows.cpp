#include <iterator>
#include <string>
#include <vector>

#include "toolkit/core/constants.h"
#include "toolkit/core/constructors.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/items.h"
#include "toolkit/core/items_internal.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::items {

namespace {

using RowIterator = std::list<UIGadget>::iterator;

std::vector<std::u16string_view> Fields(std::u16string_view text) {
  std::vector<std::u16string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t feed = text.find(u'\n', start);
    fields.push_back(text.substr(start, feed == std::u16string_view::npos ? std::u16string_view::npos : feed - start));
    if (feed == std::u16string_view::npos) return fields;
    start = feed + 1;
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
    case UI_GadgetType_Image: cell->Image = _UI_RoundToInt32(_UI_ReadNumber(field)); break;
    default: cell->Text = field; break;
  }
  cell->TextMode = 1;
  cell->TextAlign = 0x44;
  cell->Width = column.Width;
  cell->DropTypes = row.DropTypes;
}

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

  UIGadget& row = NewItem(table, place.Where);
  const std::int32_t rowHandle = _UI_GadgetHandle(row);
  row.Text = u"RowText";
  row.Height = table.Extra->DefaultRowHeight;
  row.Expand = 1;
  row.AllowDrag = table.Extra->RowsDraggable;
  row.Resizable = table.Extra->RowsResizable;
  row.DropTypes = table.DropTypes;
  // The tree cell takes its depth from the row, so the row has it first.
  row.SubLevel = subLevel;

  const std::vector<std::u16string_view> fields = Fields(text);
  for (std::size_t k = 0; k < table.Extra->Columns.size(); ++k) {
    AddCell(row, rowHandle, table.Extra->Columns[k], k < fields.size() ? fields[k] : std::u16string_view());
  }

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

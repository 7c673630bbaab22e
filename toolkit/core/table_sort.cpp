/*
 * Sorts a table's rows by one column without copying or recreating a row. A first pass gives each
 * row a record holding its list iterator and its keys, read from the made cell or, for a pending
 * row, straight from the text field, so sorting makes no cells. The records are then stably sorted
 * by the one key that the column's type and the mode select. Finally the list nodes are spliced
 * into that order, and the selection follows its row.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/items.h"
#include "toolkit/core/items_internal.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/layout.h"
#include "toolkit/core/number_text.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/rounding.h"

namespace quillbox::toolkit {

namespace {

using RowIterator = std::list<UIGadget>::iterator;

// Selects which of a record's three keys Less compares; one sort uses the same key throughout.
enum class Key { Text, Whole, Real };

// Keys that are not filled keep their defaults, so a row without a cell in the column sorts as
// empty text or as zero.
struct SortRecord {
  RowIterator Row;
  std::u16string Text;
  std::int64_t Whole = 0;
  double Real = 0;
};

std::int64_t RoundToInt64(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= static_cast<double>(std::numeric_limits<std::int64_t>::min())) {
    return std::numeric_limits<std::int64_t>::min();
  }
  // The int64 maximum becomes 2^63 as a double, one above the real limit, so >= also catches 2^63
  // itself, which the cast below could not represent.
  if (rounded >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return static_cast<std::int64_t>(rounded);
}

// The text a combo box shows: its chosen entry's, else its own Text.
std::u16string_view ComboBoxLabel(const UIGadget& box) {
  // A value at or past the number of entries falls back to the box's own Text. With three entries,
  // 2 gives the last one's text and 3 gives Text.
  if (!box.Extra->ComboBox_CheckBoxes && box.Value >= 0) {
    const std::int64_t chosen = RoundToInt64(box.Value);
    if (chosen < static_cast<std::int64_t>(box.Children.size())) return std::next(box.Children.begin(), chosen)->Text;
  }
  return box.Text;
}

// Fills all three keys, since the text is read before the sort key is chosen.
void KeysOfText(SortRecord& record, std::u16string_view text) {
  record.Text = text;
  record.Whole = _UI_ReadWholeNumber(text);
  record.Real = _UI_ReadNumber(text);
}

// Text stays empty, so cells filled here tie with each other when the column sorts by text.
void KeysOfValue(SortRecord& record, double value) {
  record.Real = value;
  record.Whole = RoundToInt64(value);
}

void FillKeys(SortRecord& record, const UIGadget* cell) {
  if (!cell) return;  // a row older than the column has no cell in it
  // The cell's own type decides, not the column's, because changing a column's type leaves the
  // cells already made as they were.
  switch (cell->Type) {
    case UI_GadgetType_Text:
    case UI_GadgetType_Button: KeysOfText(record, cell->Text); break;
    case UI_GadgetType_ComboBox: KeysOfText(record, ComboBoxLabel(*cell)); break;
    default: KeysOfValue(record, cell->Value); break;
  }
}

// The keys of a cell not made yet, from the field it will take: what
// FillKeys gives for the cell made from it (a new combo box has no entries).
void FillPendingKeys(SortRecord& record, std::int32_t cellType, std::u16string_view field) {
  switch (cellType) {
    case UI_GadgetType_Text:
    case UI_GadgetType_Button:
    case UI_GadgetType_ComboBox: KeysOfText(record, field); break;
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_ProgressBar:
    case UI_GadgetType_TrackBar: KeysOfValue(record, _UI_ReadNumber(field)); break;
    default: break;  // an image cell's Value is 0
  }
}

// The mode counts only for text and button columns; the other types have a fixed key. Image
// columns fall to Text, which their cells leave empty, so such rows keep their order.
Key KeyOf(const UITableColumn& column, std::int32_t mode) {
  switch (column.CellType) {
    case UI_GadgetType_Text:
    case UI_GadgetType_Button:
      if (mode == UI_Sort_Number || mode == UI_Sort_Real) return Key::Real;
      if (mode == UI_Sort_WholeNumber) return Key::Whole;
      return Key::Text;
    case UI_GadgetType_TrackBar: return Key::Real;
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_ProgressBar: return Key::Whole;
    default: return Key::Text;
  }
}

// NaN sorts after every number, so that the order stays strict and weak.
bool RealLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

bool Less(Key key, const SortRecord& a, const SortRecord& b) {
  switch (key) {
    case Key::Text: return a.Text < b.Text;  // UTF-16 code units
    case Key::Whole: return a.Whole < b.Whole;
    case Key::Real: return RealLess(a.Real, b.Real);
  }
  return false;
}

}  // namespace

void UI_SortTable(std::int32_t table, std::int32_t column, std::int32_t direction, std::int32_t mode) {
  UIGadget* record = _UI_Gadget(table);
  if (!record) {
    _UI_ReportError(u"UI_SortTable", u"Gadget is not initialized");
    return;
  }
  // The negative test comes first, because -1 cast to size_t would be a huge number.
  if (column < 0 || static_cast<std::size_t>(column) >= record->Extra->Columns.size()) {
    _UI_ReportError(u"UI_SortTable", u"Column number " + items::Decimal(column) + u" out of range");
    return;
  }
  if (_UI_HasTreeColumn(*record)) {
    _UI_ReportError(u"UI_SortTable", u"Tables with a tree column can't be sorted");
    return;
  }

  std::list<UIGadget>& rows = record->Children;
  const double selected = record->Value;
  const bool hasSelection = selected >= 0 && selected < static_cast<double>(rows.size());
  // The selection is held as an iterator because its index loses its meaning once rows move.
  // Without a selection it is rows.end(), which equals no record's row, and Value is left alone.
  const RowIterator selectedRow = hasSelection ? items::ItemAt(*record, _UI_RoundToInt32(selected)) : rows.end();

  const std::int32_t cellType = record->Extra->Columns[static_cast<std::size_t>(column)].CellType;
  std::vector<SortRecord> records;
  records.reserve(rows.size());
  for (RowIterator row = rows.begin(); row != rows.end(); ++row) {
    SortRecord& sortRecord = records.emplace_back();
    sortRecord.Row = row;
    if (row->CellsPending) {
      FillPendingKeys(sortRecord, cellType, _UI_PendingField(*row, static_cast<std::size_t>(column)));
      continue;
    }
    UIGadget* cell = nullptr;
    if (static_cast<std::size_t>(column) < row->Children.size()) cell = &*std::next(row->Children.begin(), column);
    // An edited cell sorts by what it shows.
    if (cell) _UI_SyncEditedText(*cell);
    FillKeys(sortRecord, cell);
  }

  const Key key = KeyOf(record->Extra->Columns[static_cast<std::size_t>(column)], mode);
  // 0 sorts ascending and any other direction descending. Descending swaps the operands instead of
  // reversing the result, so equal rows keep their order: A=2, B=1, C=2 becomes A, C, B. NaN then
  // comes first.
  if (direction == 0) {
    std::stable_sort(records.begin(), records.end(),
                     [key](const SortRecord& a, const SortRecord& b) { return Less(key, a, b); });
  } else {
    std::stable_sort(records.begin(), records.end(),
                     [key](const SortRecord& a, const SortRecord& b) { return Less(key, b, a); });
  }

  // Splicing moves the list nodes, so every row keeps its address and handle;
  // the table's selected index follows its row.
  std::list<UIGadget> sorted;
  std::int32_t position = 0;
  for (SortRecord& sortRecord : records) {
    sortRecord.Row->SortPosition = position;
    if (sortRecord.Row == selectedRow) record->Value = position;
    ++position;
    // A list iterator stays valid when its node is spliced into another list, so the records can
    // still be followed while rows empties.
    sorted.splice(sorted.end(), rows, sortRecord.Row);
  }
  rows.splice(rows.end(), sorted);
  // No handle was added or removed, so the change count must be raised here for keepers of a
  // copied child list to notice the new order.
  _UI_NoteRecordsMoved();
  _UI_ForgetRowCursor(*record);
  _UI_InvalidateGadget(*record, false);
}

}  // namespace quillbox::toolkit

/*
 * Remembers one row of a table together with its index and y, so that reaching a nearby row need
 * not walk the list from an end. The cursor is checked against the table each time it is read, and
 * a lookup that finds it stale falls back to the nearer end of the list.
 */
#include <cstdlib>
#include <iterator>

#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

void _UI_KeepRowCursor(UIGadget& table, std::list<UIGadget>::iterator row, std::int32_t index, std::int64_t y) {
  UITableRowCursor& cursor = _UI_EditExtra(table).RowCursor;
  cursor.Valid = row != table.Children.end();
  if (!cursor.Valid) return;
  cursor.Row = row;
  // This address is later only compared with what the handle resolves to, so a freed row is
  // detected without being read.
  cursor.Record = &*row;
  cursor.Handle = _UI_GadgetHandle(*row);
  cursor.Index = index;
  cursor.Y = y;
  cursor.RowSpacing = table.Extra->RowSpacing;
  cursor.Rows = table.Children.size();
}

void _UI_ForgetRowCursor(UIGadget& table) {
  if (table.Extra) table.Extra.get()->RowCursor.Valid = false;
}

const UITableRowCursor* _UI_RowCursor(const UIGadget& table) {
  const UITableRowCursor& cursor = _UI_Extra(table).RowCursor;
  // A row freed since (its handle no longer leads to it) or a row count or
  // spacing that changed without the cursor being dropped: not trusted.
  if (!cursor.Valid || cursor.Handle == 0 || _UI_GadgetRecord(cursor.Handle) != cursor.Record ||
      cursor.Rows != table.Children.size() || cursor.RowSpacing != table.Extra->RowSpacing) {
    return nullptr;
  }
  return &cursor;
}

std::list<UIGadget>::iterator _UI_TableRowAt(UIGadget& table, std::int32_t index) {
  std::list<UIGadget>& rows = table.Children;
  const std::int64_t count = static_cast<std::int64_t>(rows.size());
  if (index < 0 || index >= count) return rows.end();
  const std::int64_t fromEnd = count - index;
  if (const UITableRowCursor* cursor = _UI_RowCursor(table)) {
    const std::int64_t delta = std::int64_t{index} - cursor->Index;
    // The cursor is used only when it is at least as near as both ends. With 1000 rows and the
    // cursor at 500, index 520 takes 20 steps from it, while index 990 takes 10 back from the end.
    // A negative delta walks backwards.
    if (std::llabs(delta) <= index && std::llabs(delta) <= fromEnd) {
      return std::next(cursor->Row, static_cast<std::ptrdiff_t>(delta));
    }
  }
  if (index <= fromEnd) return std::next(rows.begin(), index);
  return std::prev(rows.end(), static_cast<std::ptrdiff_t>(fromEnd));
}

}  // namespace quillbox::toolkit

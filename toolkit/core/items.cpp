/*
 * Adds, removes, clears and counts a gadget's items, which for tables and combo boxes are records
 * in its Children list. The public functions find the record by its handle, report an error and
 * return early when that fails, then act by gadget type; adding hands table rows and text lines to
 * AddTableRow and AddTextLine and builds combo box entries here. Removing and clearing take items
 * out of the registry before their list nodes go, then set the selection in Value to -1 and mark
 * the gadget for repainting.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/items.h"

#include <ctime>
#include <iterator>
#include <string>

#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/items_internal.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

namespace items {

// Digits and the minus sign are ASCII, so widening them one by one gives valid UTF-16.
std::u16string Decimal(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

void ReportInsertPosition(std::int32_t position, std::size_t count) {
  _UI_ReportError(u"UI_AddGadgetItem", u"Inserting at position " + Decimal(position) +
                                           u" not possible. The Gadget has only " +
                                           Decimal(static_cast<std::int64_t>(count)) + u" lines.");
}

// Items made within the same second get the same name, so a name does not identify an item.
std::u16string NewItemName() { return Decimal(static_cast<std::int64_t>(std::time(nullptr))); }

// Negative positions are settled first, so the casts to size_t see none. With 10 items, position 7
// lies past the middle and is reached by 10 - 7 = 3 steps back from end().
std::list<UIGadget>::iterator ItemAt(UIGadget& gadget, std::int32_t position) {
  std::list<UIGadget>& items = gadget.Children;
  if (position == -1) return items.empty() ? items.end() : std::prev(items.end());
  if (position < 0 || static_cast<std::size_t>(position) >= items.size()) return items.end();
  // Walk from the nearer end.
  if (static_cast<std::size_t>(position) <= items.size() / 2) return std::next(items.begin(), position);
  return std::prev(items.end(), static_cast<std::ptrdiff_t>(items.size() - static_cast<std::size_t>(position)));
}

UIGadget& NewItem(UIGadget& parent, std::list<UIGadget>::iterator where, bool named) {
  const std::int32_t parentHandle = _UI_GadgetHandle(parent);
  UIGadget& item = *parent.Children.emplace(where);
  // Registered once it sits in the list, because the registry maps the handle to this very record.
  _UI_RegisterGadget(item);
  item.Type = UI_GadgetType_Item;
  if (named) item.Name = NewItemName();
  item.Parent = parentHandle;
  item.Window = parent.Window;
  item.Canvas = parent.Canvas;
  return item;
}

}  // namespace items

namespace {

bool HasItems(const UIGadget& gadget) {
  return gadget.Type == UI_GadgetType_Table || gadget.Type == UI_GadgetType_ComboBox;
}

std::int32_t AddComboBoxEntry(UIGadget& box, std::int32_t position, std::u16string_view text) {
  // Taken before the insert, since the append index and the selection shift below need the old
  // count. With Value 2 of 4 entries, adding at position 1 makes Value 3, while adding at 3 leaves
  // it.
  const std::size_t count = box.Children.size();
  if (position < -1) {
    items::ReportInsertPosition(position, count);
    return 0;
  }
  // A position past the end appends, as -1 does: with 3 entries, position 7 gives index 3.
  const bool inside = position != -1 && static_cast<std::size_t>(position) < count;
  const std::int32_t index = inside ? position : static_cast<std::int32_t>(count);
  UIGadget& entry = items::NewItem(box, inside ? items::ItemAt(box, position) : box.Children.end());
  entry.Text = text;
  // The chosen entry stays chosen when an entry is inserted before it.
  if (box.Value >= 0 && box.Value < static_cast<double>(count) && index <= box.Value) box.Value += 1;
  _UI_InvalidateGadget(box, false);
  return _UI_GadgetHandle(entry);
}

}  // namespace

std::int32_t UI_AddGadgetItem(std::int32_t gadget, std::int32_t position, std::u16string_view text,
                              std::int32_t subLevel, std::int32_t insertMode) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(u"UI_AddGadgetItem", u"Gadget not initialized");
    return 0;
  }
  // `subLevel` and `insertMode` matter to tables alone; the other types ignore them.
  switch (record->Type) {
    case UI_GadgetType_Table: return items::AddTableRow(*record, position, text, subLevel, insertMode);
    case UI_GadgetType_ComboBox: return AddComboBoxEntry(*record, position, text);
    case UI_GadgetType_Text: return items::AddTextLine(*record, position, text);
    default: _UI_ReportError(u"UI_AddGadgetItem", u"Gadget is not a Table or a ComboBox"); return 0;
  }
}

void UI_RemoveGadgetItem(std::int32_t gadget, std::int32_t position) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(u"UI_RemoveGadgetItem", u"Gadget not initialized");
    return;
  }
  // Leaves quietly, ahead of the check below that would report an error for a Text.
  if (record->Type == UI_GadgetType_Text) return;
  if (!HasItems(*record)) {
    _UI_ReportError(u"UI_RemoveGadgetItem", u"Only Gadgets of type ComboBox, Table and Text have items");
    return;
  }
  // -1 on an empty gadget names no item either.
  const auto item = items::ItemAt(*record, position);
  if (item == record->Children.end()) {
    _UI_ReportError(u"UI_RemoveGadgetItem", u"Removing at position " + items::Decimal(position) +
                                                u" not possible. The Gadget has only " +
                                                items::Decimal(static_cast<std::int64_t>(record->Children.size())) +
                                                u" entries.");
    return;
  }

  const bool table = record->Type == UI_GadgetType_Table;
  // This and the sub-level are read now because the erase destroys the item, and the tree line
  // update still needs them.
  const bool last = std::next(item) == record->Children.end();
  const std::int32_t subLevel = item->SubLevel;
  // The order matters: the table is told while the row is still in the list, and the registry lets
  // go of the item before the erase frees its record.
  if (table) _UI_TableRowRemoving(*record, *item);
  _UI_UnregisterGadgetTree(*item);
  record->Children.erase(item);
  // Losing the last row changes a limited set of patterns, found from its sub-level; a row lost
  // further up has the whole table rebuilt.
  if (table && _UI_HasTreeColumn(*record)) {
    if (last) {
      _UI_TreeLinesAfterRemovingLast(*record, subLevel);
    } else {
      _UI_BuildTreeLines(*record);
    }
  }
  // The selection goes even when another item was chosen, so Value cannot keep an index that has
  // shifted.
  record->Value = -1;
  // No selection means no row drawn as selected either.
  if (table) {
    for (UIGadget& row : record->Children) row.Value = 0;
  }
  _UI_InvalidateGadget(*record, false);
}

void UI_ClearGadgetItems(std::int32_t gadget) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(u"UI_ClearGadgetItems", u"Gadget not initialized");
    return;
  }
  if (record->Type == UI_GadgetType_Text) {
    _UI_EditContent(*record).TextLines.clear();
    record->Text.clear();
    _UI_InvalidateGadget(*record, false);
    return;
  }
  if (!HasItems(*record)) {
    _UI_ReportError(u"UI_ClearGadgetItems", u"Only Gadgets of type ComboBox, Table and Text have items");
    return;
  }
  for (UIGadget& item : record->Children) _UI_UnregisterGadgetTree(item);
  record->Children.clear();
  // The birth entries begin at handles of rows that are now gone.
  if (record->Extra) _UI_EditExtra(*record).RowBirths.clear();
  // The cursor can hold an iterator into the list just emptied.
  _UI_ForgetRowCursor(*record);
  _UI_EditExtra(*record).FirstVisibleColumn = _UI_EditContent(*record).LastVisibleColumn = 0;
  _UI_EditExtra(*record).FirstVisibleRow = _UI_EditContent(*record).LastVisibleRow = 0;
  record->Value = -1;
  // The content size follows the rows, as after a removal.
  _UI_CalculateGadgetDimensions(*record);
  _UI_InvalidateGadget(*record, false);
}

// A Text answers 0 without an error, so 0 alone does not tell an empty gadget from a failure.
std::int32_t UI_CountGadgetItems(std::int32_t gadget) {
  const UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(u"UI_CountGadgetItems", u"Gadget not initialized");
    return 0;
  }
  return HasItems(*record) ? static_cast<std::int32_t>(record->Children.size()) : 0;
}

}  // namespace quillbox::toolkit

/*
 * Gives access to the application data of a table's rows or a combo box's entries by position, and
 * finds the position of an item from its own record. Items are the children of their owner, so a
 * position is an index into Children. Failures are reported; the data getter then returns 0 and
 * the position lookup returns -1.
 */
#include <iterator>

#include "toolkit/core/constants.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/items.h"
#include "toolkit/core/items_internal.h"
#include "toolkit/core/registry.h"

namespace quillbox::toolkit {

namespace {

// The table or combo box, nullptr after reporting.
UIGadget* ItemOwner(std::u16string_view operation, std::int32_t gadget) {
  UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(operation, u"Gadget not initialized");
    return nullptr;
  }
  if (record->Type != UI_GadgetType_Table && record->Type != UI_GadgetType_ComboBox) {
    _UI_ReportError(operation, u"Gadget is not a Table or a ComboBox");
    return nullptr;
  }
  return record;
}

}  // namespace

std::int32_t UI_GetGadgetItemData(std::int32_t gadget, std::int32_t position) {
  UIGadget* owner = ItemOwner(u"UI_GetGadgetItemData", gadget);
  if (!owner) return 0;
  const auto item = items::ItemAt(*owner, position);
  // The end iterator is how ItemAt signals a position without an item; it must not be
  // dereferenced.
  if (item == owner->Children.end()) {
    _UI_ReportError(u"UI_GetGadgetItemData", u"Item number out of range");
    return 0;
  }
  return item->Data;
}

void UI_SetGadgetItemData(std::int32_t gadget, std::int32_t position, std::int32_t data) {
  UIGadget* owner = ItemOwner(u"UI_SetGadgetItemData", gadget);
  if (!owner) return;
  // Tested first only to give an empty gadget its own message.
  if (owner->Children.empty()) {
    _UI_ReportError(u"UI_SetGadgetItemData", u"Gadget has no items");
    return;
  }
  const auto item = items::ItemAt(*owner, position);
  if (item == owner->Children.end()) {
    _UI_ReportError(u"UI_SetGadgetItemData", u"Item number out of range");
    return;
  }
  item->Data = data;
}

std::int32_t UI_GetGadgetItemPosition(std::int32_t item) {
  const UIGadget* record = _UI_Gadget(item);
  if (!record) {
    _UI_ReportError(u"UI_GetGadgetItemPosition", u"Gadget not initialized");
    return -1;
  }
  if (record->Type != UI_GadgetType_Item) {
    _UI_ReportError(u"UI_GetGadgetItemPosition", u"Given Gadget is not an item");
    return -1;
  }
  // A Parent of -1 means there is no parent, so the lookup is skipped.
  const UIGadget* parent = record->Parent == -1 ? nullptr : _UI_GadgetRecord(record->Parent);
  if (!parent) {
    _UI_ReportError(u"UI_GetGadgetItemPosition", u"Parent gadget not found");
    return -1;
  }
  std::int32_t index = 0;
  for (const UIGadget& sibling : parent->Children) {
    // Siblings are compared by address, since names and data may repeat; the third child gives 2.
    if (&sibling == record) return index;
    ++index;
  }
  _UI_ReportError(u"UI_GetGadgetItemPosition", u"Parent gadget not found");
  return -1;
}

}  // namespace quillbox::toolkit

// What the item files share and the toolkit's callers need not see.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "toolkit/core/records.h"

namespace quillbox::toolkit::items {

std::u16string Decimal(std::int64_t value);

// "Inserting at position ... not possible. The Gadget has only ... lines."
void ReportInsertPosition(std::int32_t position, std::size_t count);

// An Item's Name: the decimal text of the current date and time in seconds.
std::u16string NewItemName();

// The item at a 0-based position (-1: the last); end() when there is none.
std::list<UIGadget>::iterator ItemAt(UIGadget& gadget, std::int32_t position);

// The Item record appended or inserted into `parent` before `where`, with its
// handle, parent, window, canvas, type and (when `named`) name set.
UIGadget& NewItem(UIGadget& parent, std::list<UIGadget>::iterator where, bool named = true);

std::int32_t AddTableRow(UIGadget& table, std::int32_t position, std::u16string_view text, std::int32_t subLevel,
                         std::int32_t insertMode);
std::int32_t AddTextLine(UIGadget& gadget, std::int32_t position, std::u16string_view text);

}  // namespace quillbox::toolkit::items

// A table row's cells are made when they are first needed (drawn, hit,
// sorted by a cell type that needs them, read or changed through a handle),
// so that a table of many rows holds little more than each row's text until
// its row is shown. Until then the row's CellsPending is set, its Text holds
// the line-feed separated fields the cells will take and its Name is empty
// (its table's RowBirths keep the second it was added in); once they are made
// the row is exactly what adding it with its cells would have made.
#pragma once

#include <cstddef>
#include <list>
#include <string_view>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// The row's cells, made first if they are still pending.
std::list<UIGadget>& _UI_RowCells(UIGadget& row);
// Makes a pending row's cells: one per column of its table, by the column's
// cell type and width at this moment. Nothing for any other gadget.
void _UI_MakeRowCells(UIGadget& row);
// Makes every pending row's cells, before something changes what cells
// would be made from (the columns).
void _UI_MakeTableCells(UIGadget& table);
// Field `column` of a pending row's text; empty when it has fewer fields.
std::u16string_view _UI_PendingField(const UIGadget& row, std::size_t column);

}  // namespace quillbox::toolkit

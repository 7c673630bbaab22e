// Finding a table row's place in its table. Rows live in a list, so a row
// knows neither its index nor its neighbours; while the table draws a row's
// cells it publishes where that row is, and the tree cell drawn among them
// reads its neighbours from there instead of searching the whole table.
#pragma once

#include <cstdint>
#include <list>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

struct UITableRowPlace {
  UIGadget* Table = nullptr;  // nullptr: the row has no table
  std::list<UIGadget>::iterator Row;
  std::int32_t Index = -1;
  RGBA Band = 0;  // while its cells are drawn: the colour behind them, 0 for none
};

// The table and position of `row`: from the row being drawn when it is that
// one, else by a search of the table's rows.
UITableRowPlace _UI_FindTableRow(const UIGadget& row);

// The band a cell of the row being drawn stands on (a selected or hovered
// row in a theme that would not show it otherwise); 0 for any other gadget.
RGBA _UI_DrawnRowBand(const UIGadget& cell);

}  // namespace quillbox::toolkit

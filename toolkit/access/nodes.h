// Accessible node ids and the tree they form, for the access provider's
// files only.
//
// A gadget's node id is its record handle: handles are not reused, and a
// freed gadget's handle resolves to nothing, so an old id can never reach
// another gadget or freed memory. What has no record of its own gets an id
// with a tag above the handle range: a column header (table and column), a
// combo box's list (the box), a scroll bar (area and direction), the tooltip
// (the canvas), and a table cell, whose id is handed out on
// first request and kept only while its row lives and a client may still
// see it, so a table of any size costs ids only for the cells asked about.
//
// Boxes, grids and empty cells only arrange what they hold and say nothing
// to a listener, so they are flattened away: their children count as their
// parent's. The pages of a tab panel are its page tabs.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "toolkit/core/records.h"

namespace quillbox::toolkit::access {

using platform::AccessId;

enum class NodeKind { None, Root, Gadget, Cell, Header, List, ScrollBar, ToolTip };

struct Node {
  NodeKind Kind = NodeKind::None;
  UIWindow* Window = nullptr;
  // The gadget itself; for a cell its row, for a header its table, for a
  // list its combo box, for a scroll bar its scroll area, for the tooltip
  // the gadget it tells about.
  UIGadget* Gadget = nullptr;
  std::int32_t Column = -1;  // cells and headers; 1 for a vertical scroll bar, 0 for a horizontal one
};

// The toolkit window drawn into the canvas, nullptr for none.
UIWindow* WindowOfCanvas(int canvas);
// What the id names on that canvas; Kind None when it is gone or elsewhere.
Node Resolve(int canvas, AccessId id);

AccessId GadgetId(const UIGadget& gadget);
AccessId HeaderId(const UIGadget& table, std::int32_t column);
AccessId ListId(const UIGadget& box);
AccessId CellId(const UIGadget& row, std::int32_t column);
AccessId ScrollBarId(const UIGadget& area, bool vertical);
// The tooltip on show over the canvas (one at a time).
AccessId ToolTipId(int canvas);

// Children in order; a table's children are its rows, a row's its cells,
// a combo box's its list and the list's the entries, a scroll area's its
// content and the bars it shows; the root's last child is the tooltip while
// one shows.
std::vector<AccessId> Children(const Node& node);
int ChildCount(const Node& node);
AccessId Child(const Node& node, int index);
AccessId ParentId(const Node& node);
int IndexInParent(int canvas, const Node& node);

// Whether the type only arranges its children (flattened away).
bool Flattened(const UIGadget& gadget);
// Whether the gadget's parent is a tab panel, so it is shown as a page tab.
bool IsPageTab(const UIGadget& gadget);
// The page's index among its panel's children, -1 for none.
std::int32_t PageIndex(const UIGadget& page);
// Whether a row of a tree table has rows below it one level deeper.
bool HasBranch(const UIGadget& row);
// The row's table, nullptr when it is not a table row.
UIGadget* TableOfRow(const UIGadget& row);
// The entry's combo box, nullptr when the gadget is not held by one.
UIGadget* ComboOfEntry(const UIGadget& entry);

// Reading rows and cells, in one place so that how rows are stored stays
// the items code's business.
std::int32_t RowIndex(const UIGadget& row);
// Where a table row is: looked for among the rows drawn last first, so that
// rows in view are found without walking the table. Index -1 when the row
// is not the table's.
struct RowPlace {
  std::list<UIGadget>::iterator Row;
  std::int32_t Index = -1;
  bool InView = false;
};
RowPlace FindRow(UIGadget& table, const UIGadget& row);
UIGadget* RowAt(UIGadget& table, std::int32_t index);
UIGadget* CellRecord(UIGadget& row, std::int32_t column);
std::u16string CellText(UIGadget& row, std::int32_t column);

// Forgets the cell ids of rows that are gone, and of rows out of view once
// many are kept (start-up: all of them).
void ForgetCells(bool all);

}  // namespace quillbox::toolkit::access

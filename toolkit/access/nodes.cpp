/*
 * Presents the gadgets of each window as a tree of nodes and converts between nodes and the ids
 * that stand for them. Most ids are packed from a tag and a gadget handle, so Resolve can unpack
 * them and check them against the live gadgets on every call. Cell ids are numbers from a shared
 * table instead, which CellId fills and ForgetCells empties. Children and ParentId both skip
 * layout boxes and have to agree on which ones, or a client walking down and up again would end
 * elsewhere.
 */
#include "toolkit/access/nodes.h"

#include <iterator>
#include <limits>
#include <map>
#include <utility>

#include "toolkit/core/constants.h"
#include "toolkit/core/items.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/state.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::access {

namespace {

// The kind of an id sits from bit 56 up and its payload in the 56 bits below. Tag 0 is a plain
// gadget handle, and the whole id 0 is the window's root.
constexpr int kTagShift = 56;
constexpr AccessId kCellTag = AccessId{1} << kTagShift;
constexpr AccessId kHeaderTag = AccessId{2} << kTagShift;
constexpr AccessId kListTag = AccessId{3} << kTagShift;
constexpr AccessId kScrollBarTag = AccessId{4} << kTagShift;
constexpr AccessId kToolTipTag = AccessId{5} << kTagShift;
constexpr AccessId kPayload = kCellTag - 1;
// HeaderId keeps the column in the low 16 bits, under the table's handle; a larger column would
// run into the handle.
constexpr std::int32_t kMaxHeaderColumn = 0xFFFF;
// Cell ids kept for rows out of view before they are forgotten.
constexpr std::size_t kKeptCells = 4096;

// Row is the row's gadget handle, not its position, so a cell's key does not depend on where the
// row stands. The default comparison gives std::map its order.
struct CellKey {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  friend auto operator<=>(const CellKey&, const CellKey&) = default;
};

// The two maps mirror each other: an entry is added to or erased from both together.
struct CellIds {
  std::map<AccessId, CellKey> ById;
  std::map<CellKey, AccessId> ByKey;
  // Never reset, so an id handed out once is never handed out again, not
  // even after the toolkit started afresh.
  AccessId Next = 1;
};

CellIds& Cells() {
  static CellIds cells;
  return cells;
}

// The upper bound lets Resolve cast the id to a 32-bit handle without cutting bits off, which
// could turn a bad id into another gadget's handle.
bool IsRecordHandle(AccessId id) {
  return id >= UI_FirstRecordHandle && id <= std::numeric_limits<std::int32_t>::max();
}

// A Parent of -1 marks a window's root gadget, which has nothing above it.
UIGadget* ParentRecord(const UIGadget& gadget) {
  return gadget.Parent == -1 ? nullptr : _UI_GadgetRecord(gadget.Parent);
}

// Page tabs, combo entries and whatever a table holds are listed by their
// parent one by one, boxes too, so a box among them is not flattened away.
bool ListedByParent(const UIGadget& gadget) {
  const UIGadget* parent = ParentRecord(gadget);
  return IsPageTab(gadget) || ComboOfEntry(gadget) || (parent && parent->Type == UI_GadgetType_Table);
}

// A hidden gadget drops out with all it holds. A box is replaced by its contents in order: a VBox
// holding a button and an HBox with two check boxes adds three ids.
void AppendFlat(std::vector<AccessId>& out, const UIGadget& gadget) {
  if (gadget.Hidden) return;
  if (Flattened(gadget) && !ListedByParent(gadget)) {
    for (const UIGadget& child : gadget.Children) AppendFlat(out, child);
    return;
  }
  out.push_back(GadgetId(gadget));
}

void AppendFlatChildren(std::vector<AccessId>& out, const UIGadget& gadget) {
  for (const UIGadget& child : gadget.Children) AppendFlat(out, child);
}

bool IsLeaf(const UIGadget& gadget) {
  switch (gadget.Type) {
    case UI_GadgetType_Button:
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_Option:
    case UI_GadgetType_Text:
    case UI_GadgetType_TrackBar:
    case UI_GadgetType_ProgressBar:
    case UI_GadgetType_Image:
    case UI_GadgetType_Spinner:
    case UI_GadgetType_DateTime:
    case UI_GadgetType_BarChart:
    case UI_GadgetType_PieChart: return true;
    default: return false;
  }
}

// The order of the tests matters. A page tab lists its contents whatever its type, so it has to be
// caught before the leaf test and the switch on types.
std::vector<AccessId> GadgetChildren(UIGadget& gadget) {
  std::vector<AccessId> out;
  // A combo box keeps its list even as a page: its entries name the list as their parent.
  if (IsPageTab(gadget) && gadget.Type != UI_GadgetType_ComboBox) {
    AppendFlatChildren(out, gadget);
    return out;
  }
  if (TableOfRow(gadget)) {
    // One cell per column of the table, whatever the row itself holds; CellId makes ids for cells
    // not asked for before.
    for (std::size_t c = 0; c < TableOfRow(gadget)->Extra->Columns.size(); ++c) {
      out.push_back(CellId(gadget, static_cast<std::int32_t>(c)));
    }
    return out;
  }
  if (IsLeaf(gadget) || gadget.Type == UI_GadgetType_Item) return out;
  switch (gadget.Type) {
    case UI_GadgetType_ComboBox: out.push_back(ListId(gadget)); break;
    case UI_GadgetType_Table:
      for (const UIGadget& row : gadget.Children) out.push_back(GadgetId(row));
      break;
    case UI_GadgetType_ScrollArea: {
      if (gadget.Children.empty()) break;
      // Only the first child counts as content. The bars follow it, and only those the layout
      // shows, the same test Resolve applies to their ids.
      AppendFlat(out, gadget.Children.front());
      const UIScrollGeometry bars = _UI_LayoutScrollArea(gadget);
      if (bars.Horizontal) out.push_back(ScrollBarId(gadget, false));
      if (bars.Vertical) out.push_back(ScrollBarId(gadget, true));
      break;
    }
    case UI_GadgetType_Panel:
      // With PanelMode_Multi each page that is not hidden is a node of its own. In other modes
      // only the shown child is in the tree, and if it is a box, its contents take its place.
      if (gadget.Extra->PanelMode == UI_PanelMode_Multi) {
        for (const UIGadget& page : gadget.Children) {
          if (!page.Hidden) out.push_back(GadgetId(page));
        }
      } else {
        const std::int32_t shown = _UI_PanelShownChild(gadget);
        if (shown >= 0 && static_cast<std::size_t>(shown) < gadget.Children.size()) {
          AppendFlat(out, *std::next(gadget.Children.begin(), shown));
        }
      }
      break;
    default: AppendFlatChildren(out, gadget); break;
  }
  return out;
}

}  // namespace

// These types only arrange other gadgets, so they are left out of the tree unless ListedByParent
// says otherwise.
bool Flattened(const UIGadget& gadget) {
  return gadget.Type == UI_GadgetType_VBox || gadget.Type == UI_GadgetType_HBox ||
         gadget.Type == UI_GadgetType_Grid || gadget.Type == UI_GadgetType_Empty;
}

bool IsPageTab(const UIGadget& gadget) {
  const UIGadget* parent = ParentRecord(gadget);
  return parent && parent->Type == UI_GadgetType_Panel && parent->Extra->PanelMode == UI_PanelMode_Multi;
}

// Counts hidden pages too, so the result can differ from the page's place among the panel's
// accessible children. Gives -1 for a gadget without a parent.
std::int32_t PageIndex(const UIGadget& page) {
  const UIGadget* panel = ParentRecord(page);
  if (!panel) return -1;
  std::int32_t index = 0;
  for (const UIGadget& child : panel->Children) {
    if (&child == &page) return index;
    ++index;
  }
  return -1;
}

// Rows lie in one flat list with their depth in SubLevel, so a branch shows in the next row: a row
// at level 1 followed by one at level 2 has a branch, followed by another at level 1 it has none.
// The last row has none.
bool HasBranch(const UIGadget& row) {
  UIGadget* table = TableOfRow(row);
  if (!table || !_UI_HasTreeColumn(*table)) return false;
  const RowPlace place = FindRow(*table, row);
  if (place.Index < 0) return false;
  const auto next = std::next(place.Row);
  return next != table->Children.end() && next->SubLevel > row.SubLevel;
}

// Null unless the gadget is an Item directly under a table, so this doubles as the test for being
// a row.
UIGadget* TableOfRow(const UIGadget& row) {
  if (row.Type != UI_GadgetType_Item) return nullptr;
  UIGadget* parent = ParentRecord(row);
  return parent && parent->Type == UI_GadgetType_Table ? parent : nullptr;
}

UIGadget* ComboOfEntry(const UIGadget& entry) {
  // Whatever a combo box holds is in its list: the list counts them all.
  UIGadget* parent = ParentRecord(entry);
  return parent && parent->Type == UI_GadgetType_ComboBox ? parent : nullptr;
}

// Windows are not keyed by canvas, hence the search.
UIWindow* WindowOfCanvas(int canvas) {
  for (auto& [number, window] : UIState.Windows) {
    if (window.Canvas == canvas) return &window;
  }
  return nullptr;
}

AccessId GadgetId(const UIGadget& gadget) { return _UI_GadgetHandle(gadget); }

// Gives 0 for a column that does not fit. Resolve reads 0 as the root, so a caller has to test for
// it first.
AccessId HeaderId(const UIGadget& table, std::int32_t column) {
  if (column < 0 || column > kMaxHeaderColumn) return 0;
  return kHeaderTag | (AccessId{_UI_GadgetHandle(table)} << 16) | column;
}

AccessId ListId(const UIGadget& box) { return kListTag | _UI_GadgetHandle(box); }

// The lowest bit tells the direction: handle 500 with the vertical bar gives payload 1001, from
// which Resolve gets back 500 by shifting and 1 by masking.
AccessId ScrollBarId(const UIGadget& area, bool vertical) {
  return kScrollBarTag | (AccessId{_UI_GadgetHandle(area)} << 1) | (vertical ? 1 : 0);
}

// The cast to unsigned keeps a negative canvas from spreading its sign into the tag bits; Resolve
// compares with the same cast.
AccessId ToolTipId(int canvas) { return kToolTipTag | static_cast<std::uint32_t>(canvas); }

// Returns the id the cell already has, or hands out the next number and enters it in both maps.
// The id lasts until ForgetCells drops it; asked again after that, the cell gets a new one.
AccessId CellId(const UIGadget& row, std::int32_t column) {
  const std::int32_t handle = _UI_GadgetHandle(row);
  if (handle == 0 || column < 0) return 0;
  CellIds& cells = Cells();
  const CellKey key{handle, column};
  if (auto found = cells.ByKey.find(key); found != cells.ByKey.end()) return found->second;
  const AccessId id = kCellTag | cells.Next++;
  cells.ById.emplace(id, key);
  cells.ByKey.emplace(key, id);
  return id;
}

// Clients may hold ids long after their gadget has gone, so nothing is taken from the id alone:
// the gadget, its type, its canvas and the column or bar are checked again each time. A failed
// check gives an empty node, whose kind is None.
Node Resolve(int canvas, AccessId id) {
  UIWindow* window = WindowOfCanvas(canvas);
  if (!window) return {};
  if (id == 0) return {NodeKind::Root, window, &window->Root, -1};
  // Accepts a handle only if its record exists, is on this canvas and is not a window's root,
  // which is reached by id 0 alone.
  auto live = [&](AccessId handle) -> UIGadget* {
    if (!IsRecordHandle(handle)) return nullptr;
    UIGadget* record = _UI_GadgetRecord(static_cast<std::int32_t>(handle));
    return record && record->Canvas == canvas && record->Parent != -1 ? record : nullptr;
  };
  const AccessId tag = id & ~kPayload;
  const AccessId payload = id & kPayload;
  if (tag == 0) {
    UIGadget* gadget = live(id);
    return gadget ? Node{NodeKind::Gadget, window, gadget, -1} : Node{};
  }
  if (tag == kListTag) {
    UIGadget* box = live(payload);
    return box && box->Type == UI_GadgetType_ComboBox ? Node{NodeKind::List, window, box, -1} : Node{};
  }
  if (tag == kHeaderTag) {
    UIGadget* table = live(payload >> 16);
    const std::int32_t column = static_cast<std::int32_t>(payload & kMaxHeaderColumn);
    if (!table || table->Type != UI_GadgetType_Table ||
        static_cast<std::size_t>(column) >= table->Extra->Columns.size()) {
      return {};
    }
    return {NodeKind::Header, window, table, column};
  }
  if (tag == kScrollBarTag) {
    UIGadget* area = live(payload >> 1);
    if (!area || area->Type != UI_GadgetType_ScrollArea || area->Children.empty()) return {};
    const bool vertical = (payload & 1) != 0;
    const UIScrollGeometry bars = _UI_LayoutScrollArea(*area);
    // A bar that the layout no longer shows stops resolving, and its id works again once the bar
    // is back.
    if (!(vertical ? bars.Vertical : bars.Horizontal)) return {};
    return {NodeKind::ScrollBar, window, area, vertical ? 1 : 0};
  }
  if (tag == kToolTipTag) {
    // The node's gadget is the one under the pointer, not the popup window, and the tooltip
    // belongs to that gadget's canvas.
    UIGadget* over = UIState.TooltipWindow != -1 ? _UI_GadgetRecord(UIState.HoverGadget) : nullptr;
    if (payload != static_cast<std::uint32_t>(canvas) || !over || over->Canvas != canvas) return {};
    return {NodeKind::ToolTip, window, over, -1};
  }
  if (tag == kCellTag) {
    const auto found = Cells().ById.find(id);
    if (found == Cells().ById.end()) return {};
    // The id table may still name a row that has died or left its table, or a column since
    // removed, so each is checked here.
    UIGadget* row = live(found->second.Row);
    UIGadget* table = row ? TableOfRow(*row) : nullptr;
    if (!table || static_cast<std::size_t>(found->second.Column) >= table->Extra->Columns.size()) return {};
    return {NodeKind::Cell, window, row, found->second.Column};
  }
  return {};
}

std::vector<AccessId> Children(const Node& node) {
  std::vector<AccessId> out;
  switch (node.Kind) {
    case NodeKind::Root: {
      AppendFlatChildren(out, node.Window->Root);
      // The tooltip comes last, and only while its own id resolves on this canvas.
      const AccessId tip = ToolTipId(node.Window->Canvas);
      if (Resolve(node.Window->Canvas, tip).Kind == NodeKind::ToolTip) out.push_back(tip);
      break;
    }
    case NodeKind::Gadget: out = GadgetChildren(*node.Gadget); break;
    case NodeKind::List:
      // Entries are listed without looking at Hidden, so their order matches the index RowIndex
      // counts.
      for (const UIGadget& entry : node.Gadget->Children) out.push_back(GadgetId(entry));
      break;
    default: break;
  }
  return out;
}

// Tables and lists are counted by the toolkit, without building a list of ids. DiffNode compares
// this count with the size of the remembered Children to decide whether to walk them again.
int ChildCount(const Node& node) {
  if (node.Kind == NodeKind::Gadget && node.Gadget->Type == UI_GadgetType_Table) {
    return UI_CountGadgetItems(_UI_GadgetHandle(*node.Gadget));
  }
  if (node.Kind == NodeKind::List) return UI_CountGadgetItems(_UI_GadgetHandle(*node.Gadget));
  return static_cast<int>(Children(node).size());
}

// Tables and lists go straight to the row; other nodes build their whole child list for one id. An
// index out of range gives 0.
AccessId Child(const Node& node, int index) {
  if (index < 0) return 0;
  if ((node.Kind == NodeKind::Gadget && node.Gadget->Type == UI_GadgetType_Table) || node.Kind == NodeKind::List) {
    UIGadget* row = RowAt(*node.Gadget, index);
    return row ? GadgetId(*row) : 0;
  }
  const std::vector<AccessId> children = Children(node);
  return static_cast<std::size_t>(index) < children.size() ? children[static_cast<std::size_t>(index)] : 0;
}

// The way back up from Children. Headers name their table as parent although Children does not
// list them; the root and the tooltip give 0.
AccessId ParentId(const Node& node) {
  switch (node.Kind) {
    case NodeKind::Cell: return GadgetId(*node.Gadget);
    case NodeKind::Header:
    case NodeKind::List:
    case NodeKind::ScrollBar: return GadgetId(*node.Gadget);
    case NodeKind::Gadget: break;
    default: return 0;
  }
  const UIGadget& gadget = *node.Gadget;
  if (TableOfRow(gadget)) return GadgetId(*TableOfRow(gadget));
  if (ComboOfEntry(gadget)) return ListId(*ComboOfEntry(gadget));
  UIGadget* parent = ParentRecord(gadget);
  // Climbs past the boxes AppendFlat dissolves and stops at one that its parent lists: for a
  // button in an HBox in a VBox that is a page tab, the parent is the page.
  while (parent && parent->Parent != -1 && Flattened(*parent) && !ListedByParent(*parent)) {
    parent = ParentRecord(*parent);
  }
  // The root is named by 0, not by its handle, which Resolve would refuse.
  if (!parent || parent->Parent == -1) return 0;
  return GadgetId(*parent);
}

// The place in what Children gives for the parent, or -1 when it is not there, as for a hidden
// gadget or a header. A combo box has its list as only child, hence 0.
int IndexInParent(int canvas, const Node& node) {
  switch (node.Kind) {
    case NodeKind::Cell: return node.Column;
    case NodeKind::List: return 0;
    case NodeKind::Gadget: break;
    case NodeKind::ScrollBar:
    case NodeKind::ToolTip: {
      const std::vector<AccessId> siblings = Children(Resolve(canvas, ParentId(node)));
      const AccessId id = node.Kind == NodeKind::ToolTip ? ToolTipId(canvas) : ScrollBarId(*node.Gadget, node.Column == 1);
      for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == id) return static_cast<int>(i);
      }
      return -1;
    }
    default: return -1;
  }
  if (TableOfRow(*node.Gadget) || ComboOfEntry(*node.Gadget)) return RowIndex(*node.Gadget);
  const std::vector<AccessId> siblings = Children(Resolve(canvas, ParentId(node)));
  const AccessId id = GadgetId(*node.Gadget);
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == id) return static_cast<int>(i);
  }
  return -1;
}

// Rows and combo entries are found by comparing addresses; anything else is left to the toolkit's
// own position.
std::int32_t RowIndex(const UIGadget& row) {
  if (UIGadget* table = TableOfRow(row)) return FindRow(*table, row).Index;
  if (UIGadget* box = ComboOfEntry(row)) {
    std::int32_t index = 0;
    for (const UIGadget& entry : box->Children) {
      if (&entry == &row) return index;
      ++index;
    }
  }
  return UI_GetGadgetItemPosition(_UI_GadgetHandle(row));
}

// Tries the rows in view first, then walks the table from its start. With rows 5000 to 5030 in
// view, row 5010 is met at the 11th comparison instead of the 5011th. The last field tells whether
// the row was found in view; a row not found gives the end iterator and -1.
RowPlace FindRow(UIGadget& table, const UIGadget& row) {
  if (table.Extra->FirstVisibleRow >= 0) {
    auto it = _UI_TableRowAt(table, table.Extra->FirstVisibleRow);
    for (std::int32_t i = table.Extra->FirstVisibleRow; i <= table.Content->LastVisibleRow && it != table.Children.end();
         ++i, ++it) {
      if (&*it == &row) return {it, i, true};
    }
  }
  std::int32_t index = 0;
  for (auto it = table.Children.begin(); it != table.Children.end(); ++it, ++index) {
    if (&*it == &row) return {it, index, false};
  }
  return {table.Children.end(), -1, false};
}

// Also serves combo boxes, whose entries are counted from the front. Null when the index is out of
// range.
UIGadget* RowAt(UIGadget& table, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.Children.size()) return nullptr;
  if (table.Type == UI_GadgetType_Table) {
    auto row = _UI_TableRowAt(table, index);
    return row == table.Children.end() ? nullptr : &*row;
  }
  return &*std::next(table.Children.begin(), index);
}

// The column is checked against the cells the row really holds, not the table's columns; CellText
// turns the null into an empty string.
UIGadget* CellRecord(UIGadget& row, std::int32_t column) {
  std::list<UIGadget>& cells = _UI_RowCells(row);
  if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) return nullptr;
  return &*std::next(cells.begin(), column);
}

std::u16string CellText(UIGadget& row, std::int32_t column) {
  UIGadget* cell = CellRecord(row, column);
  return cell ? cell->Text : std::u16string();
}

// With all set, every id goes. Otherwise ids of rows that died or left their table go, and those
// of rows out of view only when the table is crowded. Next stays as it is, so a forgotten id
// resolves to nothing from then on.
void ForgetCells(bool all) {
  CellIds& cells = Cells();
  // Measured once before the loop, so a crowded pass drops every cell out of view and does not
  // stop on getting back to the limit.
  const bool crowded = cells.ById.size() > kKeptCells;
  // Rows in view, per table, gathered once: walking to each row's index
  // would cost the whole table per cell.
  std::map<const UIGadget*, std::vector<std::int32_t>> inView;
  auto shown = [&](UIGadget& table, std::int32_t handle) {
    // A table with no visible row keeps an empty list here, so all its cells count as out of view.
    auto [entry, fresh] = inView.try_emplace(&table);
    if (fresh && table.Extra->FirstVisibleRow >= 0) {
      auto row = _UI_TableRowAt(table, table.Extra->FirstVisibleRow);
      for (std::int32_t i = table.Extra->FirstVisibleRow; i <= table.Content->LastVisibleRow && row != table.Children.end();
           ++i, ++row) {
        entry->second.push_back(_UI_GadgetHandle(*row));
      }
    }
    for (const std::int32_t h : entry->second) {
      if (h == handle) return true;
    }
    return false;
  };
  for (auto it = cells.ById.begin(); it != cells.ById.end();) {
    bool forget = all;
    if (!forget) {
      UIGadget* row = _UI_GadgetRecord(it->second.Row);
      UIGadget* table = row ? TableOfRow(*row) : nullptr;
      forget = table == nullptr || (crowded && !shown(*table, it->second.Row));
    }
    if (forget) {
      // The key is read from the ById entry, so ByKey has to be erased first.
      cells.ByKey.erase(it->second);
      it = cells.ById.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quillbox::toolkit::access

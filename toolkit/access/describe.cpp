// Roles, names, states and extents of accessible nodes, and which node lies
// under a point or holds the focus.
#include <algorithm>
#include <iterator>

#include "platform/platform.h"
#include "toolkit/access/interfaces.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/items.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/pointer.h"
#include "toolkit/render/drop_down_list.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit::access {

namespace {

using platform::AccessRole;

// The VisualState in which a button is reported as pressed.
constexpr std::int32_t kPressedState = 2;

// Wide, so that sums of extreme positions and sizes cannot overflow.
struct Box {
  std::int64_t X = 0, Y = 0, W = 0, H = 0;
  bool Holds(int x, int y) const { return _UI_PointOver(X, Y, W, H, x, y); }
  // Boxes that only touch do not meet: one spanning 0 to 10 and one starting at 10 have no point
  // in common.
  bool Meets(const Box& o) const { return X < o.X + o.W && o.X < X + W && Y < o.Y + o.H && o.Y < Y + H; }
};

UIGadget* ParentRecord(const UIGadget& gadget) {
  return gadget.Parent == -1 ? nullptr : _UI_GadgetRecord(gadget.Parent);
}

Box GadgetBox(const UIGadget& gadget) {
  // The gadget's own drawn place is the starting point; rows, page tabs and combo entries replace
  // part or all of it below, because what the user sees of them is laid out by their table, panel
  // or box.
  Box box{_UI_AbsoluteX(gadget), _UI_AbsoluteY(gadget), gadget.DrawWidth, gadget.DrawHeight};
  if (const UIGadget* table = TableOfRow(gadget)) {
    // A row spans its table's full width and keeps only its own Y.
    box.X = _UI_AbsoluteX(*table);
    box.W = table->DrawWidth;
    box.H = gadget.Height;
  } else if (IsPageTab(gadget)) {
    UIGadget* panel = ParentRecord(gadget);
    // The tab's box is relative to the panel, so the panel's position is added, widened first to
    // keep the sum in 64 bits.
    const UIBox tab = _UI_PanelTabBox(*panel, PageIndex(gadget), _UI_PanelBarHeight(*panel));
    box = {std::int64_t{_UI_AbsoluteX(*panel)} + tab.X, std::int64_t{_UI_AbsoluteY(*panel)} + tab.Y, tab.Width, tab.Height};
  } else if (UIGadget* combo = ComboOfEntry(gadget)) {
    const UIDropDownGeometry g = _UI_DropDownGeometry(*combo);
    const bool open = UIState.PopupOpen && UIState.PopupGadget == _UI_GadgetHandle(*combo);
    // The box's PositionY is the first entry shown in the list. With PositionY 3, entry 5 is at
    // index 2; with Top 100 and rows 20 high its Y is 140.
    const std::int32_t index = RowIndex(gadget) - combo->Extra->PositionY;
    if (open && g.Valid && index >= 0 && index < g.Rows) {
      box = {_UI_AbsoluteX(*combo), std::int64_t{g.Top} + std::int64_t{index} * g.RowHeight,
             std::int64_t{combo->DrawWidth} - g.ScrollBar, g.RowHeight};
    } else {
      // An entry scrolled out of the list, or in a closed list, gets an empty box, which Showing
      // rejects.
      box = {_UI_AbsoluteX(*combo), g.Top, 0, 0};
    }
  }
  return box;
}

Box NodeBox(const Node& node) {
  switch (node.Kind) {
    case NodeKind::Root: return {0, 0, node.Window->Width, node.Window->Height};
    case NodeKind::Gadget: return GadgetBox(*node.Gadget);
    case NodeKind::Cell: {
      const Box row = GadgetBox(*node.Gadget);
      // A cell with a record of its own gives its X and width, and the row gives Y and height so
      // that all cells of a row line up.
      if (UIGadget* cell = CellRecord(*node.Gadget, node.Column)) {
        return {_UI_AbsoluteX(*cell), row.Y, cell->DrawWidth, row.H};
      }
      // Without a record the cell is placed from its column, whose X counts from the table's left
      // edge.
      const UITableColumn& column = TableOfRow(*node.Gadget)->Extra->Columns[static_cast<std::size_t>(node.Column)];
      return {row.X + column.X, row.Y, column.Width, row.H};
    }
    case NodeKind::Header: {
      const UIGadget& table = *node.Gadget;
      const UITableColumn& column = table.Extra->Columns[static_cast<std::size_t>(node.Column)];
      // Fixed titles are shifted down by the table's PositionY; otherwise they sit at the table's
      // top. With titles switched off the height is 0 and the header does not show.
      const std::int64_t top =
          std::int64_t{_UI_AbsoluteY(table)} + (table.Extra->FixedColumnTitles ? table.Extra->PositionY : 0);
      return {std::int64_t{_UI_AbsoluteX(table)} + column.X, top, column.Width,
              table.Extra->ShowColumnTitles ? table.Extra->ColumnTitleHeight : 0};
    }
    case NodeKind::List: {
      UIGadget& box = *node.Gadget;
      // A closed list has no place, so its box is empty and it does not show.
      if (!(UIState.PopupOpen && UIState.PopupGadget == _UI_GadgetHandle(box))) return {};
      const UIDropDownGeometry g = _UI_DropDownGeometry(box);
      return {_UI_AbsoluteX(box), g.Top, box.DrawWidth, g.Height};
    }
    case NodeKind::ScrollBar: {
      const UIScrollGeometry bars = _UI_LayoutScrollArea(*node.Gadget);
      // For scroll bar nodes Column is the direction: 1 is vertical, anything else horizontal.
      const UIBox track = node.Column == 1 ? bars.VerticalTrack : bars.HorizontalTrack;
      return {std::int64_t{_UI_AbsoluteX(*node.Gadget)} + track.X, std::int64_t{_UI_AbsoluteY(*node.Gadget)} + track.Y, track.Width,
              track.Height};
    }
    case NodeKind::ToolTip: {
      // Its own popup window, placed relative to the window the canvas fills.
      const int popup = UIState.TooltipWindow;
      const int window = node.Gadget->Window;
      // A popup at screen X 300 over a window at 100 gives 200, the same coordinates the canvas
      // uses.
      return {std::int64_t{platform::WindowX(popup)} - platform::WindowX(window),
              std::int64_t{platform::WindowY(popup)} - platform::WindowY(window),
              platform::WindowWidth(popup), platform::WindowHeight(popup)};
    }
    default: return {};
  }
}

// Rows that were never drawn keep no place of their own, so a row shows
// only among the rows its table drew last.
bool RowInView(const UIGadget& row) {
  UIGadget* table = TableOfRow(row);
  // FindRow tells whether the row is in view; a gadget outside a table is never in view by this
  // test.
  return table && FindRow(*table, row).InView;
}

bool Visible(const UIGadget& gadget) {
  // Looks only at Hidden, from the gadget up to the root. Scrolling and unshown pages are left to
  // Showing.
  for (const UIGadget* g = &gadget; g; g = ParentRecord(*g)) {
    if (g->Hidden) return false;
  }
  return true;
}

// Visible, on the pages and branches shown, and inside what encloses it.
bool Showing(const Node& node) {
  // The root fills the canvas and a tooltip has its own window, so neither is tested against
  // enclosing gadgets.
  if (node.Kind == NodeKind::Root || node.Kind == NodeKind::ToolTip) return true;
  const Box box = NodeBox(node);
  // Must come before the overlap tests, because Meets can accept an empty box that lies inside
  // another.
  if (box.W <= 0 || box.H <= 0) return false;
  if (!Visible(*node.Gadget)) return false;
  // A row or cell outside the rows in view may have a stale place, so its box alone proves
  // nothing.
  if ((node.Kind == NodeKind::Cell || TableOfRow(*node.Gadget)) && !RowInView(*node.Gadget)) return false;
  const UIGadget* child = node.Gadget;
  // child trails one step behind parent, so at a panel it is the page the node lies on, or the
  // page itself.
  for (const UIGadget* parent = ParentRecord(*child); parent; child = parent, parent = ParentRecord(*parent)) {
    if (parent->Type == UI_GadgetType_Panel) {
      // All tabs of a multi-page panel can show, whichever page is open. The exception holds for
      // the tab's own node only: a gadget inside an unshown page, or a cell, still fails at the
      // line below.
      const bool tab =
          parent->Extra->PanelMode == UI_PanelMode_Multi && child == node.Gadget && node.Kind == NodeKind::Gadget;
      if (!tab && PageIndex(*child) != _UI_PanelShownChild(*parent)) return false;
    }
    if (parent->Type == UI_GadgetType_ScrollArea || parent->Type == UI_GadgetType_Table || parent->Parent == -1) {
      // The root is let through here, since the last line tests against the window itself.
      if (!box.Meets(GadgetBox(*parent)) && parent->Parent != -1) return false;
    }
  }
  return box.Meets({0, 0, node.Window->Width, node.Window->Height});
}

AccessRole GadgetRole(const UIGadget& gadget) {
  // Place comes before type: a page, row or entry has a type of its own that would give the wrong
  // role.
  if (IsPageTab(gadget)) return AccessRole::PageTab;
  if (TableOfRow(gadget)) return AccessRole::TableRow;
  if (ComboOfEntry(gadget)) return AccessRole::ListItem;
  switch (gadget.Type) {
    case UI_GadgetType_Button: return gadget.AllowToggle ? AccessRole::ToggleButton : AccessRole::PushButton;
    case UI_GadgetType_CheckBox: return AccessRole::CheckBox;
    // Only exclusive options work as a radio group; the others are independent and read as check
    // boxes.
    case UI_GadgetType_Option: return gadget.Extra->Exclusive ? AccessRole::RadioButton : AccessRole::CheckBox;
    case UI_GadgetType_Text: return gadget.Editable ? AccessRole::Text : AccessRole::Label;
    case UI_GadgetType_Image:
    case UI_GadgetType_BarChart:
    case UI_GadgetType_PieChart: return AccessRole::Image;
    // A single tree column is enough to make the whole table a tree table.
    case UI_GadgetType_Table: return _UI_HasTreeColumn(gadget) ? AccessRole::TreeTable : AccessRole::Table;
    case UI_GadgetType_ComboBox: return AccessRole::ComboBox;
    case UI_GadgetType_TrackBar:
    case UI_GadgetType_Spinner: return AccessRole::Slider;
    case UI_GadgetType_ProgressBar: return AccessRole::ProgressBar;
    case UI_GadgetType_Panel:
      return gadget.Extra->PanelMode == UI_PanelMode_Multi ? AccessRole::PageTabList : AccessRole::Panel;
    case UI_GadgetType_ScrollArea: return AccessRole::ScrollPane;
    case UI_GadgetType_DateTime: return AccessRole::Label;
    default: return AccessRole::Panel;
  }
}

std::u16string GadgetName(UIGadget& gadget) {
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  std::u16string name;
  if (UIGadget* table = TableOfRow(gadget)) {
    // A row reads as its cells.
    for (std::size_t c = 0; c < table->Extra->Columns.size(); ++c) {
      const std::u16string cell = CellText(gadget, static_cast<std::int32_t>(c));
      // Empty cells leave no double space: cells "a", "" and "b" read as "a b".
      if (cell.empty()) continue;
      if (!name.empty()) name += u' ';
      name += cell;
    }
    // Rows return here, so they never fall back to a tooltip title.
    return name;
  }
  switch (gadget.Type) {
    case UI_GadgetType_Text:
      // An entry's content is its text, not its name.
      if (!gadget.Editable) name = UI_GetGadgetText(handle);
      break;
    case UI_GadgetType_ComboBox: name = UI_GetGadgetText(handle); break;
    // These show a value or rows rather than a caption, so only the tooltip title can name them.
    case UI_GadgetType_Table:
    case UI_GadgetType_TrackBar:
    case UI_GadgetType_ProgressBar:
    case UI_GadgetType_Spinner: break;
    default: name = gadget.Text; break;
  }
  // An icon-only gadget is named by its tooltip's title.
  if (name.empty()) name = _UI_Extra(gadget).TooltipTitle;
  return name;
}

std::uint32_t GadgetStates(UIGadget& gadget) {
  std::uint32_t s = 0;
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  if (!gadget.Disabled) s |= platform::kAccessEnabled;
  if (_UI_TakesFocus(gadget) || IsPageTab(gadget)) s |= platform::kAccessFocusable;
  // The test against 0 keeps a gadget with handle 0 from matching a FocusGadget of 0.
  if (UIState.FocusGadget == handle && handle != 0) s |= platform::kAccessFocused;
  if (UIGadget* table = TableOfRow(gadget)) {
    s |= platform::kAccessSelectable;
    if (gadget.Value != 0) s |= platform::kAccessSelected;
    if (HasBranch(gadget)) {
      s |= platform::kAccessExpandable;
      if (gadget.Expand != 0) s |= platform::kAccessExpanded;
    }
    // A disabled table disables its rows, whatever their own flag says.
    if (table->Disabled) s &= ~platform::kAccessEnabled;
    return s;
  }
  if (UIGadget* combo = ComboOfEntry(gadget)) {
    s |= platform::kAccessSelectable;
    // Check box entries hold their own state; otherwise the selected entry is the one whose index
    // equals the box's rounded Value.
    const bool selected =
        combo->Extra->ComboBox_CheckBoxes ? gadget.Value != 0 : RowIndex(gadget) == _UI_RoundToInt32(combo->Value);
    if (selected) s |= platform::kAccessSelected;
    if (combo->Extra->ComboBox_CheckBoxes) {
      s |= platform::kAccessCheckable;
      if (gadget.Value != 0) s |= platform::kAccessChecked;
    }
    if (combo->Disabled) s &= ~platform::kAccessEnabled;
    return s;
  }
  // Unlike rows and entries, a tab does not return here, so the states of the page's own type are
  // added below.
  if (IsPageTab(gadget)) {
    s |= platform::kAccessSelectable;
    if (PageIndex(gadget) == _UI_PanelShownChild(*ParentRecord(gadget))) s |= platform::kAccessSelected;
  }
  switch (gadget.Type) {
    case UI_GadgetType_Button:
      if (gadget.AllowToggle) {
        s |= platform::kAccessCheckable;
        // A toggle button that is on counts as both checked and pressed, even when nobody is
        // holding it down.
        if (gadget.Value != 0) s |= platform::kAccessChecked | platform::kAccessPressed;
      }
      // A press can come from the pointer, seen in VisualState, or from a key, recorded in
      // KeyPressedGadget.
      if (gadget.VisualState == kPressedState || UIState.KeyPressedGadget == handle) s |= platform::kAccessPressed;
      break;
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_Option:
      s |= platform::kAccessCheckable;
      if (gadget.Value != 0) s |= platform::kAccessChecked;
      break;
    case UI_GadgetType_Text:
      if (gadget.Editable) {
        s |= platform::kAccessEditable;
        // One of the two line states is always given to an editable text, decided by a single bit
        // of TextMode.
        s |= (gadget.Content->TextMode & UI_TextMode_MultiLine) ? platform::kAccessMultiLine : platform::kAccessSingleLine;
      }
      break;
    case UI_GadgetType_ComboBox:
      s |= platform::kAccessExpandable;
      if (UIState.PopupOpen && UIState.PopupGadget == handle) s |= platform::kAccessExpanded;
      break;
    case UI_GadgetType_Table:
      if (gadget.Extra->MultiSelect) s |= platform::kAccessMultiSelectable;
      break;
    case UI_GadgetType_TrackBar:
    case UI_GadgetType_ProgressBar:
      s |= gadget.Extra->Vertical ? platform::kAccessVertical : platform::kAccessHorizontal;
      break;
    case UI_GadgetType_Panel:
      // Only collapsible panels expand; there Value says whether the panel is open.
      if (gadget.Extra->PanelMode == UI_PanelMode_Collapsible) {
        s |= platform::kAccessExpandable;
        if (gadget.Value != 0) s |= platform::kAccessExpanded;
      }
      break;
    default: break;
  }
  return s;
}

}  // namespace

bool DescribeNode(const Node& node, AccessInfo* info) {
  // On this path the caller's info is left untouched.
  if (node.Kind == NodeKind::None || !info) return false;
  *info = {};
  switch (node.Kind) {
    case NodeKind::Root:
      info->role = AccessRole::Panel;
      info->name = node.Window->Title;
      info->states = platform::kAccessEnabled;
      break;
    case NodeKind::Gadget:
      info->role = GadgetRole(*node.Gadget);
      info->name = GadgetName(*node.Gadget);
      info->description = _UI_Extra(*node.Gadget).TooltipText;
      info->states = GadgetStates(*node.Gadget);
      break;
    case NodeKind::Cell: {
      info->role = AccessRole::TableCell;
      info->name = CellText(*node.Gadget, node.Column);
      // A cell takes over just three of its row's states. Focus and expansion stay with the row,
      // so they are not announced again for each cell.
      const std::uint32_t row = GadgetStates(*node.Gadget);
      info->states = row & (platform::kAccessEnabled | platform::kAccessSelectable | platform::kAccessSelected);
      // Only a cell with its own check box record can be checked, and it uses that record's Value,
      // not the row's.
      if (UIGadget* cell = CellRecord(*node.Gadget, node.Column); cell && cell->Type == UI_GadgetType_CheckBox) {
        info->states |= platform::kAccessCheckable;
        if (cell->Value != 0) info->states |= platform::kAccessChecked;
      }
      break;
    }
    case NodeKind::Header:
      info->role = AccessRole::ColumnHeader;
      info->name = node.Gadget->Extra->Columns[static_cast<std::size_t>(node.Column)].Title;
      info->states = node.Gadget->Disabled ? 0u : std::uint32_t{platform::kAccessEnabled};
      break;
    case NodeKind::ScrollBar:
      info->role = AccessRole::ScrollBar;
      info->states = (node.Gadget->Disabled ? 0u : std::uint32_t{platform::kAccessEnabled}) |
                     (node.Column == 1 ? platform::kAccessVertical : platform::kAccessHorizontal);
      break;
    case NodeKind::ToolTip:
      info->role = AccessRole::ToolTip;
      info->name = _UI_Extra(*node.Gadget).TooltipTitle;
      info->description = _UI_Extra(*node.Gadget).TooltipText;
      info->states = platform::kAccessEnabled;
      break;
    case NodeKind::List:
      info->role = AccessRole::List;
      info->states = node.Gadget->Disabled ? 0u : std::uint32_t{platform::kAccessEnabled};
      // Check boxes let several entries be chosen at once.
      if (node.Gadget->Extra->ComboBox_CheckBoxes) info->states |= platform::kAccessMultiSelectable;
      break;
    default: return false;
  }
  // The root and a tooltip count as visible without asking a gadget; for other nodes a hidden
  // ancestor is enough to withhold both visible and showing.
  const bool visible = node.Kind == NodeKind::Root || node.Kind == NodeKind::ToolTip || Visible(*node.Gadget);
  if (visible) info->states |= platform::kAccessVisible;
  if (visible && Showing(node)) info->states |= platform::kAccessShowing;
  const Box box = NodeBox(node);
  // The sums stay in 64 bits up to this point and are brought down to the range of the result only
  // here.
  info->x = layout::Narrow(box.X);
  info->y = layout::Narrow(box.Y);
  info->width = layout::Narrow(box.W);
  info->height = layout::Narrow(box.H);
  return true;
}

bool Describe(int canvas, AccessId id, AccessInfo* info) { return DescribeNode(Resolve(canvas, id), info); }

namespace {

// The deepest showing node under the point below `node`, 0 for none. A
// table's rows are reached through the rows in view, not by walking them
// all; the page tab shown lets the point through to its page.
AccessId Deepest(int canvas, const Node& node, int x, int y) {
  std::vector<AccessId> candidates;
  if (node.Kind == NodeKind::Gadget && node.Gadget->Type == UI_GadgetType_Table) {
    UIGadget& table = *node.Gadget;
    // A negative FirstVisibleRow means no row is in view, so there is nothing to descend into.
    if (table.Extra->FirstVisibleRow >= 0) {
      auto row = _UI_TableRowAt(table, table.Extra->FirstVisibleRow);
      // The end test is needed besides LastVisibleRow, which may lie past the rows that exist now.
      for (std::int32_t i = table.Extra->FirstVisibleRow; i <= table.Content->LastVisibleRow && row != table.Children.end();
           ++i, ++row) {
        // Hidden rows between the first and last in view still use up an index, so they are
        // skipped here and not in the loop header.
        if (!row->Hidden) candidates.push_back(GadgetId(*row));
      }
    }
  } else {
    candidates = Children(node);
  }
  for (const AccessId child : candidates) {
    const Node candidate = Resolve(canvas, child);
    if (candidate.Kind == NodeKind::None || !Showing(candidate)) continue;
    if (NodeBox(candidate).Holds(x, y)) {
      // The first showing child that holds the point decides; siblings after it are not tried,
      // even if nothing deeper is found.
      const AccessId deeper = Deepest(canvas, candidate, x, y);
      return deeper != 0 ? deeper : child;
    }
    // A tab's box covers the tab alone, so a point on the page misses it. For the page shown the
    // search goes on below the tab anyway, and if that finds nothing the next candidates are
    // tried.
    if (candidate.Kind == NodeKind::Gadget && IsPageTab(*candidate.Gadget) &&
        PageIndex(*candidate.Gadget) == _UI_PanelShownChild(*ParentRecord(*candidate.Gadget))) {
      if (const AccessId deeper = Deepest(canvas, candidate, x, y)) return deeper;
    }
  }
  return 0;
}

}  // namespace

AccessId NodeAt(int canvas, int x, int y) {
  const Node root = Resolve(canvas, 0);
  // 0 is also the root's id, so a point over no other node reads as the root.
  return root.Kind == NodeKind::None ? 0 : Deepest(canvas, root, x, y);
}

AccessId FocusedNode(int canvas) {
  UIGadget* focus = _UI_FocusedGadget();
  // The toolkit has one focused gadget; a canvas it does not belong to reports none.
  if (!focus || focus->Canvas != canvas) return 0;
  // A focused gadget that does not resolve to a node is reported as no focus, so callers do not
  // get an id they cannot use.
  return Resolve(canvas, GadgetId(*focus)).Kind == NodeKind::None ? 0 : GadgetId(*focus);
}

}  // namespace quillbox::toolkit::access

// What an assistive technology can do: actions, the focus, and choosing
// among rows, entries and page tabs. Each does what the pointer or the
// keyboard does, through the same toolkit code, events included.
#include <algorithm>
#include <iterator>
#include <vector>

#include "toolkit/access/interfaces.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/items.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/pointer.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::access {

namespace {

// A Parent of -1 ends the chain, so walks up the tree stop on nullptr.
UIGadget* ParentRecord(const UIGadget& gadget) {
  return gadget.Parent == -1 ? nullptr : _UI_GadgetRecord(gadget.Parent);
}

// The pointer reaches neither hidden nor disabled gadgets, nor what they hold.
bool Operable(const UIGadget& gadget) {
  // Starts at the gadget itself, so one hidden or disabled gadget anywhere up to the root is
  // enough to refuse.
  for (const UIGadget* g = &gadget; g; g = ParentRecord(*g)) {
    if (g->Hidden || g->Disabled) return false;
  }
  return true;
}

// What a press and release on the gadget do besides its own reaction: the
// focus goes where a press sends it, and the gadget and every gadget around
// it post LeftClick, outermost first, as the pointer's walk does.
void Click(UIGadget& gadget) {
  // The focus moves before any click is posted.
  _UI_SetFocus(_UI_FocusTargetOf(&gadget), false);
  std::vector<UIGadget*> chain;
  for (UIGadget* g = &gadget; g; g = ParentRecord(*g)) {
    // Table rows post no click of their own: for a cell the chain holds the cell, its table and
    // what surrounds the table. It is gathered innermost first and therefore posted in reverse.
    if (!TableOfRow(*g)) chain.push_back(g);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) _UI_PostGadgetEvent(**it, UI_EventType_LeftClick);
}

bool ComboOpen(const UIGadget& box) {
  // The toolkit keeps one popup state, so an open popup counts only if it belongs to this box.
  return UIState.PopupOpen && UIState.PopupGadget == _UI_GadgetHandle(box);
}

// An entry chosen in the open list.
bool ChooseEntry(UIGadget& box, std::int32_t index) {
  UIGadget* entry = RowAt(box, index);
  if (!entry || !Operable(box)) return false;
  // With check boxes an entry just flips its own Value: the list stays open, the box's Value is
  // untouched and no Change is posted.
  if (box.Extra->ComboBox_CheckBoxes) {
    entry->Value = entry->Value != 0 ? 0 : 1;
  } else {
    // Taken before Value is overwritten, so that choosing the current entry again, say index 2
    // while Value is 2, closes the list without posting Change.
    const std::int32_t before = _UI_RoundToInt32(box.Value);
    box.Value = static_cast<double>(index);
    if (ComboOpen(box)) _UI_CloseComboList();
    if (index != before) _UI_PostGadgetEvent(box, UI_EventType_Change);
  }
  _UI_InvalidateGadget(box, false);
  return true;
}

bool ChoosePage(UIGadget& page) {
  UIGadget* panel = ParentRecord(page);
  // The panel is what gets operated, so the panel is asked, not the page.
  if (!panel || !Operable(*panel)) return false;
  Click(*panel);
  UI_SetGadgetState(_UI_GadgetHandle(*panel), static_cast<double>(PageIndex(page)));
  _UI_InvalidateGadget(*panel, false);
  return true;
}

std::vector<std::u16string> Actions(const Node& node) {
  if (node.Kind != NodeKind::Gadget) return {};
  UIGadget& g = *node.Gadget;
  // Tabs, entries and rows are recognised by their place in the tree before the type is looked at,
  // since a page can be a gadget of any type.
  if (IsPageTab(g) || ComboOfEntry(g)) return {u"select"};
  if (TableOfRow(g)) {
    if (HasBranch(g)) return {g.Expand != 0 ? u"collapse" : u"expand"};
    return {};
  }
  switch (g.Type) {
    case UI_GadgetType_Button: return {u"press"};
    case UI_GadgetType_CheckBox:
    case UI_GadgetType_Option: return {u"toggle"};
    case UI_GadgetType_ComboBox: return {ComboOpen(g) ? u"close" : u"open"};
    case UI_GadgetType_Panel:
      // Names say what the action would do now, so they change with the gadget's state.
      if (g.Extra->PanelMode == UI_PanelMode_Collapsible && g.AllowToggle)
        return {g.Value != 0 ? u"collapse" : u"expand"};
      return {};
    default: return {};
  }
}

// The node's children that can be chosen: rows, entries or page tabs;
// nullptr for anything else.
UIGadget* ChoiceOwner(const Node& node) {
  // A combo box offers its entries through its List node; asked as a plain gadget it gives
  // nullptr.
  if (node.Kind == NodeKind::List) return node.Gadget;
  if (node.Kind != NodeKind::Gadget) return nullptr;
  UIGadget& g = *node.Gadget;
  if (g.Type == UI_GadgetType_Table) return &g;
  if (g.Type == UI_GadgetType_Panel && g.Extra->PanelMode == UI_PanelMode_Multi) return &g;
  return nullptr;
}

bool EntrySelected(const UIGadget& owner, const UIGadget& child, std::int32_t index) {
  // Selection lives in three places: table rows and check box entries carry it in their own Value,
  // a plain combo box holds the chosen index, and a panel has its shown child.
  switch (owner.Type) {
    case UI_GadgetType_Table: return child.Value != 0;
    case UI_GadgetType_ComboBox:
      return owner.Extra->ComboBox_CheckBoxes ? child.Value != 0 : index == _UI_RoundToInt32(owner.Value);
    default: return index == _UI_PanelShownChild(owner);
  }
}

// The child at a child index (page tabs count only the pages not hidden).
UIGadget* ChoiceAt(int canvas, UIGadget& owner, int index) {
  if (owner.Type != UI_GadgetType_Panel) return RowAt(owner, index);
  // If the second of three pages is hidden, index 1 means the third page.
  const std::vector<AccessId> pages = Children(Resolve(canvas, GadgetId(owner)));
  if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return nullptr;
  return Resolve(canvas, pages[static_cast<std::size_t>(index)]).Gadget;
}

}  // namespace

int ActionCount(int canvas, AccessId id) { return static_cast<int>(Actions(Resolve(canvas, id)).size()); }

std::u16string ActionName(int canvas, AccessId id, int action) {
  const std::vector<std::u16string> actions = Actions(Resolve(canvas, id));
  return action >= 0 && static_cast<std::size_t>(action) < actions.size() ? actions[static_cast<std::size_t>(action)]
                                                                           : std::u16string();
}

bool DoAction(int canvas, AccessId id, int action) {
  const Node node = Resolve(canvas, id);
  const std::vector<std::u16string> actions = Actions(node);
  // Nodes other than gadgets have no actions, so this check also keeps them away from the Gadget
  // access below.
  if (action < 0 || static_cast<std::size_t>(action) >= actions.size()) return false;
  UIGadget& g = *node.Gadget;
  if (IsPageTab(g)) return ChoosePage(g);
  if (UIGadget* box = ComboOfEntry(g)) return ChooseEntry(*box, RowIndex(g));
  if (UIGadget* table = TableOfRow(g)) {
    if (!Operable(*table)) return false;
    _UI_SetFocus(_UI_FocusTargetOf(table), false);
    // The pointer presses the row before its expander takes the click, and
    // a fresh press without modifiers makes the row the only one selected.
    if (const std::int32_t index = RowIndex(g); index >= 0) _UI_SelectTableRow(*table, g, index, false, false);
    // _UI_ApplyTreeBranch is handed only the table and the row, so the new Expand value must be in
    // place before the call.
    g.Expand = g.Expand != 0 ? 0 : 1;
    _UI_ApplyTreeBranch(*table, g);
    for (UIGadget& cell : g.Children) {
      // The click goes out from the tree cell, so the cell, the table and everything around it
      // post LeftClick.
      if (cell.Type == UI_GadgetType_Tree) Click(cell);
    }
    _UI_AccessSync();
    return true;
  }
  if (!Operable(g)) return false;
  if (g.Type == UI_GadgetType_ComboBox) {
    // Closing posts no click; opening clicks first, so the focus has moved before the list
    // appears.
    if (ComboOpen(g)) {
      _UI_CloseComboList();
    } else {
      Click(g);
      _UI_OpenComboList(g);
    }
  } else {
    Click(g);
    // A button without AllowToggle is finished with the click.
    if (g.AllowToggle) _UI_ToggleGadget(g);
  }
  _UI_AccessSync();
  return true;
}

bool GrabFocus(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  if (node.Kind != NodeKind::Gadget && node.Kind != NodeKind::Cell) return false;
  UIGadget* target = node.Gadget;
  // Tabs, rows and cells pass the focus on to their panel or table. For a cell the node's gadget
  // is its row, so the row test covers both.
  if (IsPageTab(*target)) target = ParentRecord(*target);
  if (UIGadget* table = TableOfRow(*target)) target = table;
  if (!target || !_UI_FocusReachable(*target)) return false;
  _UI_SetFocus(target, true);
  _UI_AccessSync();
  return true;
}

int SelectedCount(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  UIGadget* owner = ChoiceOwner(node);
  if (!owner) return 0;
  // A panel shows at most one page, so its count is 0 or 1.
  if (owner->Type == UI_GadgetType_Panel) return _UI_PanelShownChild(*owner) >= 0 ? 1 : 0;
  int count = 0;
  std::int32_t index = 0;
  for (const UIGadget& child : owner->Children) count += EntrySelected(*owner, child, index++) ? 1 : 0;
  return count;
}

AccessId SelectedChild(int canvas, AccessId id, int nth) {
  const Node node = Resolve(canvas, id);
  UIGadget* owner = ChoiceOwner(node);
  if (!owner || nth < 0) return 0;
  if (owner->Type == UI_GadgetType_Panel) {
    const std::int32_t shown = _UI_PanelShownChild(*owner);
    if (nth != 0 || shown < 0) return 0;
    UIGadget* page = RowAt(*owner, shown);
    return page ? GadgetId(*page) : 0;
  }
  std::int32_t index = 0;
  for (const UIGadget& child : owner->Children) {
    // nth goes down only on selected children, because the right side is skipped for others. With
    // rows 1 and 4 selected and nth 1, row 1 lowers it to 0 and row 4 is returned.
    if (EntrySelected(*owner, child, index++) && nth-- == 0) return GadgetId(child);
  }
  return 0;
}

bool IsChildSelected(int canvas, AccessId id, int index) {
  const Node node = Resolve(canvas, id);
  UIGadget* owner = ChoiceOwner(node);
  UIGadget* child = owner ? ChoiceAt(canvas, *owner, index) : nullptr;
  if (!child) return false;
  // A tab's index skips hidden pages, while the shown child is counted among all pages, so it is
  // converted first.
  const std::int32_t position = owner->Type == UI_GadgetType_Panel ? PageIndex(*child) : index;
  return EntrySelected(*owner, *child, position);
}

bool SelectChild(int canvas, AccessId id, int index) {
  const Node node = Resolve(canvas, id);
  UIGadget* owner = ChoiceOwner(node);
  UIGadget* child = owner ? ChoiceAt(canvas, *owner, index) : nullptr;
  if (!child || !Operable(*owner)) return false;
  bool done = false;
  switch (owner->Type) {
    case UI_GadgetType_Table:
      // A press on the row: with MultiSelect it joins the selection as
      // Control adds it, else it becomes the only one.
      if (!(owner->Extra->MultiSelect && child->Value != 0)) {
        // A row already in a multiple selection is left out of this call, which would take it out
        // again; DeselectChild relies on exactly that.
        _UI_SelectTableRow(*owner, *child, index, owner->Extra->MultiSelect != 0, false);
      }
      Click(*owner);
      done = true;
      break;
    case UI_GadgetType_ComboBox:
      // Choosing a ticked entry would untick it, so it counts as done.
      done = owner->Extra->ComboBox_CheckBoxes && child->Value != 0 ? true : ChooseEntry(*owner, index);
      break;
    default: done = ChoosePage(*child); break;
  }
  _UI_AccessSync();
  return done;
}

bool DeselectChild(int canvas, AccessId id, int index) {
  const Node node = Resolve(canvas, id);
  UIGadget* owner = ChoiceOwner(node);
  UIGadget* child = owner ? ChoiceAt(canvas, *owner, index) : nullptr;
  if (!child || !Operable(*owner) || owner->Type == UI_GadgetType_Panel) return false;
  // Already not selected: success, with nothing changed or posted.
  if (!EntrySelected(*owner, *child, index)) return true;
  if (owner->Type == UI_GadgetType_ComboBox) {
    if (!owner->Extra->ComboBox_CheckBoxes) return false;
    // The entry is known to be ticked here, so flipping it unticks it.
    ChooseEntry(*owner, index);
  } else if (owner->Extra->MultiSelect) {
    _UI_SelectTableRow(*owner, *child, index, true, false);
    Click(*owner);
  } else {
    UI_SetGadgetState(_UI_GadgetHandle(*owner), -1);
    Click(*owner);
  }
  _UI_AccessSync();
  return true;
}

bool ClearSelection(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  UIGadget* owner = ChoiceOwner(node);
  if (!owner || !Operable(*owner)) return false;
  if (owner->Type == UI_GadgetType_Table) {
    UI_SetGadgetState(_UI_GadgetHandle(*owner), -1);
    // Rows carry their selection in their own Value, so they are cleared along with the table's
    // state.
    for (UIGadget& row : owner->Children) row.Value = 0;
    _UI_InvalidateGadget(*owner, false);
    Click(*owner);
  } else if (owner->Type == UI_GadgetType_ComboBox && owner->Extra->ComboBox_CheckBoxes) {
    for (UIGadget& entry : owner->Children) entry.Value = 0;
    _UI_InvalidateGadget(*owner, false);
  } else {
    return false;
  }
  _UI_AccessSync();
  return true;
}

}  // namespace quillbox::toolkit::access

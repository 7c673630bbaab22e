// Keeping assistive technologies current: what they were shown of each node
// is remembered, and every sync sends what differs now. Only the nodes a
// client has described are watched, and only those of gadgets marked for
// redraw are compared: every change a listener can notice repaints the
// gadget, so the redraw marks (cleared by the redraw that follows) say where
// to look, and a pointer move that changes one button's look compares one
// node, however large the window.
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/access/events.h"
#include "toolkit/access/interfaces.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"

namespace quillbox::toolkit::access {

namespace {

using platform::AccessEvent;

// Rows, cells and entries out of view are forgotten beyond this many
// watched nodes.
constexpr std::size_t kWatchedBeforePruning = 2048;

struct Seen {
  int Canvas = 0;
  std::int32_t Owner = 0;  // the gadget whose redraw marks tell of changes
  AccessInfo Info;
  std::u16string Text;
  double Value = 0;
  bool ChildrenKnown = false;
  std::vector<AccessId> Children;
  std::uint64_t RecordChanges = 0;  // when Children was taken
};

struct Pending {
  int Canvas = 0;
  AccessId Node = 0;
  AccessEvent Event = AccessEvent::NameChanged;
  int A = 0;
  int B = 0;
  AccessId Child = 0;
  std::u16string Text;
};

struct Snapshot {
  std::int32_t Tooltip = -1;  // its popup window
  std::int32_t Focus = 0;
  std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t> Caret;
  std::int32_t Popup = 0;
};

struct Watch {
  std::unordered_map<AccessId, Seen> Nodes;  // not the roots: their id is 0 on every canvas
  std::map<int, Seen> Roots;                 // by canvas
  std::unordered_map<std::int32_t, std::vector<AccessId>> ByOwner;
  std::map<int, std::u16string> Titles;  // by canvas
  std::map<int, AccessId> Focus;         // by canvas
  Snapshot Last;
  std::size_t SweepAt = kWatchedBeforePruning;
  bool Syncing = false;
};

Watch& Watched() {
  static Watch watch;
  return watch;
}

Snapshot Now() {
  return {UIState.TooltipWindow, UIState.FocusGadget,
          {UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn},
          UIState.PopupOpen ? UIState.PopupGadget : 0};
}

bool SameSnapshot(const Snapshot& a, const Snapshot& b) {
  return a.Tooltip == b.Tooltip && a.Focus == b.Focus && a.Caret == b.Caret && a.Popup == b.Popup;
}

// Rows, cells and headers tell their table's marks, entries and the list
// their combo box's; everything else its own.
std::int32_t OwnerOf(const Node& node) {
  if (node.Kind == NodeKind::Gadget) {
    if (UIGadget* table = TableOfRow(*node.Gadget)) return _UI_GadgetHandle(*table);
    if (UIGadget* box = ComboOfEntry(*node.Gadget)) return _UI_GadgetHandle(*box);
    return _UI_GadgetHandle(*node.Gadget);
  }
  if (node.Kind == NodeKind::Cell) {
    UIGadget* table = TableOfRow(*node.Gadget);
    return table ? _UI_GadgetHandle(*table) : 0;
  }
  return node.Gadget ? _UI_GadgetHandle(*node.Gadget) : 0;
}

bool SomethingMayHaveChanged(const Watch& watch) {
  if (!SameSnapshot(watch.Last, Now())) return true;
  if (watch.Titles.size() != UIState.Windows.size()) return true;
  for (const auto& [number, window] : UIState.Windows) {
    if (window.Root.Dirty || window.Root.ChildDirty || window.Repaint) return true;
    const auto title = watch.Titles.find(window.Canvas);
    if (title == watch.Titles.end() || title->second != window.Title) return true;
  }
  return false;
}

double CurrentValue(const Node& node) {
  if (node.Kind == NodeKind::ScrollBar)
    return node.Column == 1 ? node.Gadget->Extra->PositionY : node.Gadget->Extra->PositionX;
  return node.Gadget->Value;
}

bool Valued(const Node& node) {
  if (node.Kind == NodeKind::ScrollBar) return true;
  if (node.Kind != NodeKind::Gadget) return false;
  const std::int32_t type = node.Gadget->Type;
  return type == UI_GadgetType_TrackBar || type == UI_GadgetType_ProgressBar || type == UI_GadgetType_Spinner;
}

bool Texty(const Node& node) {
  return node.Kind == NodeKind::Cell || (node.Kind == NodeKind::Gadget && node.Gadget->Type == UI_GadgetType_Text);
}

bool ManyChildren(const Node& node) {
  return node.Kind == NodeKind::List || (node.Kind == NodeKind::Gadget && node.Gadget->Type == UI_GadgetType_Table);
}

void Record(Seen& seen, const Node& node) {
  if (Texty(node)) seen.Text = NodeText(node);
  if (Valued(node)) seen.Value = CurrentValue(node);
}

// One removal and one insertion around the common start and end.
void DiffText(int canvas, AccessId id, const std::u16string& was, const std::u16string& now,
              std::vector<Pending>& out) {
  std::size_t head = 0;
  while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
  std::size_t tail = 0;
  while (tail < was.size() - head && tail < now.size() - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  const int at = static_cast<int>(head);
  if (was.size() - head - tail > 0) {
    const std::u16string gone = was.substr(head, was.size() - head - tail);
    out.push_back({canvas, id, AccessEvent::TextRemoved, at, static_cast<int>(gone.size()), 0, gone});
  }
  if (now.size() - head - tail > 0) {
    const std::u16string come = now.substr(head, now.size() - head - tail);
    out.push_back({canvas, id, AccessEvent::TextInserted, at, static_cast<int>(come.size()), 0, come});
  }
}

// Children that left, by their old index from the last, then children that
// came, by their new index; then, when those that stayed are in another
// order (a sort), one reorder for them all.
void DiffChildren(int canvas, AccessId id, const std::vector<AccessId>& was, const std::vector<AccessId>& now,
                  std::vector<Pending>& out) {
  const std::unordered_set<AccessId> before(was.begin(), was.end());
  const std::unordered_set<AccessId> after(now.begin(), now.end());
  std::vector<AccessId> stayed;
  for (std::size_t i = was.size(); i-- > 0;) {
    if (!after.contains(was[i])) {
      out.push_back({canvas, id, AccessEvent::ChildRemoved, static_cast<int>(i), 0, was[i], {}});
    }
  }
  for (const AccessId child : was) {
    if (after.contains(child)) stayed.push_back(child);
  }
  std::size_t kept = 0;
  bool moved = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!before.contains(now[i])) {
      out.push_back({canvas, id, AccessEvent::ChildAdded, static_cast<int>(i), 0, now[i], {}});
    } else if (!moved) {
      moved = kept >= stayed.size() || stayed[kept] != now[i];
      ++kept;
    }
  }
  if (moved) out.push_back({canvas, id, AccessEvent::ChildrenReordered, 0, 0, 0, {}});
}

void DiffNode(int canvas, AccessId id, Seen& seen, const Node& node, std::vector<Pending>& out, bool& rowsChanged) {
  const struct {
    int Canvas;
    AccessId Id;
  } key{canvas, id};
  AccessInfo info;
  DescribeNode(node, &info);
  const std::uint32_t changed = (info.states ^ seen.Info.states) & ~platform::kAccessFocused;
  for (std::uint32_t bit = 1; bit != 0 && bit <= changed; bit <<= 1) {
    if (changed & bit) {
      out.push_back({key.Canvas, key.Id, AccessEvent::StateChanged, static_cast<int>(bit), (info.states & bit) ? 1 : 0, 0, {}});
    }
  }
  if (changed & platform::kAccessSelected) {
    const AccessId parent = ParentId(node);
    const bool told = std::any_of(out.begin(), out.end(), [&](const Pending& e) {
      return e.Event == AccessEvent::SelectionChanged && e.Canvas == key.Canvas && e.Node == parent;
    });
    if (!told) out.push_back({key.Canvas, parent, AccessEvent::SelectionChanged, 0, 0, 0, {}});
  }
  if (info.name != seen.Info.name) out.push_back({key.Canvas, key.Id, AccessEvent::NameChanged, 0, 0, 0, info.name});
  if (info.description != seen.Info.description) {
    out.push_back({key.Canvas, key.Id, AccessEvent::DescriptionChanged, 0, 0, 0, info.description});
  }
  if (info.x != seen.Info.x || info.y != seen.Info.y || info.width != seen.Info.width || info.height != seen.Info.height) {
    out.push_back({key.Canvas, key.Id, AccessEvent::BoundsChanged, 0, 0, 0, {}});
  }
  seen.Info = std::move(info);
  if (Texty(node)) {
    std::u16string text = NodeText(node);
    if (text != seen.Text) DiffText(key.Canvas, key.Id, seen.Text, text, out);
    seen.Text = std::move(text);
  }
  if (Valued(node) && CurrentValue(node) != seen.Value) {
    seen.Value = CurrentValue(node);
    out.push_back({key.Canvas, key.Id, AccessEvent::ValueChanged, 0, 0, 0, {}});
  }
  if (seen.ChildrenKnown) {
    // A long table or list is walked again only when records came, went or
    // moved since it was last walked: a hover or a selection costs nothing.
    const std::uint64_t records = _UI_RecordChanges();
    if (ManyChildren(node) && records == seen.RecordChanges &&
        static_cast<std::size_t>(ChildCount(node)) == seen.Children.size()) {
      return;
    }
    seen.RecordChanges = records;
    std::vector<AccessId> children = Children(node);
    if (children != seen.Children) {
      if (ManyChildren(node)) rowsChanged = true;
      DiffChildren(key.Canvas, key.Id, seen.Children, children, out);
      seen.Children = std::move(children);
    }
  }
}

void Send(const std::vector<Pending>& events) {
  for (const Pending& e : events) platform::AccessNotify(e.Canvas, e.Node, e.Event, e.A, e.B, e.Child, e.Text);
}

}  // namespace

namespace {

bool IsItem(const Node& node) {
  return node.Kind == NodeKind::Cell ||
         (node.Kind == NodeKind::Gadget && (TableOfRow(*node.Gadget) || ComboOfEntry(*node.Gadget)));
}

Seen* Lookup(Watch& watch, int canvas, AccessId id) {
  if (id == 0) {
    const auto root = watch.Roots.find(canvas);
    return root == watch.Roots.end() ? nullptr : &root->second;
  }
  const auto it = watch.Nodes.find(id);
  return it == watch.Nodes.end() || it->second.Canvas != canvas ? nullptr : &it->second;
}

// Compares the watched nodes the gadget owns; those that died are dropped.
void DiffOwned(Watch& watch, std::int32_t owner, std::vector<Pending>& out, bool& rowsChanged) {
  const auto owned = watch.ByOwner.find(owner);
  if (owned == watch.ByOwner.end()) return;
  std::vector<AccessId>& ids = owned->second;
  for (std::size_t i = 0; i < ids.size();) {
    const auto it = watch.Nodes.find(ids[i]);
    const Node node = it == watch.Nodes.end() ? Node{} : Resolve(it->second.Canvas, ids[i]);
    if (node.Kind == NodeKind::None) {
      if (it != watch.Nodes.end()) watch.Nodes.erase(it);
      ids[i] = ids.back();
      ids.pop_back();
      continue;
    }
    DiffNode(it->second.Canvas, ids[i], it->second, node, out, rowsChanged);
    // Rows, cells and entries scrolled out of view are told about no more:
    // a long table costs what is in view.
    if (IsItem(node) && !(it->second.Info.states & platform::kAccessShowing)) {
      watch.Nodes.erase(it);
      ids[i] = ids.back();
      ids.pop_back();
      continue;
    }
    ++i;
  }
}

void DiffRoot(Watch& watch, int canvas, std::vector<Pending>& out, bool& rowsChanged) {
  if (Seen* root = Lookup(watch, canvas, 0)) DiffNode(canvas, 0, *root, Resolve(canvas, 0), out, rowsChanged);
}

// Down the marked branches of a window's gadgets. A marked gadget's
// subtree is compared whole (a page switch or a disabled panel changes what
// is inside); a flattened box's changes are its accessible parent's.
void VisitMarked(Watch& watch, int canvas, UIGadget& gadget, bool marked, std::vector<Pending>& out,
                 bool& rowsChanged) {
  marked = marked || gadget.Dirty;
  const bool holdsItems = gadget.Type == UI_GadgetType_Table || gadget.Type == UI_GadgetType_ComboBox;
  if (!marked && !gadget.ChildDirty) return;
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  // A row marks itself and leaves its table only ChildDirty.
  if (marked || holdsItems) DiffOwned(watch, handle, out, rowsChanged);
  if (marked && gadget.Parent != -1 && Flattened(gadget)) {
    const Node self = Resolve(canvas, handle);
    const AccessId parent = self.Kind == NodeKind::None ? 0 : ParentId(self);
    if (parent == 0) {
      DiffRoot(watch, canvas, out, rowsChanged);
    } else if (const Node up = Resolve(canvas, parent); up.Kind != NodeKind::None) {
      DiffOwned(watch, OwnerOf(up), out, rowsChanged);
    }
  }
  if (holdsItems) return;
  for (UIGadget& child : gadget.Children) VisitMarked(watch, canvas, child, marked, out, rowsChanged);
}

// Once many nodes are watched: what died goes, and rows, cells and entries
// out of view are forgotten.
void Sweep(Watch& watch) {
  watch.ByOwner.clear();
  for (auto it = watch.Nodes.begin(); it != watch.Nodes.end();) {
    const Node node = Resolve(it->second.Canvas, it->first);
    if (node.Kind == NodeKind::None || (IsItem(node) && !(it->second.Info.states & platform::kAccessShowing))) {
      it = watch.Nodes.erase(it);
    } else {
      watch.ByOwner[it->second.Owner].push_back(it->first);
      ++it;
    }
  }
  watch.SweepAt = std::max(kWatchedBeforePruning, 2 * watch.Nodes.size());
  ForgetCells(false);
}

}  // namespace

void Remember(int canvas, AccessId id, const AccessInfo& info) {
  Watch& watch = Watched();
  if (watch.Syncing) return;
  const Node node = Resolve(canvas, id);
  if (node.Kind == NodeKind::None) return;
  if (watch.Titles.find(canvas) == watch.Titles.end()) watch.Titles[canvas] = node.Window->Title;
  if (Seen* seen = Lookup(watch, canvas, id)) {
    seen->Info = info;
    return;
  }
  Seen fresh;
  fresh.Canvas = canvas;
  fresh.Owner = OwnerOf(node);
  fresh.Info = info;
  Record(fresh, node);
  if (id == 0) {
    watch.Roots[canvas] = std::move(fresh);
    return;
  }
  watch.ByOwner[fresh.Owner].push_back(id);
  watch.Nodes.emplace(id, std::move(fresh));
  if (watch.Nodes.size() > watch.SweepAt) Sweep(watch);
}

void RememberChildren(int canvas, AccessId id) {
  Watch& watch = Watched();
  if (watch.Syncing) return;
  Seen* seen = Lookup(watch, canvas, id);
  if (!seen) {
    AccessInfo info;
    if (!DescribeNode(Resolve(canvas, id), &info)) return;
    Remember(canvas, id, info);
    seen = Lookup(watch, canvas, id);
    if (!seen) return;
  }
  if (seen->ChildrenKnown) return;
  seen->ChildrenKnown = true;
  seen->RecordChanges = _UI_RecordChanges();
  seen->Children = Children(Resolve(canvas, id));
}

void ForgetAll() {
  Watch& watch = Watched();
  watch = Watch{};
  ForgetCells(true);
}

void Sync() {
  Watch& watch = Watched();
  if (watch.Syncing || !SomethingMayHaveChanged(watch)) return;
  watch.Syncing = true;
  std::vector<Pending> out;
  const Snapshot before = watch.Last;
  watch.Last = Now();

  bool rowsChanged = false;
  for (auto& [number, window] : UIState.Windows) {
    auto [title, fresh] = watch.Titles.try_emplace(window.Canvas, window.Title);
    if (!fresh && title->second != window.Title) {
      title->second = window.Title;
      out.push_back({window.Canvas, 0, AccessEvent::TitleChanged, 0, 0, 0, window.Title});
    }
    // A tooltip opening or closing is a child of the root coming or going.
    if (window.Repaint || window.Root.Dirty || before.Tooltip != watch.Last.Tooltip) {
      DiffRoot(watch, window.Canvas, out, rowsChanged);
    }
    VisitMarked(watch, window.Canvas, window.Root, window.Repaint != 0, out, rowsChanged);
  }
  // The gadgets that lost and took the focus or the open list, whatever
  // their marks say.
  for (const std::int32_t handle : {before.Focus, watch.Last.Focus, before.Popup, watch.Last.Popup}) {
    if (handle > 0 && _UI_GadgetRecord(handle)) DiffOwned(watch, handle, out, rowsChanged);
  }

  // The focus, and the caret and selection of the text that holds it.
  for (const auto& [number, window] : UIState.Windows) {
    const AccessId focus = FocusedNode(window.Canvas);
    AccessId& told = watch.Focus[window.Canvas];
    if (focus != told) {
      told = focus;
      out.push_back({window.Canvas, focus, AccessEvent::FocusChanged, 0, 0, 0, {}});
    }
  }
  const UIGadget* focus = _UI_GadgetRecord(watch.Last.Focus);
  if (focus && focus->Type == UI_GadgetType_Text && focus->Editable &&
      (before.Focus != watch.Last.Focus || before.Caret != watch.Last.Caret)) {
    const AccessId id = GadgetId(*focus);
    out.push_back({focus->Canvas, id, AccessEvent::CaretMoved, CaretOffset(focus->Canvas, id), 0, 0, {}});
    if (std::get<2>(before.Caret) != std::get<2>(watch.Last.Caret) ||
        std::get<3>(before.Caret) != std::get<3>(watch.Last.Caret) || before.Focus != watch.Last.Focus) {
      out.push_back({focus->Canvas, id, AccessEvent::TextSelectionChanged, 0, 0, 0, {}});
    }
  }
  if (rowsChanged) ForgetCells(false);
  watch.Syncing = false;
  Send(out);
}

}  // namespace quillbox::toolkit::access

namespace quillbox::toolkit {

void _UI_AccessSync() {
  if (platform::AccessWanted()) access::Sync();
}

}  // namespace quillbox::toolkit

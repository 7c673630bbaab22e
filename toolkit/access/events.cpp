// Keeping assistive technologies current: what they were shown of each node
// is remembered, and every sync sends what differs now. Only the nodes a
// client has described are watched, and only polls after which something
// may have changed (a redraw pending, the focus, caret, list or a title
// moved) look at them, so an idle or untouched window costs next to nothing.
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
  AccessInfo Info;
  std::u16string Text;
  double Value = 0;
  bool ChildrenKnown = false;
  std::vector<AccessId> Children;
};

struct Key {
  int Canvas = 0;
  AccessId Id = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return std::hash<AccessId>()(k.Id) ^ (std::hash<int>()(k.Canvas) << 1);
  }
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
  std::int32_t Focus = 0;
  std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t> Caret;
  std::int32_t Popup = 0;
};

struct Watch {
  std::unordered_map<Key, Seen, KeyHash> Nodes;
  std::map<int, std::u16string> Titles;  // by canvas
  std::map<int, AccessId> Focus;         // by canvas
  Snapshot Last;
  bool Syncing = false;
};

Watch& Watched() {
  static Watch watch;
  return watch;
}

Snapshot Now() {
  return {UIState.FocusGadget,
          {UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn},
          UIState.PopupOpen ? UIState.PopupGadget : 0};
}

bool SameSnapshot(const Snapshot& a, const Snapshot& b) {
  return a.Focus == b.Focus && a.Caret == b.Caret && a.Popup == b.Popup;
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

bool Valued(const Node& node) {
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
  if (Valued(node)) seen.Value = node.Gadget->Value;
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
// came, by their new index; a child that only moved is neither.
void DiffChildren(int canvas, AccessId id, const std::vector<AccessId>& was, const std::vector<AccessId>& now,
                  std::vector<Pending>& out) {
  const std::unordered_set<AccessId> before(was.begin(), was.end());
  const std::unordered_set<AccessId> after(now.begin(), now.end());
  for (std::size_t i = was.size(); i-- > 0;) {
    if (!after.contains(was[i])) out.push_back({canvas, id, AccessEvent::ChildRemoved, static_cast<int>(i), 0, was[i], {}});
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!before.contains(now[i])) out.push_back({canvas, id, AccessEvent::ChildAdded, static_cast<int>(i), 0, now[i], {}});
  }
}

void DiffNode(const Key& key, Seen& seen, const Node& node, std::vector<Pending>& out, bool& rowsChanged) {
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
  if (Valued(node) && node.Gadget->Value != seen.Value) {
    seen.Value = node.Gadget->Value;
    out.push_back({key.Canvas, key.Id, AccessEvent::ValueChanged, 0, 0, 0, {}});
  }
  if (seen.ChildrenKnown) {
    // A long table is walked again only when its row count changed.
    if (ManyChildren(node) && static_cast<std::size_t>(ChildCount(node)) == seen.Children.size()) return;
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

void Remember(int canvas, AccessId id, const AccessInfo& info) {
  Watch& watch = Watched();
  if (watch.Syncing) return;
  const Node node = Resolve(canvas, id);
  auto [it, fresh] = watch.Nodes.try_emplace({canvas, id});
  it->second.Info = info;
  if (fresh) Record(it->second, node);
  if (watch.Titles.find(canvas) == watch.Titles.end() && node.Window) watch.Titles[canvas] = node.Window->Title;
}

void RememberChildren(int canvas, AccessId id) {
  Watch& watch = Watched();
  if (watch.Syncing) return;
  auto it = watch.Nodes.find({canvas, id});
  if (it == watch.Nodes.end()) {
    AccessInfo info;
    if (!DescribeNode(Resolve(canvas, id), &info)) return;
    Remember(canvas, id, info);
    it = watch.Nodes.find({canvas, id});
  }
  if (it->second.ChildrenKnown) return;
  it->second.ChildrenKnown = true;
  it->second.Children = Children(Resolve(canvas, id));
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

  for (const auto& [number, window] : UIState.Windows) {
    auto [title, fresh] = watch.Titles.try_emplace(window.Canvas, window.Title);
    if (!fresh && title->second != window.Title) {
      title->second = window.Title;
      out.push_back({window.Canvas, 0, AccessEvent::TitleChanged, 0, 0, 0, window.Title});
    }
  }

  bool rowsChanged = false;
  for (auto it = watch.Nodes.begin(); it != watch.Nodes.end();) {
    const Node node = Resolve(it->first.Canvas, it->first.Id);
    if (node.Kind == NodeKind::None) {
      it = watch.Nodes.erase(it);
      continue;
    }
    DiffNode(it->first, it->second, node, out, rowsChanged);
    ++it;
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

  // What scrolled out of view need not be watched once many are.
  if (watch.Nodes.size() > kWatchedBeforePruning) {
    for (auto it = watch.Nodes.begin(); it != watch.Nodes.end();) {
      const Node node = Resolve(it->first.Canvas, it->first.Id);
      const bool item = node.Kind == NodeKind::Cell ||
                        (node.Kind == NodeKind::Gadget && (TableOfRow(*node.Gadget) || ComboOfEntry(*node.Gadget)));
      if (item && !(it->second.Info.states & platform::kAccessShowing)) {
        it = watch.Nodes.erase(it);
      } else {
        ++it;
      }
    }
    rowsChanged = true;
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

#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/focus.h"

#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

#include "toolkit/core/constants.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/events.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

namespace {

using Children = std::list<UIGadget>;
using Iterator = Children::iterator;

// Which children Tab walks into: all, only the one a panel or scroll area
// shows, or none (a gadget that acts as one: tables, combo boxes, rows,
// Compound gadgets).
enum class Walk { All, One, None };

Walk WalkOf(const UIGadget& gadget) {
  if (gadget.Extra->Compound || gadget.Hidden || gadget.Disabled || gadget.Children.empty()) return Walk::None;
  switch (gadget.Type) {
    case UI_GadgetType_Table:
    case UI_GadgetType_ComboBox:
    case UI_GadgetType_Item:
    case UI_GadgetType_Tree: return Walk::None;
    case UI_GadgetType_ScrollArea:
    case UI_GadgetType_Panel: return Walk::One;
    default: return Walk::All;
  }
}

// The one child shown: a scroll area's content, a panel's page; end() for
// none.
Iterator ShownChild(UIGadget& gadget) {
  if (gadget.Type == UI_GadgetType_ScrollArea) return gadget.Children.begin();
  const std::int32_t shown = _UI_PanelShownChild(gadget);
  if (shown < 0 || static_cast<std::size_t>(shown) >= gadget.Children.size()) return gadget.Children.end();
  return std::next(gadget.Children.begin(), shown);
}

// A place in the tree: each level is a parent and the child taken in it.
struct Level {
  UIGadget* Parent = nullptr;
  Iterator Child;
};
using Path = std::vector<Level>;

UIGadget& At(const Path& path) { return *path.back().Child; }

// Into the first (or last) child Tab walks into; false when there is none.
bool Enter(Path& path, UIGadget& gadget, bool last) {
  switch (WalkOf(gadget)) {
    case Walk::None: return false;
    case Walk::One: {
      const Iterator shown = ShownChild(gadget);
      if (shown == gadget.Children.end()) return false;
      path.push_back({&gadget, shown});
      return true;
    }
    case Walk::All:
      path.push_back({&gadget, last ? std::prev(gadget.Children.end()) : gadget.Children.begin()});
      return true;
  }
  return false;
}

// The next place in tree order; false past the last one.
bool Forward(Path& path, bool enter) {
  if (enter && Enter(path, At(path), false)) return true;
  while (!path.empty()) {
    Level& level = path.back();
    if (WalkOf(*level.Parent) == Walk::All && std::next(level.Child) != level.Parent->Children.end()) {
      ++level.Child;
      return true;
    }
    path.pop_back();
  }
  return false;
}

// The previous place in tree order; false before the first one.
bool Backward(Path& path) {
  Level& level = path.back();
  if (WalkOf(*level.Parent) == Walk::All && level.Child != level.Parent->Children.begin()) {
    --level.Child;
    while (Enter(path, At(path), true)) {
    }
    return true;
  }
  path.pop_back();
  return !path.empty();
}

// The path to a gadget, found by walking up its parents; empty when the
// gadget is a root or not in a window's tree.
Path PathTo(UIGadget& gadget) {
  std::vector<UIGadget*> chain{&gadget};
  while (chain.back()->Parent != -1) {
    UIGadget* parent = _UI_GadgetRecord(chain.back()->Parent);
    if (!parent) return {};
    chain.push_back(parent);
  }
  Path path;
  for (std::size_t k = chain.size() - 1; k > 0; --k) {
    UIGadget* parent = chain[k];
    Iterator it = parent->Children.begin();
    while (it != parent->Children.end() && &*it != chain[k - 1]) ++it;
    if (it == parent->Children.end()) return {};
    path.push_back({parent, it});
  }
  return path;
}

// The path of the last focus moved by Tab, so that the next Tab starts from
// it without searching sibling lists. Trusted only while every level's
// gadget is still the live record it was.
struct CachedLevel {
  std::int32_t Handle = 0;
  const UIGadget* Record = nullptr;
};
struct FocusCache {
  std::int32_t Focus = 0;
  Path Levels;
  std::vector<CachedLevel> Check;
};
FocusCache cache;

void Remember(const Path& path) {
  cache.Levels = path;
  cache.Check.clear();
  for (const Level& level : path) {
    const UIGadget& child = *level.Child;
    cache.Check.push_back({_UI_GadgetHandle(child), &child});
  }
  cache.Focus = path.empty() ? 0 : _UI_GadgetHandle(At(path));
}

Path CurrentPath(UIGadget& focus) {
  if (cache.Focus != 0 && cache.Focus == _UI_GadgetHandle(focus) && cache.Check.size() == cache.Levels.size()) {
    bool valid = true;
    for (const CachedLevel& level : cache.Check) {
      if (_UI_GadgetRecord(level.Handle) != level.Record) {
        valid = false;
        break;
      }
    }
    if (valid) return cache.Levels;
  }
  return PathTo(focus);
}

bool IsEditableText(const UIGadget& gadget) { return gadget.Type == UI_GadgetType_Text && gadget.Editable != 0; }

// The ancestor whose children Tab does not walk into (a table holding an
// edited cell): Tab goes on from it, not from inside it.
std::size_t WalkableDepth(const Path& path) {
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (WalkOf(*path[k].Parent) == Walk::None) return k;
  }
  return path.size();
}

// The marks that repaint where the ring is drawn: a table's ring runs round
// its scroll area.
void InvalidateRing(UIGadget& gadget) {
  UIGadget* target = &gadget;
  if (gadget.Type == UI_GadgetType_Table && gadget.Parent != -1) {
    if (UIGadget* area = _UI_GadgetRecord(gadget.Parent)) target = area;
  }
  _UI_InvalidateGadget(*target, false);
}

}  // namespace

void _UI_SetFocus(UIGadget* gadget, bool keyboard) {
  UIGadget* old = _UI_FocusedGadget();
  const std::uint8_t visible = keyboard ? 1 : 0;
  if (old == gadget) {
    if (gadget && UIState.FocusVisible != visible) InvalidateRing(*gadget);
    UIState.FocusVisible = visible;
    return;
  }
  if (old) InvalidateRing(*old);
  // Ends an edit the way a press elsewhere does: Change when it was edited.
  _UI_DropFocus(true);
  UIState.FocusVisible = visible;
  if (!gadget) return;
  UIState.FocusGadget = _UI_GadgetHandle(*gadget);
  _UI_EditExtra(*gadget).Modified = 0;
  InvalidateRing(*gadget);
}

bool _UI_MoveFocus(std::int32_t window, bool backward) {
  UIWindow* record = _UI_Window(window);
  if (!record) return false;
  UIGadget& root = record->Root;
  Path path;
  const UIGadget* start = nullptr;
  if (UIGadget* focus = _UI_FocusedGadget(); focus && focus->Window == window) {
    path = CurrentPath(*focus);
    path.resize(WalkableDepth(path));
    if (!path.empty()) start = &At(path);
  }
  // The first place in tree order (backward: the last).
  auto begin = [&]() {
    path.clear();
    if (!Enter(path, root, backward)) return false;
    while (backward && Enter(path, At(path), true)) {
    }
    return true;
  };
  bool wrapped = false;
  bool placed = false;
  if (!start) {
    if (!begin()) return false;
    wrapped = true;
    placed = true;
  }
  for (;;) {
    if (!placed && !(backward ? Backward(path) : Forward(path, true))) {
      if (wrapped || !begin()) return false;
      wrapped = true;
    }
    placed = false;
    UIGadget& candidate = At(path);
    if (&candidate == start && !_UI_TakesFocus(candidate)) return false;
    if (&candidate == start || _UI_TakesFocus(candidate)) {
      // Round once without another taker, the focus stays, now shown.
      _UI_SetFocus(&candidate, true);
      Remember(path);
      return true;
    }
  }
}

UIGadget* _UI_FocusTargetOf(UIGadget* pressed) {
  if (!pressed) return nullptr;
  if (IsEditableText(*pressed) && _UI_TakesFocus(*pressed)) return pressed;
  auto parentOf = [](UIGadget* gadget) { return gadget->Parent == -1 ? nullptr : _UI_GadgetRecord(gadget->Parent); };
  // Whatever lies in a table (its rows and cells) gives the focus to it.
  for (UIGadget* gadget = pressed; gadget; gadget = parentOf(gadget)) {
    if (gadget->Type == UI_GadgetType_Table) return _UI_TakesFocus(*gadget) ? gadget : nullptr;
  }
  for (UIGadget* gadget = pressed; gadget; gadget = parentOf(gadget)) {
    if (_UI_TakesFocus(*gadget)) return gadget;
  }
  return nullptr;
}

void _UI_CheckFocus() {
  UIGadget* focus = _UI_FocusedGadget();
  if (UIState.FocusGadget > 0 && !focus) {
    _UI_DropFocus(false);
    return;
  }
  if (!focus || _UI_FocusReachable(*focus)) return;
  const std::int32_t window = focus->Window;
  const std::uint8_t visible = UIState.FocusVisible;
  // From where it was, on to the next that can take it.
  if (!_UI_MoveFocus(window, false) || !_UI_FocusedGadget() || !_UI_FocusReachable(*_UI_FocusedGadget())) {
    _UI_SetFocus(nullptr, false);
  }
  UIState.FocusVisible = _UI_FocusedGadget() ? visible : 0;
}

}  // namespace quillbox::toolkit

#include "toolkit/core/registry.h"

#include <array>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/platform.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/row_cells.h"
#include "toolkit/core/state.h"
#include "toolkit/core/hooks.h"

namespace quillbox::toolkit {

namespace {

// Handles are handed out in order, so live ones lie close together: a table
// indexed by handle, in pages made on first use and freed with their last
// record, costs a pointer per record where a hash map cost five times that
// (a table of many rows holds two records a row).
constexpr std::int32_t kPageBits = 12;
constexpr std::int32_t kPageSize = 1 << kPageBits;

struct HandlePage {
  std::array<UIGadget*, kPageSize> Records{};
  std::int32_t Live = 0;
};

// A record keeps its own handle (UIGadget::Handle), so the registry needs no
// map from records back to handles.
struct HandleRegistry {
  std::vector<std::unique_ptr<HandlePage>> Pages;
  // Handles are not reused until the range wraps, so a stale handle does not
  // silently address a newer record.
  std::int32_t Next = UI_FirstRecordHandle;
  std::uint64_t Changes = 0;
};

HandleRegistry& Registry() {
  static HandleRegistry registry;
  return registry;
}

std::size_t PageOf(std::int32_t id) { return static_cast<std::size_t>(id - UI_FirstRecordHandle) >> kPageBits; }
std::size_t SlotOf(std::int32_t id) { return static_cast<std::size_t>(id - UI_FirstRecordHandle) & (kPageSize - 1); }

UIGadget* Find(const HandleRegistry& registry, std::int32_t id) {
  if (id < UI_FirstRecordHandle) return nullptr;
  const std::size_t page = PageOf(id);
  if (page >= registry.Pages.size() || !registry.Pages[page]) return nullptr;
  return registry.Pages[page]->Records[SlotOf(id)];
}

void Insert(HandleRegistry& registry, std::int32_t id, UIGadget* record) {
  const std::size_t page = PageOf(id);
  if (page >= registry.Pages.size()) registry.Pages.resize(page + 1);
  if (!registry.Pages[page]) registry.Pages[page] = std::make_unique<HandlePage>();
  HandlePage& slots = *registry.Pages[page];
  slots.Records[SlotOf(id)] = record;
  ++slots.Live;
}

void Erase(HandleRegistry& registry, std::int32_t id) {
  const std::size_t page = PageOf(id);
  HandlePage& slots = *registry.Pages[page];
  slots.Records[SlotOf(id)] = nullptr;
  if (--slots.Live > 0) return;
  registry.Pages[page].reset();
  while (!registry.Pages.empty() && !registry.Pages.back()) registry.Pages.pop_back();
}

std::int32_t NewHandle(HandleRegistry& registry) {
  for (;;) {
    std::int32_t id = registry.Next;
    registry.Next = id == std::numeric_limits<std::int32_t>::max() ? UI_FirstRecordHandle : id + 1;
    if (!Find(registry, id)) return id;
  }
}

// The record's handle while the registry maps it to this very record.
std::int32_t LiveHandle(const HandleRegistry& registry, const UIGadget& record) {
  if (record.Handle == 0) return 0;
  return Find(registry, record.Handle) == &record ? record.Handle : 0;
}

void Unregister(HandleRegistry& registry, UIGadget& record, std::unordered_set<std::int32_t>& removed) {
  for (UIGadget& child : record.Children) Unregister(registry, child, removed);
  const std::int32_t handle = LiveHandle(registry, record);
  if (handle == 0) return;
  removed.insert(handle);
  Erase(registry, handle);
  record.Handle = 0;
}

}  // namespace

std::int32_t _UI_RegisterGadget(UIGadget& record) {
  HandleRegistry& registry = Registry();
  if (const std::int32_t handle = LiveHandle(registry, record)) return handle;
  std::int32_t id = NewHandle(registry);
  ++registry.Changes;
  Insert(registry, id, &record);
  record.Handle = id;
  return id;
}

void _UI_UnregisterGadgetTree(UIGadget& record) {
  std::unordered_set<std::int32_t> removed;
  Unregister(Registry(), record, removed);
  if (removed.empty()) return;
  ++Registry().Changes;
  std::erase_if(UIState.GadgetNumbers, [&](const auto& entry) { return removed.contains(entry.second); });
  if (UICoreHooks.GadgetsFreed) UICoreHooks.GadgetsFreed(removed);
}

std::uint64_t _UI_RecordChanges() { return Registry().Changes; }

void _UI_NoteRecordsMoved() { ++Registry().Changes; }

void _UI_ResetGadgetHandles() {
  HandleRegistry& registry = Registry();
  registry.Pages.clear();
  registry.Next = UI_FirstRecordHandle;
}

UIGadget* _UI_GadgetRecord(std::int32_t recordHandle) {
  UIGadget* record = Find(Registry(), recordHandle);
  // Whoever holds a row's handle may read or change its cells.
  if (record && record->CellsPending) _UI_MakeRowCells(*record);
  return record;
}

std::int32_t _UI_GadgetHandle(const UIGadget& record) {
  return LiveHandle(Registry(), record);
}

std::int32_t _UI_GadgetFromNumber(std::int32_t handle) {
  if (auto it = UIState.GadgetNumbers.find(handle); it != UIState.GadgetNumbers.end()) return it->second;
  return _UI_GadgetRecord(handle) ? handle : 0;
}

std::int32_t _UI_GadgetNumber(std::int32_t recordHandle) {
  if (UIState.GadgetNumbers.contains(recordHandle)) return recordHandle;
  for (const auto& [number, handle] : UIState.GadgetNumbers) {
    if (handle == recordHandle) return number;
  }
  return recordHandle;
}

UIGadget* _UI_Gadget(std::int32_t handle) {
  return _UI_GadgetRecord(_UI_GadgetFromNumber(handle));
}

UIWindow* _UI_Window(std::int32_t window) {
  auto it = UIState.Windows.find(window);
  return it == UIState.Windows.end() ? nullptr : &it->second;
}

std::int32_t UI_WindowRootGadget(std::int32_t window) {
  UIWindow* record = platform::IsWindow(window) ? _UI_Window(window) : nullptr;
  if (!record) {
    _UI_ReportError(u"UI_WindowRootGadget", u"Window not initialized");
    return 0;
  }
  return _UI_GadgetHandle(record->Root);
}

std::int32_t UI_IsGadgetChildOfType(std::int32_t gadget, std::int32_t type) {
  const UIGadget* record = _UI_Gadget(gadget);
  if (!record) {
    _UI_ReportError(u"UI_IsGadgetChildOfType", u"Gadget not initialized");
    return 0;
  }
  if (record->Parent == -1) return 0;
  std::int32_t ancestorHandle = record->Parent;
  while (const UIGadget* ancestor = _UI_GadgetRecord(ancestorHandle)) {
    if (ancestor->Type == type) return ancestorHandle;
    if (ancestor->Parent == -1) return 0;
    ancestorHandle = ancestor->Parent;
  }
  return 0;
}

}  // namespace quillbox::toolkit

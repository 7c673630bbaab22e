// Gadget handles and numbers, and the lookups every operation starts with.
//
// A record handle is an id from a range that gadget numbers never reach; the
// registry maps live ids to records, so a stale or unknown handle resolves to
// 0 ("not initialized") instead of to freed memory. A gadget number is what
// the application chose in the constructor; GadgetNumbers maps it to the
// record handle of the newest gadget created with it.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Record handles start here; gadget numbers must stay below.
constexpr std::int32_t UI_FirstRecordHandle = 0x10000000;

// Gives a record that has its final address a handle (an already registered
// record keeps its own).
std::int32_t _UI_RegisterGadget(UIGadget& record);
// Unregisters the record and its whole subtree and drops the gadget numbers
// that lead to them. Call it before the record leaves its list.
void _UI_UnregisterGadgetTree(UIGadget& record);
// Forgets every handle (start-up).
void _UI_ResetGadgetHandles();
// Counts records registered, unregistered and moved among their siblings
// (_UI_NoteRecordsMoved), so that whoever keeps a copy of a long list of
// children (the accessible tree) knows when it may differ without walking it.
std::uint64_t _UI_RecordChanges();
void _UI_NoteRecordsMoved();

// The record behind a record handle, nullptr when it is not live. A table
// row's pending cells are made first (toolkit/core/row_cells.h).
UIGadget* _UI_GadgetRecord(std::int32_t recordHandle);
// The record handle of a registered record, 0 otherwise.
std::int32_t _UI_GadgetHandle(const UIGadget& record);

// Gadget number or record handle -> record handle; 0 when it leads to no
// live record.
std::int32_t _UI_GadgetFromNumber(std::int32_t handle);
// Record handle -> the number the application gave the gadget, else the
// handle itself: what events name the gadget by.
std::int32_t _UI_GadgetNumber(std::int32_t recordHandle);
// Gadget number or record handle -> record, nullptr when not initialized.
UIGadget* _UI_Gadget(std::int32_t handle);

// The toolkit window with this number, nullptr when there is none.
UIWindow* _UI_Window(std::int32_t window);

std::int32_t UI_WindowRootGadget(std::int32_t window);
// Nearest proper ancestor of the given type, 0 when there is none.
std::int32_t UI_IsGadgetChildOfType(std::int32_t gadget, std::int32_t type);

}  // namespace quillbox::toolkit

/*
 * Ties each table row to its project entry through an id: the row's item data holds the id, and
 * session.RowEntries maps it to a pointer to the entry. Ids come from a counter, not from row
 * numbers, so removing a row leaves the others' links intact. An entry must stay at its address
 * while its row exists.
 */
#include "app/file_table.h"

#include "app/main_window.h"
#include "app/message_text.h"
#include "toolkit/core/rounding.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

void AppendFileRow(Session& session, IncludeFile& entry) {
  const std::int32_t id = session.NextRowId++;
  session.RowEntries[id] = &entry;
  const std::int32_t row = tk::UI_AddGadgetItem(Table_Includes, -1, RowName(entry.Path));
  tk::UI_SetGadgetItemData(Table_Includes, -1, id);
  // The table shows names only; two main.pb from different folders are told
  // apart by the full path over the row. The row's record comes with its cells.
  const tk::UIGadget* record = tk::_UI_Gadget(row);
  if (record && !record->Children.empty()) {
    tk::UI_SetGadgetTooltip(tk::_UI_GadgetHandle(record->Children.front()), u"", entry.Path);
  }
}

void ClearFileTable(Session& session) {
  tk::UI_ClearGadgetItems(Table_Includes);
  session.RowEntries.clear();
}

void FillFileTable(Session& session) {
  ClearFileTable(session);
  for (IncludeFile& entry : session.Current.Files) AppendFileRow(session, entry);
}

void RemoveFileRow(Session& session, std::int32_t row) {
  // The id is read from the row itself, so this has to come before the row is removed.
  session.RowEntries.erase(tk::UI_GetGadgetItemData(Table_Includes, row));
  tk::UI_RemoveGadgetItem(Table_Includes, row);
}

IncludeFile* FileOfRow(const Session& session, std::int32_t row) {
  if (row < 0 || row >= tk::UI_CountGadgetItems(Table_Includes)) return nullptr;
  // An id without an entry gives null rather than a new, empty map entry.
  const auto found = session.RowEntries.find(tk::UI_GetGadgetItemData(Table_Includes, row));
  return found == session.RowEntries.end() ? nullptr : found->second;
}

std::int32_t SelectedFileRow() { return tk::_UI_RoundToInt32(tk::UI_GetGadgetState(Table_Includes)); }

}  // namespace quillbox::app

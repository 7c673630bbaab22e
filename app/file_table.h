// The file table: one row per project entry, in project order, showing the
// file's name; each row leads back to its entry.
#pragma once

#include <cstdint>

#include "app/session.h"

namespace quillbox::app {

// Appends a row for `entry`, which must belong to session.Current.
void AppendFileRow(Session& session, IncludeFile& entry);
// Empties the table (and its selection).
void ClearFileTable(Session& session);
// The table anew from the project's entries, in order; no selection.
void FillFileTable(Session& session);
// Removes row `row`; the table then has no selection.
void RemoveFileRow(Session& session, std::int32_t row);
// The entry row `row` shows; null for a row that does not exist.
IncludeFile* FileOfRow(const Session& session, std::int32_t row);
// The table's selected row, -1 for none.
std::int32_t SelectedFileRow();

}  // namespace quillbox::app

// Unsaved changes: the project differs from the file it was loaded from or
// last saved to (a new project: from a new project). The title shows it,
// and closing such a project asks first.
#pragma once

#include "app/session.h"

namespace quillbox::app {

bool HasUnsavedChanges(const Session& session);
// The project as it stands is what its file holds: after a load or a save,
// and for a new project.
void MarkSaved(Session& session);
// Sets the window's title (WindowTitle), which marks unsaved changes.
void UpdateWindowTitle(const Session& session);

enum class Closing { Unchanged, Saved, Discarded, Cancelled };
// Before the project is closed (the window closed, New, Load): with unsaved
// changes, asks "Save changes to name.qbx before closing?" with Save, Close
// without Saving and Cancel; Save runs the Save command, and a save that
// did not happen counts as Cancel. The project may go unless Cancelled.
Closing AskToCloseProject(Session& session);

}  // namespace quillbox::app

// The user's commands: what a click on one of the main window's buttons,
// check boxes or its file table does to the project. Each runs to the end,
// dialogs included, and leaves the window showing the project.
#pragma once

#include <cstdint>
#include <string>

#include "app/session.h"

namespace quillbox::app {

// Project commands: after a confirmation, a new empty project; a project
// file read in; the project written to a file; the documentation page
// written. A failure says so in a message box and leaves the project as it
// was.
void NewCommand(Session& session);
void LoadCommand(Session& session);
void SaveCommand(Session& session);
void ExportCommand(Session& session);

// File-list commands: add a source file, remove the selected one, move it a
// row up (-1) or down (+1).
void AddFileCommand(Session& session);
void DeleteFileCommand(Session& session);
void MoveFileCommand(Session& session, int step);

// Option commands: a check box's state into its export switch; a colour
// chosen in the colour dialog into the button's page colour.
void SwitchCommand(Session& session, std::int32_t checkBox);
void ColorCommand(Session& session, std::int32_t colorButton);

// "Quillbox", or "Quillbox - name.qbx" once the project has a file.
std::u16string WindowTitle(const Session& session);

}  // namespace quillbox::app

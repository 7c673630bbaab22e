// The user's commands: what a click on one of the main window's buttons,
// check boxes or its file table does to the project. Each runs to the end,
// dialogs included, and leaves the window showing the project.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/session.h"

namespace quillbox::app {

// Project commands: after a confirmation, a new empty project; a project
// file read in; the project written to a file (answers whether it was); the
// documentation page written. A failure says so in a message box and leaves
// the project as it was. New and Load ask first about unsaved changes
// (unsaved_changes.h).
void NewCommand(Session& session);
void LoadCommand(Session& session);
bool SaveCommand(Session& session);
void ExportCommand(Session& session);
// What Load does with the chosen file, and what opening a project from the
// command line or by dropping it on the window does: the project read from
// `path` replaces the one shown, or a message box says why it could not be
// read and the project stays. A file that does not look like a project is
// opened only when the user says so.
void OpenProject(Session& session, const std::u16string& path);
// The window's close button, Control+Q and W: the window closes (Quit) once
// unsaved changes are saved or given up.
void CloseCommand(Session& session);

// File-list commands: add a source file, remove the selected one, move it a
// row up (-1) or down (+1).
void AddFileCommand(Session& session);
void DeleteFileCommand(Session& session);
void MoveFileCommand(Session& session, int step);

// Option commands: a check box's state into its export switch; a colour
// chosen in the colour dialog into the button's page colour.
void SwitchCommand(Session& session, std::int32_t checkBox);
void ColorCommand(Session& session, std::int32_t colorButton);

// Files dropped on the main window, in the order dropped: each source file
// (*.pb, *.pbi, in any case) is added as Add adds one, a project file
// (*.qbx) is opened as Load opens one, and any other file is passed over.
void DropFilesCommand(Session& session, const std::vector<std::string>& paths);

// Control+N, O, S and E run New, Load, Save and Export; Control+Q and
// Control+W close the window as its close button does (CloseCommand). With
// the file table focused, Delete, Insert, Alt+Up and Alt+Down do what
// Delete, Add, Up and Down do, when those buttons are enabled. Answers
// whether the key was one of them; other keys are left to the window.
bool ShortcutCommand(Session& session, int key, int modifiers);

// "Quillbox", or "Quillbox - name.qbx" once the project has a file; with a
// "*" in front while there are unsaved changes.
std::u16string WindowTitle(const Session& session);

}  // namespace quillbox::app

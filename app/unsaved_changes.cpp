#include "app/unsaved_changes.h"

#include "app/commands.h"
#include "app/main_window.h"
#include "app/message_text.h"
#include "docengine/html_writer.h"
#include "docengine/project_file.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

// The file's text says all that a save keeps, so comparing it also knows
// that a switch turned off and on again is no change.
bool HasUnsavedChanges(const Session& session) { return ProjectFileText(session.Current) != session.SavedText; }

void MarkSaved(Session& session) { session.SavedText = ProjectFileText(session.Current); }

void UpdateWindowTitle(const Session& session) {
  const std::u16string title = WindowTitle(session);
  const toolkit::UIWindow* window = toolkit::_UI_Window(kMainWindow);
  if (!window || window->Title != title) toolkit::UI_SetWindowTitle(kMainWindow, title);
}

Closing AskToCloseProject(Session& session) {
  if (!HasUnsavedChanges(session)) return Closing::Unchanged;
  const std::u16string name =
      session.ProjectPath.empty() ? u"this project" : MessagePath(FileName(session.ProjectPath));
  switch (platform::MessageBox(u"Unsaved Changes", u"Save changes to " + name + u" before closing?",
                               platform::kMessageSaveChanges)) {
    case platform::kResultSave: return SaveCommand(session) ? Closing::Saved : Closing::Cancelled;
    case platform::kResultDiscard: return Closing::Discarded;
    default: return Closing::Cancelled;
  }
}

}  // namespace quillbox::app

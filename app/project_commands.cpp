// New, Load, Save and Export: the commands that start, read and write a
// project and write its page.
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/export_warnings.h"
#include "app/file_table.h"
#include "app/main_window.h"
#include "app/message_text.h"
#include "app/save_choice.h"
#include "app/unsaved_changes.h"
#include "docengine/export.h"
#include "docengine/html_writer.h"
#include "docengine/project_check.h"
#include "docengine/project_file.h"
#include "docengine/project_paths.h"
#include "docengine/same_file.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

namespace {

constexpr char16_t kProjectFilter[] = u"Quillbox Projects|*.qbx";

void Tell(std::u16string_view title, const std::u16string& text) {
  platform::MessageBox(title, text, platform::kMessageOk);
}

std::u16string Quoted(std::u16string_view path) {
  std::u16string quoted = u"'";
  quoted += MessagePath(path);
  quoted += u'\'';
  return quoted;
}

// A project that starts afresh, new or read from its file.
void ShowProject(Session& session) {
  MarkSaved(session);
  FillFileTable(session);
  UpdateWindowTitle(session);
  RefreshMainWindow(session.Current);
}

// Asks whether a file that does not look like a project is to be opened all
// the same; true for one that looks like a project.
bool OpenAnyway(const std::u16string& path) {
  const std::string doubt = NotAProjectFileReason(PathBytes(path));
  if (doubt.empty()) return true;
  const std::u16string text = Quoted(FileName(path)) + u" is not a Quillbox project: " + Utf8ToUtf16(doubt) +
                              u".\nOpen it anyway?";
  return platform::MessageBox(u"Load Project", text, platform::kMessageYesNo) == platform::kResultYes;
}

// Reads the project file at `path` into `loaded`, or says why it could not.
bool ReadProject(Project& loaded, const std::u16string& path) {
  // A project of its own: a file that cannot be read must not cost the user
  // the project they have.
  NewProject(loaded);
  std::string reason;
  if (LoadProjectFile(loaded, PathBytes(path), &reason)) return true;
  Tell(u"Load Project", u"The project " + Quoted(path) + u" couldn't be loaded: " + Utf8ToUtf16(reason));
  return false;
}

}  // namespace

std::u16string WindowTitle(const Session& session) {
  const std::u16string_view mark = HasUnsavedChanges(session) ? u"*" : u"";
  if (session.ProjectPath.empty()) return std::u16string(mark) + u"Quillbox";
  return std::u16string(mark) + u"Quillbox - " + std::u16string(FileName(session.ProjectPath));
}

void NewCommand(Session& session) {
  // Unsaved changes make the question the one about them.
  if (HasUnsavedChanges(session)) {
    if (AskToCloseProject(session) == Closing::Cancelled) return;
  } else if (platform::MessageBox(u"New Project", u"Are you sure you want to start a new project?",
                                  platform::kMessageYesNo) != platform::kResultYes) {
    return;
  }
  NewProject(session.Current);
  session.ProjectPath.clear();
  ShowProject(session);
}

void LoadCommand(Session& session) {
  const std::u16string path = platform::OpenFileDialog(u"Load Project", u"", kProjectFilter, 0);
  if (!path.empty()) OpenProject(session, path);
}

void OpenProject(Session& session, const std::u16string& path) {
  if (!OpenAnyway(path)) return;
  Project loaded;
  if (!ReadProject(loaded, path)) return;
  // Asked once the file is known to be readable; saving may have written
  // the very file, so it is read again.
  const Closing closing = AskToCloseProject(session);
  if (closing == Closing::Cancelled || (closing == Closing::Saved && !ReadProject(loaded, path))) return;
  session.Current = std::move(loaded);
  session.ProjectPath = path;
  ShowProject(session);
}

bool SaveCommand(Session& session) {
  const std::u16string path = ChooseFileToWrite(u"Save Project", kProjectFilter, u".qbx");
  if (path.empty()) return false;
  const std::string nativePath = PathBytes(path);
  // Relative paths are relative to the project file's folder; they stay as
  // they were when the file is not written.
  std::vector<std::u16string> paths;
  for (const IncludeFile& file : session.Current.Files) paths.push_back(file.Path);
  RebaseRelativePaths(session.Current, FolderOf(nativePath));
  std::string reason;
  if (!SaveProjectFile(session.Current, nativePath, &reason)) {
    auto kept = paths.begin();
    for (IncludeFile& file : session.Current.Files) file.Path = std::move(*kept++);
    Tell(u"Save Project", u"The project couldn't be saved to " + Quoted(path) + u": " + Utf8ToUtf16(reason));
    return false;
  }
  session.ProjectPath = path;
  MarkSaved(session);
  UpdateWindowTitle(session);
  return true;
}

void CloseCommand(Session& session) {
  if (AskToCloseProject(session) != Closing::Cancelled) tk::UIState.Quit = 1;
}

void ExportCommand(Session& session) {
  if (session.Current.Files.empty()) {
    Tell(u"Export", u"The project has no files yet. Add a PureBasic file to document, then export.");
    return;
  }
  const std::u16string path = ChooseFileToWrite(u"Output file", u"HTML file|*.html", u".html");
  if (path.empty()) return;
  const std::string nativePath = PathBytes(path);
  if (const std::u16string input = InputAtOutput(session.Current, session.ProjectPath, nativePath); !input.empty()) {
    const bool projectFile = input == session.ProjectPath;
    Tell(u"Export", u"The documentation was not written: " + Quoted(path) + u" is " +
                        (projectFile ? u"the project file" : u"one of the project's source files") +
                        u". Choose another file for the page.");
    return;
  }
  std::string reason;
  bool written = false;
  ProjectDiagnostics diagnostics;  // the default kinds
  std::vector<UnopenedSource> unopened;
  try {
    // The engine's export, as quillbox-export runs it: two cores, and one
    // message for every source it could not open instead of a box each.
    written = ExportDocumentation(
        session.Current, nativePath,
        [&](const IncludeFile& file, const std::string& why) {
          // Named where it was looked for.
          unopened.push_back({MessagePath(PathFromBytes(SourceFilePath(file))), why});
        },
        &reason, &diagnostics);
  } catch (const std::bad_alloc&) {
    // The scanned documentation is what took the memory: give it back, and
    // the project the user is working on stays.
    ClearDocumentation(session.Current);
    reason = "Not enough memory for the documentation of these sources";
  }
  if (!unopened.empty()) Tell(kScanErrorTitle, UnopenedSourcesMessage(unopened));
  if (!written) {
    Tell(u"Export", u"The documentation couldn't be written to " + Quoted(path) + u": " + Utf8ToUtf16(reason));
    return;
  }
  session.OutputPath = path;
  // Sources are read as UTF-8, so a UTF-16 file gives nothing; its byte-order
  // mark gives it away.
  std::u16string utf16;
  for (const IncludeFile& file : session.Current.Files) {
    if (file.Utf16) {
      utf16 += (utf16.empty() ? u"" : u"\n") + Quoted(MessagePath(PathFromBytes(SourceFilePath(file)))) +
               u" is UTF-16 text; Quillbox reads UTF-8, so its documentation is not in the page.";
    }
  }
  if (!utf16.empty()) Tell(u"Export", utf16);
  if (const std::u16string warned = ExportWarningsMessage(SortedDiagnostics(session.Current, diagnostics));
      !warned.empty()) {
    Tell(u"Export", warned);
  }
}

}  // namespace quillbox::app

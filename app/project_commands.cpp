// New, Load, Save and Export: the commands that start, read and write a
// project and write its page.
#include <new>
#include <string>
#include <utility>

#include "app/commands.h"
#include "app/export_warnings.h"
#include "app/file_table.h"
#include "app/main_window.h"
#include "docengine/html_writer.h"
#include "docengine/project_file.h"
#include "docengine/same_file.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

namespace {

constexpr char16_t kProjectFilter[] = u"Quillbox Projects|*.qbx";

// `path` with `extension` (lower case) appended unless it already ends in
// it, in any case.
std::u16string WithExtension(std::u16string path, std::u16string_view extension) {
  if (path.size() < extension.size() || ToLower(std::u16string_view(path).substr(path.size() - extension.size())) != extension) {
    path += extension;
  }
  return path;
}

void Tell(std::u16string_view title, const std::u16string& text) {
  platform::MessageBox(title, text, platform::kMessageOk);
}

std::u16string Quoted(std::u16string_view path) {
  std::u16string quoted = u"'";
  quoted += path;
  quoted += u'\'';
  return quoted;
}

void ShowProject(Session& session) {
  FillFileTable(session);
  tk::UI_SetWindowTitle(kMainWindow, WindowTitle(session));
  RefreshMainWindow(session.Current);
}

}  // namespace

std::u16string WindowTitle(const Session& session) {
  if (session.ProjectPath.empty()) return u"Quillbox";
  return u"Quillbox - " + std::u16string(FileName(session.ProjectPath));
}

void NewCommand(Session& session) {
  if (platform::MessageBox(u"New Project", u"Are you sure you want to start a new project?", platform::kMessageYesNo) !=
      platform::kResultYes) {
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
  // Read into a project of its own: a file that cannot be read must not cost
  // the user the project they have.
  Project loaded;
  NewProject(loaded);
  std::string reason;
  if (!LoadProjectFile(loaded, Utf16ToUtf8(path), &reason)) {
    Tell(u"Load Project", u"The project " + Quoted(path) + u" couldn't be loaded: " + Utf8ToUtf16(reason));
    return;
  }
  session.Current = std::move(loaded);
  session.ProjectPath = path;
  ShowProject(session);
}

void SaveCommand(Session& session) {
  std::u16string path = platform::SaveFileDialog(u"Save Project", u"", kProjectFilter, 0);
  if (path.empty()) return;
  path = WithExtension(std::move(path), u".qbx");
  std::string reason;
  if (!SaveProjectFile(session.Current, Utf16ToUtf8(path), &reason)) {
    Tell(u"Save Project", u"The project couldn't be saved to " + Quoted(path) + u": " + Utf8ToUtf16(reason));
    return;
  }
  session.ProjectPath = path;
  tk::UI_SetWindowTitle(kMainWindow, WindowTitle(session));
}

void ExportCommand(Session& session) {
  if (session.Current.Files.empty()) {
    Tell(u"Export", u"The project has no files yet. Add a PureBasic file to document, then export.");
    return;
  }
  std::u16string path = platform::SaveFileDialog(u"Output file", u"", u"HTML file|*.html", 0);
  if (path.empty()) return;
  path = WithExtension(std::move(path), u".html");
  const std::string nativePath = Utf16ToUtf8(path);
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
  try {
    ClearDocumentation(session.Current);
    PrepareDiagnostics(diagnostics, session.Current);
    const std::int32_t rows = tk::UI_CountGadgetItems(Table_Includes);
    LineReader reader;
    for (std::int32_t row = 0; row < rows; ++row) {
      IncludeFile* entry = FileOfRow(session, row);
      // Rows are in the order of the files.
      FileDiagnostics* noticed = static_cast<std::size_t>(row) < diagnostics.Files.size() ? &diagnostics.Files[row] : nullptr;
      if (entry && !ScanIncludeFile(session.Current, *entry, reader, nullptr, noticed)) {
        Tell(kScanErrorTitle, ScanErrorMessage(entry->Path));
      }
    }
    CheckProject(session.Current, nativePath, diagnostics);
    written = WriteDocumentation(session.Current, nativePath, &reason);
  } catch (const std::bad_alloc&) {
    // The scanned documentation is what took the memory: give it back, and
    // the project the user is working on stays.
    ClearDocumentation(session.Current);
    reason = "Not enough memory for the documentation of these sources";
  }
  if (!written) {
    Tell(u"Export", u"The documentation couldn't be written to " + Quoted(path) + u": " + Utf8ToUtf16(reason));
    return;
  }
  session.OutputPath = path;
  if (const std::u16string warned = ExportWarningsMessage(SortedDiagnostics(session.Current, diagnostics));
      !warned.empty()) {
    Tell(u"Export", warned);
  }
}

}  // namespace quillbox::app

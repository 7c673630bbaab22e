// Files dropped on the main window from a file manager.
#include <string_view>

#include "app/commands.h"
#include "app/file_table.h"
#include "app/main_window.h"
#include "docengine/project_paths.h"
#include "docengine/text.h"

namespace quillbox::app {

namespace {

// The path must be longer than the extension, so ".pb" alone does not match. Lower-casing is done
// on the path's tail, so `extension` must be lower case already.
bool EndsWith(std::u16string_view path, std::u16string_view extension) {
  return path.size() > extension.size() && ToLower(path.substr(path.size() - extension.size())) == extension;
}

}  // namespace

void DropFilesCommand(Session& session, const std::vector<std::string>& paths) {
  bool added = false;
  for (const std::string& native : paths) {
    const std::u16string path = PathFromBytes(native);
    if (EndsWith(path, u".pb") || EndsWith(path, u".pbi")) {
      AppendFileRow(session, AddIncludeFile(session.Current, path));
      added = true;
    } else if (EndsWith(path, u".qbx")) {
      // Order matters: for a.pb, b.qbx, c.pb, a.pb joins the project shown before b.qbx is opened,
      // c.pb the one shown afterwards.
      OpenProject(session, path);
    }
  }
  if (added) RefreshMainWindow(session.Current);
}

}  // namespace quillbox::app

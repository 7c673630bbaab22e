/*
 * Runs the save dialog until it yields a name that may be written or the user cancels, passing
 * each chosen name through WithExtension and asking before a name the dialog never showed replaces
 * something.
 */
#include "app/save_choice.h"

#include <sys/stat.h>

#include "app/message_text.h"
#include "docengine/html_writer.h"
#include "docengine/project_paths.h"
#include "docengine/text.h"
#include "platform/platform.h"

namespace quillbox::app {

std::u16string WithExtension(std::u16string path, std::u16string_view extension) {
  // The size test comes first, since the subtraction would wrap for a path shorter than the
  // extension. With u".qbx", "A.QBX" stays as typed and "a.txt" becomes "a.txt.qbx".
  if (path.size() < extension.size() || ToLower(std::u16string_view(path).substr(path.size() - extension.size())) != extension) {
    path += extension;
  }
  return path;
}

std::u16string ChooseFileToWrite(std::u16string_view title, std::u16string_view filter, std::u16string_view extension) {
  for (;;) {
    const std::u16string chosen = platform::SaveFileDialog(title, u"", filter, 0);
    if (chosen.empty()) return {};
    std::u16string path = WithExtension(chosen, extension);
    struct stat st {};
    // Anything of that name, a dangling link included, is the user's.
    if (path == chosen || ::lstat(PathBytes(path).c_str(), &st) != 0) return path;
    const std::u16string question = u"A file named '" + MessagePath(FileName(path)) +
                                    u"' already exists. Do you want to replace it?";
    if (platform::MessageBox(title, question, platform::kMessageYesNo) == platform::kResultYes) return path;
  }
}

}  // namespace quillbox::app

#include "docengine/export.h"

#include "docengine/html_writer.h"
#include "docengine/tag_scanner.h"

namespace quillbox {

bool ExportDocumentation(Project& project, const std::string& outputPath,
                         const UnopenedFileHandler& onUnopened, std::string* reason) {
  ClearDocumentation(project);
  std::string unopened;
  LineReader reader;
  for (IncludeFile& file : project.Files) {
    if (!ScanIncludeFile(project, file, reader, &unopened) && onUnopened) onUnopened(file, unopened);
  }
  return WriteDocumentation(project, outputPath, reason);
}

}  // namespace quillbox

// The whole export: empty the documentation, scan every file (two halves of
// the list on two threads), write the page while the checks over the whole
// project run on the second thread.
#pragma once

#include <functional>
#include <string>

#include "docengine/diagnostics.h"
#include "docengine/page_extras.h"
#include "docengine/project.h"

namespace quillbox {

// Called for each file that could not be opened, with the system's reason,
// in list order once every file was scanned.
using UnopenedFileHandler = std::function<void(const IncludeFile& file, const std::string& reason)>;

// Returns whether the page was written; `reason` receives the system's reason
// when it was not. With `diagnostics`, what the scan and the checks over
// the project notice goes there, one entry per file; the page is the same.
bool ExportDocumentation(Project& project, const std::string& outputPath,
                         const UnopenedFileHandler& onUnopened, std::string* reason = nullptr,
                         ProjectDiagnostics* diagnostics = nullptr, const PageExtras& extras = {});

}  // namespace quillbox

// What the program says after writing a page whose sources gave warnings.
#pragma once

#include <string>
#include <vector>

#include "docengine/diagnostics.h"

namespace quillbox::app {

// How many warnings there were and the first few, one a line as
// "file:line: message"; empty when there were none.
std::u16string ExportWarningsMessage(const std::vector<LocatedDiagnostic>& warnings);

}  // namespace quillbox::app

// What the program says after writing a page whose sources gave warnings.
#pragma once

#include <string>
#include <vector>

#include "docengine/diagnostics.h"

namespace quillbox::app {

// How many warnings there were and the first few, one a line as
// "file:line: message"; empty when there were none.
std::u16string ExportWarningsMessage(const std::vector<LocatedDiagnostic>& warnings);

// A source the export could not open: its path as shown, and the system's
// reason.
struct UnopenedSource {
  std::u16string Path;
  std::string Reason;
};

// One message for every source an export could not open: a single one as it
// has always been told, several counted with the first few named.
std::u16string UnopenedSourcesMessage(const std::vector<UnopenedSource>& sources);

}  // namespace quillbox::app

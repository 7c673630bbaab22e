// quillbox-export's warning options (-Wall, -Wkind, -Wno-kind, -Werror, -w,
// --coverage) and the coverage table it prints.
#pragma once

#include <ostream>
#include <string>

#include "docengine/diagnostics.h"

namespace quillbox {

struct WarningOptions {
  DiagnosticSet Kinds = kDefaultDiagnostics;
  bool Errors = false;    // -Werror: warnings fail the run
  bool Coverage = false;  // --coverage: the table after the export
};

// Takes `arg` when it is a warning option, applied in the order given. A
// -W option naming no kind is taken with `problem` saying so.
bool TakeWarningOption(const std::string& arg, WarningOptions& options, std::string& problem);

// The options' part of --help.
extern const char* const kWarningHelp;

// Documented items out of all, per file and in total, with percentages.
void PrintCoverage(const Project& project, const ProjectDiagnostics& diagnostics, std::ostream& out);

}  // namespace quillbox

/*
 * Turns warning arguments into a set of kinds and two flags, one argument per call, and lays out
 * the coverage counts as an aligned table. Each call edits what earlier calls left in the options,
 * so a later argument overrides an earlier one. The table is gathered as text before anything is
 * printed, because a column's width is known only once its last cell exists.
 */
#include "cli/warning_options.h"

#include <algorithm>
#include <array>
#include <vector>

#include "docengine/text.h"

namespace quillbox {

const char* const kWarningHelp =
    "Warnings go to standard error as PATH:LINE:COLUMN: warning: MESSAGE [-WKIND],\n"
    "in file and line order. Kinds: unknown-tag, ignored-tag, broken-link,\n"
    "unknown-parameter, block-start, unclosed-block, duplicate-anchor,\n"
    "missing-image (on unless turned off) and undocumented (off unless asked for).\n"
    "  -Wall          turn on every kind\n"
    "  -WKIND         turn on one kind;  -Wno-KIND  turn it off\n"
    "  -w             turn off every kind\n"
    "  -Werror        warnings fail the run with exit status 3 (the page is still written)\n"
    "  --coverage     after the export, print on standard output how many procedures,\n"
    "                 parameters, structures and enumerations are documented, per file\n"
    "                 and in total\n";

bool TakeWarningOption(const std::string& arg, WarningOptions& options, std::string& problem) {
  if (arg == "--coverage") {
    options.Coverage = true;
    return true;
  }
  if (arg == "-w") {
    options.Kinds = 0;
    return true;
  }
  // False leaves the argument to the caller, with the options and `problem` untouched.
  if (!arg.starts_with("-W")) return false;
  std::string_view name = std::string_view(arg).substr(2);
  const bool off = name.starts_with("no-");
  if (off) name.remove_prefix(3);
  DiagnosticKind kind{};
  // -Wno-all empties the set just as -w does, while -Wno-error leaves the kinds alone.
  if (name == "all") {
    options.Kinds = off ? 0 : kAllDiagnostics;
  } else if (name == "error") {
    options.Errors = !off;
  } else if (DiagnosticFromName(name, kind)) {
    // One bit changes: -Wall then -Wno-broken-link keeps every kind except broken-link.
    options.Kinds = off ? options.Kinds & ~Only(kind) : options.Kinds | Only(kind);
  } else {
    problem = "unknown warning option '" + arg + "'";
  }
  return true;
}

namespace {

std::string Cell(std::uint32_t documented, std::uint32_t all) {
  // A dash marks nothing to document, and keeps zero out of the division below.
  if (all == 0) return "-";
  // Rounded down, so that 100% means all of them.
  const std::uint64_t percent = std::uint64_t{documented} * 100 / all;
  // For 199 of 200, 19900 / 200 gives "199/200 99%".
  return std::to_string(documented) + "/" + std::to_string(all) + " " + std::to_string(percent) + "%";
}

std::array<std::string, 5> Row(std::string name, const CoverageCounts& c) {
  return {std::move(name), Cell(c.DocumentedProcedures, c.Procedures), Cell(c.DocumentedParameters, c.Parameters),
          Cell(c.DocumentedStructures, c.Structures), Cell(c.DocumentedEnumerations, c.Enumerations)};
}

}  // namespace

void PrintCoverage(const Project& project, const ProjectDiagnostics& diagnostics, std::ostream& out) {
  std::vector<std::array<std::string, 5>> rows = {{"coverage", "procedures", "parameters", "structures", "enumerations"}};
  std::size_t i = 0;
  for (const IncludeFile& file : project.Files) {
    // Files and counts are paired by position, so rows stop when the counts run out.
    if (i >= diagnostics.Files.size()) break;
    rows.push_back(Row(Utf16ToUtf8(file.Path), diagnostics.Files[i++].Coverage));
  }
  rows.push_back(Row("total", TotalCoverage(diagnostics)));
  std::array<std::size_t, 5> widths{};
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const auto& row : rows) {
    // Names are padded on the right, cells on the left; no width is below its cell's size, so the
    // subtractions cannot wrap.
    std::string line = row[0] + std::string(widths[0] - row[0].size(), ' ');
    for (std::size_t c = 1; c < row.size(); ++c) {
      line += "  " + std::string(widths[c] - row[c].size(), ' ') + row[c];
    }
    out << line << '\n';
  }
}

}  // namespace quillbox

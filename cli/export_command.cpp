#include "cli/export_command.h"

#include <new>

#include "cli/warning_options.h"
#include "cli/watch.h"
#include "docengine/export.h"
#include "docengine/json_writer.h"
#include "docengine/project_check.h"
#include "docengine/project_file.h"
#include "docengine/project_paths.h"
#include "docengine/same_file.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

constexpr const char* kUsage =
    "Usage: quillbox-export [OPTIONS] [WARNING OPTIONS] PROJECT.qbx OUTPUT.html\n"
    "       quillbox-export [OPTIONS] [WARNING OPTIONS] -o OUTPUT.html SOURCE.pb [SOURCE.pbi ...]\n"
    "       quillbox-export --help | --version\n";

constexpr const char* kHelp =
    "Writes the HTML reference page of a Quillbox project.\n"
    "\n"
    "With a project file, the page is built from its options, colours and files.\n"
    "With -o, a new project with default options holds the given source files in\n"
    "the order given.\n"
    "\n"
    "Exit status: 0 on success; 1 when a source file could not be opened or is\n"
    "UTF-16 text (the page is still written); 2 for a usage error, a project file\n"
    "that cannot be read, a page that cannot be written, or an output that is the\n"
    "project file or one of its sources; 3 for warnings with -Werror (the page is\n"
    "still written). The first of 2, 1 and 3 that applies is the status.\n"
    "\n"
    "Options:\n"
    "  --search       a search box that filters the table of contents\n"
    "  --permalinks   a \"\xC2\xB6\" link on every item's heading, unique ids for items\n"
    "  --responsive   a layout for phones and a print stylesheet\n"
    "  --json FILE    also write the documentation as JSON to FILE (- for standard output)\n"
    "  --watch        export again whenever a source or the project file changes\n";

struct Arguments {
  std::string Project;
  std::string Output;
  std::vector<std::string> Sources;
  WarningOptions Warnings;
  PageExtras Extras;
  std::string Json;  // empty for none
  bool Watch = false;
};

// Returns an empty text when the arguments are good, else what is wrong.
std::string Parse(const std::vector<std::string>& args, Arguments& parsed) {
  std::vector<std::string> positional;
  bool hasOutput = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a == "-o") {
      if (hasOutput) return "-o given twice";
      if (i + 1 >= args.size()) return "-o needs an output file";
      parsed.Output = args[++i];
      hasOutput = true;
    } else if (std::string problem; !optionsEnded && TakeWarningOption(a, parsed.Warnings, problem)) {
      if (!problem.empty()) return problem;
    } else if (!optionsEnded && (a == "--search" || a == "--permalinks" || a == "--responsive")) {
      (a == "--search" ? parsed.Extras.Search : a == "--permalinks" ? parsed.Extras.Permalinks
                                                                    : parsed.Extras.Responsive) = true;
    } else if (!optionsEnded && a == "--json") {
      if (!parsed.Json.empty()) return "--json given twice";
      if (i + 1 >= args.size() || args[i + 1].empty()) return "--json needs a file";
      parsed.Json = args[++i];
    } else if (!optionsEnded && a == "--watch") {
      parsed.Watch = true;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      return "unknown option '" + a + "'";
    } else {
      positional.push_back(a);
    }
  }
  if (hasOutput) {
    if (positional.empty()) return "no source files given";
    parsed.Sources = positional;
  } else {
    if (positional.size() != 2) return "expected a project file and an output file";
    parsed.Project = positional[0];
    parsed.Output = positional[1];
  }
  if (parsed.Json == parsed.Output) return "--json and the page name the same file";
  return {};
}

int ExportOnce(const Arguments& parsed, std::ostream& out, std::ostream& err, std::vector<std::string>* inputs,
               std::size_t* warningCount);

}  // namespace

int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") {
    out << kUsage << '\n' << kHelp << '\n' << kWarningHelp;
    return kExitOk;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "quillbox-export " << QUILLBOX_VERSION << '\n';
    return kExitOk;
  }
  Arguments parsed;
  if (const std::string problem = Parse(args, parsed); !problem.empty()) {
    err << "quillbox-export: " << problem << '\n' << kUsage;
    return kExitFailure;
  }
  if (parsed.Watch) {
    return WatchAndExport(
        [&](std::vector<std::string>& inputs, std::size_t& warnings) {
          return ExportOnce(parsed, out, err, &inputs, &warnings);
        },
        out, err);
  }
  return ExportOnce(parsed, out, err, nullptr, nullptr);
}

namespace {

// Warnings are written to standard error in pieces of about this size.
constexpr std::size_t kWarningBatch = std::size_t{16} << 10;

// Prints every warning in compiler form; returns how many there were.
std::size_t PrintWarnings(const Project& project, const ProjectDiagnostics& diagnostics, std::ostream& err) {
  // Few writes, not two for each of thousands of lines to an unbuffered
  // stream, from a buffer that stays small however many lines there are:
  // they are printed while memory is at its peak.
  std::string lines;
  lines.reserve(2 * kWarningBatch);
  std::size_t count = 0;
  const IncludeFile* pathOf = nullptr;
  std::string path;
  VisitSortedDiagnostics(project, diagnostics, [&](const LocatedDiagnostic& warning) {
    ++count;
    if (warning.File != pathOf) {
      pathOf = warning.File;
      path = SourceFilePath(*pathOf);
    }
    AppendCompilerForm(warning, path, lines);
    lines += '\n';
    if (lines.size() >= kWarningBatch) {
      err << lines;
      lines.clear();
    }
  });
  err << lines;
  return count;
}

// Loads the project and exports it; `inputs`, when given, receives the files
// the page is made from, and `warningCount` how many warnings were printed.
int ExportOnce(const Arguments& parsed, std::ostream& out, std::ostream& err, std::vector<std::string>* inputs,
               std::size_t* warningCount) {
  if (warningCount) *warningCount = 0;
  if (inputs) {
    inputs->clear();
    if (!parsed.Project.empty()) inputs->push_back(parsed.Project);
    for (const std::string& source : parsed.Sources) inputs->push_back(source);
  }
  Project project;
  NewProject(project);
  if (!parsed.Project.empty()) {
    // Scripts keep working: a file that does not look like a project is read
    // as one all the same, after a word.
    if (const std::string doubt = NotAProjectFileReason(parsed.Project); !doubt.empty()) {
      err << "quillbox-export: warning: '" << parsed.Project << "' is not a Quillbox project: " << doubt
          << "; reading it as one all the same\n";
    }
    std::string reason;
    if (!LoadProjectFile(project, parsed.Project, &reason)) {
      err << "quillbox-export: cannot read project file '" << parsed.Project << "': " << reason << '\n';
      return kExitFailure;
    }
  }
  for (const std::string& source : parsed.Sources) AddIncludeFile(project, PathFromBytes(source));
  if (inputs) {
    // The files as they are opened: relative to the project file's folder.
    for (const IncludeFile& file : project.Files) {
      if (!parsed.Project.empty()) inputs->push_back(SourceFilePath(file));
    }
  }
  for (const std::string& output : {parsed.Output, parsed.Json}) {
    if (output.empty() || output == "-") continue;
    if (const std::u16string input = InputAtOutput(project, PathFromBytes(parsed.Project), output); !input.empty()) {
      err << "quillbox-export: refusing to write '" << output << "': it is the same file as '"
          << PathBytes(input) << "', which the page is made from\n";
      return kExitFailure;
    }
  }

  bool unopened = false;
  std::string reason;
  bool written = false;
  ProjectDiagnostics diagnostics;
  diagnostics.Kinds = parsed.Warnings.Kinds;
  diagnostics.CountCoverage = parsed.Warnings.Coverage;
  // The warnings go out while the page is written: nothing else is printed
  // until the export returns, and the page never goes to standard error.
  std::size_t warnings = 0;
  bool printed = false;
  diagnostics.Checked = [&](const ProjectDiagnostics& found) {
    warnings = PrintWarnings(project, found, err);
    printed = true;
  };
  try {
    written = ExportDocumentation(
        project, parsed.Output,
        [&](const IncludeFile& file, const std::string& why) {
          // The message of the program's box, with the reason it leaves out.
          // It names the file where it was looked for, in its own bytes.
          std::string message = PathBytes(ScanErrorMessage(PathFromBytes(SourceFilePath(file))));
          if (!message.empty() && message.back() == '.') message.pop_back();
          err << message << ": " << why << '\n';
          unopened = true;
        },
        &reason, &diagnostics, parsed.Extras);
  } catch (const std::bad_alloc&) {
    // The page is written through an anonymous file: the old page stays and
    // nothing is left behind.
    err << "quillbox-export: not enough memory to export '" << parsed.Output << "'; the sources are too large\n";
    return kExitFailure;
  }
  // With no kind on and no coverage asked for, nothing was checked.
  if (!printed) warnings = PrintWarnings(project, diagnostics, err);
  if (warningCount) *warningCount = warnings;
  if (!written) {
    err << "quillbox-export: cannot write '" << parsed.Output << "': " << reason << '\n';
    return kExitFailure;
  }
  if (parsed.Warnings.Coverage) PrintCoverage(project, diagnostics, out);
  if (!parsed.Json.empty() && !WriteDocumentationJson(project, parsed.Json, &reason)) {
    err << "quillbox-export: cannot write '" << parsed.Json << "': " << reason << '\n';
    return kExitFailure;
  }
  // Sources are read as UTF-8, so a UTF-16 file gives an empty page in
  // silence; its byte-order mark gives it away.
  for (const IncludeFile& file : project.Files) {
    if (file.Utf16) {
      err << "quillbox-export: '" << SourceFilePath(file) << "' is UTF-16 text; Quillbox reads UTF-8\n";
      unopened = true;
    }
  }
  if (unopened) return kExitSourceUnopened;
  return parsed.Warnings.Errors && warnings > 0 ? kExitWarnings : kExitOk;
}

}  // namespace

}  // namespace quillbox

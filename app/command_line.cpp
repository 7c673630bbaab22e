/*
 * Walks the arguments once, left to right, and returns at the first one that settles the outcome,
 * so `a.qbx b.qbx --help` is a misuse, not a request for help.
 */
#include "app/command_line.h"

namespace quillbox::app {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool options = true;
  for (const std::string& arg : args) {
    // After the first "--" a dash has no special meaning, so `-- -a.qbx` opens "-a.qbx".
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      return {CommandLine::Help, {}, {}};
    } else if (options && arg == "--version") {
      return {CommandLine::Version, {}, {}};
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return {CommandLine::Misuse, {}, "unknown option '" + arg + "'"};
    } else if (!line.Project.empty()) {
      return {CommandLine::Misuse, {}, "one project at a time"};
    } else if (arg.empty()) {
      // An empty Project means none was given, so an empty argument cannot be stored as one.
      return {CommandLine::Misuse, {}, "an empty project path"};
    } else {
      line.Project = arg;
    }
  }
  return line;
}

std::string UsageText() {
  return "usage: quillbox [PROJECT.qbx]\n"
         "       quillbox --help | --version\n"
         "Opens the Quillbox window, with PROJECT.qbx loaded when one is given.\n"
         "Keys: Ctrl+N new project, Ctrl+O load, Ctrl+S save, Ctrl+E export,\n"
         "Ctrl+Q or Ctrl+W close the window.\n";
}

}  // namespace quillbox::app

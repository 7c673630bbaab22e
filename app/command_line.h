// What `quillbox` was started with: a project to open, or a request for its
// usage or version, which it prints without opening a window.
#pragma once

#include <string>
#include <vector>

namespace quillbox::app {

struct CommandLine {
  enum Action { Run, Help, Version, Misuse };
  Action What = Run;
  std::string Project;  // the project file to open, as given; empty for none
  std::string Problem;  // for Misuse: what was wrong
};

// `args` without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace quillbox::app

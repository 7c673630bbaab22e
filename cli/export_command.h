// The quillbox-export command: batch export without a display.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quillbox {

inline constexpr int kExitOk = 0;
inline constexpr int kExitSourceUnopened = 1;  // the page was still written
inline constexpr int kExitFailure = 2;         // usage, unreadable project, unwritable page
inline constexpr int kExitWarnings = 3;        // warnings with -Werror; the page was still written

// Runs the command with its arguments (without the program name).
int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quillbox

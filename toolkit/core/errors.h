// The one error reporter. Every misuse of the toolkit ends here as
// "ERROR: " + operation + "(): " + problem; DebugLevel chooses silence (0),
// a "Debug" message box (1), or the box followed by program end (2).
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace quillbox::toolkit {

void _UI_Error(std::u16string_view message);
// Builds the message from the operation's name and the problem.
void _UI_ReportError(std::u16string_view operation, std::u16string_view problem);

// The messages reported, oldest first, whatever the DebugLevel, so that tests
// can read them without a message box. Only the newest few thousand are kept.
const std::deque<std::u16string>& _UI_ErrorLog();
void _UI_ClearErrorLog();

}  // namespace quillbox::toolkit

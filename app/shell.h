// The program's control flow: start-up after the toolkit runs, and the main
// loop that turns the user's clicks into commands until the window closes.
#pragma once

#include <cstdint>

#include "app/session.h"

namespace quillbox::app {

// Defines "Windows 10", sets the tooltip and double-click timing, builds the
// main window, and shows a new empty project in it. The platform and the
// toolkit (UI_InitToolkit) must be running.
void StartUp(Session& session);

// Runs the command of the gadget the user clicked; other gadgets do nothing.
void RunCommand(Session& session, std::int32_t gadget);

// One round of the main loop: handles one pending event, or, when none is
// pending, redraws what changed and waits for the next event (or the next
// moment a tooltip or a drag needs a turn). Answers false once the main
// window was asked to close and everything pending was handled.
bool MainLoopStep(Session& session);

// Runs the main loop until the window is closed, then tears the platform
// down. Answers the process's exit code.
int RunMainLoop(Session& session);

}  // namespace quillbox::app

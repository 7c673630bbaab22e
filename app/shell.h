// The program's control flow: start-up after the toolkit runs, and the main
// loop that keeps the window drawn until the user closes it.
#pragma once

namespace quillbox {
struct Project;
}

namespace quillbox::app {

// Defines "Windows 10", sets the tooltip and double-click timing, builds the
// main window, and shows a new empty project in it. The platform and the
// toolkit (UI_InitToolkit) must be running.
void StartUp(Project& project);

// One round of the main loop: handles one pending platform event, or, when
// none is pending, redraws what changed and pauses 10 ms. Answers false once
// the main window was asked to close and everything pending was handled.
bool MainLoopStep();

// Runs the main loop until the window is closed, then tears the platform
// down. Answers the process's exit code.
int RunMainLoop();

}  // namespace quillbox::app

// quillbox: the desktop program.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/session.h"
#include "app/shell.h"
#include "docengine/project_paths.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

int main(int argc, char** argv) {
  namespace app = quillbox::app;
  namespace platform = quillbox::platform;
  // argv[0], the program's name, is skipped, as ParseCommandLine expects.
  const app::CommandLine line = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.What) {
    case app::CommandLine::Help: std::fputs(app::UsageText().c_str(), stdout); return 0;
    case app::CommandLine::Version: std::printf("quillbox %s\n", QUILLBOX_VERSION); return 0;
    case app::CommandLine::Misuse:
      std::fprintf(stderr, "quillbox: %s\n%s", line.Problem.c_str(), app::UsageText().c_str());
      return 2;
    case app::CommandLine::Run: break;
  }
  // Help, version and misuse have returned by now, so they work without a display. A missing
  // display exits with 1, a misuse with 2.
  if (!platform::Init(platform::Backend::Gtk)) {
    std::fprintf(stderr, "quillbox: cannot open a window: no graphical display is available (is DISPLAY set?)\n");
    return 1;
  }
  quillbox::toolkit::UI_InitToolkit();
  app::Session session;
  app::StartUp(session);
  // Opening replaces the project shown and may bring up a message box, so it waits until the
  // toolkit and the session are started, and comes before the main loop takes over.
  if (!line.Project.empty()) app::OpenProject(session, quillbox::PathFromBytes(line.Project));
  return app::RunMainLoop(session);
}

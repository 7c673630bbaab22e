// quillbox: the desktop program.
#include <cstdio>

#include "app/shell.h"
#include "docengine/project.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

int main() {
  namespace platform = quillbox::platform;
  if (!platform::Init(platform::Backend::Gtk)) {
    std::fprintf(stderr, "quillbox: cannot open a window: no graphical display is available (is DISPLAY set?)\n");
    return 1;
  }
  quillbox::toolkit::UI_InitToolkit();
  quillbox::Project project;
  quillbox::app::StartUp(project);
  return quillbox::app::RunMainLoop();
}

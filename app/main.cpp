// quillbox: the desktop program.
#include <cstdio>

#include "app/session.h"
#include "app/shell.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

int main() {
  namespace platform = quillbox::platform;
  if (!platform::Init(platform::Backend::Gtk)) {
    std::fprintf(stderr, "quillbox: cannot open a window: no graphical display is available (is DISPLAY set?)\n");
    return 1;
  }
  quillbox::toolkit::UI_InitToolkit();
  quillbox::app::Session session;
  quillbox::app::StartUp(session);
  return quillbox::app::RunMainLoop(session);
}

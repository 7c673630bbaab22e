#include "app/shell.h"

#include "app/main_window.h"
#include "app/windows10_theme.h"
#include "docengine/project.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

// The main loop's pause when no event is pending.
constexpr int kIdlePauseMs = 10;

void StartUp(Project& project) {
  DefineWindows10Theme();
  tk::UIState.TooltipDelay = 1000;
  tk::UIState.TooltipDuration = 0;
  tk::UIState.DoubleClickTime = 200;
  CreateMainWindow();
  NewProject(project);
  tk::UI_ClearGadgetItems(Table_Includes);
  RefreshMainWindow(project);
}

bool MainLoopStep() {
  const platform::Event event = platform::TakeEvent();
  switch (event.Code) {
    case platform::kEventNone:
      tk::_UI_RedrawWindows();
      platform::Sleep(kIdlePauseMs);
      return tk::UIState.Quit == 0;
    case platform::kEventCloseWindow:
      if (event.Window == kMainWindow) tk::UIState.Quit = 1;
      return true;
    default:
      return true;
  }
}

int RunMainLoop() {
  while (MainLoopStep()) {
  }
  platform::Shutdown();
  return 0;
}

}  // namespace quillbox::app

#include "app/shell.h"

#include "app/main_window.h"
#include "app/windows10_theme.h"
#include "docengine/project.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

namespace {

constexpr int kIdlePauseMs = 10;

// The platform has already resized the window (and the toolkit's callback
// took the new size into the record); the canvas and the root gadget follow,
// and the next idle pass repaints the whole window at the new size.
void FollowWindowSize(int window) {
  tk::UIWindow* record = tk::_UI_Window(window);
  if (!record || !platform::IsWindow(window)) return;
  record->Width = platform::WindowWidth(window);
  record->Height = platform::WindowHeight(window);
  platform::ResizeCanvas(record->Canvas, record->Width, record->Height);
  tk::_UI_SizeRootGadget(*record);
  record->Repaint = 1;
}

}  // namespace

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
    case platform::kEventSizeWindow:
      FollowWindowSize(event.Window);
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

/*
 * Drives the program from start-up to exit: a session is filled with an empty project, then one
 * event at a time is taken from the toolkit and turned into a command on that session. Closing
 * only raises Quit in the toolkit's state; the loop ends later, on a round that finds no event
 * pending, so what is still queued is handled first.
 */
#include "app/shell.h"

#include "app/commands.h"
#include "app/file_table.h"
#include "app/main_window.h"
#include "app/unsaved_changes.h"
#include "app/windows10_theme.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

void StartUp(Session& session) {
  DefineWindows10Theme();
  tk::UIState.TooltipDelay = 1000;
  tk::UIState.TooltipDuration = 0;
  tk::UIState.DoubleClickTime = 200;
  CreateMainWindow();
  NewProject(session.Current);
  // Taken from the project NewProject has just set up, so that an untouched new project counts as
  // unchanged.
  MarkSaved(session);
  ClearFileTable(session);
  RefreshMainWindow(session.Current);
}

void RunCommand(Session& session, std::int32_t gadget) {
  switch (gadget) {
    case Button_New: NewCommand(session); break;
    case Button_Load: LoadCommand(session); break;
    case Button_Save: SaveCommand(session); break;
    case Button_Export: ExportCommand(session); break;
    case Button_AddInclude: AddFileCommand(session); break;
    case Button_DelInclude: DeleteFileCommand(session); break;
    case Button_Up: MoveFileCommand(session, -1); break;
    case Button_Down: MoveFileCommand(session, +1); break;
    case Table_Includes: RefreshMainWindow(session.Current); break;
    case CheckBox_WriteTOC:
    case CheckBox_WriteProcedures:
    case CheckBox_WriteEnumerations:
    case CheckBox_WriteStructures: SwitchCommand(session, gadget); break;
    default:
      for (const std::int32_t button : kColorButtons) {
        if (gadget == button) ColorCommand(session, gadget);
      }
      break;
  }
}

bool MainLoopStep(Session& session) {
  tk::UI_WindowEvent();
  switch (tk::UIState.Event) {
    case platform::kEventNone:
      // Redrawn before Quit is tested and before the wait, so that the changes of the events just
      // handled show while the program sleeps.
      tk::_UI_UpdateWindows();
      if (tk::UIState.Quit) return false;
      // Nothing to do until the user acts, unless a tooltip or a drag is due.
      platform::WaitEvent(tk::_UI_IdleTimeout());
      return true;
    case tk::UI_Event_Gadget:
      if (tk::UIState.EventWindow == kMainWindow && tk::UIState.EventType == tk::UI_EventType_LeftClick) {
        RunCommand(session, tk::UIState.EventGadget);
        // The command may have changed the project or its path, and the title depends on both.
        UpdateWindowTitle(session);
      }
      return true;
    case platform::kEventCloseWindow:
      // A window destroyed from outside is gone: there is no asking then.
      if (tk::UIState.EventWindow != kMainWindow) return true;
      if (tk::UIState.EventType == platform::kCloseWindowGone) {
        tk::UIState.Quit = 1;
      } else {
        // Quit is left to CloseCommand, which does not set it when the user cancels.
        CloseCommand(session);
      }
      return true;
    case platform::kEventCanvas:
      if (tk::UIState.EventWindow == kMainWindow && tk::UIState.EventType == platform::kCanvasKeyDown) {
        const int canvas = tk::UIState.EventGadget;
        // The title is renewed only when the key ran a command.
        if (ShortcutCommand(session, platform::CanvasKey(canvas), platform::CanvasModifiers(canvas))) {
          UpdateWindowTitle(session);
        }
      }
      return true;
    case platform::kEventDropFiles:
      if (tk::UIState.EventWindow == kMainWindow) {
        DropFilesCommand(session, platform::DroppedFiles(kMainWindow));
        UpdateWindowTitle(session);
      }
      return true;
    default: return true;
  }
}

int RunMainLoop(Session& session) {
  while (MainLoopStep(session)) {
  }
  platform::Shutdown();
  return 0;
}

}  // namespace quillbox::app

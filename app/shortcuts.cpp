// The keys that run the project commands from the keyboard.
#include "app/commands.h"
#include "app/main_window.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

namespace {

// A text being edited keeps every key it can use for itself.
bool TextTakesKeys() {
  if (tk::UIState.FocusGadget <= 0) return false;
  const tk::UIGadget* gadget = tk::_UI_GadgetRecord(tk::UIState.FocusGadget);
  return gadget && gadget->Type == tk::UI_GadgetType_Text && gadget->Editable != 0;
}

bool FileTableFocused() {
  return tk::UIState.FocusGadget > 0 && tk::UIState.FocusGadget == tk::_UI_GadgetFromNumber(Table_Includes);
}

bool Enabled(std::int32_t button) {
  const tk::UIGadget* gadget = tk::_UI_Gadget(button);
  return gadget && gadget->Disabled == 0;
}

// The file table's keys: each does what its button does, and only when the
// button could be pressed.
bool FileTableKey(Session& session, int key, int modifiers) {
  if (!FileTableFocused()) return false;
  if (modifiers == 0 && key == platform::kKeyDelete && Enabled(Button_DelInclude)) {
    DeleteFileCommand(session);
    return true;
  }
  if (modifiers == 0 && key == platform::kKeyInsert && Enabled(Button_AddInclude)) {
    AddFileCommand(session);
    return true;
  }
  if (modifiers == platform::kModifierAlt && key == platform::kKeyUp && Enabled(Button_Up)) {
    MoveFileCommand(session, -1);
    return true;
  }
  if (modifiers == platform::kModifierAlt && key == platform::kKeyDown && Enabled(Button_Down)) {
    MoveFileCommand(session, +1);
    return true;
  }
  return false;
}

}  // namespace

bool ShortcutCommand(Session& session, int key, int modifiers) {
  if (FileTableKey(session, key, modifiers)) return true;
  if (modifiers != platform::kModifierControl || TextTakesKeys()) return false;
  switch (key) {
    case 'N': NewCommand(session); return true;
    case 'O': LoadCommand(session); return true;
    case 'S': SaveCommand(session); return true;
    case 'E': ExportCommand(session); return true;
    case 'Q':
    case 'W': CloseCommand(session); return true;
    default: return false;
  }
}

}  // namespace quillbox::app

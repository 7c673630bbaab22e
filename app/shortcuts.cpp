// The keys that run the project commands from the keyboard.
#include "app/commands.h"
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

}  // namespace

bool ShortcutCommand(Session& session, int key, int modifiers) {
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

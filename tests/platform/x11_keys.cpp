// Xlib stays in this file: its macros (None, Status, True) clash with other headers.
#include "x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace quillbox::platform::test {

// Opens its own connection and clears `held` before trying, so false always comes with an empty
// list, while true with an empty list means no key is down.
bool HeldKeys(std::vector<std::string>* held) {
  held->clear();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  for (int code = 0; code < 256; ++code) {
    // The keymap is 256 bits, one a keycode, lowest bit first: keycode 38 is bit 6 of byte 4.
    if ((keys[code / 8] & (1 << (code % 8))) == 0) continue;
    const char* name = XKeysymToString(XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0));
    // A key without a name is still reported, by its number.
    held->push_back(name != nullptr ? name : "keycode " + std::to_string(code));
  }
  XCloseDisplay(display);
  return true;
}

bool RemapKey(const std::string& keysym, const std::vector<std::string>& keysyms,
              std::vector<std::string>* previous) {
  if (keysyms.empty()) return false;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym.c_str()));
  if (code == 0) {
    XCloseDisplay(display);
    return false;
  }
  if (previous != nullptr) {
    int width = 0;
    KeySym* had = XGetKeyboardMapping(display, code, 1, &width);
    previous->clear();
    for (int i = 0; i < width; ++i) {
      const char* name = had[i] != NoSymbol ? XKeysymToString(had[i]) : nullptr;
      // Empty levels keep their place, so this list can be passed back as `keysyms`. That call
      // must name a keysym the key types by then, since the key is looked up afresh.
      previous->push_back(name != nullptr ? name : "NoSymbol");
    }
    XFree(had);
  }
  std::vector<KeySym> levels;
  for (const std::string& name : keysyms) levels.push_back(name == "NoSymbol" ? NoSymbol : XStringToKeysym(name.c_str()));
  XChangeKeyboardMapping(display, code, static_cast<int>(levels.size()), levels.data(), 1);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace quillbox::platform::test

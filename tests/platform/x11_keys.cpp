// Xlib stays in this file: its macros (None, Status, True) clash with other headers.
#include "x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace quillbox::platform::test {

bool HeldKeys(std::vector<std::string>* held) {
  held->clear();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  for (int code = 0; code < 256; ++code) {
    if ((keys[code / 8] & (1 << (code % 8))) == 0) continue;
    const char* name = XKeysymToString(XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0));
    held->push_back(name != nullptr ? name : "keycode " + std::to_string(code));
  }
  XCloseDisplay(display);
  return true;
}

}  // namespace quillbox::platform::test

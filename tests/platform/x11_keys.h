// What the X server holds down, for tests that send keys: a key whose
// release got lost stays down for every later test on that server.
#pragma once

#include <string>
#include <vector>

namespace quillbox::platform::test {

// Whether the X server on $DISPLAY could be asked; `held` gets the names of
// the keys it holds down.
bool HeldKeys(std::vector<std::string>* held);

// Gives the key that types `keysym` (a keysym name) the keysyms named in
// `keysyms` instead, one a level, as a keyboard layout would; `previous`
// (when given) gets the names it had, to put them back with the same call.
// Whether the X server on $DISPLAY took it.
bool RemapKey(const std::string& keysym, const std::vector<std::string>& keysyms,
              std::vector<std::string>* previous);

}  // namespace quillbox::platform::test

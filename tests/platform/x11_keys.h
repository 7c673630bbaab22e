// What the X server holds down, for tests that send keys: a key whose
// release got lost stays down for every later test on that server.
#pragma once

#include <string>
#include <vector>

namespace quillbox::platform::test {

// Whether the X server on $DISPLAY could be asked; `held` gets the names of
// the keys it holds down.
bool HeldKeys(std::vector<std::string>* held);

}  // namespace quillbox::platform::test

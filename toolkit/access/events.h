// The watch that turns changes into access events (events.cpp).
#pragma once

#include "platform/accessibility.h"

namespace quillbox::toolkit::access {

// A client was shown the node: its changes are sent from now on.
void Remember(int canvas, platform::AccessId id, const platform::AccessInfo& info);
// It walked the node's children: children added and removed are sent too.
void RememberChildren(int canvas, platform::AccessId id);
// Start-up: nothing is watched.
void ForgetAll();
void Sync();

}  // namespace quillbox::toolkit::access

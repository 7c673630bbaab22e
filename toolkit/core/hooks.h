// What the records call back into the layers above them (input, access),
// set once by the toolkit's start-up, so that core never includes those
// layers. A hook left null is skipped.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace quillbox::toolkit {

struct UIHooks {
  // The records of these handles were freed: whatever the pointer, the
  // keyboard, a drag or an open list was busy with ends with them.
  void (*GadgetsFreed)(const std::unordered_set<std::int32_t>& handles) = nullptr;
  // A toolkit window's platform window was resized or moved.
  void (*WindowResized)(int window) = nullptr;
  void (*WindowMoved)(int window) = nullptr;
};

extern UIHooks UICoreHooks;

}  // namespace quillbox::toolkit

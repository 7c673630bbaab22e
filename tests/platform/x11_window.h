// What the X server holds for a window: its device pixels and the icon it
// offers the desktop, for tests that check what reached the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillbox::platform::test {

struct WindowImage {
  int Width = 0;  // device pixels
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row after row
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The window `xid` (as xdotool prints it) on $DISPLAY; empty when the server
// cannot show it.
WindowImage WindowPixels(const std::string& xid);
// Its _NET_WM_ICON: width, height and 0xAARRGGBB pixels of each size in
// turn; empty when it has none.
std::vector<std::uint32_t> WindowIcon(const std::string& xid);

// Destroys the top-level window titled `title` from a connection of its own,
// as another client (a window manager, xkill) would; false when no such
// window is there yet.
bool DestroyWindowTitled(const std::string& title);

}  // namespace quillbox::platform::test

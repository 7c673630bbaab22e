// Xlib stays in this file: its macros (None, Status, True) clash with other headers.
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace quillbox::platform::test {

// The image stays as constructed when there is no display, the window isn't viewable or the
// capture fails. `xid` is read as a decimal number.
WindowImage WindowPixels(const std::string& xid) {
  WindowImage shot;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return shot;
  const Window window = std::stoul(xid);
  XWindowAttributes attributes;
  // XGetImage on an unmapped window is an X error, which by default ends the process, so the map
  // state is checked first.
  if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable) {
    if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
      shot.Width = attributes.width;
      shot.Height = attributes.height;
      for (int y = 0; y < shot.Height; ++y) {
        // The test servers are 24-bit true colour: a pixel value is its colour.
        for (int x = 0; x < shot.Width; ++x) {
          // Rows go in top to bottom, so pixel (x, y) is at y * Width + x. The mask drops bits
          // above the colour: 0xFF112233 becomes 0x112233.
          shot.Pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return shot;
}

std::vector<std::uint32_t> WindowIcon(const std::string& xid) {
  std::vector<std::uint32_t> icon;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return icon;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // A missing property also returns Success, but with format 0, hence the second check. The length
  // counts 32-bit items, so at most 1048576 are read.
  if (XGetWindowProperty(display, std::stoul(xid), XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    // Where a long has 64 bits, each item takes eight bytes, so the loop steps by long and keeps
    // the low 32 bits.
    for (unsigned long i = 0; i < count; ++i) icon.push_back(static_cast<std::uint32_t>(values[i]));
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return icon;
}

// Looks only at direct children of the root window and destroys the first whose name equals
// `title` exactly; a window nested deeper isn't found.
bool DestroyWindowTitled(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  bool found = false;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
        found = title == name;
        if (found) XDestroyWindow(display, children[i]);
      }
      if (name != nullptr) XFree(name);
    }
    if (children != nullptr) XFree(children);
  }
  // Waits until the server has handled the destroy request, so the window is gone before the
  // caller goes on.
  XSync(display, False);
  XCloseDisplay(display);
  return found;
}

}  // namespace quillbox::platform::test

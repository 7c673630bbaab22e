// Lifecycle, and the desktop, clock, dialog and clipboard calls, which only
// forward to the running backend.
#include <vector>

#include "platform/internal.h"

namespace quillbox::platform {
namespace internal {

// The one State that the functions here and in the window, canvas, drawing and text code share. As
// a local static it is built on the first call, so it is ready however early that call comes.
State& Global() {
  static State state;
  return state;
}

// Each unpaired surrogate becomes U+FFFD, so the result is well-formed UTF-8 for any input. The
// reserve is only a lower bound, since one UTF-16 unit can need three bytes.
std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end falls
    // through to the replacement branch. For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // and the extra ++i skips the second half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Decodes strictly. A bad sequence costs one U+FFFD and one byte, and decoding resumes at the next
// byte, so a damaged character cannot swallow the valid text after it.
std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t c = 0xFFFD;
    std::size_t length = 1;
    // The smallest code point that really needs this length; anything below it is an overlong
    // form. C0 80 decodes to 0, which is under 0x80, so it gives two U+FFFD, one for each byte.
    char32_t minimum = 0;
    if (byte < 0x80) {
      c = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2, c = byte & 0x1F, minimum = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3, c = byte & 0x0F, minimum = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4, c = byte & 0x07, minimum = 0x10000;
    } else {
      length = 0;  // stray continuation or invalid lead byte
    }
    if (length > 1) {
      // A sequence cut off by the end of the text is rejected here, before the loop could read
      // past it.
      bool valid = i + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) valid = false;
        else c = (c << 6) | (next & 0x3F);
      }
      if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = 0xFFFD;
        length = 1;
      }
    } else if (length == 0) {
      c = 0xFFFD;
      length = 1;
    }
    // By now length is at least 1 on each path, which is what guarantees that the loop ends.
    i += length;
    if (c >= 0x10000) {
      // The reverse of the pairing in ToUtf8: 0x1F600 leaves 0xF600, whose upper bits give D83D
      // and whose low ten bits give DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace internal

using internal::Global;

// Running stays true until the end because CloseWindow and the canvas lookups find nothing once it
// is false. Drawing stops first, while its target still exists.
void Shutdown() {
  internal::State& state = Global();
  if (!state.Running) return;
  StopDrawing();
  // CloseWindow erases from state.Windows, so the numbers are copied out before any window is
  // closed.
  std::vector<int> numbers;
  for (const auto& entry : state.Windows) numbers.push_back(entry.first);
  for (int number : numbers) CloseWindow(number);
  internal::FreeAllFonts();
  internal::FreeAllImages();
  state.Queue.clear();
  state.Ops->Stop();
  internal::ResetAccess();
  state.Running = false;
  state.Ops = nullptr;
}

// A running backend is always shut down first, even if the new one then fails to start. After a
// failure Running is false and Kind still names the last backend that did start.
bool Init(Backend backend) {
  Shutdown();
  internal::State& state = Global();
  const internal::BackendOps& ops =
      backend == Backend::Gtk ? internal::GtkOps() : internal::HeadlessOps();
  if (!ops.Start()) return false;
  state.Kind = backend;
  state.Ops = &ops;
  state.Running = true;
  return true;
}

Backend CurrentBackend() { return Global().Kind; }

int DesktopWidth() { return Global().Running ? Global().Ops->DesktopWidth() : 0; }
int DesktopHeight() { return Global().Running ? Global().Ops->DesktopHeight() : 0; }
int DesktopMouseX() { return Global().Running ? Global().Ops->DesktopMouseX() : 0; }
int DesktopMouseY() { return Global().Running ? Global().Ops->DesktopMouseY() : 0; }

std::int64_t Milliseconds() { return Global().Running ? Global().Ops->Milliseconds() : 0; }
int DoubleClickTime() { return Global().Running ? Global().Ops->DoubleClickTime() : 0; }
void Sleep(int milliseconds) {
  if (Global().Running && milliseconds > 0) Global().Ops->Sleep(milliseconds);
}

int MessageBox(std::u16string_view title, std::u16string_view text, int flags) {
  if (!Global().Running) return 0;
  return Global().Ops->MessageBox(title, text, flags);
}

std::u16string OpenFileDialog(std::u16string_view title, std::u16string_view defaultFile,
                              std::u16string_view filter, int firstFilter) {
  if (!Global().Running) return {};
  return Global().Ops->FileDialog(false, title, defaultFile, filter, firstFilter);
}

std::u16string SaveFileDialog(std::u16string_view title, std::u16string_view defaultFile,
                              std::u16string_view filter, int firstFilter) {
  if (!Global().Running) return {};
  return Global().Ops->FileDialog(true, title, defaultFile, filter, firstFilter);
}

// The wide return type keeps -1 apart from every 32-bit colour: 0xFFFFFFFF comes back as
// 4294967295.
std::int64_t ColorDialog(RGBA initial, std::u16string_view title) {
  if (!Global().Running) return -1;
  return Global().Ops->ColorDialog(initial, title);
}

std::u16string ClipboardText() { return Global().Running ? Global().Ops->ClipboardText() : std::u16string(); }
void SetClipboardText(std::u16string_view text) {
  if (Global().Running) Global().Ops->SetClipboardText(text);
}

}  // namespace quillbox::platform

// Asking a window to close as a window manager does, for tests that run
// without one.
#pragma once

namespace quillbox::app::testing {

// Sends WM_DELETE_WINDOW to the X window `xid` on $DISPLAY; false when the
// display cannot be opened.
bool AskWindowToClose(unsigned long xid);

}  // namespace quillbox::app::testing

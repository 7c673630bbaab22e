// GTK 3 backend: not written yet; Init(Backend::Gtk) fails.
#include "platform/internal.h"

namespace quillbox::platform::internal {

const BackendOps& GtkOps() {
  static const BackendOps ops = [] {
    BackendOps table = HeadlessOps();
    table.Start = [] { return false; };
    return table;
  }();
  return ops;
}

}  // namespace quillbox::platform::internal

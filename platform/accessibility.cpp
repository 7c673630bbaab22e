// The accessibility provider, the "wanted" latch and event delivery: to the
// GTK backend's hook, or into the headless log tests read.
#include "platform/accessibility.h"

#include <vector>

#include "platform/headless/headless.h"
#include "platform/internal.h"

namespace quillbox::platform {
namespace {

struct AccessRegistry {
  // Borrowed: nothing here deletes it, so the provider must outlive its registration.
  const AccessProvider* Provider = nullptr;
  bool Wanted = false;
  internal::AccessNotifyHook Hook = nullptr;
  std::vector<headless::AccessEventRecord> Log;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
AccessRegistry& Access() {
  static AccessRegistry state;
  return state;
}

}  // namespace

void SetAccessProvider(const AccessProvider* provider) { Access().Provider = provider; }
const AccessProvider* CurrentAccessProvider() { return Access().Provider; }

bool AccessWanted() { return Access().Wanted; }
void RequestAccess() { Access().Wanted = true; }

void AccessNotify(int canvas, AccessId node, AccessEvent event, int a, int b, AccessId child,
                  const std::u16string& text) {
  AccessRegistry& state = Access();
  // Events raised before RequestAccess are dropped, not queued for later delivery.
  if (!state.Wanted) return;
  if (state.Hook != nullptr) {
    state.Hook(canvas, node, event, a, b, child, text);
  } else {
    // Without a hook the log keeps growing until ClearAccessEvents or ResetAccess empties it.
    state.Log.push_back({canvas, node, event, a, b, child, text});
  }
}

namespace internal {

void SetAccessNotifyHook(AccessNotifyHook hook) { Access().Hook = hook; }

// Closes the latch again and returns delivery to the log; the provider stays registered.
void ResetAccess() {
  AccessRegistry& state = Access();
  state.Wanted = false;
  state.Hook = nullptr;
  state.Log.clear();
}

}  // namespace internal

namespace headless {

// The reference is to the live log, so a later AccessNotify or clear changes what the caller sees
// and can invalidate its iterators.
const std::vector<AccessEventRecord>& AccessEvents() { return Access().Log; }
void ClearAccessEvents() { Access().Log.clear(); }

}  // namespace headless
}  // namespace quillbox::platform

/*
 * Keeps reported messages in one in-memory log and, depending on DebugLevel, also shows them in a
 * message box or ends the program. Logging comes first, so silent reports are recorded too.
 */
#include "toolkit/core/errors.h"

#include <cstdlib>

#include "platform/platform.h"
#include "toolkit/core/state.h"

namespace quillbox::toolkit {

namespace {

// Bounds the log for a program that keeps reporting at level 0.
constexpr std::size_t kLogLimit = 4096;

// Built on first use, so a report made during static initialisation still finds a log.
std::deque<std::u16string>& Log() {
  static std::deque<std::u16string> log;
  return log;
}

}  // namespace

void _UI_Error(std::u16string_view message) {
  std::deque<std::u16string>& log = Log();
  if (log.size() == kLogLimit) log.pop_front();
  log.emplace_back(message);

  if (UIState.DebugLevel < 1) return;
  platform::MessageBox(u"Debug", message, platform::kMessageOk);
  if (UIState.DebugLevel >= 2) {
    platform::Shutdown();
    std::exit(0);
  }
}

void _UI_ReportError(std::u16string_view operation, std::u16string_view problem) {
  std::u16string message = u"ERROR: ";
  message += operation;
  message += u"(): ";
  message += problem;
  _UI_Error(message);
}

const std::deque<std::u16string>& _UI_ErrorLog() { return Log(); }

void _UI_ClearErrorLog() { Log().clear(); }

}  // namespace quillbox::toolkit

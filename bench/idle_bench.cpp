// quillbox-bench-idle: what the program costs while nobody uses it. Runs
// the real main loop on the GTK backend (a display is needed: run it under
// tests/platform/with_xvfb.sh) with no input for a few seconds, and the
// same window with a blind 10 ms pause instead of waiting, for comparison.
#include <glib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/session.h"
#include "app/shell.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace platform = quillbox::platform;
namespace tk = quillbox::toolkit;
using Clock = std::chrono::steady_clock;

// The limits a laptop user would notice: a fifth of a percent of a core,
// five wake-ups a second.
constexpr double kMaxCpuShare = 0.002;
constexpr double kMaxWakeupsPerSecond = 5;

// A wake-up for the loop at the end of a measurement: any event will do.
constexpr int kTimerEvent = platform::kEventLastPlatformCode + 1;

struct Usage {
  double CpuSeconds = 0;
  long Wakeups = 0;  // voluntary context switches: each time the process slept and woke
  Clock::time_point Wall;
};

Usage Now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Usage now;
  now.CpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  now.Wakeups = usage.ru_nvcsw;
  now.Wall = Clock::now();
  return now;
}

struct Cost {
  double CpuShare = 0;  // of one core
  double WakeupsPerSecond = 0;
};

Cost Between(const Usage& start, const Usage& end) {
  const double seconds = std::chrono::duration<double>(end.Wall - start.Wall).count();
  return {(end.CpuSeconds - start.CpuSeconds) / seconds, static_cast<double>(end.Wakeups - start.Wakeups) / seconds};
}

gboolean PostTimerEvent(gpointer) {
  platform::PostEvent(kTimerEvent, 0, 0, 0, 0);
  return G_SOURCE_REMOVE;
}

// Runs `step` until `seconds` have passed; a timer wakes a waiting loop at
// the end.
template <typename Step>
void RunFor(double seconds, Step step) {
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  g_timeout_add(static_cast<guint>(seconds * 1000), PostTimerEvent, nullptr);
  while (Clock::now() < end) step();
}

// The loop as it was: a 10 ms pause whenever no event is pending.
void BlindPauseStep() {
  tk::UI_WindowEvent();
  if (tk::UIState.Event != platform::kEventNone) return;
  tk::_UI_UpdateWindows();
  platform::Sleep(10);
}

int PrintUsage(const char* message) {
  if (message) std::fprintf(stderr, "quillbox-bench-idle: %s\n", message);
  std::fprintf(stderr,
               "usage: quillbox-bench-idle [--seconds S] [--check]\n"
               "  Runs the main window's loop with no input for S seconds (default 3) waiting for events,\n"
               "  then as long with a blind 10 ms pause, and prints CPU share and wake-ups per second of each.\n"
               "  --check  exit 3 when the waiting loop uses more than 0.2 %% of a core or wakes more than 5 times a second\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
      if (!(seconds >= 0.5 && seconds <= 600)) return PrintUsage("--seconds takes 0.5 to 600");
    } else {
      return PrintUsage(nullptr);
    }
  }
  if (!platform::Init(platform::Backend::Gtk)) return PrintUsage("no display (run it under tests/platform/with_xvfb.sh)");
  tk::UI_InitToolkit();
  quillbox::app::Session session;
  quillbox::app::StartUp(session);

  // The window appears, is drawn and settles.
  RunFor(1.0, [&] { quillbox::app::MainLoopStep(session); });
  Usage start = Now();
  RunFor(seconds, [&] { quillbox::app::MainLoopStep(session); });
  const Cost waiting = Between(start, Now());
  start = Now();
  RunFor(seconds, BlindPauseStep);
  const Cost blind = Between(start, Now());
  platform::Shutdown();

  std::printf("idle main loop, %.1f s each, no input\n", seconds);
  std::printf("  waiting for events: %7.3f %% of a core, %6.1f wake-ups/s\n", waiting.CpuShare * 100,
              waiting.WakeupsPerSecond);
  std::printf("  blind 10 ms pause:  %7.3f %% of a core, %6.1f wake-ups/s\n", blind.CpuShare * 100,
              blind.WakeupsPerSecond);
  if (blind.CpuShare > 0 && blind.WakeupsPerSecond > 0) {
    std::printf("  ratio waiting / pause: CPU %.3f, wake-ups %.3f\n", waiting.CpuShare / blind.CpuShare,
                waiting.WakeupsPerSecond / blind.WakeupsPerSecond);
  }
  if (check && (waiting.CpuShare > kMaxCpuShare || waiting.WakeupsPerSecond > kMaxWakeupsPerSecond)) {
    std::fprintf(stderr, "quillbox-bench-idle: the idle loop costs more than %.1f %% of a core or %.0f wake-ups/s\n",
                 kMaxCpuShare * 100, kMaxWakeupsPerSecond);
    return 3;
  }
  return 0;
}

// quillbox-bench-focus: what a Tab press costs. The focus moves to the next
// gadget that can take it, and only the gadgets between the old focus and
// the new one may be visited, so in a window of 10,000 buttons a Tab must
// cost about what it costs in a window of 100. Each window is a column of
// rows of buttons (10 x 10 and 100 x 100), built in a child process of its
// own on the headless backend; the Tabs walk through every button and wrap.
// The figure checked is the key's processing (both events of the press);
// the redraw that follows is reported beside it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "bench/toolkit_bench.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/input/focus.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace headless = quillbox::platform::headless;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-focus";
constexpr std::int32_t kSmall = 100;
constexpr std::int32_t kLarge = 10'000;
constexpr double kRatioLimit = 2.0;
constexpr int kTabs = 20000;

struct Cost {
  bench::Timing Key;     // the press taken and processed
  bench::Timing Redraw;  // the idle step after it
};

void Press() {
  headless::InjectKeyDown(bench::Canvas(), platform::kKeyTab, 0);
  headless::InjectKeyUp(bench::Canvas(), platform::kKeyTab, 0);
  do {
    tk::UI_WindowEvent();
  } while (tk::UIState.Event != 0);
}

Cost TabThrough(std::int32_t buttons, int reps) {
  bench::StartHeadlessToolkit();
  const std::int32_t side = static_cast<std::int32_t>(std::lround(std::sqrt(buttons)));
  const std::int32_t window = tk::UI_OpenWindow(0, 0, 0, 640, 480, u"Focus", 0);
  const std::int32_t column = tk::UI_VBox(-1, tk::UI_WindowRootGadget(window), 0, 0);
  for (std::int32_t r = 0; r < side; ++r) {
    const std::int32_t row = tk::UI_HBox(-1, column, 0, 0);
    for (std::int32_t c = 0; c < side; ++c) tk::UI_Button(-1, row, 0, 0, u"B", 0);
  }
  bench::PumpEvents();
  if (!tk::_UI_ErrorLog().empty()) throw std::runtime_error("building the window reported an error");
  // Untimed: round once, so every path is warm.
  for (std::int32_t i = 0; i <= buttons; ++i) Press();
  const tk::UIGadget* first = tk::_UI_FocusedGadget();
  if (!first || first->Type != tk::UI_GadgetType_Button) throw std::runtime_error("Tab did not focus a button");

  Cost best;
  for (int rep = 0; rep < reps; ++rep) {
    bench::KeepBest(best.Key, bench::Time([] { for (int i = 0; i < kTabs; ++i) Press(); }, kTabs));
    bench::KeepBest(best.Redraw, bench::Time(
                                     [] {
                                       for (int i = 0; i < kTabs; ++i) {
                                         Press();
                                         tk::_UI_UpdateWindows();
                                       }
                                     },
                                     kTabs));
  }
  if (tk::UIState.FocusVisible == 0) throw std::runtime_error("the ring was not shown");
  platform::Shutdown();
  return best;
}

Cost InChild(std::int32_t buttons, int reps) {
  return bench::InChild<Cost>(kProgram, [&] { return TabThrough(buttons, reps); });
}

int Usage() {
  std::cerr << "usage: quillbox-bench-focus [--reps R] [--check]\n"
               "  Presses Tab in a window of 100 buttons and in one of 10000 (best of R rounds of 20000\n"
               "  presses each, default 5) and prints the cost of a press, with and without the redraw\n"
               "  after it, and the ratio of the two windows.\n"
               "  --check  exit 3 when a press in the larger window costs 2 times one in the smaller\n"
               "           or more\n";
  return 2;
}

int Run(const bench::RunOptions& o) {
  const Cost small = InChild(kSmall, o.Reps);
  const Cost large = InChild(kLarge, o.Reps);
  const double ratio = large.Key.Cpu / small.Key.Cpu;
  const bool ok = ratio < kRatioLimit;
  std::printf("Quillbox focus benchmark: Tab presses through a window of buttons, headless, best of %d\n", o.Reps);
  for (const auto& [count, cost] : {std::pair{kSmall, small}, std::pair{kLarge, large}}) {
    std::printf("  %6d buttons  %7.2f us cpu per press  %8.2f us cpu with the redraw after it\n", count,
                cost.Key.Cpu * 1e6, cost.Redraw.Cpu * 1e6);
  }
  std::printf("  with the redraw: ratio %.2f cpu (reported, not checked)\n", large.Redraw.Cpu / small.Redraw.Cpu);
  std::printf("  press: cost ratio %.2f cpu (%.2f wall) for 100 x the gadgets; limit %.1f: %s\n", ratio,
              large.Key.Wall / small.Key.Wall, kRatioLimit, ok ? "ok" : "FAILED");
  return o.Check && !ok ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quillbox::bench::RunMain(argc, argv, kProgram, 5, Usage, Run);
}

// quillbox-bench-hover: what the pointer moving onto a button costs. Only
// the button must be painted again, not the window, so the figure is the
// ratio of two repaints measured in the same run on the headless main
// window: one after a button's hover change against a full repaint.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "app/main_window.h"
#include "app/shell.h"
#include "bench/toolkit_bench.h"
#include "docengine/project.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-hover";
constexpr double kRatioLimit = 0.1;  // a hover repaint against a full one
constexpr int kFullRepaints = 50;
constexpr int kHoverRepaints = 500;

void FullRepaint(int) {
  tk::_UI_Window(quillbox::app::kMainWindow)->Repaint = 1;
  tk::_UI_RedrawWindows();
}

// The pointer enters the button, or leaves it: one visual state change, then
// the redraw pass the main loop would run.
void HoverRepaint(int i) {
  tk::_UI_SetGadgetVisualState(quillbox::app::Button_New, i % 2 == 0 ? 1 : 0, false, false);
  tk::_UI_RedrawWindows();
}

int Usage() {
  std::cerr << "usage: quillbox-bench-hover [--reps R] [--check]\n"
               "  Repaints the headless main window in full and after one button's hover change\n"
               "  (best of R rounds each, default 5) and prints both costs and their ratio.\n"
               "  --check  exit 3 when a hover repaint costs a tenth of a full repaint or more\n";
  return 2;
}

int Run(const bench::RunOptions& o) {
  bench::StartHeadlessToolkit();
  quillbox::app::Session session;
  quillbox::app::StartUp(session);
  if (!tk::_UI_ErrorLog().empty()) throw std::runtime_error("the main window reported an error");
  tk::_UI_RedrawWindows();

  bench::RepaintCost full;
  bench::RepaintCost hover;
  for (int rep = 0; rep < o.Reps; ++rep) {
    bench::KeepBest(full, bench::MeasureRepaints(kFullRepaints, FullRepaint));
    bench::KeepBest(hover, bench::MeasureRepaints(kHoverRepaints, HoverRepaint));
  }
  platform::Shutdown();

  const double ratio = hover.Cpu / full.Cpu;
  const double wallRatio = hover.Wall / full.Wall;
  const bool ok = ratio < kRatioLimit;
  std::printf("Quillbox hover benchmark: repainting the main window (641 x 481, headless), best of %d\n", o.Reps);
  std::printf("  full repaint   %9.1f us wall  %9.1f us cpu  %5.1f gadgets painted\n", full.Wall * 1e6,
              full.Cpu * 1e6, full.Painted);
  std::printf("  hover repaint  %9.1f us wall  %9.1f us cpu  %5.1f gadgets painted\n", hover.Wall * 1e6,
              hover.Cpu * 1e6, hover.Painted);
  std::printf("  cost ratio %.4f cpu (%.4f wall); limit %.2f: %s\n", ratio, wallRatio, kRatioLimit,
              ok ? "ok" : "FAILED");
  return o.Check && !ok ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quillbox::bench::RunMain(argc, argv, kProgram, 5, Usage, Run);
}

// quillbox-bench-access: what a listening screen reader adds to a pointer
// move and a keystroke. The headless main window, with 200 files in its
// table, takes a pointer move between two buttons and a Tab (press and
// release) with their redraws, once with the accessible tree wanted and
// walked once (every node described, as a screen reader does on start) and
// once without it; each in a child process of its own, so both start cold.
// The checked figure is the ratio of the two.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "app/file_table.h"
#include "app/main_window.h"
#include "app/shell.h"
#include "bench/toolkit_bench.h"
#include "platform/accessibility.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace app = quillbox::app;
namespace platform = quillbox::platform;
namespace headless = quillbox::platform::headless;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-access";
constexpr double kRatioLimit = 2.0;
constexpr int kFiles = 200;
constexpr int kMoves = 2000;
constexpr int kKeys = 2000;

struct Cost {
  bench::Timing Move;
  bench::Timing Key;
  int Nodes = 0;
};

int Canvas() { return tk::_UI_Window(app::kMainWindow)->Canvas; }

void Pump() {
  do {
    tk::UI_WindowEvent();
  } while (tk::UIState.Event != 0);
  tk::_UI_UpdateWindows();
}

int WalkTree(const platform::AccessProvider& p, platform::AccessId node) {
  platform::AccessInfo info;
  p.Describe(Canvas(), node, &info);
  int nodes = 1;
  for (int i = 0, n = p.ChildCount(Canvas(), node); i < n; ++i) nodes += WalkTree(p, p.Child(Canvas(), node, i));
  return nodes;
}

Cost Measure(bool wanted) {
  bench::StartHeadlessToolkit();
  app::Session session;
  app::StartUp(session);
  for (int i = 0; i < kFiles; ++i) {
    const std::u16string path = u"/src/module_" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".pbi";
    app::AppendFileRow(session, quillbox::AddIncludeFile(session.Current, path));
  }
  Pump();
  Cost cost;
  if (wanted) {
    platform::RequestAccess();
    cost.Nodes = WalkTree(*platform::CurrentAccessProvider(), 0);
    Pump();
  }
  const int y = tk::_UI_AbsoluteY(app::Button_New) + 5;
  const int xs[2] = {tk::_UI_AbsoluteX(app::Button_New) + 5, tk::_UI_AbsoluteX(app::Button_Load) + 5};
  cost.Move = bench::Time(
      [&] {
        for (int i = 0; i < kMoves; ++i) {
          headless::InjectMouseMove(Canvas(), xs[i % 2], y, 0);
          Pump();
        }
      },
      kMoves);
  cost.Key = bench::Time(
      [&] {
        for (int i = 0; i < kKeys; ++i) {
          headless::InjectKeyDown(Canvas(), platform::kKeyTab, 0);
          headless::InjectKeyUp(Canvas(), platform::kKeyTab, 0);
          Pump();
        }
      },
      kKeys);
  headless::ClearAccessEvents();
  platform::Shutdown();
  return cost;
}

int Usage() {
  std::cerr << "usage: quillbox-bench-access [--reps R] [--check]\n"
               "  Times a pointer move and a Tab in the headless main window with the accessible\n"
               "  tree wanted and walked, and without (best of R rounds, default 3, each in a\n"
               "  fresh process), and prints both and their ratios.\n"
               "  --check  exit 3 when either costs 2x or more with the tree\n";
  return 2;
}

int Run(const bench::RunOptions& o) {
  Cost without;
  Cost with;
  for (int rep = 0; rep < o.Reps; ++rep) {
    const Cost a = bench::InChild<Cost>(kProgram, [] { return Measure(false); });
    const Cost b = bench::InChild<Cost>(kProgram, [] { return Measure(true); });
    bench::KeepBest(without.Move, a.Move);
    bench::KeepBest(without.Key, a.Key);
    bench::KeepBest(with.Move, b.Move);
    bench::KeepBest(with.Key, b.Key);
    with.Nodes = b.Nodes;
  }
  const double moveRatio = with.Move.Cpu / without.Move.Cpu;
  const double keyRatio = with.Key.Cpu / without.Key.Cpu;
  const bool ok = moveRatio < kRatioLimit && keyRatio < kRatioLimit;
  std::printf("Quillbox access benchmark: the headless main window with %d files, best of %d\n", kFiles, o.Reps);
  std::printf("  pointer move  %8.1f us cpu without, %8.1f us cpu with the tree (%d nodes walked): ratio %.2f\n",
              without.Move.Cpu * 1e6, with.Move.Cpu * 1e6, with.Nodes, moveRatio);
  std::printf("  Tab key       %8.1f us cpu without, %8.1f us cpu with the tree: ratio %.2f\n", without.Key.Cpu * 1e6,
              with.Key.Cpu * 1e6, keyRatio);
  std::printf("  limit %.1f: %s\n", kRatioLimit, ok ? "ok" : "FAILED");
  return o.Check && !ok ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::RunMain(argc, argv, kProgram, 3, Usage, Run); }

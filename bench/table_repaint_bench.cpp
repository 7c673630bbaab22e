// quillbox-bench-table-repaint: what repainting a table costs. Only the rows
// in view may be drawn, so a table of 100,000 rows must repaint about as
// fast as one of 100 in the same 400 x 300 ScrollArea, scrolled to the top.
// The figure is the ratio of the two repaints, measured in the same run on
// the headless backend, each size in a child process of its own.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "bench/toolkit_bench.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-table-repaint";
constexpr std::int32_t kSmallRows = 100;
constexpr std::int32_t kLargeRows = 100'000;
constexpr double kRatioLimit = 3.0;
constexpr int kRepaints = 200;

struct Cost : bench::RepaintCost {
  std::int32_t Rows = 0;  // rows in view
};

// Window 0 holds a ScrollArea of 400 x 300 (in a grid that keeps requested
// sizes) with a one-column table of text rows, as the main window's file
// list is. Returns the table.
std::int32_t BuildTable(std::int32_t rows) {
  const std::int32_t window = tk::UI_OpenWindow(0, 0, 0, 640, 480, u"Table", 0);
  const std::int32_t grid = tk::UI_Grid(-1, tk::UI_WindowRootGadget(window), 0, 0, 1);
  tk::_UI_Gadget(grid)->Expand = tk::UI_Expand_No;
  const std::int32_t area = tk::UI_ScrollArea(-1, grid, 400, 300);
  const std::int32_t table = tk::UI_Table(-1, area, 0, 0, 0);
  tk::UI_AddTableColumn(table, u"File", tk::UI_GadgetType_Text);
  tk::UI_SetTableColumnAttribute(table, 0, 5, 360);
  bench::AppendFileRows(table, rows);
  if (!tk::_UI_ErrorLog().empty()) throw std::runtime_error("building the table reported an error");
  return table;
}

// A change to the table (a selection, say), then the redraw pass the main
// loop would run: the ScrollArea and the table are painted again.
void Repaint(std::int32_t table) {
  tk::_UI_InvalidateGadget(table, false);
  tk::_UI_RedrawWindows();
}

Cost RepaintTable(std::int32_t rows, int reps) {
  bench::StartHeadlessToolkit();
  const std::int32_t table = BuildTable(rows);
  tk::_UI_RedrawWindows();
  Repaint(table);  // untimed: fonts and caches are warm for both sizes
  const tk::UIGadget* record = tk::_UI_Gadget(table);
  if (!record || record->Content->LastVisibleRow <= 0) throw std::runtime_error("the table was not drawn");
  Cost best;
  for (int rep = 0; rep < reps; ++rep) {
    bench::KeepBest(best, bench::MeasureRepaints(kRepaints, [&](int) { Repaint(table); }));
  }
  best.Rows = record->Content->LastVisibleRow - record->Extra->FirstVisibleRow + 1;
  platform::Shutdown();
  return best;
}

// One size in a child process, so that both start from the same kind of
// heap whatever ran before.
Cost RepaintInChild(std::int32_t rows, int reps) {
  return bench::InChild<Cost>(kProgram, [&] { return RepaintTable(rows, reps); });
}

int Usage() {
  std::cerr << "usage: quillbox-bench-table-repaint [--reps R] [--check]\n"
               "  Repaints a table of 100 and one of 100000 text rows in a 400 x 300 ScrollArea at the\n"
               "  top of the table (best of R rounds of 200 repaints each, default 5) and prints both\n"
               "  costs and their ratio.\n"
               "  --check  exit 3 when the larger table costs 3 times the smaller or more\n";
  return 2;
}

int Run(const bench::RunOptions& o) {
  const Cost small = RepaintInChild(kSmallRows, o.Reps);
  const Cost large = RepaintInChild(kLargeRows, o.Reps);
  const double ratio = large.Cpu / small.Cpu;
  const double wallRatio = large.Wall / small.Wall;
  const bool ok = ratio < kRatioLimit;
  std::printf("Quillbox table repaint benchmark: a 400 x 300 ScrollArea at the top of the table, headless, best of %d\n",
              o.Reps);
  for (const auto& [rows, cost] : {std::pair{kSmallRows, small}, std::pair{kLargeRows, large}}) {
    std::printf("  %7d rows  %9.1f us wall  %9.1f us cpu per repaint  %d rows in view  %5.1f gadgets painted\n", rows,
                cost.Wall * 1e6, cost.Cpu * 1e6, cost.Rows, cost.Painted);
  }
  std::printf("  cost ratio %.2f cpu (%.2f wall) for 1000 x the rows; limit %.1f: %s\n", ratio, wallRatio, kRatioLimit,
              ok ? "ok" : "FAILED");
  return o.Check && !ok ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quillbox::bench::RunMain(argc, argv, kProgram, 5, Usage, Run);
}

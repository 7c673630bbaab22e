// quillbox-bench-table: the cost of filling a table row by row. Appending
// must cost the same per row however many rows are already there, so the
// figure is the ratio of two fills measured in the same run: 100,000 rows
// against 10,000, on the headless backend.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "bench/toolkit_bench.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-table";
constexpr std::int32_t kSmallRows = 10'000;
constexpr std::int32_t kLargeRows = 100'000;
constexpr double kRatioLimit = 12.0;  // for ten times the rows

// Starts the platform and a fresh toolkit, appends `rows` one-column text
// rows to a new table and returns the time the appends took.
bench::Timing Fill(std::int32_t rows) {
  bench::StartHeadlessToolkit();
  const std::int32_t window = tk::UI_OpenWindow(-1, 0, 0, 640, 480, u"Table", 0);
  const std::int32_t area = tk::UI_ScrollArea(-1, tk::UI_WindowRootGadget(window), 0, 0);
  const std::int32_t table = tk::UI_Table(-1, area, 0, 0, 0);
  tk::UI_AddTableColumn(table, u"File", tk::UI_GadgetType_Text);

  const bench::Timing timing = bench::Time([&] { bench::AppendFileRows(table, rows); });
  if (tk::UI_CountGadgetItems(table) != rows) throw std::runtime_error("rows went missing");
  return timing;
}

struct Fills {
  bench::Timing Small;
  bench::Timing Large;
};

// The best of `reps` fills of each size (three times as many small ones),
// taken in turn in one child process: separate processes here were given
// memory that differed in speed by half from one process to the next, which
// a ratio of two processes' times then showed as the table's cost.
Fills FillInChild(int reps) {
  return bench::InChild<Fills>(kProgram, [&] {
    // A first fill, untimed, leaves the heap holding touched pages that the
    // timed ones reuse: what is measured is the toolkit, not the kernel
    // handing out fresh pages (which is slow on virtual machines).
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    Fill(kLargeRows);
    Fills best;
    for (int rep = 0; rep < reps; ++rep) {
      // Starting the toolkit again frees the previous records.
      for (int small = 0; small < 3; ++small) {
        platform::Shutdown();
        bench::KeepBest(best.Small, Fill(kSmallRows));
      }
      platform::Shutdown();
      bench::KeepBest(best.Large, Fill(kLargeRows));
    }
    return best;
  });
}

int Usage() {
  std::cerr << "usage: quillbox-bench-table [--reps R] [--check]\n"
               "  Appends 10000 and 100000 one-column text rows to a table (best of R runs each, default 3)\n"
               "  and prints both times and their ratio.\n"
               "  --check  exit 3 when the ratio exceeds 12 (appending is not amortised constant time)\n";
  return 2;
}

int Run(const bench::RunOptions& o) {
  const Fills fills = FillInChild(o.Reps);
  const bench::Timing& small = fills.Small;
  const bench::Timing& large = fills.Large;
  const double ratio = large.Cpu / small.Cpu;
  const double wallRatio = large.Wall / small.Wall;
  const bool ok = ratio <= kRatioLimit;
  std::printf("Quillbox table benchmark: appending one-column text rows, best of %d (%d for the smaller table)\n",
              o.Reps, o.Reps * 3);
  std::printf("  %7d rows  %8.3f s wall  %8.3f s cpu  %6.2f us cpu per row\n", kSmallRows, small.Wall, small.Cpu,
              small.Cpu / kSmallRows * 1e6);
  std::printf("  %7d rows  %8.3f s wall  %8.3f s cpu  %6.2f us cpu per row\n", kLargeRows, large.Wall, large.Cpu,
              large.Cpu / kLargeRows * 1e6);
  std::printf("  cost ratio %.2f cpu (%.2f wall) for 10 x the rows; limit %.1f: %s\n", ratio, wallRatio, kRatioLimit,
              ok ? "ok" : "FAILED");
  return o.Check && !ok ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quillbox::bench::RunMain(argc, argv, kProgram, 3, Usage, Run);
}

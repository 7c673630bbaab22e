// quillbox-bench-table: the cost of filling a table row by row. Appending
// must cost the same per row however many rows are already there, so the
// figure is the ratio of two fills measured in the same run: 100,000 rows
// against 10,000, on the headless backend.
#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/corpus.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kSmallRows = 10'000;
constexpr std::int32_t kLargeRows = 100'000;
constexpr double kRatioLimit = 12.0;  // for ten times the rows

struct Options {
  int Reps = 3;
  bool Check = false;
};

double CpuSeconds() {
  timespec cpu{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

// Seconds; repetitions keep the best, since noise only ever adds time.
struct Cost {
  double Wall = std::numeric_limits<double>::infinity();
  double Cpu = std::numeric_limits<double>::infinity();
};

void KeepBest(Cost& best, const Cost& cost) {
  best.Wall = std::min(best.Wall, cost.Wall);
  best.Cpu = std::min(best.Cpu, cost.Cpu);
}

// Starts the platform and a fresh toolkit, appends `rows` one-column text
// rows to a new table and returns the time the appends took.
Cost Fill(std::int32_t rows) {
  if (!platform::Init(platform::Backend::Headless)) throw std::runtime_error("headless platform failed to start");
  tk::UI_InitToolkit();
  tk::UIState.DebugLevel = 0;
  const std::int32_t window = tk::UI_OpenWindow(-1, 0, 0, 640, 480, u"Table", 0);
  const std::int32_t area = tk::UI_ScrollArea(-1, tk::UI_WindowRootGadget(window), 0, 0);
  const std::int32_t table = tk::UI_Table(-1, area, 0, 0, 0);
  tk::UI_AddTableColumn(table, u"File", tk::UI_GadgetType_Text);

  std::u16string text = u"source_file_";
  const std::size_t stem = text.size();
  const Clock::time_point wall = Clock::now();
  const double cpu = CpuSeconds();
  for (std::int32_t i = 0; i < rows; ++i) {
    text.resize(stem);
    for (char c : std::to_string(i)) text += static_cast<char16_t>(c);
    text += u".pbi";
    if (tk::UI_AddGadgetItem(table, -1, text) == 0) throw std::runtime_error("a row was refused");
  }
  const Cost cost{std::chrono::duration<double>(Clock::now() - wall).count(), CpuSeconds() - cpu};
  if (tk::UI_CountGadgetItems(table) != rows) throw std::runtime_error("rows went missing");
  return cost;
}

// The best of `reps` fills, in a child process of its own, so that both
// sizes start from the same kind of heap whatever ran before.
Cost FillInChild(std::int32_t rows, int reps) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    ::close(channel[0]);
    int status = 0;
    try {
      // A first fill, untimed, leaves the heap holding touched pages that the
      // timed one reuses: what is measured is the toolkit, not the kernel
      // handing out fresh pages (which is slow on virtual machines).
      ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
      Fill(rows);
      Cost cost;
      for (int rep = 0; rep < reps; ++rep) {
        platform::Shutdown();
        KeepBest(cost, Fill(rows));  // starting the toolkit again frees the previous records
      }
      if (::write(channel[1], &cost, sizeof cost) != static_cast<ssize_t>(sizeof cost)) status = 1;
    } catch (const std::exception& e) {
      std::cerr << "quillbox-bench-table: " << e.what() << "\n";
      status = 1;
    }
    ::_exit(status);
  }
  ::close(channel[1]);
  Cost cost;
  const bool received = ::read(channel[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("a fill failed");
  return cost;
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint64_t n = 0;
    if (arg == "--check") {
      o.Check = true;
    } else if (arg == "--reps" && i + 1 < argc && quillbox::bench::ParseNumber(argv[i + 1], n) && n > 0 &&
               n < 1000) {
      o.Reps = static_cast<int>(n);
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

int Usage() {
  std::cerr << "usage: quillbox-bench-table [--reps R] [--check]\n"
               "  Appends 10000 and 100000 one-column text rows to a table (best of R runs each, default 3)\n"
               "  and prints both times and their ratio.\n"
               "  --check  exit 3 when the ratio exceeds 12 (appending is not amortised constant time)\n";
  return 2;
}

int Run(const Options& o) {
  const Cost small = FillInChild(kSmallRows, o.Reps * 3);
  const Cost large = FillInChild(kLargeRows, o.Reps);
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
  Options options;
  if (!ParseArgs(argc, argv, options)) return Usage();
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "quillbox-bench-table: " << e.what() << "\n";
    return 1;
  }
}

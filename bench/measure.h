// What the benchmark programs share: timing a piece of work on the wall and
// processor clocks, keeping the best of several rounds, running one
// measurement in a child process of its own, and the --reps / --check
// options.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>

namespace quillbox::bench {

double CpuSeconds();

// Seconds; rounds keep the best, since noise only ever adds time.
struct Timing {
  double Wall = std::numeric_limits<double>::infinity();
  double Cpu = std::numeric_limits<double>::infinity();
};

void KeepBest(Timing& best, const Timing& timing);

// The time `work` took, divided by `count` (the times it repeated itself).
template <typename Work>
Timing Time(Work&& work, int count = 1) {
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count() / count,
          (CpuSeconds() - cpu) / count};
}

// Runs `work` in a child process, so that every measurement starts from the
// same kind of heap whatever ran before, and copies its result back. Throws
// std::runtime_error when the child fails; the child reports why on stderr
// under `program`'s name.
void RunInChild(const char* program, const std::function<void(void* result)>& work, void* result,
                std::size_t size);

template <typename Result, typename Work>
Result InChild(const char* program, Work&& work) {
  static_assert(std::is_trivially_copyable_v<Result>);
  Result result{};
  RunInChild(
      program,
      [&](void* out) {
        const Result value = work();
        std::memcpy(out, &value, sizeof value);
      },
      &result, sizeof result);
  return result;
}

struct RunOptions {
  int Reps = 3;
  bool Check = false;  // the program fails the run when its ratio is missed
};

// --reps R (1 to 999) and --check; false for anything else.
bool ParseRunOptions(int argc, char** argv, RunOptions& options);

// A benchmark program's main: reads the options (`usage` prints the help and
// returns its exit status) and runs `run`, whose exceptions end the program
// with status 1 after a message under `program`'s name.
int RunMain(int argc, char** argv, const char* program, int defaultReps, int (*usage)(),
            int (*run)(const RunOptions& options));

}  // namespace quillbox::bench

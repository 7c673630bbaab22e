/*
 * Backs the benchmark programs with a process clock, a best-of merge, an option parser and a
 * fork-based runner. RunMain parses the options and then calls the program's run function, which
 * may send each measurement through RunInChild; a child's result comes back as raw bytes over a
 * pipe, and its failure becomes an exception that RunMain turns into status 1.
 */
#include "bench/measure.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus.h"

namespace quillbox::bench {

double CpuSeconds() {
  timespec cpu{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

void KeepBest(Timing& best, const Timing& timing) {
  // Wall and Cpu are lowered separately, so the kept pair may come from two different rounds.
  best.Wall = std::min(best.Wall, timing.Wall);
  best.Cpu = std::min(best.Cpu, timing.Cpu);
}

void RunInChild(const char* program, const std::function<void(void* result)>& work, void* result,
                std::size_t size) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  // The child leaves through _exit, so it neither returns into the caller's code nor runs the exit
  // handlers and static destructors inherited from the parent.
  if (child == 0) {
    ::close(channel[0]);
    int status = 0;
    try {
      std::vector<unsigned char> buffer(size);
      work(buffer.data());
      if (::write(channel[1], buffer.data(), size) != static_cast<ssize_t>(size)) status = 1;
    } catch (const std::exception& e) {
      std::cerr << program << ": " << e.what() << "\n";
      status = 1;
    }
    ::_exit(status);
  }
  ::close(channel[1]);
  // The parent's own write end must be closed by now: a child that dies without writing then gives
  // end of file here instead of blocking the read forever.
  const bool received = ::read(channel[0], result, size) == static_cast<ssize_t>(size);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("a measuring run failed");
  }
}

// On false the options may already be partly changed: "--check --reps 0" sets Check before the
// count is rejected.
bool ParseRunOptions(int argc, char** argv, RunOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint64_t n = 0;
    if (arg == "--check") {
      options.Check = true;
    } else if (arg == "--reps" && i + 1 < argc && ParseNumber(argv[i + 1], n) && n > 0 && n < 1000) {
      options.Reps = static_cast<int>(n);
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

int RunMain(int argc, char** argv, const char* program, int defaultReps, int (*usage)(),
            int (*run)(const RunOptions& options)) {
  RunOptions options;
  options.Reps = defaultReps;
  if (!ParseRunOptions(argc, argv, options)) return usage();
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace quillbox::bench

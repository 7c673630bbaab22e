// quillbox-bench-export: export throughput, linearity and peak memory, each
// as a ratio against a baseline taken in the same run, so that the figures
// mean something on a noisy or slow machine.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus.h"
#include "docengine/export.h"
#include "docengine/html_writer.h"
#include "docengine/project.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLinearityLimit = 1.3;  // cost ratio per byte ratio
constexpr double kMemoryLimit = 3.0;     // peak memory per corpus byte

struct Options {
  quillbox::bench::CorpusOptions Corpus;
  std::string Dir;  // an existing corpus to use instead of generating one
  int Reps = 3;
  bool Check = false;
  bool Keep = false;
};

struct Corpus {
  std::vector<std::string> Paths;
  std::uint64_t Bytes = 0;
};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Wall time is what a user waits for; processor time is what the code costs,
// and it hardly moves when other processes compete for the machine.
struct Stamp {
  Clock::time_point Wall;
  double Cpu;
};

Stamp Now() {
  timespec cpu{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return {Clock::now(), static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
}

// The best of the repetitions seen so far.
struct Cost {
  double Wall = std::numeric_limits<double>::infinity();
  double Cpu = std::numeric_limits<double>::infinity();
  void Keep(const Stamp& from, const Stamp& to) {
    Wall = std::min(Wall, Seconds(to.Wall - from.Wall));
    Cpu = std::min(Cpu, to.Cpu - from.Cpu);
  }
};
double MB(std::uint64_t bytes) { return static_cast<double>(bytes) / 1e6; }

std::vector<std::string> SourcesIn(const std::string& dir) {
  std::vector<std::string> paths;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".pb" || ext == ".pbi")) paths.push_back(e.path().string());
  }
  std::sort(paths.begin(), paths.end());
  if (paths.empty()) Fail("no .pb or .pbi files in " + dir);
  return paths;
}

Corpus Measure(std::vector<std::string> paths) {
  Corpus c;
  for (const std::string& p : paths) c.Bytes += fs::file_size(p);
  c.Paths = std::move(paths);
  return c;
}

// The baseline: the least any export must do, reading every byte once.
void ReadAll(const Corpus& corpus, Cost* cost = nullptr) {
  static std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  const Stamp start = Now();
  for (const std::string& path : corpus.Paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open " + path + ": " + std::strerror(errno));
    for (;;) {
      const ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail("cannot read " + path + ": " + std::strerror(errno));
      if (got == 0) break;
      total += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
  }
  if (cost) cost->Keep(start, Now());
  if (total != corpus.Bytes) Fail("the corpus changed while it was being read");
}

void AddFiles(quillbox::Project& project, const Corpus& corpus) {
  quillbox::NewProject(project);
  for (const std::string& path : corpus.Paths) quillbox::AddIncludeFile(project, quillbox::Utf8ToUtf16(path));
}

void Unopened(const quillbox::IncludeFile& file, const std::string& reason) {
  Fail("cannot scan " + quillbox::Utf16ToUtf8(file.Path) + ": " + reason);
}

// Building the project is part of the timed export; tearing it down is not,
// because the program keeps its documentation until the next export.
void Export(const Corpus& corpus, const std::string& page, Cost* cost = nullptr) {
  quillbox::Project project;
  const Stamp start = Now();
  AddFiles(project, corpus);
  std::string reason;
  if (!quillbox::ExportDocumentation(project, page, Unopened, &reason)) Fail("cannot write " + page + ": " + reason);
  if (cost) cost->Keep(start, Now());
}

// The same steps as an export, timed apart to show where the time goes.
void ScanThenWrite(const Corpus& corpus, const std::string& page, Cost& scan, Cost& write) {
  quillbox::Project project;
  AddFiles(project, corpus);
  const Stamp start = Now();
  quillbox::ClearDocumentation(project);
  for (quillbox::IncludeFile& file : project.Files) {
    if (std::string reason; !quillbox::ScanIncludeFile(file, &reason)) Unopened(file, reason);
  }
  const Stamp scanned = Now();
  scan.Keep(start, scanned);
  std::string reason;
  if (!quillbox::WriteDocumentation(project, page, &reason)) Fail("cannot write " + page + ": " + reason);
  write.Keep(scanned, Now());
}

struct Memory {
  std::uint64_t BaselineBytes = 0;  // the child's resident size before exporting
  std::uint64_t PeakBytes = 0;      // its peak resident size
};

// One export in a forked child, so that its peak resident size is its own and
// not a high-water mark left by earlier work in this process.
Memory PeakOfOneExport(const Corpus& corpus, const std::string& page) {
  int channel[2];
  if (::pipe(channel) != 0) Fail(std::string("pipe: ") + std::strerror(errno));
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) Fail(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    ::close(channel[0]);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const long baseline = before.ru_maxrss;
    const bool sent = ::write(channel[1], &baseline, sizeof baseline) == sizeof baseline;
    ::close(channel[1]);
    int status = sent ? 0 : 1;
    try {
      Export(corpus, page);
    } catch (const std::exception& e) {
      std::cerr << "child: " << e.what() << "\n";
      status = 1;
    }
    std::_Exit(status);
  }
  ::close(channel[1]);
  long baseline = 0;
  const bool received = ::read(channel[0], &baseline, sizeof baseline) == sizeof baseline;
  ::close(channel[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) Fail(std::string("wait4: ") + std::strerror(errno));
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the export in the child process failed");
  // ru_maxrss is in kilobytes on Linux.
  return {static_cast<std::uint64_t>(baseline) * 1024, static_cast<std::uint64_t>(usage.ru_maxrss) * 1024};
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint64_t n = 0;
    const bool number = i + 1 < argc && quillbox::bench::ParseNumber(argv[i + 1], n);
    if (arg == "--check") {
      o.Check = true;
    } else if (arg == "--keep") {
      o.Keep = true;
    } else if (arg == "--dir" && i + 1 < argc) {
      o.Dir = argv[++i];
    } else if (arg == "--seed" && number) {
      o.Corpus.Seed = n;
      ++i;
    } else if (arg == "--bytes" && number && n > 0) {
      o.Corpus.Bytes = n;
      ++i;
    } else if (arg == "--files" && number && n > 0) {
      o.Corpus.Files = static_cast<std::size_t>(n);
      ++i;
    } else if (arg == "--reps" && number && n > 0 && n < 1000) {
      o.Reps = static_cast<int>(n);
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

int Usage() {
  std::cerr
      << "usage: quillbox-bench-export [--seed N] [--bytes B] [--files F] [--dir DIR] [--reps R] [--check] [--keep]\n"
         "  Generates a corpus (default 500 files, 50000000 bytes, seed 1) in a temporary folder,\n"
         "  or uses the .pb/.pbi files of DIR, and compares exporting it with reading it.\n"
         "  The linearity run uses the first tenth of the files.\n"
         "  --check  exit 3 when the processor time is not linear in size (above 1.3 x the byte ratio)\n"
         "           or one export's peak memory exceeds 3 x the corpus size\n"
         "  --keep   keep the temporary folder\n";
  return 2;
}

int Run(const Options& o) {
  const fs::path tmpBase = fs::temp_directory_path();
  std::string work = (tmpBase / "quillbox-bench-XXXXXX").string();
  if (::mkdtemp(work.data()) == nullptr) Fail("cannot create a folder in " + tmpBase.string());
  struct Cleanup {
    std::string Dir;
    bool Keep;
    ~Cleanup() {
      std::error_code ignored;
      if (!Keep) fs::remove_all(Dir, ignored);
    }
  } cleanup{work, o.Keep};

  std::vector<std::string> paths;
  if (o.Dir.empty()) {
    paths = quillbox::bench::WriteCorpus(o.Corpus, work + "/corpus");
  } else {
    paths = SourcesIn(o.Dir);
  }
  const Corpus big = Measure(paths);
  const std::size_t smallCount = std::max<std::size_t>(1, paths.size() / 10);
  const Corpus small = Measure(std::vector<std::string>(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(smallCount)));
  const std::string page = work + "/page.html";
  const std::string smallPage = work + "/page-small.html";

  std::printf("Quillbox export benchmark\n");
  if (o.Dir.empty()) {
    std::printf("corpus      %zu files, %.2f MB, seed %llu, in %s\n", big.Paths.size(), MB(big.Bytes),
                static_cast<unsigned long long>(o.Corpus.Seed), (work + "/corpus").c_str());
  } else {
    std::printf("corpus      %zu files, %.2f MB, from %s\n", big.Paths.size(), MB(big.Bytes), o.Dir.c_str());
  }

  ReadAll(big);  // warms the page cache, so every pass reads from memory
  // First, while this process is still small.
  const Memory memory = PeakOfOneExport(big, page);
  const std::uint64_t pageBytes = fs::file_size(page);

  Cost read, exportBig, readSmall, exportSmall, scan, write;
  for (int r = 0; r < o.Reps; ++r) {
    // Reading takes milliseconds, so it gets more tries against noise.
    for (int i = 0; i < 3; ++i) {
      ReadAll(big, &read);
      ReadAll(small, &readSmall);
    }
    Export(big, page, &exportBig);
    Export(small, smallPage, &exportSmall);
    ScanThenWrite(big, page, scan, write);
  }

  const double mb = MB(big.Bytes);
  const double exportRatio = exportBig.Wall / read.Wall;
  const double byteRatio = static_cast<double>(big.Bytes) / static_cast<double>(small.Bytes);
  // Processor time, so that a busy machine does not pass for a slow algorithm.
  const double costRatio = exportBig.Cpu / exportSmall.Cpu;
  const double linearity = costRatio / byteRatio;
  const double peakPerByte = static_cast<double>(memory.PeakBytes - std::min(memory.PeakBytes, memory.BaselineBytes)) /
                             static_cast<double>(big.Bytes);
  const double peakAbsPerByte = static_cast<double>(memory.PeakBytes) / static_cast<double>(big.Bytes);

  std::printf("page        %.2f MB (%.2f x corpus)\n", MB(pageBytes), static_cast<double>(pageBytes) / static_cast<double>(big.Bytes));
  std::printf("\nbest of %d repetitions, %.2f MB corpus     wall MB/s  cpu MB/s    wall s     cpu s\n", o.Reps, mb);
  const auto row = [mb](const char* what, const Cost& c) {
    std::printf("  %-34s %9.1f %9.1f  %8.3f  %8.3f\n", what, mb / c.Wall, mb / c.Cpu, c.Wall, c.Cpu);
  };
  row("read (open/read/close)", read);
  row("export (scan + page)", exportBig);
  row("  scan only", scan);
  row("  page only (merge, write, fsync)", write);
  std::printf("  export time / read time  %.1f (cpu %.1f)   <- the figure to improve\n", exportRatio,
              exportBig.Cpu / read.Cpu);
  std::printf("\nlinearity   %zu files, %.2f MB: export %.3f s wall, %.3f s cpu (read %.4f s)\n", small.Paths.size(),
              MB(small.Bytes), exportSmall.Wall, exportSmall.Cpu, readSmall.Wall);
  std::printf("  cpu cost ratio %.2f (wall %.2f) for a byte ratio of %.2f: %.2f per unit of size (linear = 1.00, limit %.2f)\n",
              costRatio, exportBig.Wall / exportSmall.Wall, byteRatio, linearity, kLinearityLimit);
  std::printf("\nmemory      one export of %.2f MB in a child process\n", mb);
  std::printf("  peak RSS %.1f MB, baseline before exporting %.1f MB\n", MB(memory.PeakBytes), MB(memory.BaselineBytes));
  std::printf("  peak memory / corpus size  %.2f above baseline (%.2f including it), limit %.1f\n", peakPerByte,
              peakAbsPerByte, kMemoryLimit);

  const bool linearOk = linearity <= kLinearityLimit;
  const bool memoryOk = peakPerByte <= kMemoryLimit;
  std::printf("\nsummary     export %.1f MB/s wall, %.1f MB/s cpu (target >= 200), export/read %.1f, linearity %s, memory %s\n",
              mb / exportBig.Wall, mb / exportBig.Cpu, exportRatio, linearOk ? "ok" : "NOT LINEAR", memoryOk ? "ok" : "TOO HIGH");
  if (o.Keep) std::printf("kept        %s\n", work.c_str());
  return o.Check && !(linearOk && memoryOk) ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) return Usage();
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "quillbox-bench-export: " << e.what() << "\n";
    return 1;
  }
}

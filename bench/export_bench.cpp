// quillbox-bench-export: what a user waits for when running quillbox-export,
// on three corpus shapes. Every timed run is a fresh process, as a user runs
// it; the figures are ratios against a floor measured in the same run, the
// same way, so that they mean something on a slow or busy machine.
//
// The floor is this program started with --floor: it reads the same sources
// and writes a file of the page's size through the exporter's own file writer,
// the least any exporter must do.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus.h"
#include "docengine/atomic_file.h"
#include "docengine/project.h"
#include "docengine/project_file.h"
#include "docengine/text.h"

#ifndef QUILLBOX_EXPORTER
#define QUILLBOX_EXPORTER ""
#endif

namespace fs = std::filesystem;
using quillbox::bench::CorpusShape;

namespace {

constexpr double kRatioLimit = 2.0;          // export time / floor time
constexpr double kTagDenseRatioLimit = 3.0;  // more page per source byte to build
constexpr double kMemoryLimit = 1.5;         // peak memory above the footprint, per corpus byte
constexpr double kLinearityLimit = 1.3;      // time per byte, whole corpus against its first half
constexpr double kDefaultWarningsLimit = 1.10;  // export with the default warnings / with none
constexpr double kAllWarningsLimit = 1.25;      // export with -Wall / with none

constexpr std::size_t kChunk = 1 << 20;  // the floor's read and write size

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

double MB(std::uint64_t bytes) { return static_cast<double>(bytes) / 1e6; }

// ---- the floor ----------------------------------------------------------

// The exporter's own way of writing its page, through the same functions: an
// anonymous file in the page's folder, flushed while it is written, then
// named and renamed over the old page.
void WriteLikeThePage(const std::string& path, std::uint64_t size, const std::vector<char>& chunk) {
  quillbox::AtomicFile file;
  if (!quillbox::BeginAtomicWrite(file, path)) {
    Fail("cannot create a file beside " + path + ": " + quillbox::AtomicFileErrorText(file));
  }
  quillbox::FlushWhileWriting(file);
  for (std::uint64_t left = size; left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
    quillbox::WriteAtomic(file, std::string_view(chunk.data(), n));
    left -= n;
  }
  if (!quillbox::CommitAtomicWrite(file)) Fail("cannot write " + path + ": " + quillbox::AtomicFileErrorText(file));
}

// --floor PAGE SIZE LIST: reads every file named in LIST (one path a line),
// then writes SIZE bytes to PAGE.
int Floor(int argc, char** argv) {
  std::uint64_t size = 0;
  if (argc != 5 || !quillbox::bench::ParseNumber(argv[3], size)) {
    std::cerr << "usage: quillbox-bench-export --floor PAGE SIZE LIST\n";
    return 2;
  }
  std::ifstream list(argv[4]);
  if (!list) Fail(Errno(std::string("cannot open ") + argv[4]));
  std::vector<char> chunk(kChunk);
  for (std::string path; std::getline(list, path);) {
    if (path.empty()) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(Errno("cannot open " + path));
    for (;;) {
      const ssize_t got = ::read(fd, chunk.data(), chunk.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail(Errno("cannot read " + path));
      if (got == 0) break;
    }
    ::close(fd);
  }
  // The bytes written are whatever was read last: their values cost nothing.
  WriteLikeThePage(argv[2], size, chunk);
  return 0;
}

// ---- runs in fresh processes -------------------------------------------

struct Run {
  double Seconds = 0;
  std::uint64_t PeakBytes = 0;
};

// Starts `args` and waits for it. The wall time covers fork to reaping; the
// peak is the child's own (wait4's ru_maxrss), which after an exec also counts
// the pages this process had when it forked, hence the footprint run. Standard
// error goes to `errors` when given, as a user's terminal or log takes it.
Run Spawn(const std::vector<std::string>& args, const std::string& errors = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) Fail(Errno("fork"));
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    if (!errors.empty()) {
      const int log = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (log >= 0) ::dup2(log, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) Fail(Errno("wait4"));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string command;
    for (const std::string& a : args) command += (command.empty() ? "" : " ") + a;
    Fail("failed (" +
         (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                            : "signal " + std::to_string(WTERMSIG(status))) +
         "): " + (command.size() > 300 ? command.substr(0, 300) + " ..." : command));
  }
  // ru_maxrss is in kilobytes on Linux.
  return {seconds, static_cast<std::uint64_t>(usage.ru_maxrss) * 1024};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Runs {
  std::vector<double> Seconds;
  std::vector<double> Peaks;
  void Add(const Run& r) {
    Seconds.push_back(r.Seconds);
    Peaks.push_back(static_cast<double>(r.PeakBytes));
  }
  double MedianSeconds() const { return Median(Seconds); }
  double MedianPeak() const { return Median(Peaks); }
  double LargestPeak() const { return *std::max_element(Peaks.begin(), Peaks.end()); }
};

// The median of the rounds' ratios a / b: runs of one round follow each
// other, so that a machine getting busier or quieter between rounds moves
// both sides of each ratio alike.
double MedianRatio(const Runs& a, const Runs& b) {
  std::vector<double> ratios;
  for (std::size_t r = 0; r < a.Seconds.size() && r < b.Seconds.size(); ++r) ratios.push_back(a.Seconds[r] / b.Seconds[r]);
  return Median(ratios);
}

// ---- corpora ------------------------------------------------------------

struct Corpus {
  std::string Name;
  std::string Project;  // the .qbx file the exporter reads
  std::string List;     // the same sources for the floor, one path a line
  std::string Page;
  std::string FloorPage;
  std::size_t Files = 0;
  std::uint64_t Bytes = 0;
};

Corpus Describe(const std::string& work, const std::string& name, const std::vector<std::string>& paths) {
  Corpus c;
  c.Name = name;
  c.Project = work + "/" + name + ".qbx";
  c.List = work + "/" + name + ".list";
  c.Page = work + "/" + name + ".html";
  c.FloorPage = work + "/" + name + "-floor.html";
  c.Files = paths.size();
  quillbox::Project project;
  quillbox::NewProject(project);
  std::ofstream list(c.List, std::ios::binary | std::ios::trunc);
  for (const std::string& path : paths) {
    quillbox::AddIncludeFile(project, quillbox::Utf8ToUtf16(path));
    list << path << '\n';
    c.Bytes += fs::file_size(path);
  }
  list.close();
  if (!list) Fail("cannot write " + c.List);
  if (std::string reason; !quillbox::SaveProjectFile(project, c.Project, &reason)) {
    Fail("cannot write " + c.Project + ": " + reason);
  }
  return c;
}

// The shape's usual corpus with `scale` times as many files of the same size,
// so that a scaled corpus is made of the same kind of files.
quillbox::bench::CorpusOptions Scaled(CorpusShape shape, std::uint64_t seed, double scale) {
  quillbox::bench::CorpusOptions o = quillbox::bench::DefaultCorpus(shape, seed);
  const std::uint64_t perFile = o.Bytes / o.Files;
  o.Files = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(o.Files) * scale)));
  o.Bytes = perFile * o.Files;
  return o;
}

// ---- the benchmark ------------------------------------------------------

struct Options {
  // Enough rounds that the median ratio of two exports 6 ms apart holds
  // still from one run of the benchmark to the next.
  int Reps = 15;
  double Scale = 1.0;
  std::uint64_t Seed = 1;
  bool Check = false;
  bool Keep = false;
  std::string Exporter = QUILLBOX_EXPORTER;
};

struct Shape {
  CorpusShape Kind = CorpusShape::Current;
  Corpus Sources;
  double RatioLimit = 0;
  std::uint64_t PageBytes = 0;
  Runs Export;  // with the default warnings
  Runs Floor;
  Runs Quiet;   // no warnings (-w)
  Runs All;     // -Wall
  std::size_t DefaultWarnings = 0;
  std::size_t AllWarnings = 0;
};

std::vector<std::string> ExportCommand(const Options& o, const Corpus& c, const std::string& warnings = {}) {
  if (warnings.empty()) return {o.Exporter, c.Project, c.Page};
  return {o.Exporter, warnings, c.Project, c.Page};
}

std::size_t CountLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

std::vector<std::string> FloorCommand(const std::string& self, const Corpus& c, std::uint64_t pageBytes) {
  return {self, "--floor", c.FloorPage, std::to_string(pageBytes), c.List};
}

int Benchmark(const Options& o, const std::string& self) {
  if (o.Exporter.empty() || ::access(o.Exporter.c_str(), X_OK) != 0) {
    Fail("no exporter at '" + o.Exporter + "'; give one with --exporter PATH");
  }
  const fs::path tmpBase = fs::temp_directory_path();
  std::string work = (tmpBase / "quillbox-bench-XXXXXX").string();
  if (::mkdtemp(work.data()) == nullptr) Fail(Errno("cannot create a folder in " + tmpBase.string()));
  struct Cleanup {
    std::string Dir;
    bool Keep;
    ~Cleanup() {
      std::error_code ignored;
      if (!Keep) fs::remove_all(Dir, ignored);
    }
  } cleanup{work, o.Keep};
  const std::string errors = work + "/warnings.txt";

  std::printf("Quillbox export benchmark: each run is a fresh process; figures are medians of %d runs\n", o.Reps);
  std::printf("exporter    %s\n", o.Exporter.c_str());
  std::printf("corpora     seed %llu, scale %g, in %s\n", static_cast<unsigned long long>(o.Seed), o.Scale,
              work.c_str());

  // Everything is generated before the first run, so that this process is
  // as small during every run as during the footprint run.
  std::vector<Shape> shapes;
  Corpus half;  // the first half of the current corpus's files, for linearity
  for (const auto& [kind, limit] : {std::pair{CorpusShape::Modules, kRatioLimit},
                                    std::pair{CorpusShape::Current, kRatioLimit},
                                    std::pair{CorpusShape::TagDense, kTagDenseRatioLimit}}) {
    const char* name = quillbox::bench::ShapeName(kind);
    const std::vector<std::string> paths =
        quillbox::bench::WriteCorpus(Scaled(kind, o.Seed, o.Scale), work + "/" + name);
    Shape& shape = shapes.emplace_back();
    shape.Kind = kind;
    shape.Sources = Describe(work, name, paths);
    shape.RatioLimit = limit;
    if (kind == CorpusShape::Current && paths.size() >= 2) {
      half = Describe(work, "current-half", std::vector<std::string>(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(paths.size() / 2)));
    }
  }
  const std::vector<std::string> tinyPaths =
      quillbox::bench::WriteCorpus(quillbox::bench::CorpusOptions{o.Seed, 2000, 1}, work + "/tiny");
  const Corpus tiny = Describe(work, "tiny", tinyPaths);

  // The exporter's own cost: loading the program, its libraries and an empty
  // page's worth of work, plus what this process had mapped when it forked.
  Runs footprint;
  Spawn(ExportCommand(o, tiny), errors);
  for (int r = 0; r < o.Reps; ++r) footprint.Add(Spawn(ExportCommand(o, tiny), errors));
  const double footprintPeak = footprint.MedianPeak();
  const double footprintSeconds = footprint.MedianSeconds();

  Runs halfRuns;
  for (Shape& s : shapes) {
    const bool withHalf = s.Kind == CorpusShape::Current && half.Files > 0;
    // Untimed warm-ups put the sources in the page cache for every timed run
    // and give the page's size for the floor.
    Spawn(ExportCommand(o, s.Sources, "-Wall"), errors);
    s.AllWarnings = CountLines(errors);
    Spawn(ExportCommand(o, s.Sources), errors);
    s.DefaultWarnings = CountLines(errors);
    s.PageBytes = fs::file_size(s.Sources.Page);
    Spawn(FloorCommand(self, s.Sources, s.PageBytes));
    if (withHalf) Spawn(ExportCommand(o, half), errors);
    for (int r = 0; r < o.Reps; ++r) {
      // Alternated, so that a burst of noise hits all alike; the exports
      // with and without warnings one after the other.
      s.Quiet.Add(Spawn(ExportCommand(o, s.Sources, "-w"), errors));
      s.Export.Add(Spawn(ExportCommand(o, s.Sources), errors));
      s.All.Add(Spawn(ExportCommand(o, s.Sources, "-Wall"), errors));
      s.Floor.Add(Spawn(FloorCommand(self, s.Sources, s.PageBytes)));
      if (withHalf) halfRuns.Add(Spawn(ExportCommand(o, half), errors));
    }
  }

  std::printf("page cache  not dropped (that needs privileges): one untimed export and one untimed floor run\n"
              "            per corpus read its sources first, so every timed run reads them from memory\n");
  std::printf("floor       this program with --floor, in a fresh process too: reads the same sources\n"
              "            (read(2), 1 MiB at a time) and writes a file of the page's size through the\n"
              "            exporter's writer (anonymous file flushed while written, link, rename over the old)\n");
  std::printf("footprint   quillbox-export with one %.0f kB source: peak RSS %.1f MB, %.3f s\n",
              static_cast<double>(tiny.Bytes) / 1e3, MB(static_cast<std::uint64_t>(footprintPeak)),
              footprintSeconds);

  std::printf("\n%-10s %6s %10s %8s %6s %9s %7s %8s %7s %6s %8s %6s %7s %6s\n", "shape", "files", "corpus MB",
              "page MB", "page/c", "export s", "MB/s", "floor s", "ex/fl", "limit", "peak MB", "peak/c", "net MB",
              "net/c");
  std::vector<std::string> failures;
  for (const Shape& s : shapes) {
    const double exportSeconds = s.Export.MedianSeconds();
    const double floorSeconds = s.Floor.MedianSeconds();
    const double ratio = exportSeconds / floorSeconds;
    const double corpus = static_cast<double>(s.Sources.Bytes);
    const double peak = s.Export.LargestPeak();
    const double net = std::max(0.0, peak - footprintPeak);
    std::printf("%-10s %6zu %10.2f %8.2f %6.2f %9.3f %7.1f %8.3f %7.2f %6.1f %8.1f %6.2f %7.1f %6.2f\n",
                s.Sources.Name.c_str(), s.Sources.Files, MB(s.Sources.Bytes), MB(s.PageBytes),
                static_cast<double>(s.PageBytes) / corpus, exportSeconds, MB(s.Sources.Bytes) / exportSeconds,
                floorSeconds, ratio, s.RatioLimit, peak / 1e6, peak / corpus, net / 1e6, net / corpus);
    char line[200];
    if (ratio > s.RatioLimit) {
      std::snprintf(line, sizeof line, "%s: export time is %.2f x the floor's, more than %.1f", s.Sources.Name.c_str(),
                    ratio, s.RatioLimit);
      failures.push_back(line);
    }
    if (net / corpus > kMemoryLimit) {
      std::snprintf(line, sizeof line, "%s: net peak memory is %.2f x the corpus, more than %.1f",
                    s.Sources.Name.c_str(), net / corpus, kMemoryLimit);
      failures.push_back(line);
    }
  }
  std::printf("\n  page/c  page size / corpus size        ex/fl  export median / floor median\n"
              "  peak    largest peak RSS of the runs    net    peak less the footprint's peak\n");

  // What the warnings cost: the same export with none (-w), the default
  // ones and every one (-Wall), standard error written to a file; each
  // ratio is the median of the rounds' ratios.
  std::printf("\n%-10s %9s %9s %8s %6s %9s %8s %6s %9s %9s\n", "warnings", "none s", "default s", "def/none",
              "limit", "-Wall s", "all/none", "limit", "default n", "-Wall n");
  for (const Shape& s : shapes) {
    const double quiet = s.Quiet.MedianSeconds();
    const double byDefault = MedianRatio(s.Export, s.Quiet);
    const double all = MedianRatio(s.All, s.Quiet);
    std::printf("%-10s %9.3f %9.3f %8.3f %6.2f %9.3f %8.3f %6.2f %9zu %9zu\n", s.Sources.Name.c_str(), quiet,
                s.Export.MedianSeconds(), byDefault, kDefaultWarningsLimit, s.All.MedianSeconds(), all,
                kAllWarningsLimit, s.DefaultWarnings, s.AllWarnings);
    char line[200];
    if (byDefault > kDefaultWarningsLimit) {
      std::snprintf(line, sizeof line, "%s: export with the default warnings takes %.3f x the time without, more than %.2f",
                    s.Sources.Name.c_str(), byDefault, kDefaultWarningsLimit);
      failures.push_back(line);
    }
    if (all > kAllWarningsLimit) {
      std::snprintf(line, sizeof line, "%s: export with -Wall takes %.3f x the time without warnings, more than %.2f",
                    s.Sources.Name.c_str(), all, kAllWarningsLimit);
      failures.push_back(line);
    }
  }
  std::printf("\n  def/none, all/none  median of the rounds' ratios; a round runs the three exports in a row\n");

  if (half.Files > 0) {
    // The footprint run's time is the fixed cost of a run, which would make
    // the smaller corpus look slower per byte.
    const Shape& current = shapes[1];
    const double full = (current.Export.MedianSeconds() - footprintSeconds) / static_cast<double>(current.Sources.Bytes);
    const double part = (halfRuns.MedianSeconds() - footprintSeconds) / static_cast<double>(half.Bytes);
    const double linearity = full / part;
    std::printf("\nlinearity   current, all %zu files against the first %zu (%.2f MB, export %.3f s): time per\n"
                "            byte (less the footprint run's time) %.2f x as high for the whole, limit %.1f\n",
                current.Sources.Files, half.Files, MB(half.Bytes), halfRuns.MedianSeconds(), linearity,
                kLinearityLimit);
    if (linearity > kLinearityLimit) {
      char line[200];
      std::snprintf(line, sizeof line, "current: time per byte grows %.2f x from half the corpus to all of it, more than %.1f",
                    linearity, kLinearityLimit);
      failures.push_back(line);
    }
  }

  std::printf("\n");
  for (const std::string& f : failures) std::printf("%s %s\n", o.Check ? "FAILED" : "over the limit:", f.c_str());
  if (failures.empty()) std::printf("every figure is within its limit\n");
  if (o.Keep) std::printf("kept        %s\n", work.c_str());
  return o.Check && !failures.empty() ? 3 : 0;
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool value = i + 1 < argc;
    std::uint64_t n = 0;
    if (arg == "--check") {
      o.Check = true;
    } else if (arg == "--keep") {
      o.Keep = true;
    } else if (arg == "--exporter" && value) {
      o.Exporter = argv[++i];
    } else if (arg == "--reps" && value && quillbox::bench::ParseNumber(argv[i + 1], n) && n > 0 && n < 1000) {
      o.Reps = static_cast<int>(n);
      ++i;
    } else if (arg == "--seed" && value && quillbox::bench::ParseNumber(argv[i + 1], n)) {
      o.Seed = n;
      ++i;
    } else if (arg == "--scale" && value) {
      char* end = nullptr;
      o.Scale = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != '\0' || !(o.Scale > 0) || o.Scale > 100) return false;
    } else {
      return false;
    }
  }
  return true;
}

int Usage() {
  std::cerr << "usage: quillbox-bench-export [--reps N] [--scale F] [--seed N] [--keep] [--check] [--exporter PATH]\n"
               "       quillbox-bench-export --floor PAGE SIZE LIST\n"
               "  Times quillbox-export, one fresh process per run (median of N, default 5), on three\n"
               "  generated corpora (modules 20 MB, current 50 MB, tag-dense 50 MB; --scale multiplies\n"
               "  the number of files) against a floor that only reads the sources and writes the page's\n"
               "  size the same way.\n"
               "  --check     exit 3 when export/floor exceeds 2 (3 for tag-dense), peak memory above\n"
               "              the exporter's footprint exceeds 1.5 x a corpus, the time per byte of\n"
               "              the current corpus is more than 1.3 x its first half's, or an export with\n"
               "              the default warnings takes more than 1.10 x the time of one without (-w),\n"
               "              with -Wall more than 1.25 x\n"
               "  --keep      keep the temporary folder\n"
               "  --exporter  the quillbox-export to time (default: the one built with this program)\n"
               "  --floor     the floor itself: reads the files LIST names, then writes SIZE bytes to PAGE\n";
  return 2;
}

// The floor runs this very program, so it needs a path execv can take.
std::string SelfPath(const char* argv0) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::absolute(argv0).string() : self.string();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 1 && std::string_view(argv[1]) == "--floor") return Floor(argc, argv);
    Options options;
    if (!ParseArgs(argc, argv, options)) return Usage();
    return Benchmark(options, SelfPath(argv[0]));
  } catch (const std::exception& e) {
    std::cerr << "quillbox-bench-export: " << e.what() << "\n";
    return 1;
  }
}

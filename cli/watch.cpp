#include "cli/watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

namespace quillbox {

namespace {

using Clock = std::chrono::steady_clock;

// Changes are gathered until none has come for kQuiet, or kMostWait after the
// first, so that an editor's save (write, rename, attributes) is one export.
constexpr auto kQuiet = std::chrono::milliseconds(150);
constexpr auto kMostWait = std::chrono::milliseconds(450);

constexpr std::uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;

std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

struct Watches {
  int Fd = -1;
  std::map<int, std::string> FolderOf;                     // by watch descriptor
  std::set<std::pair<std::string, std::string>> Inputs;  // folder, name
};

// Folders stay watched once added; the names that matter are the last
// export's inputs.
void Watch(Watches& w, const std::vector<std::string>& inputs, std::ostream& err) {
  w.Inputs.clear();
  for (const std::string& input : inputs) {
    const auto [folder, name] = SplitPath(input);
    w.Inputs.emplace(folder, name);
    const int wd = ::inotify_add_watch(w.Fd, folder.c_str(), kEvents | IN_ONLYDIR);
    if (wd < 0) {
      err << "quillbox-export: cannot watch '" << folder << "': " << std::strerror(errno) << '\n';
      continue;
    }
    w.FolderOf[wd] = folder;
  }
}

// Reads the waiting events; true when one concerns an input.
bool TakeEvents(Watches& w) {
  alignas(inotify_event) char buffer[16384];
  bool relevant = false;
  for (;;) {
    const ssize_t n = ::read(w.Fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return relevant;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->mask & IN_Q_OVERFLOW) {
        relevant = true;
        continue;
      }
      const auto folder = w.FolderOf.find(e->wd);
      if (folder == w.FolderOf.end() || e->len == 0) continue;
      if (w.Inputs.count({folder->second, std::string(e->name)}) > 0) relevant = true;
    }
  }
}

std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// One export and its line.
void ExportAndReport(const WatchedExport& run, std::vector<std::string>& inputs, std::ostream& out) {
  const Clock::time_point start = Clock::now();
  std::size_t warnings = 0;
  const int status = run(inputs, warnings);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  char took[32];
  std::snprintf(took, sizeof took, "%.3f", seconds);
  out << TimeOfDay() << ' ';
  if (status == 0 || status == 3) {
    out << "exported in " << took << " s";
  } else if (status == 1) {
    out << "exported in " << took << " s; some sources could not be read";
  } else {
    out << "not exported (" << took << " s)";
  }
  if (warnings > 0) out << "; " << warnings << (warnings == 1 ? " warning" : " warnings");
  out << std::endl;
}

}  // namespace

int WatchAndExport(const WatchedExport& run, std::ostream& out, std::ostream& err) {
  // Interruptions arrive as readable data beside the file events, so that
  // the wait is one blocking poll and an export is never cut off half-way.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigset_t previous;
  if (::sigprocmask(SIG_BLOCK, &stop, &previous) != 0) {
    err << "quillbox-export: cannot watch: " << std::strerror(errno) << '\n';
    return 2;
  }
  const int signals = ::signalfd(-1, &stop, SFD_CLOEXEC);
  Watches w;
  w.Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (signals < 0 || w.Fd < 0) {
    err << "quillbox-export: cannot watch: " << std::strerror(errno) << '\n';
    if (signals >= 0) ::close(signals);
    if (w.Fd >= 0) ::close(w.Fd);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return 2;
  }

  std::vector<std::string> inputs;
  ExportAndReport(run, inputs, out);
  Watch(w, inputs, err);
  bool pending = false;
  Clock::time_point first{}, last{};
  for (;;) {
    int timeout = -1;
    if (pending) {
      const Clock::time_point due = std::min(last + kQuiet, first + kMostWait);
      timeout = static_cast<int>(
          std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count()));
    }
    pollfd fds[2] = {{signals, POLLIN, 0}, {w.Fd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (fds[0].revents & POLLIN) {
      // Taken here, or it would end the program once unblocked below.
      signalfd_siginfo taken{};
      if (::read(signals, &taken, sizeof taken) < 0) {
        // Nothing to do: the signal stays pending and ends the program.
      }
      break;
    }
    if (fds[1].revents & POLLIN) {
      if (TakeEvents(w)) {
        last = Clock::now();
        if (!pending) first = last;
        pending = true;
      }
      continue;
    }
    if (pending && ready == 0) {
      pending = false;
      ExportAndReport(run, inputs, out);
      Watch(w, inputs, err);
    }
  }
  ::close(w.Fd);
  ::close(signals);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  return 0;
}

}  // namespace quillbox

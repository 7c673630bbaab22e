#include "docengine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>

namespace quillbox {

namespace {

// Writing through a symbolic link updates the file it points to instead of
// replacing the link with a plain file; a link to nothing yet creates that
// file. False, with the reason in `error`, for a circle of links.
bool ResolveTarget(const std::string& path, std::string& target, int& error) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = current;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
    if (length < 0 || length >= static_cast<ssize_t>(sizeof link)) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    std::string next(link, static_cast<std::size_t>(length));
    // A relative link is relative to the folder that holds it.
    if (next.empty() || next[0] != '/') {
      const std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
    }
    current = next;
  }
  error = ELOOP;
  return false;
}

// A file the user may not write is not replaced behind their back, as the
// rename would: the same refusal as writing into it directly.
int WriteRefusal(const std::string& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);
    return 0;
  }
  const int error = errno;
  return error == EACCES || error == EPERM || error == EROFS || error == EISDIR ? error : 0;
}

mode_t NewFileMode(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void Fail(AtomicFile& file, int error) {
  if (file.Error == 0) file.Error = error != 0 ? error : EIO;
}

// Links the anonymous file under a free temporary name beside the target,
// ready to be renamed over it.
bool NameAnonymousFile(AtomicFile& file) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.Fd);
  const std::string stem = file.TempPath.substr(0, file.TempPath.size() - 6);  // without XXXXXX
  const auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + std::to_string(::getpid()) + "-" + std::to_string((seed + attempt) % 1000000007ULL);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      file.TempPath = name;
      file.Named = true;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Stops the early flush before the file is closed or given up.
void StopFlushing(AtomicFile& file) {
  if (!file.Flush) return;
  const int error = StopEarlyFlush(*file.Flush);
  if (error != 0) Fail(file, error);
  file.Flush.reset();
}

}  // namespace

bool BeginAtomicWrite(AtomicFile& file, const std::string& path) {
  file = AtomicFile{};
  int error = 0;
  if (!ResolveTarget(path, file.TargetPath, error) || (error = WriteRefusal(file.TargetPath)) != 0) {
    Fail(file, error);
    return false;
  }
  const std::size_t slash = file.TargetPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : file.TargetPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? file.TargetPath : file.TargetPath.substr(slash + 1);
  if (name.empty()) {
    Fail(file, EISDIR);
    return false;
  }
  // An anonymous file first: if the program is killed or fails before the
  // end, nothing is left in the folder. It gets a name only at the commit.
  file.Fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                   NewFileMode(file.TargetPath));
  file.TempPath = folder + "." + name + ".XXXXXX";
  if (file.Fd >= 0) {
    file.Anonymous = true;
  } else {
    // Not every file system has anonymous files.
    file.Fd = ::mkostemp(file.TempPath.data(), O_CLOEXEC);
    if (file.Fd < 0) {
      Fail(file, errno);
      file.TempPath.clear();
      return false;
    }
    file.Named = true;
  }
  // Best effort: some file systems refuse mode changes, and a file with the
  // temporary file's private mode is better than no file at all.
  (void)::fchmod(file.Fd, NewFileMode(file.TargetPath));
  return true;
}

void FlushWhileWriting(AtomicFile& file) {
  if (file.Fd < 0 || file.Flush) return;
  file.Flush = std::make_unique<EarlyFlush>();
  if (!StartEarlyFlush(*file.Flush, file.Fd)) file.Flush.reset();
}

void WriteAtomic(AtomicFile& file, std::string_view bytes) {
  const std::size_t size = bytes.size();
  while (file.Error == 0 && !bytes.empty()) {
    const ssize_t done = ::write(file.Fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      Fail(file, errno);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  if (file.Flush && file.Error == 0) NoteWritten(*file.Flush, size);
}

bool CommitAtomicWrite(AtomicFile& file) {
  if (file.Fd < 0) {
    Fail(file, EBADF);
    return false;
  }
  StopFlushing(file);
  if (file.Error == 0 && ::fsync(file.Fd) != 0) Fail(file, errno);
  if (file.Error == 0 && file.Anonymous && !NameAnonymousFile(file)) Fail(file, errno);
  if (::close(file.Fd) != 0) Fail(file, errno);
  file.Fd = -1;
  if (file.Error == 0 && ::rename(file.TempPath.c_str(), file.TargetPath.c_str()) != 0) {
    Fail(file, errno);
  }
  if (file.Error != 0) {
    if (file.Named) ::unlink(file.TempPath.c_str());
    return false;
  }
  return true;
}

void AbortAtomicWrite(AtomicFile& file) {
  StopFlushing(file);
  if (file.Fd >= 0) {
    ::close(file.Fd);
    file.Fd = -1;
    if (file.Named) ::unlink(file.TempPath.c_str());
  }
}

std::string AtomicFileErrorText(const AtomicFile& file) {
  return std::strerror(file.Error != 0 ? file.Error : EIO);
}

}  // namespace quillbox

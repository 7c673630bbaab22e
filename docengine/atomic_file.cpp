#include "docengine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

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
  file.TempPath = folder + "." + name + ".XXXXXX";
  file.Fd = ::mkostemp(file.TempPath.data(), O_CLOEXEC);
  if (file.Fd < 0) {
    Fail(file, errno);
    file.TempPath.clear();
    return false;
  }
  // Best effort: some file systems refuse mode changes, and a file with the
  // temporary file's private mode is better than no file at all.
  (void)::fchmod(file.Fd, NewFileMode(file.TargetPath));
  return true;
}

void WriteAtomic(AtomicFile& file, std::string_view bytes) {
  while (file.Error == 0 && !bytes.empty()) {
    const ssize_t done = ::write(file.Fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      Fail(file, errno);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

bool CommitAtomicWrite(AtomicFile& file) {
  if (file.Fd < 0) {
    Fail(file, EBADF);
    return false;
  }
  if (file.Error == 0 && ::fsync(file.Fd) != 0) Fail(file, errno);
  if (::close(file.Fd) != 0) Fail(file, errno);
  file.Fd = -1;
  if (file.Error == 0 && ::rename(file.TempPath.c_str(), file.TargetPath.c_str()) != 0) {
    Fail(file, errno);
  }
  if (file.Error != 0) {
    ::unlink(file.TempPath.c_str());
    return false;
  }
  return true;
}

void AbortAtomicWrite(AtomicFile& file) {
  if (file.Fd >= 0) {
    ::close(file.Fd);
    file.Fd = -1;
    ::unlink(file.TempPath.c_str());
  }
}

std::string AtomicFileErrorText(const AtomicFile& file) {
  return std::strerror(file.Error != 0 ? file.Error : EIO);
}

}  // namespace quillbox

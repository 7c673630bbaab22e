// Running out of memory on purpose: a source with one line of 64 MB, and a
// child process with less room to grow than the line takes to read.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace quillbox::testing {

// One tagged line of 64 MB inside a procedure.
inline void WriteHugeTaggedSource(const std::string& path) {
  std::ofstream big(path, std::ios::binary);
  big << "Procedure A()\n;@ ";
  const std::string chunk(1 << 20, 'x');
  for (int i = 0; i < 64; ++i) big << chunk;
  big << "\nEndProcedure\n";
}

// Runs `work` in a child process whose address space may grow by 32 MB at
// most, and answers the child's wait status (work's result as its exit
// code); -1 when it could not be run.
inline int RunWithLittleMemory(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (32u << 20);
    const rlimit limit = {room, room};
    ::setrlimit(RLIMIT_AS, &limit);
    ::_exit(work());
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child ? status : -1;
}

// How many file descriptors this process has open.
inline int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace quillbox::testing

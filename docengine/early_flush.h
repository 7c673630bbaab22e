// Sends what a long write has put in the page cache to the disk while the
// writer goes on, so that the flush before the commit finds little left to
// do: the disk works while the processor makes the rest of the file.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace quillbox {

struct EarlyFlush;
int StopEarlyFlush(EarlyFlush& flush);

struct EarlyFlush {
  EarlyFlush() = default;
  EarlyFlush(const EarlyFlush&) = delete;
  EarlyFlush& operator=(const EarlyFlush&) = delete;
  // A thread left running would end the program.
  ~EarlyFlush() { StopEarlyFlush(*this); }

  int Fd = -1;
  std::thread Thread;
  std::mutex Lock;
  std::condition_variable Wake;
  // Guarded by Lock.
  std::uint64_t Written = 0;  // bytes the writer has handed to the file
  bool Stopping = false;
  // errno of a failed flush. The final flush may not see an error that an
  // early one has already reported, so it is kept for the commit.
  int Error = 0;
};

// False when no thread can be had; the file is then flushed only at the end.
bool StartEarlyFlush(EarlyFlush& flush, int fd);
void NoteWritten(EarlyFlush& flush, std::uint64_t bytes);
// Waits for the flush under way, if any, and returns the first error.

}  // namespace quillbox

/*
 * A background thread sleeps until the writer's byte total is 2 MiB past the last flushed one,
 * then syncs the file; stopping joins it and returns its error.
 */
#include "docengine/early_flush.h"

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>

namespace quillbox {

namespace {

// Each flush costs a round trip to the disk, so a few megabytes go at once.
constexpr std::uint64_t kFlushEvery = std::uint64_t{2} << 20;

void Run(EarlyFlush& flush) {
  std::uint64_t flushed = 0;
  std::unique_lock lock(flush.Lock);
  for (;;) {
    flush.Wake.wait(lock, [&] { return flush.Stopping || flush.Written - flushed >= kFlushEvery; });
    if (flush.Stopping) return;
    // Bytes noted during the sync may miss it, so they count towards the next: 1 MiB added
    // meanwhile stays pending.
    const std::uint64_t upTo = flush.Written;
    // NoteWritten must not wait for the disk.
    lock.unlock();
    const int error = ::fdatasync(flush.Fd) == 0 ? 0 : errno;
    lock.lock();
    flushed = upTo;
    if (error != 0) {
      flush.Error = error;
      return;
    }
  }
}

}  // namespace

bool StartEarlyFlush(EarlyFlush& flush, int fd) {
  flush.Fd = fd;
  try {
    flush.Thread = std::thread(Run, std::ref(flush));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void NoteWritten(EarlyFlush& flush, std::uint64_t bytes) {
  {
    const std::lock_guard lock(flush.Lock);
    flush.Written += bytes;
  }
  flush.Wake.notify_one();
}

int StopEarlyFlush(EarlyFlush& flush) {
  // No thread was started, or an earlier stop already joined it.
  if (!flush.Thread.joinable()) return flush.Error;
  {
    // Without the lock, the wake could fall between Run's check and its sleep, and join would
    // hang.
    const std::lock_guard lock(flush.Lock);
    flush.Stopping = true;
  }
  flush.Wake.notify_one();
  flush.Thread.join();
  return flush.Error;
}

}  // namespace quillbox

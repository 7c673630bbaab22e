#include "docengine/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "docengine/byte_blocks.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

// Room for `capacity` bytes and the padding behind them, keeping what the
// buffer holds.
void Reserve(LineReader& r, std::size_t capacity) {
  ResizeBytes(r.Buffer, capacity + kBlockPadding);
  std::memset(r.Buffer.get() + capacity, 0, kBlockPadding);
  r.Capacity = capacity;
}

// Index of the first CR or LF in [from, End), or End.
std::size_t FindLineEnd(const LineReader& r, std::size_t from) {
  const Block lf = Splat('\n'), cr = Splat('\r');
  for (std::size_t i = from; i < r.End; i += 16) {
    const Block v = LoadBlock(r.Buffer.get() + i);
    const unsigned mask = HitMask(reinterpret_cast<Block>((v == lf) | (v == cr)), r.End - i);
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return r.End;
}

// Moves the unread bytes to the front, grows the buffer when it is full and
// reads one more chunk. Sets AtEnd at the end of the file or on an error.
void Refill(LineReader& r) {
  if (r.Fd < 0) {
    r.AtEnd = true;
    return;
  }
  if (r.Begin > 0) {
    std::memmove(r.Buffer.get(), r.Buffer.get() + r.Begin, r.End - r.Begin);
    r.End -= r.Begin;
    r.Begin = 0;
  }
  // Grows only for a line longer than what the buffer holds, by doubling:
  // realloc moves a large block's pages instead of copying them.
  if (r.Capacity - r.End < r.Chunk) Reserve(r, std::max(2 * r.Capacity, r.End + r.Chunk));
  for (;;) {
    const ssize_t got = ::read(r.Fd, r.Buffer.get() + r.End, std::min(r.Chunk, r.Capacity - r.End));
    if (got > 0) {
      r.End += static_cast<std::size_t>(got);
      return;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) r.Error = errno;
    r.AtEnd = true;
    return;
  }
}

void TakeLine(LineReader& r, std::size_t length, std::size_t terminator) {
  r.Bytes = std::string_view(r.Buffer.get() + r.Begin, length);
  r.Begin += length + terminator;
}

}  // namespace

bool OpenLineReader(LineReader& reader, const std::string& path) {
  CloseLineReader(reader);
  // Not blocking: opening a pipe would wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  // A pipe or a device could block or never end.
  const int error = ::fstat(fd, &st) != 0 ? errno
                    : S_ISREG(st.st_mode) ? 0
                    : S_ISDIR(st.st_mode) ? EISDIR
                                          : kNotARegularFile;
  if (error != 0) {
    ::close(fd);
    errno = error;
    return false;
  }
  // O_NONBLOCK stays: reads of a regular file ignore it.
  reader.Fd = fd;
  reader.Begin = reader.End = 0;
  reader.AtEnd = false;
  reader.Error = 0;
  return true;
}

void OpenLineReader(LineReader& reader, std::string_view text) {
  CloseLineReader(reader);
  // Copied, so that the text has the padding that block searches read.
  Reserve(reader, text.size());
  if (!text.empty()) std::memcpy(reader.Buffer.get(), text.data(), text.size());
  reader.End = text.size();
  reader.AtEnd = true;
  reader.Error = 0;
}

LineReader::~LineReader() { CloseLineReader(*this); }

void CloseLineReader(LineReader& reader) {
  if (reader.Fd >= 0) ::close(reader.Fd);
  reader.Fd = -1;
  reader.Begin = reader.End = 0;
  reader.AtEnd = true;
}

void DecodeLine(LineReader& r) {
  r.Line.resize(r.Bytes.size());
  r.Line.resize(DecodeUtf8(r.Bytes, r.Line.data()));
}

ByteBuffer TakeBuffer(LineReader& r) {
  ByteBuffer taken = std::move(r.Buffer);
  const std::size_t unread = r.End - r.Begin;
  r.Capacity = 0;
  r.End = 0;
  Reserve(r, std::max(unread, r.Chunk));
  if (unread > 0) std::memcpy(r.Buffer.get(), taken.get() + r.Begin, unread);
  r.Begin = 0;
  r.End = unread;
  return taken;
}

bool ReadLine(LineReader& r) {
  if (!ReadRawLine(r)) return false;
  DecodeLine(r);
  return true;
}

bool ReadRawLine(LineReader& r) {
  std::size_t searched = 0;  // bytes after Begin already known to hold no terminator
  for (;;) {
    const std::size_t hit = FindLineEnd(r, r.Begin + searched);
    if (hit < r.End) {
      const std::size_t length = hit - r.Begin;
      if (r.Buffer[hit] == '\n') {
        TakeLine(r, length, 1);
        return true;
      }
      // A CR as the last buffered byte may be the first half of CR LF.
      if (hit + 1 == r.End && !r.AtEnd) {
        searched = length;
        Refill(r);
        continue;
      }
      const bool crlf = hit + 1 < r.End && r.Buffer[hit + 1] == '\n';
      TakeLine(r, length, crlf ? 2 : 1);
      return true;
    }
    searched = r.End - r.Begin;
    if (r.AtEnd) {
      if (searched == 0) return false;
      TakeLine(r, searched, 0);
      return true;
    }
    Refill(r);
  }
}

std::string OpenErrorText(int error) {
  return error == kNotARegularFile ? "Not a regular file" : std::strerror(error);
}

}  // namespace quillbox

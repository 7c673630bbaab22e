// Any bytes, read from a file in small chunks so that line ends fall on read
// boundaries, must give the lines of a plain split at CR, LF and CR LF; the
// same text read from memory must give the same lines, and each decoded line
// must be its bytes decoded on their own. The first byte picks the chunk
// size (1 to 64), the rest is the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "docengine/line_reader.h"
#include "docengine/text.h"
#include "tests/fuzz/split_lines.h"

namespace {

using quillbox::fuzz::SplitLines;

// One file for every input, emptied and rewritten each time; the reader
// opens it by path, as it opens sources.
int File() {
  static const int fd = [] {
    int made = memfd_create("line_reader_fuzz", MFD_CLOEXEC);
    if (made < 0) {
      std::FILE* file = std::tmpfile();  // already unlinked
      if (file == nullptr) __builtin_trap();
      made = fileno(file);
    }
    return made;
  }();
  return fd;
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string_view> expected = SplitLines(text);

  const int fd = File();
  Check(ftruncate(fd, 0) == 0);
  Check(pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));

  quillbox::LineReader file;
  Check(quillbox::OpenLineReader(file, "/proc/self/fd/" + std::to_string(fd)));
  file.Chunk = chunk;
  for (const std::string_view line : expected) {
    Check(quillbox::ReadRawLine(file));
    Check(file.Bytes == line);
    quillbox::DecodeLine(file);
    Check(file.Line == quillbox::Utf8ToUtf16(line));
  }
  Check(!quillbox::ReadRawLine(file));
  Check(!quillbox::ReadRawLine(file));  // the end stays the end
  Check(file.Error == 0);
  quillbox::CloseLineReader(file);

  quillbox::LineReader memory;
  quillbox::OpenLineReader(memory, text);
  memory.Chunk = chunk;
  for (const std::string_view line : expected) {
    Check(quillbox::ReadLine(memory));
    Check(memory.Bytes == line);
    Check(memory.Line == quillbox::Utf8ToUtf16(line));
  }
  Check(!quillbox::ReadLine(memory));
  return 0;
}

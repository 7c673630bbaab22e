// Reads a UTF-8 text line by line into UTF-16. Lines end at CR, LF or CR LF;
// the terminators are not part of a line and a final terminator starts no
// further line. The line buffer is reused, so reading is allocation-free once
// it has grown to the longest line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "docengine/byte_buffer.h"

namespace quillbox {

// A line's bytes are followed in the buffer by at least kBlockPadding
// readable bytes (byte_blocks.h), so searches may load whole blocks.
// A reader owns its descriptor: it is closed when the reader goes, so an
// exception thrown through a scan (out of memory) leaks nothing.
struct LineReader {
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  int Fd = -1;                  // -1 when reading from memory
  ByteBuffer Buffer;            // raw bytes read from Fd, or a copy of the text
  std::size_t Capacity = 0;
  std::size_t Begin = 0;        // unread bytes are Buffer[Begin, End)
  std::size_t End = 0;
  std::size_t Chunk = 1 << 16;  // bytes asked of each read; small in tests of chunk boundaries
  bool AtEnd = false;           // nothing more to read from Fd
  int Error = 0;                // errno of a read error that ended the text early
  std::string_view Bytes;       // the last line's raw bytes, valid until the next read
  std::u16string Line;          // the last line read, decoded
};

// errno's value after OpenLineReader refused a path that is neither a
// regular file nor a folder (a pipe, a device); no system code says so.
constexpr int kNotARegularFile = 0x7fff0001;

// Opens a regular file (links followed) for reading; false with errno set
// when it cannot be opened or is not a regular file.
bool OpenLineReader(LineReader& reader, const std::string& path);
// The reason for an errno value OpenLineReader left.
std::string OpenErrorText(int error);
void OpenLineReader(LineReader& reader, std::string_view text);
void CloseLineReader(LineReader& reader);

// Reads the next line into reader.Line; false at the end of the text. A read
// error ends the text like its end.
bool ReadLine(LineReader& reader);

// Reads the next line's bytes into reader.Bytes without decoding them.
bool ReadRawLine(LineReader& reader);
// Decodes reader.Bytes into reader.Line.
void DecodeLine(LineReader& reader);

// Hands over the buffer that holds reader.Bytes, which stay valid in it; the
// reader goes on in a new buffer. A long line is kept, not copied, this way.
ByteBuffer TakeBuffer(LineReader& reader);

}  // namespace quillbox

// Bytes from malloc, so that a buffer can grow in place (realloc moves the
// pages of a large block instead of copying them) and change owners: a long
// line's read buffer becomes a chunk of the documentation's text.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace quillbox {

struct FreeBytes {
  void operator()(char* bytes) const { std::free(bytes); }
};
using ByteBuffer = std::unique_ptr<char[], FreeBytes>;

// Resizes `buffer` to `capacity` bytes, keeping its contents; throws
// std::bad_alloc when the memory is not there.
inline void ResizeBytes(ByteBuffer& buffer, std::size_t capacity) {
  void* grown = std::realloc(buffer.get(), capacity == 0 ? 1 : capacity);
  if (grown == nullptr) throw std::bad_alloc();
  (void)buffer.release();
  buffer.reset(static_cast<char*>(grown));
}

// Memory that is filled from front to back. With `largePages`, whole 2 MiB
// pages where the system has them, so that filling takes one page fault per
// 2 MiB instead of one per 4 KiB; without, only the pages touched are given.
// `bytes` is a multiple of kLargePage. Throws std::bad_alloc when the memory
// is not there.
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
ByteBuffer AllocateLarge(std::size_t bytes, bool largePages);

}  // namespace quillbox

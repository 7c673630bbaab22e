#include "docengine/byte_buffer.h"

#include <sys/mman.h>

namespace quillbox {

ByteBuffer AllocateLarge(std::size_t bytes, bool largePages) {
  ByteBuffer buffer(static_cast<char*>(std::aligned_alloc(kLargePage, bytes)));
  if (!buffer) throw std::bad_alloc();
  // Only advice: where large pages are off, small ones do.
  if (largePages) ::madvise(buffer.get(), bytes, MADV_HUGEPAGE);
  return buffer;
}

}  // namespace quillbox

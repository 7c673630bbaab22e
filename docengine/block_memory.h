// Memory taken from front to back out of blocks of one large page each that
// never move: thousands of small records cost a few allocations and, in large
// pages, a few page faults, and nothing is copied as their lists grow.
#pragma once

#include <cstddef>
#include <vector>

#include "docengine/byte_buffer.h"

namespace quillbox {

struct BlockMemory {
  std::vector<ByteBuffer> Blocks;
  std::size_t Used = 0;         // bytes of the last block taken
  bool LargeFromStart = false;  // large pages from the first block on, not only from the second
  bool SmallOnly = false;       // small pages for every block: only what is used counts
};

// `bytes` rounded up to a multiple of `align`, a power of two.
constexpr std::size_t RoundUpTo(std::size_t bytes, std::size_t align) { return (bytes + align - 1) & ~(align - 1); }

// `bytes` (at most kLargePage, rounded as the caller's records need) behind
// those taken from the last block, or at the start of a new one when they do
// not fit there.
inline char* TakeFromBlocks(BlockMemory& memory, std::size_t bytes) {
  if (memory.Blocks.empty() || kLargePage - memory.Used < bytes) {
    memory.Blocks.push_back(
        AllocateLarge(kLargePage, !memory.SmallOnly && (memory.LargeFromStart || !memory.Blocks.empty())));
    memory.Used = 0;
  }
  char* at = memory.Blocks.back().get() + memory.Used;
  memory.Used += bytes;
  return at;
}

}  // namespace quillbox

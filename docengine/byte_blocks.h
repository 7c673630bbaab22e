// Sixteen bytes at a time: the search loops of the scanner pass over blocks
// that hold nothing of interest with a few vector operations.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quillbox {

using Block = unsigned char __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little, "byte k of a block is bits 8k..8k+7 of its halves");

// Bytes that may be read past the end of a line handed out by LineReader, so
// that a block load at its last bytes stays inside the buffer.
inline constexpr std::size_t kBlockPadding = 16;

inline Block Splat(unsigned char c) {
  Block b;
  for (int k = 0; k < 16; ++k) b[k] = c;
  return b;
}

inline Block LoadBlock(const char* p) {
  Block b;
  std::memcpy(&b, p, 16);
  return b;
}

// Bytes k < count are 0xFF, the rest 0.
inline Block FirstBytes(std::size_t count) {
  static constexpr Block kIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const unsigned char limit = static_cast<unsigned char>(count < 16 ? count : 16);
  return reinterpret_cast<Block>(kIndex < Splat(limit));
}

// Index of the first non-zero byte of `hits`, or 16 when there is none.
inline std::size_t FirstHit(Block hits) {
  std::uint64_t halves[2];
  std::memcpy(halves, &hits, 16);
  if (halves[0] != 0) return static_cast<std::size_t>(std::countr_zero(halves[0]) / 8);
  if (halves[1] != 0) return 8 + static_cast<std::size_t>(std::countr_zero(halves[1]) / 8);
  return 16;
}

}  // namespace quillbox

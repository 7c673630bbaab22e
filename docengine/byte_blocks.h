// Sixteen bytes at a time: the search loops of the scanner pass over blocks
// that hold nothing of interest with a few vector operations.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillbox {

using Block = unsigned char __attribute__((vector_size(16)));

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

// Bit k set when byte k of `hits` has its top bit set (comparison results are
// 0xFF or 0), bytes from `count` on left out.
inline unsigned HitMask(Block hits, std::size_t count) {
#if defined(__SSE2__)
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hits)));
#else
  unsigned mask = 0;
  for (int k = 0; k < 16; ++k) mask |= static_cast<unsigned>(hits[k] >> 7) << k;
#endif
  return count >= 16 ? mask : mask & ((1u << count) - 1);
}

}  // namespace quillbox

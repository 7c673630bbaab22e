// Arithmetic shared by the layout files: lengths are summed in 64 bits and
// stored in the 32-bit fields only at the end, so that absurd requested sizes
// saturate instead of overflowing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "toolkit/core/rounding.h"

namespace quillbox::toolkit::layout {

inline std::int32_t Narrow(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Halves to even; NaN gives 0 (a quotient of 0 by 0 must not reach a field).
inline std::int32_t Round(double value) { return _UI_RoundToInt32(value); }

inline std::int32_t RoundedBar(std::int32_t fontSize) { return Round(fontSize * 1.5); }

}  // namespace quillbox::toolkit::layout

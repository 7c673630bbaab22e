// Reals handed to integer fields: the nearest integer, halves to the even
// neighbour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quillbox::toolkit {

// Values beyond the int32 range saturate and NaN gives 0, because converting
// them directly would be undefined.
inline std::int32_t _UI_RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace quillbox::toolkit

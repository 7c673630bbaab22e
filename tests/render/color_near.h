// Comparing canvas pixels with expected colours, with readable failures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "toolkit/style/theme.h"

namespace quillbox::toolkit::testing {

// A colour as it prints in a failure message.
struct Rgba {
  RGBA Value = 0;
  friend std::ostream& operator<<(std::ostream& out, Rgba color) {
    return out << "(" << (color.Value & 0xFF) << ", " << (color.Value >> 8 & 0xFF) << ", "
               << (color.Value >> 16 & 0xFF) << ", " << (color.Value >> 24 & 0xFF) << ")";
  }
};

// Every channel within `tolerance` (anti-aliasing and gradients round).
inline ::testing::AssertionResult ColorNear(RGBA actual, RGBA expected, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(actual >> shift & 0xFF);
    const int e = static_cast<int>(expected >> shift & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure() << "pixel " << Rgba{actual} << ", expected " << Rgba{expected};
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quillbox::toolkit::testing

// Helpers shared by the platform tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace quillbox::platform::test {

constexpr RGBA Rgba(int r, int g, int b, int a = 255) {
  return static_cast<RGBA>(r | g << 8 | b << 16 | a << 24);
}
inline int Red(RGBA c) { return static_cast<int>(c & 0xFF); }
inline int Green(RGBA c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int Blue(RGBA c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int Alpha(RGBA c) { return static_cast<int>(c >> 24); }

// Every channel within `tolerance` of the expected colour.
inline ::testing::AssertionResult ColorNear(RGBA actual, RGBA expected, int tolerance = 2) {
  int channels[4][2] = {{Red(actual), Red(expected)},
                        {Green(actual), Green(expected)},
                        {Blue(actual), Blue(expected)},
                        {Alpha(actual), Alpha(expected)}};
  for (auto& pair : channels) {
    if (std::abs(pair[0] - pair[1]) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << Red(actual) << ", " << Green(actual) << ", " << Blue(actual) << ", " << Alpha(actual)
             << "), expected (" << Red(expected) << ", " << Green(expected) << ", " << Blue(expected) << ", "
             << Alpha(expected) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

inline bool IsWhite(RGBA c) { return c == Rgba(255, 255, 255); }

// A path for a file a test writes; the process id keeps tests that run in
// parallel apart.
inline std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/quillbox_platform_" + std::to_string(getpid()) + "_" + name;
}

}  // namespace quillbox::platform::test

// Running a shell command from an end-to-end test (xdotool, xwd and the
// like): whether it succeeded, and its standard output.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace quillbox::testing {

inline bool Shell(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::array<char, 256> buffer;
  std::string text;
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) text += buffer.data();
  if (output != nullptr) *output = text;
  return pclose(pipe) == 0;
}

}  // namespace quillbox::testing

// The plain reference for how text splits into lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillbox::fuzz {

// Lines end at CR, LF or CR LF; the terminators belong to no line and a
// final terminator starts no further line.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace quillbox::fuzz

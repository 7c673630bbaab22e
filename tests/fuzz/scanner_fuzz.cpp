// Any bytes, as a source file, must scan without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "docengine/tag_scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillbox::IncludeFile file;
  quillbox::ScanIncludeText(file, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

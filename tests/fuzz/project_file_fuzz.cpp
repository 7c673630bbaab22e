// Any bytes, as a project file, must load without a crash, and a loaded
// project must come back unchanged through the text it saves as.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "docengine/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillbox::Project first;
  quillbox::LoadProjectText(first, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = quillbox::ProjectFileText(first);
  quillbox::Project second;
  quillbox::LoadProjectText(second, written);
  if (quillbox::ProjectFileText(second) != written) std::abort();
  return 0;
}

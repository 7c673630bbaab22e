// Any bytes, as a source file, must scan without a crash or a hang; and the
// block search over raw ASCII bytes must agree with the search over decoded
// text, which the scanner falls back to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "docengine/byte_blocks.h"
#include "docengine/landmarks.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  quillbox::Project project;
  quillbox::ScanIncludeText(project, quillbox::AddIncludeFile(project, u"fuzz.pb"), text);

  std::string padded(text);
  padded.append(quillbox::kBlockPadding, 'u');  // padding must never be taken for text
  for (const bool inEnumeration : {false, true}) {
    quillbox::Landmarks raw, decoded;
    if (!quillbox::FindLandmarks(std::string_view(padded.data(), size), inEnumeration, raw)) continue;
    quillbox::FindLandmarks(quillbox::Utf8ToUtf16(text), inEnumeration, decoded);
    if (!(raw == decoded)) std::abort();
  }
  return 0;
}

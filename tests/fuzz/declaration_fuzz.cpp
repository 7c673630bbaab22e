// Any line, as bytes and decoded, read as a procedure declaration from each
// place its keyword could stand: no crash, no hang, and every parameter name
// is a non-empty run of name characters inside the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "docengine/declaration_parameters.h"
#include "docengine/text.h"

namespace {

template <typename Char>
void Check(std::basic_string_view<Char> line) {
  quillbox::Declaration d;
  for (std::size_t keyword = 0; keyword <= line.size(); ++keyword) {
    if (keyword > 0 && keyword + 9 <= line.size() && !quillbox::WordAt(line, keyword, u"procedure")) continue;
    quillbox::ParseDeclaration(line, keyword, d);
    for (const quillbox::NameSlice& name : d.Parameters) {
      if (name.Length == 0 || name.Begin < keyword || name.Begin + name.Length > line.size()) std::abort();
      for (std::size_t i = name.Begin; i < name.Begin + name.Length; ++i) {
        if (!quillbox::IsNameChar(line[i])) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  Check(line);
  const std::u16string decoded = quillbox::Utf8ToUtf16(line);
  Check(std::u16string_view(decoded));
  return 0;
}

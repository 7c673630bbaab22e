// Any bytes, as a project file, must load without a crash into what the
// format says they hold: the first eighteen lines are numbers (ReadInteger),
// each kept to its field's width; ten reserved lines follow; every later
// line is one source path, which keeps its bytes whatever they are. A
// byte-order mark at the start is skipped. A loaded project must come back
// equal through the text it saves as, and every path line byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docengine/project_file.h"
#include "docengine/project_paths.h"
#include "docengine/text.h"
#include "tests/fuzz/split_lines.h"

namespace {

using quillbox::Project;

constexpr std::size_t kHeaderLines = 18;
constexpr std::size_t kFirstPathLine = kHeaderLines + 10;

using quillbox::fuzz::SplitLines;

// The header fields in file order, widened without sign so that each can be
// compared with the low bits of the number on its line.
std::vector<std::uint64_t> Header(const Project& p) {
  auto byte = [](std::int8_t flag) -> std::uint64_t { return static_cast<std::uint8_t>(flag); };
  return {byte(p.WriteTOC),          byte(p.ReservedFlag1),     byte(p.WriteEnumerations),
          byte(p.WriteProcedures),   byte(p.WriteStructures),   byte(p.ReservedFlag2),
          byte(p.TocColumns),        p.BGColor,                 p.TextColor,
          p.LinkColor,               p.LinkVisitedColor,        p.LinkActiveColor,
          p.ParameterBGColor,        p.ParameterTextColor,      p.EnumerationBGColor,
          p.EnumerationTextColor,    p.AttributeBGColor,        p.AttributeTextColor};
}

std::vector<std::u16string> Paths(const Project& p) {
  std::vector<std::u16string> paths;
  for (const quillbox::IncludeFile& file : p.Files) paths.push_back(file.Path);
  return paths;
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A byte-order mark at the start is no part of the first line.
  std::vector<std::string_view> lines = SplitLines(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));

  Project first;
  quillbox::NewProject(first);
  quillbox::LoadProjectText(first, text);

  // Seven one-byte switches, then eleven 32-bit colours; a missing line reads as 0.
  const std::vector<std::uint64_t> header = Header(first);
  Check(header.size() == kHeaderLines);
  for (std::size_t i = 0; i < kHeaderLines; ++i) {
    const std::uint64_t number =
        i < lines.size() ? static_cast<std::uint64_t>(quillbox::ReadInteger(quillbox::Utf8ToUtf16(lines[i]))) : 0;
    Check(header[i] == (number & (i < 7 ? 0xFFu : 0xFFFFFFFFu)));
  }
  const std::vector<std::u16string> paths = Paths(first);
  Check(paths.size() == (lines.size() > kFirstPathLine ? lines.size() - kFirstPathLine : 0));
  for (std::size_t k = 0; k < paths.size(); ++k) {
    Check(paths[k] == quillbox::PathFromBytes(lines[kFirstPathLine + k]));
    Check(quillbox::PathBytes(paths[k]) == lines[kFirstPathLine + k]);
  }

  const std::string written = quillbox::ProjectFileText(first);
  const std::vector<std::string_view> writtenLines = SplitLines(written);
  Check(writtenLines.size() == kFirstPathLine + paths.size());
  for (std::size_t k = 0; k < paths.size(); ++k) Check(writtenLines[kFirstPathLine + k] == lines[kFirstPathLine + k]);
  Project second;
  quillbox::NewProject(second);
  quillbox::LoadProjectText(second, written);
  Check(Header(second) == header);
  Check(Paths(second) == paths);
  Check(quillbox::ProjectFileText(second) == written);
  return 0;
}

// Whole projects through the page writer: the first bytes choose the options,
// the rest is split into up to four sources at each 0x1E byte. The page must
// come out byte for byte as the first engine writes it, and the same again
// with the default warnings and with every warning being collected. The
// project's JSON must be JSON (read by a reader of its own) and hold the
// procedures the page is drawn from, file by file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "docengine/diagnostics.h"
#include "docengine/html_writer.h"
#include "docengine/json_writer.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"
#include "tests/docengine/reference/reference_export.h"
#include "tests/fuzz/json_check.h"

namespace {

// In memory where there is memory to write to: every page is flushed to disk.
std::string PagePath() {
  const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/quillbox-page-fuzz-" + std::to_string(::getpid()) + ".html";
}


// The JSON's files and their procedures against the store: as many, in the
// same order, each named by its syntax (compared where the syntax is UTF-8;
// other bytes are written as U+FFFD).
void CheckJson(const quillbox::Project& project, const std::string& text) {
  using quillbox::fuzz::JsonValue;
  JsonValue root;
  if (!quillbox::fuzz::ParseJson(text, root) || root.Type != JsonValue::Kind::Object) std::abort();
  const JsonValue* files = root.Get("files");
  if (!files || files->Items.size() != project.Files.size()) std::abort();
  std::size_t f = 0;
  for (const quillbox::IncludeFile& file : project.Files) {
    const JsonValue* procedures = files->Items[f++].Get("procedures");
    if (!procedures || procedures->Items.size() != file.Procedures.Count) std::abort();
    for (std::uint32_t i = 0; i < file.Procedures.Count; ++i) {
      const JsonValue* syntax = procedures->Items[i].Get("syntax");
      if (!syntax || syntax->Type != JsonValue::Kind::String) std::abort();
      const std::string_view expected =
          quillbox::TextOf(project.Docs, project.Docs.Procedures[file.Procedures.First + i].Syntax);
      const bool utf8 = quillbox::Utf16ToUtf8(quillbox::Utf8ToUtf16(expected)) == expected;
      if (utf8 && syntax->Text != expected) std::abort();
    }
  }
}

}  // namespace

std::string ReadPage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillbox;
  static const std::string path = PagePath();
  std::string_view input(reinterpret_cast<const char*>(data), size);

  Project project;
  std::vector<std::string_view> sources;
  if (input.size() >= 2) {
    const auto flags = static_cast<unsigned char>(input[0]);
    project.WriteTOC = flags & 1;
    project.WriteEnumerations = (flags >> 1) & 1;
    project.WriteProcedures = (flags >> 2) & 1;
    project.WriteStructures = (flags >> 3) & 1;
    project.TocColumns = static_cast<std::int8_t>(input[1]);
    input.remove_prefix(2);
  }
  std::vector<reference::FileDoc> expected;
  for (int file = 0; file < 4 && !input.empty(); ++file) {
    const std::size_t end = std::min(input.find('\x1E'), input.size());
    const std::string_view text = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));

    const std::u16string name = u"file" + std::u16string(1, static_cast<char16_t>(u'0' + file)) + u".pb";
    ScanIncludeText(project, AddIncludeFile(project, name), text);
    sources.push_back(text);
    reference::FileDoc& doc = expected.emplace_back();
    doc.Path = name;
    LineReader reader;
    OpenLineReader(reader, text);
    reference::ReferenceScan(doc, reader);
  }

  if (!WriteDocumentation(project, path)) std::abort();
  const std::string page = ReadPage(path);
  if (page != reference::ReferencePage(project, std::move(expected))) std::abort();
  static const std::string jsonPath = path + ".json";
  if (!WriteDocumentationJson(project, jsonPath)) std::abort();
  CheckJson(project, ReadPage(jsonPath));

  for (const DiagnosticSet kinds : {kDefaultDiagnostics, kAllDiagnostics}) {
    Project observed;
    observed.WriteTOC = project.WriteTOC;
    observed.WriteEnumerations = project.WriteEnumerations;
    observed.WriteProcedures = project.WriteProcedures;
    observed.WriteStructures = project.WriteStructures;
    observed.TocColumns = project.TocColumns;
    ProjectDiagnostics diagnostics;
    diagnostics.Kinds = kinds;
    diagnostics.CountCoverage = kinds == kAllDiagnostics;
    for (std::size_t file = 0; file < sources.size(); ++file) {
      AddIncludeFile(observed, std::next(project.Files.begin(), static_cast<std::ptrdiff_t>(file))->Path);
    }
    PrepareDiagnostics(diagnostics, observed);
    std::size_t file = 0;
    for (IncludeFile& entry : observed.Files) {
      ScanIncludeText(observed, entry, sources[file], &diagnostics.Files[file]);
      ++file;
    }
    CheckProject(observed, path, diagnostics);
    for (const LocatedDiagnostic& d : SortedDiagnostics(observed, diagnostics)) {
      if (d.Found->Line == 0 || d.Found->Column == 0 || CompilerForm(d).empty()) std::abort();
    }
    if (!WriteDocumentation(observed, path) || ReadPage(path) != page) std::abort();
  }
  return 0;
}

// The engine's pages against the first engine's, byte for byte, on generated
// projects full of what is easy to get wrong: every tag and block keyword in
// both cases, characters outside ASCII and outside the BMP, the two capitals
// whose lower case is ASCII, invalid UTF-8, byte-order marks, all three line
// ends, missing and repeated files, and every option.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "docengine/export.h"
#include "tests/docengine/reference/reference_export.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::U16;
using testing::WriteBytes;

const char* const kFragments[] = {
    "Procedure ", "procedure.s ", "ProcedureC ", "PROCEDURE ", "EndProcedure", "ProcedureReturn x",
    "Enumeration", "enumeration ", "EndEnumeration", "Structure ", "structure ", "EndStructure",
    ";@", ";@ ", ";@title ", ";@author ", ";@version ", ";@chapter ", ";@Chapter ", ";@name ", ";@param ",
    ";@return ", ";@link proc ", ";@link enum ", ";@link ext ", ";@link other ", ";@link ", ";@code ",
    ";@image ", ";@attribute ", ";@event ", ";@unknown ", ";@CHAPTER", ";@param\t", ";@title\xF0\x9F\x98\x80",
    ";@chapter\xF0\x9F\x98\x80", ";@name\xF0\x9F\x98\x80", ";", "\"", "#", "#Const = 1 ", "(", ")", " ", "  ",
    "\t", "\\n", "\\", "x", "Name", "a.i", "Foo(", "Bar()", "\xC3\xA9", "\xC3\x84", "\xF0\x9F\x98\x80",
    "\xC4\xB0", "\xE2\x84\xAA", "L\xC4\xB0NK", "\xE2\x84\xAA", ";@L\xC4\xB0NK proc ", ";@\xC4\xB0MAGE ",
    "\xFF", "\xC3", "\xED\xA0\x80", "\xE2\x82", "\xEF\xBF\xBD", "<b>", "&",
};
const char* const kLineEnds[] = {"\n", "\r\n", "\r"};

std::string Source(std::mt19937& rng) {
  std::string text;
  if (rng() % 8 == 0) text = "\xEF\xBB\xBF";
  const int lines = static_cast<int>(rng() % 60);
  for (int i = 0; i < lines; ++i) {
    const int pieces = static_cast<int>(rng() % 6);
    for (int k = 0; k < pieces; ++k) text += kFragments[rng() % std::size(kFragments)];
    text += kLineEnds[rng() % 3];
  }
  if (rng() % 4 == 0 && !text.empty()) text.pop_back();  // no end on the last line
  return text;
}

void RandomOptions(Project& p, std::mt19937& rng) {
  auto flag = [&] { return static_cast<std::int8_t>(rng() % 4 == 0 ? 0 : 1); };
  p.WriteTOC = flag();
  p.WriteEnumerations = flag();
  p.WriteProcedures = flag();
  p.WriteStructures = flag();
  p.TocColumns = static_cast<std::int8_t>(static_cast<int>(rng() % 14) - 3);
  for (RGBA* c : {&p.BGColor, &p.TextColor, &p.LinkColor, &p.ParameterBGColor, &p.EnumerationTextColor}) {
    *c = rng() & 0xFFFFFF;
  }
}

void ExpectSamePages(Project& project, const TempDir& dir, const std::string& what) {
  const std::string path = dir / "page.html";
  std::string reason;
  ASSERT_TRUE(ExportDocumentation(project, path, nullptr, &reason)) << reason;
  const std::string page = ReadBytes(path);
  const std::string expected = reference::ReferenceExport(project);
  if (page == expected) return;
  std::size_t at = 0;
  while (at < page.size() && at < expected.size() && page[at] == expected[at]) ++at;
  FAIL() << what << ": pages differ at byte " << at << "\n  engine:    "
         << ::testing::PrintToString(page.substr(at > 80 ? at - 80 : 0, 160)) << "\n  reference: "
         << ::testing::PrintToString(expected.substr(at > 80 ? at - 80 : 0, 160));
}

// Pages are written with a flush to the disk each; in memory that costs nothing.
std::filesystem::path Scratch() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
}

TEST(Differential, GeneratedProjectsGiveTheFirstEnginesPages) {
  TempDir dir(Scratch());
  constexpr int kProjects = 3000;
  for (int seed = 0; seed < kProjects; ++seed) {
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    Project project;
    RandomOptions(project, rng);
    const int files = static_cast<int>(rng() % 5);
    for (int f = 0; f < files; ++f) {
      const std::string number = std::to_string(rng() % 4);
      const std::string name = "f" + number + (rng() % 2 ? ".pbi" : ".pb");
      // A name used before is the same file again; a few are never written.
      if (rng() % 6 != 0) WriteBytes(dir / name, Source(rng));
      AddIncludeFile(project, U16(dir / name));
    }
    ExpectSamePages(project, dir, "seed " + std::to_string(seed));
    if (::testing::Test::HasFailure()) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(entry);
  }
}

// The second half of the files is scanned into a store of its own that then
// joins the first: lists of several segments on both sides, chapters shared
// between the halves and files that could not be opened among them.
TEST(Differential, StoresOfBothHalvesJoinIntoTheFirstEnginesPage) {
  TempDir dir(Scratch());
  Project project;
  for (int f = 0; f < 5; ++f) {
    std::string text = ";@title File " + std::to_string(f) + "\n;@ About it.\n";
    for (int i = 0; i < 5000; ++i) {
      const std::string n = std::to_string(f) + "_" + std::to_string(i);
      if (i % 1000 == 0) text += ";@chapter Chapter " + std::to_string((i / 1000 + f) % 4) + "\n;@ Intro " + n + "\n";
      text += "Procedure P" + n + "(a, b)\n;@ Does " + n + "\n;@param a A\\nvalue\n;@param b B\n;@link proc P" + n +
              "()\n;@event E\nEndProcedure\nEnumeration ;@name E" + n + "\n#A" + n + " ; one\n#B\nEndEnumeration\n";
    }
    const std::string name = "f" + std::to_string(f) + ".pb";
    if (f != 3) WriteBytes(dir / name, text);
    AddIncludeFile(project, U16(dir / name));
  }
  ExpectSamePages(project, dir, "two stores");
}

// Texts of a megabyte or more are kept in the buffer their line was read
// into instead of copied: every tag that can carry one, and more than one such
// text on a line.
TEST(Differential, LongTextsGiveTheFirstEnginesPages) {
  TempDir dir;
  const std::string big(1 << 20, 'a');
  const std::string tail = std::string(3, 'b') + "\xC3\xA9";
  const std::string text = ";@title " + big + "\n;@chapter " + big + "\n;@ " + big + "\n" +
                           "Enumeration ;@name " + big + "\n#C" + big + ";" + big + "\n;@ " + big +
                           "\nEndEnumeration\nStructure " + big + "\n;@ " + big + "\nEndStructure\n" +
                           "Procedure " + big + "(x)\n;@param " + big + " " + big + "\\n" + big + "\n" +
                           ";@attribute " + big + " " + big + " " + big + "\n;@link proc " + big + "\n" +
                           ";@code " + big + "\n;@event " + big + "\n;@ " + big + tail + "\nEndProcedure\n";
  WriteBytes(dir / "long.pb", text);
  Project project;
  AddIncludeFile(project, U16(dir / "long.pb"));
  AddIncludeFile(project, U16(dir / "long.pb"));
  ExpectSamePages(project, dir, "long texts");
}

}  // namespace
}  // namespace quillbox

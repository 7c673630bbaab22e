/*
 * Pins down the text form of a project and what loading makes of it. Some tests give text built by
 * FileText straight to LoadProjectText; others save to a TempDir and then compare bytes or load
 * into a second Project. ReadInteger has a table of its own, so the field tests only need to show
 * which line reaches which field and how it is narrowed. Failed loads and saves are checked for
 * what they leave behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "docengine/project_file.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::U16;
using testing::U8;
using testing::WriteBytes;

std::vector<std::string> Paths(const Project& p) {
  std::vector<std::string> paths;
  for (const IncludeFile& f : p.Files) paths.push_back(U8(f.Path));
  return paths;
}

// Eighteen number lines and the ten reserved ones, then `rest`.
std::string FileText(const std::vector<std::string>& numbers, const std::string& rest = "") {
  std::string text;
  for (std::size_t i = 0; i < 18; ++i) text += (i < numbers.size() ? numbers[i] : "0") + "\r\n";
  for (int i = 0; i < 10; ++i) text += "\r\n";
  return text + rest;
}

TEST(ProjectFile, NewProjectWithTwoFilesIsSavedLineByLine) {
  TempDir dir;
  Project p;
  NewProject(p);
  AddIncludeFile(p, u"C:\\src\\a.pb");
  AddIncludeFile(p, u"b.pbi");
  const std::string path = dir / "p.qbx";
  ASSERT_TRUE(SaveProjectFile(p, path));
  // Colours are decimal with red in the low byte: RGB(220, 220, 255) is 220 + 220 * 256 + 255 *
  // 65536 = 16768220, the eighth line.
  EXPECT_EQ(ReadBytes(path),
            "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n5\r\n16768220\r\n0\r\n13107200\r\n16711680\r\n16716820\r\n"
            "16742520\r\n0\r\n7929720\r\n0\r\n7915720\r\n0\r\n"
            "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
            "C:\\src\\a.pb\r\nb.pbi\r\n");
}

TEST(ProjectFile, EveryFieldAndPathSurvivesSaveAndLoad) {
  TempDir dir;
  Project saved;
  // Distinct values, so that two fields swapped in the file would show.
  saved.WriteTOC = 0;
  saved.ReservedFlag1 = -128;
  saved.WriteEnumerations = 2;
  saved.WriteProcedures = 0;
  saved.WriteStructures = 127;
  saved.ReservedFlag2 = -1;
  saved.TocColumns = 9;
  std::uint32_t colour = 0x00010203;
  for (RGBA Project::*c : {&Project::BGColor, &Project::TextColor, &Project::LinkColor,
                           &Project::LinkVisitedColor, &Project::LinkActiveColor, &Project::ParameterBGColor,
                           &Project::ParameterTextColor, &Project::EnumerationBGColor,
                           &Project::EnumerationTextColor, &Project::AttributeBGColor,
                           &Project::AttributeTextColor}) {
    saved.*c = colour;
    // Eleven colours in steps of 0x111111 run from 0x010203 to 0xABACAD, so all differ and none
    // reaches the top byte.
    colour += 0x00111111;
  }
  saved.AttributeTextColor = 0xFFFFFFFF;  // only a project file can set the top byte
  const std::vector<std::string> paths = {"/home/me/My Sources/Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC.pb",
                                          "  leading and trailing  ", "C:\\Dos Path\\x.pbi",
                                          "\xF0\x9F\x98\x80.pbi"};
  for (const std::string& path : paths) AddIncludeFile(saved, U16(path));
  const std::string file = dir / "round trip.qbx";
  ASSERT_TRUE(SaveProjectFile(saved, file));

  Project loaded;
  NewProject(loaded);
  ASSERT_TRUE(LoadProjectFile(loaded, file));
  EXPECT_EQ(Paths(loaded), paths);
  for (std::int8_t Project::*f : {&Project::WriteTOC, &Project::ReservedFlag1, &Project::WriteEnumerations,
                                  &Project::WriteProcedures, &Project::WriteStructures,
                                  &Project::ReservedFlag2, &Project::TocColumns}) {
    EXPECT_EQ(loaded.*f, saved.*f);
  }
  for (RGBA Project::*c : {&Project::BGColor, &Project::TextColor, &Project::LinkColor,
                           &Project::LinkVisitedColor, &Project::LinkActiveColor, &Project::ParameterBGColor,
                           &Project::ParameterTextColor, &Project::EnumerationBGColor,
                           &Project::EnumerationTextColor, &Project::AttributeBGColor,
                           &Project::AttributeTextColor}) {
    EXPECT_EQ(loaded.*c, saved.*c);
  }
}

TEST(ProjectFile, EmptyProjectLoadsAsDefaults) {
  TempDir dir;
  Project saved;
  // This project never goes through NewProject, so the values expected below are those a Project
  // starts with, carried through the file.
  ASSERT_TRUE(SaveProjectFile(saved, dir / "empty.qbx"));
  Project loaded;
  loaded.TocColumns = 1;
  AddIncludeFile(loaded, u"stale.pb");
  NewProject(loaded);
  ASSERT_TRUE(LoadProjectFile(loaded, dir / "empty.qbx"));
  EXPECT_TRUE(loaded.Files.empty());
  EXPECT_EQ(loaded.TocColumns, 5);
  EXPECT_EQ(loaded.BGColor, RGB(220, 220, 255));
  EXPECT_EQ(loaded.LinkActiveColor, RGB(20, 20, 255));
}

// Spaces and tabs are skipped, then come at most one sign, an optional $ for hexadecimal or % for
// binary, and digits up to the first character that is none. "%102" stops at the 2 and gives
// binary 10, which is 2; no digits give 0. Large values wrap modulo 2^64 instead of stopping at
// the limit: 18446744073709551615 is 2^64 - 1 and reads as -1.
TEST(ProjectFile, IntegerReader) {
  struct Case {
    const char16_t* Line;
    std::int64_t Value;
  };
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const Case cases[] = {
      {u"$FF", 255},
      {u"$ff", 255},
      {u"$1G", 1},
      {u" 12abc", 12},
      {u"  \t 42", 42},
      {u"12 34", 12},
      {u"0012", 12},
      {u"%101", 5},
      {u"%102", 2},
      {u"-%11", -3},
      {u"-5", -5},
      {u"+7", 7},
      {u"\t-$10", -16},
      {u"", 0},
      {u"abc", 0},
      {u"$", 0},
      {u"%", 0},
      {u"-", 0},
      {u"+-5", 0},
      {u"- 5", 0},
      {u"0x10", 0},
      {u"\u00A012", 0},  // only spaces and tabs are skipped
      {u"\uFF11\uFF12", 0},  // full-width digits are not digits
      {u"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {u"9223372036854775808", kMin},
      {u"-9223372036854775808", kMin},
      {u"18446744073709551615", -1},
      {u"18446744073709551616", 0},
      {u"$FFFFFFFFFFFFFFFF", -1},
      {u"$1FFFFFFFFFFFFFFFF", -1},
      {u"%1" "0000000000000000000000000000000000000000000000000000000000000000", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadInteger(c.Line), c.Value) << U8(c.Line);
}

// Nothing is clamped or refused: 200 in a signed byte is 200 - 256 = -56, 300 leaves 300 - 256 =
// 44 columns, and 4294967296, which is 2^32, leaves a colour of 0. After a load, TocColumns can
// therefore be anything from -128 to 127.
TEST(ProjectFile, FieldsKeepTheLowBitsOfWhatWasRead) {
  Project p;
  LoadProjectText(p, FileText({"200", "-1", "$7F", "-128", "256", "", "300", "$FF", "-1", "$1FF000000",
                               "4294967296", "%11", " 12abc", "x", "$00FF00", "-$1", "16777215", "+1"}));
  EXPECT_EQ(p.WriteTOC, -56);
  EXPECT_EQ(p.ReservedFlag1, -1);
  EXPECT_EQ(p.WriteEnumerations, 127);
  EXPECT_EQ(p.WriteProcedures, -128);
  EXPECT_EQ(p.WriteStructures, 0);
  EXPECT_EQ(p.ReservedFlag2, 0);
  EXPECT_EQ(p.TocColumns, 44);
  EXPECT_EQ(p.BGColor, RGB(255, 0, 0));
  EXPECT_EQ(p.TextColor, 0xFFFFFFFFu);
  EXPECT_EQ(p.LinkColor, 0xFF000000u);
  EXPECT_EQ(p.LinkVisitedColor, 0u);
  EXPECT_EQ(p.LinkActiveColor, 3u);
  EXPECT_EQ(p.ParameterBGColor, 12u);
  EXPECT_EQ(p.ParameterTextColor, 0u);
  EXPECT_EQ(p.EnumerationBGColor, RGB(0, 255, 0));
  EXPECT_EQ(p.EnumerationTextColor, 0xFFFFFFFFu);
  EXPECT_EQ(p.AttributeBGColor, RGB(255, 255, 255));
  EXPECT_EQ(p.AttributeTextColor, 1u);
  EXPECT_TRUE(p.Files.empty());
}

TEST(ProjectFile, EveryLineAfterTheReservedOnesIsAPathAsWritten) {
  Project p;
  // The last line end closes the fifth path and opens no sixth, but an empty line is a path of its
  // own; dropping it would change the file at the next save.
  LoadProjectText(p, FileText({}, "a.pb\r\n  spaced  \r\n\r\nb.pb\r\n\r\n"));
  EXPECT_EQ(Paths(p), (std::vector<std::string>{"a.pb", "  spaced  ", "", "b.pb", ""}));

  // The reserved lines are skipped whatever they hold.
  std::string text;
  for (int i = 0; i < 28; ++i) text += std::to_string(i + 1) + "\n";
  Project q;
  LoadProjectText(q, text + "last.pb");
  EXPECT_EQ(Paths(q), std::vector<std::string>{"last.pb"});
  EXPECT_EQ(q.AttributeTextColor, 18u);
}

TEST(ProjectFile, AnyLineEndReadsTheSame) {
  const std::string crlf = FileText({"1", "0", "1", "0", "1", "0", "7", "$10"}, "a.pb\r\nb.pb\r\n");
  std::string lf, cr;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf.compare(i, 2, "\r\n") == 0) {
      lf += '\n';
      cr += '\r';
      ++i;
    } else {
      lf += crlf[i];
      cr += crlf[i];
    }
  }
  for (const std::string& text : {crlf, lf, cr}) {
    Project p;
    LoadProjectText(p, text);
    // If CR LF counted as two line ends, empty lines would come between the numbers, and the
    // seventh line would be the fourth number, 0, instead of 7.
    EXPECT_EQ(p.TocColumns, 7);
    EXPECT_EQ(p.WriteStructures, 1);
    EXPECT_EQ(p.ReservedFlag2, 0);
    EXPECT_EQ(p.BGColor, 16u);
    EXPECT_EQ(Paths(p), (std::vector<std::string>{"a.pb", "b.pb"}));
  }
}

// Some editors save UTF-8 with a byte-order mark; the first switch must not
// read as 0 because of it, and saving writes no mark.
TEST(ProjectFile, AByteOrderMarkBeforeTheFirstValueIsSkipped) {
  const std::string text = FileText({"1", "0", "1", "0", "1", "0", "3"}, "a.pb\r\n");
  Project p;
  LoadProjectText(p, "\xEF\xBB\xBF" + text);
  EXPECT_EQ(p.WriteTOC, 1);
  EXPECT_EQ(p.TocColumns, 3);
  EXPECT_EQ(Paths(p), std::vector<std::string>{"a.pb"});
  // The bytes can match only because the text already has the form that saving gives: plain
  // decimal numbers, empty reserved lines and CR LF.
  EXPECT_EQ(ProjectFileText(p), text);

  TempDir dir;
  WriteBytes(dir / "bom.qbx", "\xEF\xBB\xBF" + text);
  Project q;
  ASSERT_TRUE(LoadProjectFile(q, dir / "bom.qbx"));
  EXPECT_EQ(q.WriteTOC, 1);
}

// The last line counts without a line end, and fields past it become 0, not the default: a new
// Project has 5 columns, this one ends with 0.
TEST(ProjectFile, FileEndingEarlyReadsZeros) {
  Project p;
  LoadProjectText(p, "1\r\n-1");
  EXPECT_EQ(p.WriteTOC, 1);
  EXPECT_EQ(p.ReservedFlag1, -1);
  EXPECT_EQ(p.WriteEnumerations, 0);
  EXPECT_EQ(p.TocColumns, 0);
  EXPECT_EQ(p.BGColor, 0u);
  EXPECT_EQ(p.AttributeTextColor, 0u);
  EXPECT_TRUE(p.Files.empty());

  Project empty;
  LoadProjectText(empty, "");
  EXPECT_EQ(empty.WriteTOC, 0);
  EXPECT_EQ(empty.TocColumns, 0);
  EXPECT_TRUE(empty.Files.empty());
}

// The fields hold neither 0 nor their defaults, so a load that cleared or partly filled the
// project before failing would show.
TEST(ProjectFile, LoadOfAMissingFileLeavesTheProjectAsItWas) {
  TempDir dir;
  Project p;
  p.TocColumns = 3;
  p.BGColor = 42;
  AddIncludeFile(p, u"kept.pb");
  std::string reason;
  EXPECT_FALSE(LoadProjectFile(p, dir / "missing.qbx", &reason));
  EXPECT_FALSE(reason.empty());
  // On Linux a folder can be opened for reading and only the read fails, which is another way to
  // fail than a missing file.
  EXPECT_FALSE(LoadProjectFile(p, dir.Path().string()));  // a folder
  EXPECT_EQ(p.TocColumns, 3);
  EXPECT_EQ(p.BGColor, 42u);
  EXPECT_EQ(Paths(p), std::vector<std::string>{"kept.pb"});
}

TEST(ProjectFile, FailedSaveGivesAReasonAndLeavesNoFile) {
  TempDir dir;
  Project p;
  std::string reason;
  EXPECT_FALSE(SaveProjectFile(p, dir / "no folder/p.qbx", &reason));
  EXPECT_FALSE(reason.empty());

  const std::string target = dir / "p.qbx";
  WriteBytes(target, "old");
  AddIncludeFile(p, u"new.pb");
  ASSERT_TRUE(SaveProjectFile(p, target));
  EXPECT_EQ(ReadBytes(target).substr(ReadBytes(target).size() - 8), "new.pb\r\n");
  // A single entry means that no helper file stayed beside the target and that the failed save
  // above did not create its folder.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.qbx"});
}

}  // namespace
}  // namespace quillbox

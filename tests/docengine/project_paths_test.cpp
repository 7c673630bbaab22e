/*
 * Follows source paths from the bytes of a project file to the files on disk and back.
 * PathFromBytes and PathBytes must undo each other, loading ties relative paths to the project
 * file's folder, and RebaseRelativePaths rewrites them for another one. The last tests cover the
 * check that tells from a file's text whether it looks like a project at all.
 */
#include "docengine/project_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "docengine/project_check.h"
#include "docengine/project_file.h"
#include "docengine/same_file.h"
#include "docengine/tag_scanner.h"
#include "tests/docengine/test_util.h"

namespace quillbox::testing {
namespace {

// Eighteen number lines and the ten reserved ones, then the paths, each
// ending in CR LF.
std::string ProjectText(const std::vector<std::string>& paths) {
  std::string text;
  for (int i = 0; i < 18; ++i) text += "1\r\n";
  for (int i = 0; i < 10; ++i) text += "\r\n";
  for (const std::string& path : paths) text += path + "\r\n";
  return text;
}

TEST(ProjectPaths, AnyBytesComeBackFromTheirText) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // A byte that is no part of valid UTF-8 becomes 0xDC00 plus its value, one unit for each byte:
  // E9 gives DCE9. ED B3 A9 shows why encoded surrogates must be refused: decoded, it would be
  // DCE9 too and come back as the single byte E9.
  const Case cases[] = {
      {"plain/a.pb", u"plain/a.pb"},
      {"caf\xC3\xA9.pb", u"caf\u00E9.pb"},                       // UTF-8 as it is
      {"caf\xE9.pb", u"caf\xDCE9.pb"},                           // Latin-1
      {"\xE2\x82" "a", u"\xDCE2\xDC82" "a"},                     // a sequence cut short
      {"\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9"},                   // an encoded surrogate is no character
      {"\xC0\xAF", u"\xDCC0\xDCAF"},                             // an overlong "/"
      {"\xF0\x9F\x93\x84\xFF", u"\U0001F4C4\xDCFF"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathFromBytes(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(PathBytes(c.text), c.bytes) << c.bytes;
  }
  // Shown, such a byte is the replacement character.
  EXPECT_EQ(U8(PathFromBytes("caf\xE9.pb")), "caf\xEF\xBF\xBD.pb");
  // Lone surrogates that stand for no byte are what they are in any text.
  EXPECT_EQ(PathBytes(u"\xD800x\xDC10"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(ProjectPaths, RelativeSourcesAreFoundFromTheProjectFilesFolder) {
  TempDir dir;
  fs::create_directories(dir.Path() / "proj/src");
  WriteBytes(dir / "proj/src/a.pb", "Procedure A()\r\nEndProcedure\r\n");
  const std::string absolute = dir / "elsewhere.pb";
  const std::string text = ProjectText({"src/a.pb", absolute, "", "./src/../src/a.pb"});
  WriteBytes(dir / "proj/p.qbx", text);

  Project p;
  ASSERT_TRUE(LoadProjectFile(p, dir / "proj/p.qbx"));
  std::vector<std::string> where;
  for (const IncludeFile& file : p.Files) where.push_back(SourceFilePath(file));
  // The folder is put in front as text: "./" and ".." stay, an absolute path is left alone, and an
  // empty path stays empty instead of naming the folder.
  EXPECT_EQ(where, (std::vector<std::string>{dir / "proj/src/a.pb", absolute, "", dir / "proj/./src/../src/a.pb"}));
  EXPECT_TRUE(ScanIncludeFile(p, p.Files.front()));
  // Written back as read, wherever the paths lead.
  EXPECT_EQ(ProjectFileText(p), text);

  // The same file loaded through a relative path of its own.
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  Project q;
  ASSERT_TRUE(LoadProjectFile(q, "proj/p.qbx"));
  // A relative project path gives a relative source path, which leads to the file only while dir
  // is the working directory, so the scan has to come before the old one is restored.
  EXPECT_EQ(SourceFilePath(q.Files.front()), "proj/src/a.pb");
  EXPECT_TRUE(ScanIncludeFile(q, q.Files.front()));
  fs::current_path(before);
}

TEST(ProjectPaths, SavingElsewhereKeepsRelativePathsLeadingToTheirFiles) {
  TempDir dir;
  fs::create_directories(dir.Path() / "proj/src");
  fs::create_directories(dir.Path() / "other/deeper");
  WriteBytes(dir / "proj/src/a.pb", "");
  ASSERT_EQ(::symlink((dir / "proj").c_str(), (dir / "link").c_str()), 0);
  WriteBytes(dir / "proj/p.qbx", ProjectText({"src/a.pb", "/abs/b.pb", ""}));
  struct Case {
    std::string folder;
    std::string first;  // the first path as it is written there
  };
  // Each case loads again because rebasing changes the project itself. From other/deeper the path
  // climbs two folders to dir and goes down into proj/src; link leads to proj, so there src/a.pb
  // needs no change.
  for (const Case& c : {Case{dir / "proj", "src/a.pb"}, Case{dir / "link", "src/a.pb"},
                        Case{dir / "other/deeper", "../../proj/src/a.pb"}, Case{dir / "proj/src", "a.pb"}}) {
    Project p;
    ASSERT_TRUE(LoadProjectFile(p, dir / "proj/p.qbx"));
    RebaseRelativePaths(p, c.folder);
    EXPECT_EQ(ProjectFileText(p), ProjectText({c.first, "/abs/b.pb", ""})) << c.folder;
    EXPECT_TRUE(IsSameFile(SourceFilePath(p.Files.front()), dir / "proj/src/a.pb")) << c.folder;
    // What is written there leads to the file when read back from there.
    EXPECT_TRUE(IsSameFile(ResolvePath(c.folder, c.first), dir / "proj/src/a.pb")) << c.folder;
  }
}

TEST(ProjectPaths, PathsThatAreNotUtf8SurviveLoadAndSaveByteForByte) {
  TempDir dir;
  const std::string latin1 = dir / "caf\xE9.pb";
  WriteBytes(latin1, ";@title Caf\xC3\xA9\r\nProcedure A()\r\nEndProcedure\r\n");
  // Had loading put replacement characters in place of the odd bytes, the scan below would look
  // for another name and the saved bytes would differ.
  const std::string text = ProjectText({latin1, "rel\xFF/x\xE2\x82.pbi"});
  WriteBytes(dir / "p.qbx", text);
  Project p;
  ASSERT_TRUE(LoadProjectFile(p, dir / "p.qbx"));
  EXPECT_EQ(SourceFilePath(p.Files.front()), latin1);
  EXPECT_TRUE(ScanIncludeFile(p, p.Files.front())) << "opened with its real bytes";
  ASSERT_TRUE(SaveProjectFile(p, dir / "again.qbx"));
  EXPECT_EQ(ReadBytes(dir / "again.qbx"), text);
}

TEST(ProjectCheck, WhatDoesNotLookLikeAProjectIsNamed) {
  Project fresh;
  const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  std::string numbersThenBinary;
  for (int i = 0; i < 18; ++i) numbersThenBinary += "7\n";
  numbersThenBinary += std::string("x\0y", 3);
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {ProjectFileText(fresh), ""},
      {ProjectText({"a.pb"}), ""},
      // Numbers as the loader reads them, from hand-edited files.
      {" 12abc\n-3\n+4\n$FF\n%101\n\t5\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1", ""},
      {"\xEF\xBB\xBF" + ProjectText({}), ""},
      {"", "the file is empty"},
      {png, "line 1 is not a number"},
      {"1\r\n1\r\nhello\r\n", "line 3 is not a number"},
      {"1\r\n\r\n", "line 2 is not a number"},
      {"$\n", "line 1 is not a number"},
      {"1\r\n1\r\n", "it ends after line 2"},
      {numbersThenBinary, "it holds binary data"},
  };
  for (const Case& c : cases) EXPECT_EQ(NotAProjectReason(c.text, true), c.reason) << c.text;
  // Lines that go on beyond what was read are not judged.
  EXPECT_EQ(NotAProjectReason("1\r\n2", false), "");
}

TEST(ProjectCheck, FilesAreJudgedByTheirFirstLinesAndUnreadableOnesLeftToTheLoader) {
  TempDir dir;
  WriteBytes(dir / "empty.qbx", "");
  WriteBytes(dir / "p.qbx", ProjectText({"a.pb"}));
  std::string big = ProjectText({});
  big += std::string(100000, 'x');
  WriteBytes(dir / "big.qbx", big);
  EXPECT_EQ(NotAProjectFileReason(dir / "empty.qbx"), "the file is empty");
  EXPECT_EQ(NotAProjectFileReason(dir / "p.qbx"), "");
  EXPECT_EQ(NotAProjectFileReason(dir / "big.qbx"), "");
  // An empty answer means only that the check has no objection; LoadProjectFile is what refuses a
  // missing file or a folder.
  EXPECT_EQ(NotAProjectFileReason(dir / "missing.qbx"), "");
  EXPECT_EQ(NotAProjectFileReason(dir.Path().string()), "");
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a check that
  // did so would hang.
  ASSERT_EQ(::mkfifo((dir / "pipe.qbx").c_str(), 0600), 0);
  EXPECT_EQ(NotAProjectFileReason(dir / "pipe.qbx"), "") << "and returns at once";
}

}  // namespace
}  // namespace quillbox::testing

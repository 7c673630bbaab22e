/*
 * Checks atomic file writes against real files in temporary folders: what ends up at the target,
 * what is left beside it, and which error text a refusal gives. A write runs from BeginAtomicWrite
 * through WriteAtomic to CommitAtomicWrite or AbortAtomicWrite, all on one AtomicFile, with
 * FlushWhileWriting called between the begin and the first chunk where it is used. Write() does
 * the whole run for tests that need only the outcome.
 */
#include "docengine/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "tests/docengine/test_util.h"

namespace quillbox::testing {
namespace {

// Writes `text` to `path` the way pages and projects are written.
bool Write(const std::string& path, const std::string& text, std::string* reason = nullptr) {
  AtomicFile file;
  if (!BeginAtomicWrite(file, path)) {
    if (reason) *reason = AtomicFileErrorText(file);
    return false;
  }
  // The result of WriteAtomic is not looked at here: the commit alone decides whether the write
  // counts as done.
  WriteAtomic(file, text);
  const bool written = CommitAtomicWrite(file);
  if (!written && reason) *reason = AtomicFileErrorText(file);
  return written;
}

bool IsLink(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself; stat would follow it, and S_ISLNK would never hold. A path
  // that is not there gives false.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(AtomicFile, WritesThroughLinksToTheirTargets) {
  TempDir dir;
  fs::create_directories(dir.Path() / "sub");
  std::ofstream(dir / "sub/page.html") << "old";
  fs::create_symlink("sub/page.html", dir / "relative.html");           // relative to its folder
  fs::create_symlink(dir / "relative.html", dir / "chain.html");         // a link to a link
  fs::create_symlink(dir / "sub/new.html", dir / "dangling.html");      // nothing there yet
  ASSERT_TRUE(Write(dir / "chain.html", "through a chain"));
  EXPECT_EQ(ReadBytes(dir / "sub/page.html"), "through a chain");
  EXPECT_TRUE(IsLink(dir / "relative.html") && IsLink(dir / "chain.html")) << "the links stay links";
  ASSERT_TRUE(Write(dir / "dangling.html", "created"));
  EXPECT_EQ(ReadBytes(dir / "sub/new.html"), "created");
  EXPECT_TRUE(IsLink(dir / "dangling.html"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"chain.html", "dangling.html", "relative.html", "sub"}))
      << "no temporary file is left";
}

TEST(AtomicFile, AnUnfinishedWriteLeavesNothingBehind) {
  TempDir dir;
  AtomicFile file;
  ASSERT_TRUE(BeginAtomicWrite(file, dir / "page.html"));
  // Anonymous is read only after the begin. The empty-folder check below rests on the unfinished
  // file having no name; the skip also ends the rest of this test.
  if (!file.Anonymous) GTEST_SKIP() << "this file system has no anonymous files";
  WriteAtomic(file, "half a page");
  // What a killed program would leave: nothing.
  EXPECT_TRUE(dir.Entries().empty());
  AbortAtomicWrite(file);
  EXPECT_TRUE(dir.Entries().empty());

  // A finished write keeps the mode of the file it replaces.
  std::ofstream(dir / "page.html") << "old";
  ASSERT_EQ(::chmod((dir / "page.html").c_str(), 0640), 0);
  ASSERT_TRUE(Write(dir / "page.html", "new"));
  EXPECT_EQ(ReadBytes(dir / "page.html"), "new");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "page.html").c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"page.html"});
}

TEST(AtomicFile, FlushingWhileWritingKeepsEveryByteAndStopsWithTheWrite) {
  TempDir dir;
  std::string page;
  // Numbered lines make a lost, repeated or swapped chunk show up in the comparison. The text
  // stops at the first line that reaches 12 MiB, so the last chunk may be short, and substr cuts
  // it at the end.
  for (int i = 0; page.size() < (std::size_t{12} << 20); ++i) page += "line " + std::to_string(i) + "\r\n";
  AtomicFile file;
  ASSERT_TRUE(BeginAtomicWrite(file, dir / "page.html"));
  FlushWhileWriting(file);
  for (std::size_t at = 0; at < page.size(); at += std::size_t{1} << 20) {
    WriteAtomic(file, std::string_view(page).substr(at, std::size_t{1} << 20));
  }
  ASSERT_TRUE(CommitAtomicWrite(file)) << AtomicFileErrorText(file);
  EXPECT_TRUE(ReadBytes(dir / "page.html") == page);

  // Given up half-way, with flushes under way: the old page stays.
  ASSERT_TRUE(BeginAtomicWrite(file, dir / "page.html"));
  FlushWhileWriting(file);
  for (int i = 0; i < 6; ++i) WriteAtomic(file, std::string(std::size_t{1} << 20, 'x'));
  AbortAtomicWrite(file);
  // Giving up must also drop the flushing state, since the same AtomicFile can be begun again, as
  // it was above after the commit.
  EXPECT_FALSE(file.Flush);
  EXPECT_TRUE(ReadBytes(dir / "page.html") == page);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"page.html"});
}

TEST(AtomicFile, ACircleOfLinksIsReportedAndLeftAlone) {
  TempDir dir;
  fs::create_symlink(dir / "b.html", dir / "a.html");
  fs::create_symlink(dir / "a.html", dir / "b.html");
  std::string reason;
  EXPECT_FALSE(Write(dir / "a.html", "page", &reason));
  EXPECT_EQ(reason, "Too many levels of symbolic links");
  EXPECT_TRUE(IsLink(dir / "a.html") && IsLink(dir / "b.html"));
}

TEST(AtomicFile, AFileTheUserMayNotWriteIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  std::ofstream(dir / "page.html") << "kept";
  // The folder stays writable, so a rename over the file would succeed; the refusal has to come
  // from the file's own mode.
  ASSERT_EQ(::chmod((dir / "page.html").c_str(), 0444), 0);
  std::string reason;
  EXPECT_FALSE(Write(dir / "page.html", "page", &reason));
  EXPECT_EQ(reason, "Permission denied");
  EXPECT_EQ(ReadBytes(dir / "page.html"), "kept");
}

TEST(AtomicFile, AFolderIsNotReplaced) {
  TempDir dir;
  fs::create_directories(dir.Path() / "page.html");
  std::string reason;
  EXPECT_FALSE(Write(dir / "page.html", "page", &reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "page.html"));
}

}  // namespace
}  // namespace quillbox::testing

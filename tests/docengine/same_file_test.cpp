/*
 * Checks, on real files in a temporary folder, how the engine tells that two paths lead to one
 * file, and how it finds the project input that a page written to a given path would replace. The
 * first test tries IsSameFile on other spellings and on links. The second calls InputAtOutput,
 * where an empty result means that the output path hits no input.
 */
#include "docengine/same_file.h"

#include <unistd.h>

#include <fstream>

#include "docengine/project.h"
#include "tests/docengine/test_util.h"

namespace quillbox::testing {
namespace {

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(SameFile, TheSameFileHoweverItIsSpelt) {
  TempDir dir;
  Touch(dir / "a.pb");
  Touch(dir / "b.pb");
  ASSERT_EQ(::symlink((dir / "a.pb").c_str(), (dir / "link.pb").c_str()), 0);
  // A hard link is a second name for the same file with nothing to resolve, so comparing resolved
  // paths would miss it.
  ASSERT_EQ(::link((dir / "a.pb").c_str(), (dir / "hard.pb").c_str()), 0);
  const std::string dotted = dir.Path().string() + "/./a.pb";
  struct Case {
    std::string other;
    bool same;
  };
  for (const Case& c : {Case{dir / "a.pb", true}, Case{dotted, true}, Case{dir / "link.pb", true},
                        Case{dir / "hard.pb", true}, Case{dir / "b.pb", false}, Case{dir / "missing.pb", false}}) {
    EXPECT_EQ(IsSameFile(dir / "a.pb", c.other), c.same) << c.other;
  }
  EXPECT_FALSE(IsSameFile(dir / "missing.pb", dir / "missing.pb")) << "nothing to overwrite";
}

TEST(SameFile, InputAtOutputNamesTheSourceOrProjectFileAPageWouldReplace) {
  TempDir dir;
  Touch(dir / "a.pb");
  Touch(dir / "b.pbi");
  Touch(dir / "p.qbx");
  Touch(dir / "page.html");
  Project project;
  NewProject(project);
  AddIncludeFile(project, Utf8ToUtf16(dir / "a.pb"));
  AddIncludeFile(project, Utf8ToUtf16(dir / "b.pbi"));
  const std::u16string projectPath = Utf8ToUtf16(dir / "p.qbx");

  EXPECT_EQ(InputAtOutput(project, projectPath, dir / "b.pbi"), Utf8ToUtf16(dir / "b.pbi"));
  // The result is the path as the project holds it, without the dot segment of the output path.
  EXPECT_EQ(InputAtOutput(project, projectPath, dir.Path().string() + "/./a.pb"), Utf8ToUtf16(dir / "a.pb"));
  EXPECT_EQ(InputAtOutput(project, projectPath, dir / "p.qbx"), projectPath);
  EXPECT_EQ(InputAtOutput(project, projectPath, dir / "page.html"), u"");
  EXPECT_EQ(InputAtOutput(project, projectPath, dir / "new.html"), u"");
  EXPECT_EQ(InputAtOutput(project, u"", dir / "p.qbx"), u"") << "no project file yet";
}

}  // namespace
}  // namespace quillbox::testing

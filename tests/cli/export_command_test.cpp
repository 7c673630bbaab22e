/*
 * Runs the export command in two ways, inside the test process with string streams and as the
 * built program in a forked child, and checks the exit status, the messages and the page on disk.
 * The fixture gives each test a folder of its own, so pages, sources and leftovers can be looked
 * at after a run. In these tests status 0 is success, 1 a page written although a source could not
 * be read, 2 a usage error or an export that was refused or failed, and 3 warnings under -Werror.
 * The real program is used where a process of its own matters, as for peak memory or the streams a
 * user sees.
 */
#include "cli/export_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/docengine/memory_limit.h"

namespace quillbox {
namespace {

namespace fs = std::filesystem;

// What one run left behind. Status is the exit status, or -1 when RunBinary's child did not exit
// by itself, so a crash cannot match an expected status.
struct Outcome {
  int Status;
  std::string Out;
  std::string Err;
};

// Runs in this process, so relative paths in `args` are taken from the test's own working
// directory, and a test that depends on it has to set it first.
Outcome Export(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunExportCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// Binary mode keeps \r\n as it is, which the page checks compare. A file that cannot be opened
// gives an empty string, so a missing page shows up as text not found.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next line runs the export. An existing file is replaced.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs of the test program apart, the test name keeps tests
    // within one run apart.
    dir_ = fs::temp_directory_path() / ("quillbox-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left; nothing happens when the
    // folder is absent.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT as well, so a test may return early without cleaning up.
  void TearDown() override { fs::remove_all(dir_); }
  // Only builds the name. Nothing is created, which is why tests can also use it for paths that
  // must not exist.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// The files are created in the opposite order to the arguments, and a.pb alone has a title, so the
// heading and the order of the anchors can only follow the command line.
TEST_F(ExportCommand, SourcesFormWritesThePageInArgumentOrder) {
  Write(Path("b.pbi"), ";@chapter Second\r\nProcedure B()\r\nEndProcedure\r\n");
  Write(Path("a.pb"), ";@title Alpha\r\nProcedure A()\r\nEndProcedure\r\n");
  const Outcome run = Export({"-o", Path("out.html"), Path("a.pb"), Path("b.pbi")});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const std::string page = Slurp(Path("out.html"));
  EXPECT_NE(page.find("<h1>Alpha</h1>\r\n"), std::string::npos);
  // Anchors are the procedure names in lower case, brackets included: A() becomes a().
  EXPECT_LT(page.find("<a name=\"a()\">"), page.find("<a name=\"b()\">"));
}

TEST_F(ExportCommand, ProjectFormUsesTheProjectsOptions) {
  Write(Path("a.pb"), "Procedure A()\nEndProcedure\n");
  // A project file has 28 lines of settings before its first source: these 8, then 10 and 10 more
  // from the loops. The eighth is the background colour with red in its lowest byte, so 255, or
  // 0x0000FF, appears in the page as #FF0000.
  std::string project = "0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n5\r\n255\r\n";
  for (int i = 0; i < 10; ++i) project += "0\r\n";
  for (int i = 0; i < 10; ++i) project += "\r\n";
  project += Path("a.pb") + "\r\n";
  Write(Path("p.qbx"), project);
  // Two plain arguments without -o are read as project file and output page.
  const Outcome run = Export({Path("p.qbx"), Path("out.html")});
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::string page = Slurp(Path("out.html"));
  EXPECT_NE(page.find("background-color:#FF0000;"), std::string::npos);
  EXPECT_EQ(page.find("<h2>Content</h2>"), std::string::npos);  // WriteTOC 0
  EXPECT_NE(page.find("<a name=\"a()\">"), std::string::npos);
}

// The missing file comes first on purpose: the page takes its heading from the first source named,
// even when that one cannot be opened.
TEST_F(ExportCommand, MissingSourceStillWritesThePageAndExitsOne) {
  Write(Path("a.pb"), "Procedure A()\nEndProcedure\n");
  const std::string missing = Path("missing.pb");
  const Outcome run = Export({"-o", Path("out.html"), missing, Path("a.pb")});
  EXPECT_EQ(run.Status, 1);
  // The whole of the error output is compared, so a second message about the readable source would
  // fail here.
  EXPECT_EQ(run.Err, "Error: The file '" + missing + "' couldn't be opened: No such file or directory\n");
  EXPECT_NE(Slurp(Path("out.html")).find("<h1>Documentation for file missing.pb</h1>"), std::string::npos);
}

TEST_F(ExportCommand, FailuresExitTwoNamingThePathAndReason) {
  Write(Path("a.pb"), "");
  struct Case {
    std::vector<std::string> Args;
    std::string Message;
  };
  // The last case names an existing folder as the output. Its expected message stops after the
  // colon, so the reason given by the system is left open.
  const std::vector<Case> cases = {
      {{Path("none.qbx"), Path("out.html")},
       "cannot read project file '" + Path("none.qbx") + "': No such file or directory"},
      {{"-o", Path("no/such/dir/out.html"), Path("a.pb")},
       "cannot write '" + Path("no/such/dir/out.html") + "': No such file or directory"},
      {{"-o", dir_.string(), Path("a.pb")}, "cannot write '" + dir_.string() + "': "},
  };
  for (const Case& c : cases) {
    const Outcome run = Export(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Message;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
  }
  // The folder given as output must survive the attempt to write a page in its place.
  EXPECT_TRUE(fs::is_directory(dir_));
}

TEST_F(ExportCommand, AnOutputThatIsAnInputIsRefusedAndLeftAlone) {
  const std::string source = "Procedure A()\r\nEndProcedure\r\n";
  Write(Path("a.pbi"), source);
  // Seven numbers and 21 empty lines make up the 28 settings lines, so the path that follows is
  // read as the first source. A line too few or too many would shift it into the settings.
  std::string project = "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n5\r\n";
  for (int i = 0; i < 21; ++i) project += "\r\n";
  project += Path("a.pbi") + "\r\n";
  Write(Path("p.qbx"), project);
  // The link has a different name but leads to the source, so comparing path strings would not
  // notice that writing the page destroys the input.
  fs::create_symlink(Path("a.pbi"), Path("link.html"));
  struct Case {
    std::vector<std::string> Args;
    // The input as the message must name it, which is the spelling it was given in and not that of
    // the output.
    std::string Input;
  };
  // The output is in turn the source itself, a link to it, the project file, and a source known
  // only from inside the project, spelled with an extra "/./".
  const std::vector<Case> cases = {
      {{"-o", Path("a.pbi"), Path("a.pbi")}, Path("a.pbi")},
      {{"-o", Path("link.html"), Path("a.pbi")}, Path("a.pbi")},
      {{Path("p.qbx"), Path("p.qbx")}, Path("p.qbx")},
      {{Path("p.qbx"), dir_.string() + "/./a.pbi"}, Path("a.pbi")},
  };
  for (const Case& c : cases) {
    const Outcome run = Export(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Args.back();
    EXPECT_NE(run.Err.find("same file as '" + c.Input + "'"), std::string::npos) << run.Err;
  }
  // Checked once after all the runs: a refusal that came after the output had been opened for
  // writing would have emptied one of these files.
  EXPECT_EQ(Slurp(Path("a.pbi")), source);
  EXPECT_EQ(Slurp(Path("p.qbx")), project);
}

TEST_F(ExportCommand, SourcesThatAreNotFilesAreReportedNotRead) {
  // A pipe without a writer would block forever; a device may never end.
  const std::string pipe = Path("pipe.pb");
  // Has to succeed for the test to mean anything: without the pipe the message would be about a
  // missing file.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Write(Path("a.pb"), "Procedure A()\nEndProcedure\n");
  // The good source comes first and must still reach the page, so the other two cost only the
  // status, 1 and not 2.
  const Outcome run = Export({"-o", Path("out.html"), Path("a.pb"), pipe, "/dev/zero"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("'" + pipe + "' couldn't be opened: Not a regular file"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("'/dev/zero' couldn't be opened: Not a regular file"), std::string::npos) << run.Err;
  EXPECT_NE(Slurp(Path("out.html")).find("<a name=\"a()\">"), std::string::npos);

  // As a project file the pipe is fatal, since without the project there is no list of sources to
  // export.
  const Outcome project = Export({pipe, Path("out.html")});
  EXPECT_EQ(project.Status, 2);
  EXPECT_NE(project.Err.find("Not a regular file"), std::string::npos) << project.Err;
}

TEST_F(ExportCommand, Utf16SourcesAreReportedAndExitOne) {
  Write(Path("a.pb"), "Procedure A()\nEndProcedure\n");
  const std::string le = Path("le.pb");
  const std::string be = Path("be.pbi");
  // The length is given because the text holds zero bytes; built from the pointer alone, the
  // string would end at the first one. The six bytes are the mark FF FE and then "Pr" with the low
  // byte first. The other file has the mark FE FF and the high byte first.
  Write(le, std::string("\xFF\xFEP\0r\0", 6));
  Write(be, std::string("\xFE\xFF\0P\0r", 6));
  const Outcome run = Export({"-o", Path("out.html"), Path("a.pb"), le, be});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("'" + le + "' is UTF-16 text; Quillbox reads UTF-8"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("'" + be + "' is UTF-16 text"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find(Path("a.pb")), std::string::npos) << "UTF-8 is what it reads";
  EXPECT_NE(Slurp(Path("out.html")).find("<a name=\"a()\">"), std::string::npos);
}

TEST_F(ExportCommand, RunningOutOfMemoryEndsWithAMessageAndKeepsTheOldPage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#else
  testing::WriteHugeTaggedSource(Path("big.pb"));
  Write(Path("out.html"), "old page");
  // The result is a wait status, not an exit code, hence the WIFEXITED and WEXITSTATUS below. What
  // the lambda returns arrives as the exit status.
  const int status = testing::RunWithLittleMemory([&] {
    std::ostringstream out, err;
    // Counted before the export so that the count afterwards shows a source left open. That case
    // returns 3, which cannot be confused with the expected 2.
    const int descriptors = testing::OpenDescriptors();
    const int exit = RunExportCommand({"-o", Path("out.html"), Path("big.pb")}, out, err);
    // The messages go through a file because the string stream exists only inside the limited run.
    std::ofstream(Path("err.txt")) << err.str();
    // The scan that ran out of memory must not keep its source open.
    return testing::OpenDescriptors() == descriptors ? exit : 3;
  });
  // -1 is no wait status, so it is ruled out before the macros take the value apart.
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(Slurp(Path("err.txt")).find("not enough memory to export '" + Path("out.html") + "'"), std::string::npos)
      << Slurp(Path("err.txt"));
  // The old page must be whole, so running out of memory halfway may not leave a truncated or
  // partly written output.
  EXPECT_EQ(Slurp(Path("out.html")), "old page");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before the comparison.
  // err.txt is the test's own; any other extra name would be a leftover of the export.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.pb", "err.txt", "out.html"})) << "nothing left behind";
#endif
}

// The documentation of a line is kept in the buffer the line was read into,
// and the page is written from there: one huge tagged line costs its size
// once, not once for the reading, once for the text and once for the page.
TEST_F(ExportCommand, OneHugeTaggedLineNeedsLessThanTwiceItsSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own memory would be measured too";
#else
  // 200 MiB, or 209,715,200 bytes: large enough for one more copy of the line to stand out against
  // everything else the program needs.
  constexpr std::size_t kLine = 200u << 20;
  {
    // The inner block closes the stream, so the file is complete before the child opens it.
    std::ofstream source(Path("one.pb"), std::ios::binary);
    source << ";@ ";
    // The line is written as 200 pieces of 1 MiB, so the test never holds the whole of it in
    // memory.
    const std::string chunk(1 << 20, 'x');
    for (std::size_t written = 0; written < kLine; written += chunk.size()) source << chunk;
    source << "\n";
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child becomes the real program, so its peak is not that of the test process. If exec
  // fails, _exit(127) leaves without running the test program's own exit handlers, and the status
  // check below fails.
  if (child == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(QUILLBOX_EXPORT_BINARY, QUILLBOX_EXPORT_BINARY, "-o", Path("one.html").c_str(), Path("one.pb").c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports the resources of just this child, whereas getrusage would mix in other children
  // already waited for.
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A page longer than the line shows that the text got through, so a low peak cannot come from
  // dropping it.
  EXPECT_GT(fs::file_size(Path("one.html")), kLine);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
  // The limit is 419,430,400 bytes. A peak of 300,000 kilobytes is 307,200,000 bytes, about 1.46
  // times the line, and passes; two full copies alone would reach the limit.
  EXPECT_LT(peak, 2.0 * kLine) << "peak " << peak / kLine << "x the line";
#endif
}

TEST_F(ExportCommand, UsageErrorsExitTwo) {
  // In order: nothing, a project without an output, one argument too many, -o without a value, -o
  // without a source, an unknown option, and -o given twice. None of the files exist, so the usage
  // text has to come before any is opened.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"only.qbx"}, {"a", "b", "c"}, {"-o"}, {"-o", "out.html"}, {"--bogus", "a", "b"},
      {"-o", "x", "-o", "y", "a.pb"}};
  for (const auto& args : cases) {
    const Outcome run = Export(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("Usage: quillbox-export"), std::string::npos);
    // After a mistake the usage text goes to the error stream only; asked for with --help it goes
    // to standard output.
    EXPECT_EQ(run.Out, "");
  }
}

TEST_F(ExportCommand, HelpAndVersion) {
  const Outcome help = Export({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("Usage: quillbox-export"), std::string::npos);
  const Outcome version = Export({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, std::string("quillbox-export ") + QUILLBOX_VERSION + "\n");
}

TEST_F(ExportCommand, DashDashAllowsSourcesThatLookLikeOptions) {
  Write(Path("-odd.pb"), "Procedure Odd()\nEndProcedure\n");
  // The source has to be passed by its bare name: a full path starts with a slash and would not
  // look like an option.
  fs::current_path(dir_);
  const Outcome run = Export({"-o", "out.html", "--", "-odd.pb"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(Slurp(Path("out.html")).find("odd()"), std::string::npos);
}

// The real program with `args`; its output streams are read back.
Outcome RunBinary(const std::vector<std::string>& args, const fs::path& dir) {
  // Files take the output instead of pipes, so the child cannot block on a full pipe while the
  // parent waits for it. They are emptied at the start of each run, and they lie in `dir` beside
  // the page.
  const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    // execv wants pointers to non-const characters. They point into `args`, which outlives the
    // call, and the list must end with a null pointer.
    std::vector<char*> argv = {const_cast<char*>(QUILLBOX_EXPORT_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(QUILLBOX_EXPORT_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The streams are read only after the child has ended, when everything it printed has been
  // flushed.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

TEST_F(ExportCommand, WarningsInFileAndLineOrderWithTheirKinds) {
  // The column counts from 1: two spaces and the eight characters of ";@param " put 'y' at column
  // 11.
  Write(Path("a.pb"), "Procedure A(x)\n  ;@param y Why\nEndProcedure\n;@parm z\n");
  Write(Path("b.pb"), ";@todo\nProcedure B()\n");
  const std::string a = Path("a.pb"), b = Path("b.pb");
  const std::string expected =
      a + ":2:11: warning: 'y' is not a parameter of 'A()'; did you mean 'x'? [-Wunknown-parameter]\n" +
      a + ":4:1: warning: unknown tag ';@parm'; did you mean ';@param'? [-Wunknown-tag]\n" +
      b + ":1:1: warning: unknown tag ';@todo' [-Wunknown-tag]\n" +
      b + ":2:1: warning: procedure 'B()' opened at line 2 is still open at the end of the file (EndProcedure is "
          "missing) [-Wunclosed-block]\n";
  const Outcome run = Export({"-o", Path("out.html"), a, b});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, expected);
  const std::string page = Slurp(Path("out.html"));

  // Kinds turned off one by one, in the order given, and all at once.
  struct Case {
    std::vector<std::string> Options;
    std::size_t Lines;
  };
  // By default there are four warnings: one unknown parameter, two unknown tags and one unclosed
  // block. Taking away the unknown tags leaves 2; -w leaves none, and -Wunknown-tag after it
  // brings back 2. -Wall gives 7, as it adds kinds that are off by default.
  for (const Case& c : {Case{{"-Wno-unknown-tag"}, 2}, Case{{"-w"}, 0}, Case{{"-w", "-Wunknown-tag"}, 2},
                        Case{{"-Wno-all", "-Wunclosed-block"}, 1}, Case{{"-Wall"}, 7}}) {
    std::vector<std::string> args = c.Options;
    for (const std::string& rest : {std::string("-o"), Path("out.html"), a, b}) args.push_back(rest);
    const Outcome run2 = Export(args);
    EXPECT_EQ(run2.Status, 0);
    // Each warning takes one line, so counting newlines counts warnings.
    EXPECT_EQ(static_cast<std::size_t>(std::count(run2.Err.begin(), run2.Err.end(), '\n')), c.Lines)
        << c.Options[0] << "\n" << run2.Err;
    // Warning options change what is printed, never the page.
    EXPECT_EQ(Slurp(Path("out.html")), page);
  }
  const Outcome bad = Export({"-Wbogus", "-o", Path("out.html"), a});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_NE(bad.Err.find("unknown warning option '-Wbogus'"), std::string::npos) << bad.Err;
}

TEST_F(ExportCommand, WerrorFailsWithItsOwnStatusAndStillWritesThePage) {
  Write(Path("clean.pb"), "Procedure A()\nEndProcedure\n");
  Write(Path("warned.pb"), ";@parm x\n");
  // The clean run comes first and writes the same out.html, so the heading looked for after the
  // second run proves that the page was written again.
  const Outcome clean = RunBinary({"-Werror", "-o", Path("out.html"), Path("clean.pb")}, dir_);
  EXPECT_EQ(clean.Status, 0) << clean.Err;
  EXPECT_EQ(clean.Err, "");
  const Outcome warned = RunBinary({"-Werror", "-o", Path("out.html"), Path("warned.pb")}, dir_);
  EXPECT_EQ(warned.Status, 3);
  EXPECT_NE(warned.Err.find(":1:1: warning: unknown tag ';@parm'"), std::string::npos) << warned.Err;
  EXPECT_NE(Slurp(Path("out.html")).find("Documentation for file warned.pb"), std::string::npos);
  // A source that cannot be opened says more than a warning.
  const Outcome both = RunBinary({"-Werror", "-o", Path("out.html"), Path("warned.pb"), Path("none.pb")}, dir_);
  EXPECT_EQ(both.Status, 1);
  // The later option wins: -Wno-error takes back -Werror, and the warning no longer affects the
  // status.
  EXPECT_EQ(RunBinary({"-Werror", "-Wno-error", "-o", Path("out.html"), Path("warned.pb")}, dir_).Status, 0);
}

TEST_F(ExportCommand, CoverageTablePerFileAndInTotal) {
  // A is documented and B is not, and of A's parameters only x is, hence 1/2 in both columns. The
  // one structure is documented, 1/1. A kind that a file does not contain shows "-" and not 0/0.
  Write(Path("a.pb"),
        "Procedure A(x, y)\n;@ A.\n;@param x\nEndProcedure\nProcedure B()\nEndProcedure\n"
        "Structure S\n;@ S.\nEndStructure\n");
  Write(Path("b.pb"), "Enumeration\nEndEnumeration\n");
  const Outcome run = RunBinary({"--coverage", "-o", Path("out.html"), Path("a.pb"), Path("b.pb")}, dir_);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "") << "undocumented items are not warned of unless asked";
  // The first column is as wide as the longest path, and "coverage" and "total   " fill 8
  // characters of it. With a path of 40 characters the padding is 32. The folder name alone is
  // longer than 8, so the subtraction cannot wrap round.
  const std::string pad(Path("a.pb").size() - 8, ' ');
  EXPECT_EQ(run.Out, "coverage" + pad + "  procedures  parameters  structures  enumerations\n" +
                         Path("a.pb") + "     1/2 50%     1/2 50%    1/1 100%             -\n" +
                         Path("b.pb") + "           -           -           -        0/1 0%\n" +
                         "total   " + pad + "     1/2 50%     1/2 50%    1/1 100%        0/1 0%\n");
}

// The installed program, run as a user would, on the shipped example.
TEST_F(ExportCommand, BinaryExportsTheExampleProject) {
  // The child inherits this folder, which is why the warning below names its source as
  // src/gadgets.pb.
  fs::current_path(QUILLBOX_EXAMPLES);
  // The page goes to the test's folder, and pictures are looked for beside the page, so the
  // warning names a path there and not one in the examples.
  const Outcome run = RunBinary({"demo.qbx", Path("demo.html")}, dir_);
  EXPECT_EQ(run.Status, 0);
  // Compared byte for byte with the page kept beside the example, so a deliberate change to the
  // page format means renewing that file too.
  EXPECT_EQ(Slurp(Path("demo.html")), Slurp(fs::path(QUILLBOX_EXAMPLES) / "demo.html"));
  // The example shows an image tag; the picture itself is not shipped.
  EXPECT_EQ(run.Err, "src/gadgets.pb:15:11: warning: image 'images/label.png' is not found where the page looks for "
                     "it: '" + Path("images/label.png") + "' [-Wmissing-image]\n");
}

// A project's relative paths lead from its own folder, so the example
// gives the same page from wherever it is exported.
TEST_F(ExportCommand, TheExampleProjectExportsTheSameFromAnyFolder) {
  const fs::path examples = QUILLBOX_EXAMPLES;
  // Export runs in this process, so the folder changed for each case is that of the whole test
  // program and has to be put back.
  const fs::path before = fs::current_path();
  struct Case {
    fs::path from;
    std::string project;
  };
  // The same project is reached from its own folder, from the one above, from an unrelated one by
  // its full path, and from a folder below.
  for (const Case& c : {Case{examples, "demo.qbx"}, Case{examples.parent_path(), "examples/demo.qbx"},
                        Case{dir_, (examples / "demo.qbx").string()}, Case{examples / "src", "../demo.qbx"}}) {
    fs::current_path(c.from);
    const Outcome run = Export({c.project, Path("demo.html")});
    // A warning names its source as reached from where the export ran, so
    // that an editor started there opens it.
    for (std::size_t at = run.Err.find(": warning: "); at != std::string::npos; at = run.Err.find(": warning: ", at + 1)) {
      // Steps back to the start of the line that holds this warning; without an earlier newline it
      // is the first line and starts at 0. From "src/gadgets.pb:15:11" the part before the first
      // colon is then the file.
      const std::size_t begin = run.Err.rfind('\n', at) == std::string::npos ? 0 : run.Err.rfind('\n', at) + 1;
      const std::string located = run.Err.substr(begin, at - begin);
      // Has to run before the folder is changed back, since a relative name is looked up from the
      // current one.
      EXPECT_TRUE(fs::exists(located.substr(0, located.find(':')))) << c.from << ": " << located;
    }
    fs::current_path(before);
    EXPECT_EQ(run.Status, 0) << c.from << ": " << run.Err;
    EXPECT_EQ(run.Err.find("couldn't be opened"), std::string::npos) << c.from << ": " << run.Err;
    EXPECT_EQ(Slurp(Path("demo.html")), Slurp(examples / "demo.html")) << c.from;
  }
}

TEST_F(ExportCommand, RelativeAndNonUtf8PathsAreFoundFromTheProjectsFolder) {
  fs::create_directories(dir_ / "proj");
  // The single byte E9 is not valid UTF-8, so the file is found only if the name passes from the
  // project to the system unchanged.
  Write(Path("proj/caf\xE9.pb"), "Procedure Cafe()\r\nEndProcedure\r\n");
  std::string project;
  // 18 numbers and 10 empty lines fill the 28 settings lines; the two source names follow,
  // relative to proj.
  for (int i = 0; i < 18; ++i) project += "1\r\n";
  for (int i = 0; i < 10; ++i) project += "\r\n";
  project += "caf\xE9.pb\r\ngone\xFF.pb\r\n";
  Write(Path("proj/p.qbx"), project);
  const Outcome run = Export({Path("proj/p.qbx"), Path("out.html")});
  EXPECT_EQ(run.Status, 1);
  // The missing one is named where it was looked for, in its own bytes.
  EXPECT_EQ(run.Err, "Error: The file '" + Path("proj/gone\xFF.pb") + "' couldn't be opened: No such file or directory\n");
  EXPECT_NE(Slurp(Path("out.html")).find("<a name=\"cafe()\">"), std::string::npos);
  // Relative to the project file, the page is one of its sources.
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  // The output is relative to the working folder and the source to the project's folder. The
  // strings differ but lead to one file, and the message uses the project's spelling.
  const Outcome refused = Export({"proj/p.qbx", "proj/caf\xE9.pb"});
  fs::current_path(before);
  EXPECT_EQ(refused.Status, 2) << refused.Err;
  EXPECT_NE(refused.Err.find("same file as 'caf\xE9.pb'"), std::string::npos) << refused.Err;
}

TEST_F(ExportCommand, AFileThatIsNotAProjectIsWarnedAboutAndExportedAllTheSame) {
  Write(Path("notes.txt"), "hello\n");
  // Unlike a project that cannot be read, which ends with 2, one with odd contents is only warned
  // about. "hello" is its single line, so it names no sources, and a page is written even so.
  const Outcome run = Export({Path("notes.txt"), Path("out.html")});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "quillbox-export: warning: '" + Path("notes.txt") +
                         "' is not a Quillbox project: line 1 is not a number; reading it as one all the same\n");
  EXPECT_TRUE(fs::exists(Path("out.html")));
}

}  // namespace
}  // namespace quillbox

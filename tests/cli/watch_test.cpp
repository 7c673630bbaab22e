// quillbox-export --watch as an author runs it: the real program, files
// changed beside it the ways editors change them, Control+C at the end.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Empties the file and fills it in place, as a plain save does. It is closed when the statement
// ends.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Writes 28 settings lines and then the sources, one per line. The background is the eighth, with
// red in its lowest byte: 0x0000FF is written as 255 and appears in the page as #FF0000.
std::string Project(const std::vector<std::string>& sources, int background = 0xFFDCDC) {
  std::string text = "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n5\r\n" + std::to_string(background) + "\r\n";
  for (int i = 0; i < 10; ++i) text += "0\r\n";
  for (int i = 0; i < 10; ++i) text += "\r\n";
  for (const std::string& s : sources) text += s + "\r\n";
  return text;
}

// Processor time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  // The program name stands in brackets and may itself contain spaces or brackets, so counting
  // starts after the last ')'. Two characters further on is field 3; user time is field 14 and
  // system time field 15. The process must not have been waited for yet, or there is nothing to
  // read.
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// Holds one running program and the read end of its output. Start is called once, after the files
// it needs are written; from then on each call to Lines takes the output that has arrived since
// the one before.
class Watching : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quillbox-watch-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The test matters: kill with -1 would signal every process the user may signal. The program
    // is ended before its folder is removed, so it cannot write there in between.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    fs::remove_all(dir_);
  }

  // A failed ASSERT leaves only this function, not the test that called it.
  void Start(const std::vector<std::string>& args) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::dup2(pipeFds[1], 1);
      ::close(pipeFds[0]);
      ::close(pipeFds[1]);
      // Only the child changes folder, so `args` can be names relative to dir_ while the test
      // stays where it was.
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      std::vector<char*> argv{const_cast<char*>(QUILLBOX_EXPORT_BINARY), const_cast<char*>("--watch")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent has closed its copy of the write end, without which reading would never report
    // the end of the output after the program is gone.
    out_ = pipeFds[0];
  }

  // The lines the program prints within `wait`.
  std::vector<std::string> Lines(std::chrono::milliseconds wait) {
    std::vector<std::string> lines;
    // The full time is waited even when a line comes early, so that a second, unwanted line is
    // seen too. Only the end of the output or an error cuts it short.
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
    // Only finished lines are handed out. With "one\ntwo\nthr" pending, the result is "one" and
    // "two", and "thr" stays for the next call.
    for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos; pending_.erase(0, nl + 1)) {
      lines.push_back(pending_.substr(0, nl));
    }
    return lines;
  }

  // Waits for exactly one export line after a change.
  void ExpectOneExport(const char* what) {
    // Long enough for the change to be noticed and exported, and for a surplus export to show up
    // as a second line.
    const std::vector<std::string> lines = Lines(1500ms);
    ASSERT_EQ(lines.size(), 1u) << what << ": " << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("exported in"), std::string::npos) << what << ": " << lines[0];
  }

  std::string Page() const { return Slurp(dir_ / "page.html"); }

  fs::path dir_;
  // -1 means that there is no child to end, either before Start or once a test has waited for it.
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// One program lives through all the steps, and each step builds on the files left by the one
// before, so they cannot be reordered freely.
TEST_F(Watching, EverySaveExportsOnceAndControlCEndsWithStatusZero) {
  Write(dir_ / "a.pb", ";@title First\r\nProcedure Alpha()\r\nEndProcedure\r\n");
  Write(dir_ / "b.pb", "Procedure Beta()\r\nEndProcedure\r\n");
  Write(dir_ / "p.qbx", Project({"a.pb", "b.pb"}));
  Start({"p.qbx", "page.html"});
  // Takes the line of the first export out of the way; otherwise it would be counted with the
  // first edit.
  ExpectOneExport("first export");
  EXPECT_NE(Page().find("<h1>First</h1>"), std::string::npos);

  Write(dir_ / "a.pb", ";@title Edited\r\nProcedure Alpha()\r\nEndProcedure\r\n");
  ExpectOneExport("edit");
  EXPECT_NE(Page().find("<h1>Edited</h1>"), std::string::npos);

  // Saved as many editors do: a new file renamed over the old one.
  Write(dir_ / ".b.pb.swp", "Procedure Gamma()\r\nEndProcedure\r\n");
  // The name now belongs to a different file, so a watch tied to the old file itself would miss
  // this save and the ones after it. The temporary file must not cause an export of its own.
  fs::rename(dir_ / ".b.pb.swp", dir_ / "b.pb");
  ExpectOneExport("rename over");
  EXPECT_NE(Page().find("name=\"gamma()\""), std::string::npos);

  // Two files saved together: one export.
  Write(dir_ / "a.pb", ";@title Together\r\n");
  Write(dir_ / "b.pb", "Procedure Delta()\r\nEndProcedure\r\n");
  ExpectOneExport("two saves");
  EXPECT_NE(Page().find("<h1>Together</h1>"), std::string::npos);
  EXPECT_NE(Page().find("name=\"delta()\""), std::string::npos);

  // Deleted: reported, and the page is still written; made again: followed.
  fs::remove(dir_ / "b.pb");
  std::vector<std::string> lines = Lines(1500ms);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("could not be read"), std::string::npos) << lines[0];
  EXPECT_EQ(Page().find("delta()"), std::string::npos);
  Write(dir_ / "b.pb", "Procedure Epsilon()\r\nEndProcedure\r\n");
  ExpectOneExport("made again");
  EXPECT_NE(Page().find("name=\"epsilon()\""), std::string::npos);

  // The project file itself: a new colour and a file fewer.
  Write(dir_ / "p.qbx", Project({"a.pb"}, 0x0000FF));
  ExpectOneExport("project file");
  EXPECT_NE(Page().find("background-color:#FF0000"), std::string::npos);
  EXPECT_EQ(Page().find("epsilon()"), std::string::npos);
  // Its sources are the project's now: b.pb no longer matters.
  Write(dir_ / "b.pb", "Procedure Zeta()\r\nEndProcedure\r\n");
  EXPECT_EQ(Lines(1000ms).size(), 0u);

  // Waiting costs nothing: not one tick of processor time while nothing changes.
  const long before = CpuTicks(pid_);
  std::this_thread::sleep_for(2s);
  // One tick is tolerated. At the usual 100 ticks a second, a busy loop would use about 200 in
  // these two seconds.
  EXPECT_LE(CpuTicks(pid_) - before, 1);

  ASSERT_EQ(::kill(pid_, SIGINT), 0);
  int status = 0;
  pid_t ended = 0;
  // Asks up to 50 times, 100 ms apart, so a program that ignores the signal fails the test after
  // about 5 seconds and does not hang it. TearDown then kills it.
  for (int i = 0; i < 50 && (ended = ::waitpid(pid_, &status, WNOHANG)) == 0; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_EQ(ended, pid_) << "still running after Control+C";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The process has been waited for and its number may be reused, so TearDown must not signal it.
  pid_ = -1;
}

}  // namespace

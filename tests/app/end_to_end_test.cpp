// The real quillbox program on a private X server (no window manager, so
// the window sits where the program puts it and has no decoration): what it
// shows matches the headless picture of the same window, it follows a
// resize, a user's session through the real dialogs writes the files it
// should, and closing or destroying the window ends it with exit code 0.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/file_table.h"
#include "docengine/project_file.h"
#include "docengine/text.h"
#include "tests/platform/shell.h"
#include "tests/platform/x11_keys.h"
#include "tests/app/app_fixture.h"
#include "tests/app/x11_close.h"
#include "toolkit/render/state_highlight.h"

namespace quillbox::app::testing {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

using quillbox::testing::Shell;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "quillbox_e2e_" + std::to_string(getpid()) + "_" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Polls `done` until it holds or `seconds` pass; whether it held.
bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Ten seconds at most, so that a --sync waiting for what never comes fails
// instead of hanging.
bool Xdotool(const std::string& arguments) { return Shell("timeout 10 xdotool " + arguments + " 2>/dev/null"); }

struct Geometry {
  int x = -1, y = -1, width = -1, height = -1;
};

Geometry ScreenGeometry(const std::string& xid) {
  Geometry g;
  std::string text;
  if (Shell("xdotool getwindowgeometry --shell " + xid, &text) && text.find("X=") != std::string::npos) {
    std::sscanf(text.substr(text.find("X=")).c_str(), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y, &g.width,
                &g.height);
  }
  return g;
}

// The quillbox program as a child process, its standard error in a file.
struct Program {
  pid_t Pid = -1;
  std::string ErrorFile;
  int Status = -1;

  // Starts it in `folder` (this process's own when empty) with the
  // environment changed by `unset` (names to remove) and `args` after the
  // program's name.
  bool Start(const std::vector<const char*>& unset = {}, const std::string& folder = {},
             std::vector<std::string> args = {}) {
    ErrorFile = TempPath("stderr.txt");
    // Built before the fork, so that the child allocates nothing.
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string setting = *entry;
      const std::string name = setting.substr(0, setting.find('='));
      const bool replaced = !folder.empty() && (name == "XDG_DATA_HOME" || name == "GSETTINGS_BACKEND");
      if (!replaced && std::none_of(unset.begin(), unset.end(), [&](const char* u) { return name == u; })) {
        settings.push_back(setting);
      }
    }
    if (!folder.empty()) {
      // The file dialogs remember recent files and their own settings: in
      // the test's folder and in memory, never the user's.
      settings.push_back("XDG_DATA_HOME=" + folder + "/.data");
      settings.push_back("GSETTINGS_BACKEND=memory");
    }
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::vector<char*> arguments{const_cast<char*>(QUILLBOX_BINARY)};
    for (std::string& arg : args) arguments.push_back(arg.data());
    arguments.push_back(nullptr);
    Pid = fork();
    if (Pid < 0) return false;
    if (Pid == 0) {
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(125);
      if (std::freopen(ErrorFile.c_str(), "w", stderr) == nullptr) _exit(126);
      execve(QUILLBOX_BINARY, arguments.data(), environment.data());
      _exit(127);
    }
    return true;
  }
  // Waits up to `seconds` for the program to end; false if it is still running.
  bool Wait(double seconds) {
    return WaitFor(
        [&] {
          if (waitpid(Pid, &Status, WNOHANG) != Pid) return false;
          Pid = -1;
          return true;
        },
        seconds);
  }
  std::string Errors() const { return "stderr: " + ReadFile(ErrorFile); }
  ~Program() {
    if (Pid > 0) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &Status, 0);
    }
    if (!ErrorFile.empty()) std::remove(ErrorFile.c_str());
  }
};

// The first mapped window of process `pid` whose title matches `title` (a
// regular expression), or "".
std::string FindWindow(pid_t pid, const std::string& title) {
  std::string found;
  // --all: without it xdotool takes any window of the process or any window
  // of that title.
  Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" + title + "' 2>/dev/null",
        &found);
  return found.substr(0, found.find('\n'));
}

std::string WaitForWindow(pid_t pid) {
  std::string xid;
  WaitFor([&] { return !(xid = FindWindow(pid, "^Quillbox$")).empty(); });
  return xid;
}

// A place to compare, and the colour the headless picture must have there,
// so that the probe is known to sit where it should.
struct Probe {
  std::string what;
  int x, y;  // window pixels
  tk::RGBA expected;
};

std::array<int, 4> Box(std::int32_t number) {
  const tk::UIGadget& g = *tk::_UI_Gadget(number);
  return {tk::_UI_AbsoluteX(number), tk::_UI_AbsoluteY(number), g.DrawWidth, g.DrawHeight};
}

// Points away from any text, where the pictures must agree: the window
// background between two command buttons, a command button, an icon button,
// the table's title row, the options panel's title bar, a colour button.
std::vector<Probe> Probes() {
  const auto newButton = Box(Button_New);
  const auto load = Box(Button_Load);
  const auto add = Box(Button_AddInclude);
  const auto table = Box(Table_Includes);
  const auto panel = Box(Panel_1);
  const auto color = Box(Button_LinkColor);
  const auto area = Box(ScrollArea_Includes);
  return {
      {"window background", (newButton[0] + newButton[2] + load[0]) / 2, newButton[1] + newButton[3] / 2,
       tk::MakeRGBA(19, 25, 30, 255)},
      {"command button", newButton[0] + 4, newButton[1] + newButton[3] / 2, tk::MakeRGBA(0, 120, 215, 255)},
      {"icon button edge", add[0] + 1, add[1] + 1, tk::MakeRGBA(0, 120, 215, 255)},
      {"table title row", table[0] + 300 - 8, table[1] + 4, tk::MakeRGBA(10, 130, 225, 255)},
      {"empty file list", area[0] + area[2] / 2, area[1] + area[3] / 2, tk::MakeRGBA(19, 25, 30, 255)},
      {"panel title bar", panel[0] + 6, panel[1] + 3, tk::MakeRGBA(10, 130, 225, 255)},
      {"colour button", color[0] + 3, color[1] + 3, tk::MakeRGBA(0, 0, 200, 255)},
  };
}

class EndToEnd : public AppTest {
 protected:
  // The headless picture of the window after start-up and one idle round.
  void Reference() {
    Start();
    ASSERT_TRUE(Step());
    for (const Probe& p : Probes()) {
      EXPECT_TRUE(ColorNear(Pixel(p.x, p.y), p.expected)) << "headless " << p.what;
    }
  }

  // Screenshots the window until every probe shows its colour (the program
  // may not have drawn yet) or ten seconds pass; names the probes that
  // differ at the end.
  static ::testing::AssertionResult ScreenShows(const std::string& xid, int width, int height,
                                                const std::vector<Probe>& probes) {
    const std::string shot = TempPath("window.png");
    std::vector<std::string> differences;
    const auto end = Clock::now() + std::chrono::seconds(10);
    do {
      differences.clear();
      if (!Shell("xwd -silent -id " + xid + " | convert xwd:- PNG24:" + shot)) {
        return ::testing::AssertionFailure() << "screenshot failed";
      }
      const int image = platform::LoadPngImage(shot);
      if (image == 0) return ::testing::AssertionFailure() << "screenshot unreadable";
      if (platform::ImageWidth(image) != width || platform::ImageHeight(image) != height) {
        differences.push_back("screenshot is " + std::to_string(platform::ImageWidth(image)) + " x " +
                              std::to_string(platform::ImageHeight(image)));
      } else {
        for (const Probe& p : probes) {
          ::testing::AssertionResult near = ColorNear(platform::ImagePixel(image, p.x, p.y), p.expected, 8);
          if (!near) differences.push_back(p.what + ": " + near.message());
        }
      }
      platform::FreeImage(image);
      if (differences.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < end);
    std::remove(shot.c_str());
    if (differences.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const std::string& d : differences) failure << d << "\n";
    return failure;
  }

  // Each probe against what the headless canvas shows there now.
  void ExpectScreenMatches(const std::string& xid, int width, int height) {
    std::vector<Probe> probes = Probes();
    for (Probe& p : probes) p.expected = Pixel(p.x, p.y);
    EXPECT_TRUE(ScreenShows(xid, width, height, probes));
  }
};

TEST_F(EndToEnd, ProgramShowsTheMainWindowFollowsAResizeAndEndsWhenClosed) {
  Reference();
  Program program;
  ASSERT_TRUE(program.Start());
  const std::string xid = WaitForWindow(program.Pid);
  ASSERT_FALSE(xid.empty()) << "the window never appeared; " << program.Errors();

  // Its own place where the screen has room for it, else centred.
  int screenWidth = 0, screenHeight = 0;
  std::string screen;
  ASSERT_TRUE(Shell("xdotool getdisplaygeometry", &screen));
  ASSERT_EQ(std::sscanf(screen.c_str(), "%d %d", &screenWidth, &screenHeight), 2) << screen;
  const WindowPlace place = MainWindowPlace(screenWidth, screenHeight);
  const Geometry g = ScreenGeometry(xid);
  EXPECT_EQ(g.x, place.X);
  EXPECT_EQ(g.y, place.Y);
  EXPECT_EQ(g.width, 641);
  EXPECT_EQ(g.height, 481);
  ExpectScreenMatches(xid, 641, 481);

  // The user makes the window larger: the whole window is drawn again at
  // the new size, the headless one likewise.
  ASSERT_TRUE(Shell("xdotool windowsize " + xid + " 800 600"));
  platform::headless::InjectResize(kMainWindow, 800, 600);
  ASSERT_TRUE(Step());
  ASSERT_TRUE(Step());
  ExpectScreenMatches(xid, 800, 600);

  ASSERT_TRUE(AskWindowToClose(std::stoul(xid)));
  ASSERT_TRUE(program.Wait(10)) << "still running after the window was closed";
  ASSERT_TRUE(WIFEXITED(program.Status)) << "ended by signal " << WTERMSIG(program.Status);
  EXPECT_EQ(WEXITSTATUS(program.Status), 0) << program.Errors();
}

TEST(EndToEndWithoutDisplay, ProgramSaysSoAndFails) {
  Program program;
  ASSERT_TRUE(program.Start({"DISPLAY", "WAYLAND_DISPLAY"}));
  ASSERT_TRUE(program.Wait(10));
  ASSERT_TRUE(WIFEXITED(program.Status));
  EXPECT_NE(WEXITSTATUS(program.Status), 0);
  EXPECT_NE(ReadFile(program.ErrorFile).find("no graphical display"), std::string::npos)
      << ReadFile(program.ErrorFile);
}

// Help, version and misuse are answered without a window.
TEST(EndToEndWithoutDisplay, OptionsAreAnsweredWithoutAWindow) {
  struct Case {
    std::string arg;
    int status;
    std::string out;  // what standard output or error starts with
  };
  for (const Case& c : {Case{"--help", 0, "usage: quillbox [PROJECT.qbx]"},
                        Case{"--version", 0, "quillbox " QUILLBOX_VERSION "\n"},
                        Case{"--bogus", 2, "quillbox: unknown option '--bogus'\nusage: quillbox"}}) {
    SCOPED_TRACE(c.arg);
    std::string out;
    ASSERT_TRUE(Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(QUILLBOX_BINARY) + " " + c.arg +
                          " 2>&1; echo \"status $?\"",
                      &out));
    EXPECT_EQ(out.substr(0, c.out.size()), c.out);
    EXPECT_NE(out.find("status " + std::to_string(c.status) + "\n"), std::string::npos) << out;
  }
}

// A window manager may destroy a window rather than ask it to close (a
// client that does not answer, a forced close): the program must end as
// cleanly as after a close.
TEST(EndToEndDestroyed, ProgramEndsWhenItsWindowIsDestroyed) {
  Program program;
  ASSERT_TRUE(program.Start());
  const std::string xid = WaitForWindow(program.Pid);
  ASSERT_FALSE(xid.empty()) << "the window never appeared; " << program.Errors();
  ASSERT_TRUE(Xdotool("windowclose " + xid));
  ASSERT_TRUE(program.Wait(5)) << "still running after its window was destroyed; " << program.Errors();
  ASSERT_TRUE(WIFEXITED(program.Status)) << "ended by signal " << WTERMSIG(program.Status) << "; "
                                         << program.Errors();
  EXPECT_EQ(WEXITSTATUS(program.Status), 0) << program.Errors();
}

// The program at work in a folder of its own, driven as a user drives it:
// clicks on the window, keys into its real dialogs. The same clicks on the
// headless window tell where rows are and what the window must show.
class EndToEndSession : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    std::vector<std::string> held;
    ASSERT_TRUE(platform::test::HeldKeys(&held)) << "no display: run under with_xvfb.sh";
    ASSERT_EQ(held, std::vector<std::string>{}) << "keys held down before the test";
    std::string folder = ::testing::TempDir() + "quillbox_e2e_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    dir_ = folder;
    Start();
    Settle();
  }
  // A key whose release got lost would stay down for every later test on
  // this server: released here, and the test fails.
  void TearDown() override {
    std::vector<std::string> held;
    if (platform::test::HeldKeys(&held) && !held.empty()) {
      std::string names;
      for (const std::string& key : held) names += " " + key;
      ADD_FAILURE() << "keys left held down:" << names;
      Xdotool("keyup" + names);
    }
    EXPECT_EQ(platform::headless::PendingAnswers(), 0u) << "a headless dialog the test answered never opened";
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    EndToEnd::TearDown();
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Starts the program in the folder and waits for its window, titled
  // `title` (a regular expression).
  void Launch(const std::vector<std::string>& args = {}, const std::string& title = "^Quillbox$") {
    ASSERT_TRUE(program_.Start({}, dir_.string(), args));
    WaitFor([&] { return !(xid_ = FindWindow(program_.Pid, title)).empty(); });
    ASSERT_FALSE(xid_.empty()) << "the window never appeared; " << program_.Errors();
  }
  // Asks the window to close as a window manager does: the program ends
  // with status 0.
  void Close() {
    ASSERT_TRUE(AskWindowToClose(std::stoul(xid_)));
    ASSERT_TRUE(program_.Wait(10)) << "still running after the window was closed; " << program_.Errors();
    ASSERT_TRUE(WIFEXITED(program_.Status)) << "ended by signal " << WTERMSIG(program_.Status);
    EXPECT_EQ(WEXITSTATUS(program_.Status), 0) << program_.Errors();
  }

  // The headless main loop until it has handled everything queued and gone
  // idle once.
  void Settle() {
    for (int round = 0; round < 1000; ++round) {
      const int waits = platform::headless::WaitCount();
      ASSERT_TRUE(Step());
      if (platform::headless::WaitCount() > waits) return;
    }
    FAIL() << "the headless loop never went idle";
  }
  void HeadlessClickAt(int x, int y) {
    platform::headless::InjectMouseMove(Canvas(), x, y);
    platform::headless::InjectButtonDown(Canvas(), 1, x, y);
    platform::headless::InjectButtonUp(Canvas(), 1, x, y);
    Settle();
  }

  static std::array<int, 2> Centre(std::int32_t gadget) {
    const auto box = Box(gadget);
    return {box[0] + box[2] / 2, box[1] + box[3] / 2};
  }
  // Where a row is, on the headless window that has it: its middle, where a
  // click selects it, or the line under it, drawn across the list's
  // background away from any text.
  std::array<int, 2> RowPoint(int row, bool lineUnder = false) {
    const tk::UIGadget& table = Gadget(Table_Includes);
    EXPECT_LT(row, static_cast<int>(table.Children.size()));
    if (row >= static_cast<int>(table.Children.size())) return {0, 0};
    const tk::UIGadget& record = *std::next(table.Children.begin(), row);
    const int y = lineUnder ? record.DrawY + record.DrawHeight : record.DrawY + record.DrawHeight / 2;
    return {AbsoluteX(Table_Includes) + (lineUnder ? 150 : 50), AbsoluteY(Table_Includes) + y};
  }

  // A click on the real window. Clicks queue up behind the command that
  // runs, so only a click that depends on a window change waits for it.
  void ClickAt(std::array<int, 2> point) {
    ASSERT_TRUE(
        Xdotool("mousemove --window " + xid_ + " " + std::to_string(point[0]) + " " + std::to_string(point[1])));
    ASSERT_TRUE(Xdotool("click 1"));
  }

  // Clicks `gadget` and answers the dialog titled `title` it opens, given
  // the keyboard first as a window manager would: `keys` (xdotool commands)
  // fill it in and `confirm` closes it. Keys go to no window in particular,
  // so that the server sees every key released. Returns once the dialog has
  // closed.
  ::testing::AssertionResult ClickAndAnswer(std::int32_t gadget, const std::string& title,
                                            const std::vector<std::string>& keys, const std::string& confirm) {
    ClickAt(Centre(gadget));
    return Answer(title, keys, confirm);
  }
  // Answers the dialog titled `title` that is opening, as ClickAndAnswer does.
  ::testing::AssertionResult Answer(const std::string& title, const std::vector<std::string>& keys,
                                    const std::string& confirm) {
    std::string dialog;
    const auto open = [&] { return !(dialog = FindWindow(program_.Pid, "^" + title + "$")).empty(); };
    if (!WaitFor(open)) return ::testing::AssertionFailure() << "no dialog '" << title << "'; " << program_.Errors();
    if (!Xdotool("windowfocus --sync " + dialog)) {
      return ::testing::AssertionFailure() << "cannot focus '" << title << "'";
    }
    for (const std::string& k : keys) {
      if (!Xdotool(k)) return ::testing::AssertionFailure() << "xdotool " << k;
    }
    // A file chooser still completing the typed name drops a Return, so the
    // key is given again while the dialog stays open; one too many would go
    // to the main window, whose focused button takes Return: the key is only
    // repeated after the dialog has had a second to close.
    const auto end = Clock::now() + std::chrono::seconds(10);
    do {
      if (!Xdotool(confirm)) return ::testing::AssertionFailure() << "xdotool " << confirm;
      if (WaitFor([&] { return !open(); }, 1.0)) return ::testing::AssertionSuccess();
    } while (Clock::now() < end && open());
    return ::testing::AssertionFailure() << "dialog '" << title << "' still open after " << confirm << "; "
                                         << program_.Errors();
  }
  // A file chooser answered with a whole path. Control+L opens an open
  // dialog's location field at once; a "/" typed into its file list opens
  // it too, but loses the keys that follow while it does.
  ::testing::AssertionResult ChooseFile(std::int32_t gadget, const std::string& title, const std::string& path) {
    return ClickAndAnswer(gadget, title, {"key ctrl+l", "type '" + path + "'"}, "key Return");
  }
  // A save dialog's name field has the keyboard and takes a whole path.
  ::testing::AssertionResult SaveFile(std::int32_t gadget, const std::string& title, const std::string& path) {
    return ClickAndAnswer(gadget, title, {"type '" + path + "'"}, "key Return");
  }

  // Files are written beside and renamed into place: one that exists is whole.
  ::testing::AssertionResult FileAppears(const std::string& path) const {
    if (WaitFor([&] { return fs::exists(path); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " never appeared; " << program_.Errors();
  }

  fs::path dir_;
  Program program_;
  std::string xid_;
};

// One line of a project file.
std::string Line(const std::string& text, int number) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < number && std::getline(in, line);) ++i;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TEST_F(EndToEndSession, AddMoveUntickSaveExportThenNewLoadAndSaveAgain) {
  WriteFile(PathOf("alpha.pb"),
            ";@title Shelf Keeper\n;@author Sam Keeper\n;@version 0.3\n;@ Keeps count of the shelves.\n\n"
            ";@chapter Stock\nProcedure.i CountItems(Shelf.s)\n  ;@ How many items the shelf holds.\n"
            "  ;@param Shelf The shelf's name\n  ;@return The number of items\n  ProcedureReturn Len(Shelf)\n"
            "EndProcedure\n");
  WriteFile(PathOf("beta.pbi"),
            ";@chapter Stock\nEnumeration\n  ;@name Units\n  #Unit_Piece\n  #Unit_Box\nEndEnumeration\n\n"
            "Procedure AddItems(Shelf.s, Count.i)\n  ;@ Puts Count items on the shelf.\n"
            "  ;@param Count How many to add\nEndProcedure\n");
  // The same files on the headless window, for the rows' places.
  for (const char* name : {"alpha.pb", "beta.pbi"}) {
    platform::headless::AnswerFileDialog(Utf8ToUtf16(PathOf(name)));
    const auto add = Centre(Button_AddInclude);
    HeadlessClickAt(add[0], add[1]);
  }
  const auto upEdge = std::array<int, 2>{AbsoluteX(Button_Up) + 1, AbsoluteY(Button_Up) + 1};
  const tk::RGBA upDisabled = Pixel(upEdge[0], upEdge[1]);
  const auto secondRow = RowPoint(1);
  HeadlessClickAt(secondRow[0], secondRow[1]);
  const tk::RGBA upEnabled = Pixel(upEdge[0], upEdge[1]);
  ASSERT_FALSE(ColorNear(upEnabled, upDisabled)) << "Up must look enabled once a row below the first is selected";
  const auto firstRowLine = RowPoint(0, true);
  const tk::RGBA withRows = Pixel(firstRowLine[0], firstRowLine[1]);

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(ChooseFile(Button_AddInclude, "Open source file", PathOf("alpha.pb")));
  ASSERT_TRUE(ChooseFile(Button_AddInclude, "Open source file", PathOf("beta.pbi")));
  ASSERT_NO_FATAL_FAILURE(ClickAt(secondRow));
  ASSERT_TRUE(ScreenShows(xid_, 641, 481, {{"Up enabled", upEdge[0], upEdge[1], upEnabled}}));
  ASSERT_NO_FATAL_FAILURE(ClickAt(Centre(Button_Up)));
  ASSERT_NO_FATAL_FAILURE(ClickAt(Centre(CheckBox_WriteTOC)));
  // No extension typed: the program adds it.
  ASSERT_TRUE(SaveFile(Button_Save, "Save Project", PathOf("session")));
  ASSERT_TRUE(FileAppears(PathOf("session.qbx")));
  ASSERT_TRUE(SaveFile(Button_Export, "Output file", PathOf("page")));
  ASSERT_TRUE(FileAppears(PathOf("page.html")));

  const std::string saved = ReadFile(PathOf("session.qbx"));
  EXPECT_EQ(Line(saved, 1), "0") << "Write TOC unticked";
  EXPECT_EQ(Line(saved, 29), PathOf("beta.pbi")) << "moved up to the first place";
  EXPECT_EQ(Line(saved, 30), PathOf("alpha.pb"));
  EXPECT_EQ(Line(saved, 31), "");
  // The page is the one the batch exporter writes for the saved project.
  ASSERT_TRUE(Shell(std::string(QUILLBOX_EXPORT_BINARY) + " " + PathOf("session.qbx") + " " +
                    PathOf("expected.html")));
  EXPECT_EQ(ReadFile(PathOf("page.html")), ReadFile(PathOf("expected.html")));

  // A new project empties the list; loading the saved one and saving it
  // again writes the same file. (The headless project was never saved.)
  platform::headless::AnswerMessageBox(platform::kResultDiscard);
  const auto newButton = Centre(Button_New);
  HeadlessClickAt(newButton[0], newButton[1]);
  const tk::RGBA empty = Pixel(firstRowLine[0], firstRowLine[1]);
  ASSERT_FALSE(ColorNear(empty, withRows)) << "a row and the empty list must look different there";
  ASSERT_TRUE(ClickAndAnswer(Button_New, "New Project", {}, "key alt+y"));
  EXPECT_TRUE(ScreenShows(xid_, 641, 481, {{"empty list", firstRowLine[0], firstRowLine[1], empty}}));
  ASSERT_TRUE(ChooseFile(Button_Load, "Load Project", PathOf("session.qbx")));
  ASSERT_TRUE(SaveFile(Button_Save, "Save Project", PathOf("again.qbx")));
  ASSERT_TRUE(FileAppears(PathOf("again.qbx")));
  EXPECT_EQ(ReadFile(PathOf("again.qbx")), saved);

  ASSERT_NO_FATAL_FAILURE(Close());
}

// The picture of the window for the documentation: a loaded project of four
// files in its own page colours, taken once the window shows them.
TEST_F(EndToEndSession, LoadedProjectShowsItsFilesAndColoursOnTheRealWindow) {
  // In the colour buttons' order, which is the file's.
  const std::array<std::array<std::uint32_t, 3>, 11> colours = {{
      {250, 244, 232},  // page: sand
      {46, 52, 64},     // text: ink
      {31, 111, 139},   // link: teal
      {112, 76, 146},   // visited link: plum
      {214, 90, 49},    // active link: rust
      {232, 241, 228},  // parameter background: mint
      {47, 93, 58},     // parameter text: forest
      {255, 236, 204},  // enumeration background: apricot
      {139, 69, 19},    // enumeration text: brown
      {225, 234, 248},  // attribute background: mist
      {36, 59, 107},    // attribute text: navy
  }};
  // Write TOC, reserved, Write Enumerations, Write Procedures, Write
  // Structures (off), reserved, TOC columns; the colours; ten empty lines;
  // the files.
  std::string text = "1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n3\r\n";
  for (const auto& c : colours) text += std::to_string(c[0] + c[1] * 256 + c[2] * 65536) + "\r\n";
  for (int i = 0; i < 10; ++i) text += "\r\n";
  for (const char* file : {"src/inventory.pb", "src/stock_items.pbi", "src/suppliers.pbi", "src/report_printer.pbi"}) {
    text += std::string(file) + "\r\n";
  }
  WriteFile(PathOf("warehouse.qbx"), text);

  platform::headless::AnswerFileDialog(Utf8ToUtf16(PathOf("warehouse.qbx")));
  const auto load = Centre(Button_Load);
  HeadlessClickAt(load[0], load[1]);
  const auto loadButton = Box(Button_Load);
  const tk::RGBA lit = Pixel(loadButton[0] + 4, load[1]);
  platform::headless::InjectPointerLeave(Canvas(), -1, -1);
  Settle();
  ASSERT_FALSE(ColorNear(Pixel(loadButton[0] + 4, load[1]), lit)) << "Load must look different under the pointer";
  std::vector<Probe> probes;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const auto box = Box(kColorButtons[i]);
    const tk::RGBA colour = tk::MakeRGBA(colours[i][0], colours[i][1], colours[i][2], 255);
    probes.push_back({"colour button " + std::to_string(i), box[0] + 3, box[1] + 3, colour});
  }
  const tk::RGBA background = tk::MakeRGBA(19, 25, 30, 255);
  for (int row = 0; row < 4; ++row) {
    const auto line = RowPoint(row, true);
    EXPECT_FALSE(ColorNear(Pixel(line[0], line[1]), background)) << "headless row " << row;
    probes.push_back({"row " + std::to_string(row), line[0], line[1], Pixel(line[0], line[1])});
  }
  probes.push_back({"Load without the pointer", loadButton[0] + 4, load[1], Pixel(loadButton[0] + 4, load[1])});
  for (const Probe& p : probes) EXPECT_TRUE(ColorNear(Pixel(p.x, p.y), p.expected)) << "headless " << p.what;

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(ChooseFile(Button_Load, "Load Project", PathOf("warehouse.qbx")));
  // The pointer leaves, so no button is lit and no tooltip opens.
  ASSERT_TRUE(Xdotool("mousemove 0 0"));
  ASSERT_TRUE(ScreenShows(xid_, 641, 481, probes));
  ASSERT_TRUE(WaitFor([&] {
    std::string windows;
    Shell("xdotool search --onlyvisible --pid " + std::to_string(program_.Pid) + " 2>/dev/null", &windows);
    return windows == xid_ + "\n";
  })) << "another window is open";
  ASSERT_TRUE(Shell("xwd -silent -id " + xid_ + " | convert xwd:- PNG24:" QUILLBOX_WINDOW_PNG));
  ASSERT_NO_FATAL_FAILURE(Close());
}

// A project named on the command line, as a file manager opens one: shown
// at once; Control+Q then closes the window as its close button does.
TEST_F(EndToEndSession, AProjectOnTheCommandLineOpensAndControlQCloses) {
  Project project;
  NewProject(project);
  AddIncludeFile(project, u"src/first.pb");
  AddIncludeFile(project, u"src/second.pbi");
  ASSERT_TRUE(SaveProjectFile(project, PathOf("opened.qbx")));
  platform::headless::AnswerFileDialog(Utf8ToUtf16(PathOf("opened.qbx")));
  const auto load = Centre(Button_Load);
  HeadlessClickAt(load[0], load[1]);
  platform::headless::InjectPointerLeave(Canvas(), -1, -1);
  Settle();
  const auto line = RowPoint(1, true);
  const std::vector<Probe> rows = {{"second row", line[0], line[1], Pixel(line[0], line[1])}};

  ASSERT_NO_FATAL_FAILURE(Launch({"opened.qbx"}, "^Quillbox - opened[.]qbx$"));
  EXPECT_TRUE(ScreenShows(xid_, 641, 481, rows));
  // The keys go to no window in particular, so that the server sees them
  // released; the window has the keyboard first.
  ASSERT_TRUE(Xdotool("windowfocus --sync " + xid_));
  ASSERT_TRUE(Xdotool("key ctrl+q"));
  ASSERT_TRUE(program_.Wait(10)) << "still running after Control+Q; " << program_.Errors();
  ASSERT_TRUE(WIFEXITED(program_.Status)) << "ended by signal " << WTERMSIG(program_.Status);
  EXPECT_EQ(WEXITSTATUS(program_.Status), 0) << program_.Errors();
}

// Without a mouse: Tab reaches the real buttons and Space presses them; the
// file table takes arrows, and shows its selected row and the focus ring
// as the headless window does after the same keys.
TEST_F(EndToEndSession, TabReachesAButtonSpacePressesItAndTheTableShowsSelectionAndRing) {
  Project project;
  NewProject(project);
  AddIncludeFile(project, u"src/first.pb");
  AddIncludeFile(project, u"src/second.pbi");
  ASSERT_TRUE(SaveProjectFile(project, PathOf("opened.qbx")));
  ASSERT_NO_FATAL_FAILURE(Launch({"opened.qbx"}, "^Quillbox - opened[.]qbx$"));
  ASSERT_TRUE(Xdotool("windowfocus --sync " + xid_));
  // New, Load, Save: the third Tab reaches Save, and Space opens its
  // dialog. Escape closes it: a key repeated after the dialog closed would
  // reach the window, where Return presses the focused button again.
  ASSERT_TRUE(Xdotool("key Tab Tab Tab"));
  ASSERT_TRUE(Xdotool("key space"));
  EXPECT_TRUE(Answer("Save Project", {}, "key Escape"));

  // Export, Add, then the table (Delete, Up and Down are disabled); Down
  // selects the first row.
  ASSERT_TRUE(Xdotool("windowfocus --sync " + xid_));
  ASSERT_TRUE(Xdotool("key Tab Tab Tab Down"));

  platform::headless::AnswerFileDialog(Utf8ToUtf16(PathOf("opened.qbx")));
  const auto load = Centre(Button_Load);
  HeadlessClickAt(load[0], load[1]);
  platform::headless::InjectPointerLeave(Canvas(), -1, -1);
  Settle();
  // The click gave Load the focus: Save, Export, Add, the table.
  for (int key : {platform::kKeyTab, platform::kKeyTab, platform::kKeyTab, platform::kKeyTab, platform::kKeyDown}) {
    platform::headless::InjectKeyDown(Canvas(), key, 0);
    platform::headless::InjectKeyUp(Canvas(), key, 0);
    Settle();
  }
  ASSERT_EQ(tk::UIState.FocusGadget, tk::_UI_GadgetFromNumber(Table_Includes));
  ASSERT_EQ(SelectedFileRow(), 0);
  const auto row = RowPoint(0);
  const auto area = Box(ScrollArea_Includes);
  const std::vector<Probe> shown = {
      {"selected row", row[0] + 150, row[1], Pixel(row[0] + 150, row[1])},
      {"focus ring", area[0] + 2, area[1] + area[3] / 2, Pixel(area[0] + 2, area[1] + area[3] / 2)},
      {"unselected row", RowPoint(1)[0] + 150, RowPoint(1)[1], Pixel(RowPoint(1)[0] + 150, RowPoint(1)[1])},
  };
  EXPECT_TRUE(tk::_UI_DistinctColors(shown[0].expected, shown[2].expected));
  EXPECT_TRUE(ScreenShows(xid_, 641, 481, shown));
  const std::string shot = std::string(QUILLBOX_WINDOW_PNG).substr(0, std::string(QUILLBOX_WINDOW_PNG).rfind('/')) +
                           "/quillbox-keyboard.png";
  EXPECT_TRUE(Shell("xwd -silent -id " + xid_ + " | convert xwd:- PNG24:" + shot));
  ASSERT_NO_FATAL_FAILURE(Close());
}

// Unsaved changes are not thrown away by Control+Q: the program asks first;
// Cancel keeps it running, Close without Saving ends it with status 0.
TEST_F(EndToEndSession, ControlQWithUnsavedChangesAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ClickAt(Centre(CheckBox_WriteTOC)));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(program_.Pid, "^[*]Quillbox$").empty(); }))
      << "the title never showed the change; " << program_.Errors();
  // Control+Q on the main window, then `key` on the question it asks.
  const auto answer = [&](const std::string& key) -> ::testing::AssertionResult {
    if (!Xdotool("windowfocus --sync " + xid_) || !Xdotool("key ctrl+q")) {
      return ::testing::AssertionFailure() << "cannot press Control+Q";
    }
    std::string dialog;
    if (!WaitFor([&] { return !(dialog = FindWindow(program_.Pid, "^Unsaved Changes$")).empty(); })) {
      return ::testing::AssertionFailure() << "no question before closing; " << program_.Errors();
    }
    if (!Xdotool("windowfocus --sync " + dialog) || !Xdotool("key " + key)) {
      return ::testing::AssertionFailure() << "cannot answer with " << key;
    }
    if (!WaitFor([&] { return FindWindow(program_.Pid, "^Unsaved Changes$").empty(); })) {
      return ::testing::AssertionFailure() << "the question stayed after " << key;
    }
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(answer("alt+c"));
  EXPECT_FALSE(program_.Wait(1)) << "Cancel must keep the program running";
  EXPECT_FALSE(FindWindow(program_.Pid, "^[*]Quillbox$").empty()) << "the change is still there";
  ASSERT_TRUE(answer("alt+w"));
  ASSERT_TRUE(program_.Wait(10)) << "still running after Close without Saving; " << program_.Errors();
  ASSERT_TRUE(WIFEXITED(program_.Status)) << "ended by signal " << WTERMSIG(program_.Status);
  EXPECT_EQ(WEXITSTATUS(program_.Status), 0) << program_.Errors();
}

}  // namespace
}  // namespace quillbox::app::testing

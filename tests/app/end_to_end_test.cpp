// The real quillbox program on a private X server (no window manager, so
// the window sits where the program puts it and has no decoration): what it
// shows matches the headless picture of the same window, it follows a
// resize, and closing the window ends it with exit code 0.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/shell.h"
#include "tests/app/app_fixture.h"
#include "tests/app/x11_close.h"

namespace quillbox::app::testing {
namespace {

using Clock = std::chrono::steady_clock;

using quillbox::testing::Shell;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "quillbox_e2e_" + std::to_string(getpid()) + "_" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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

  // Starts it with the environment changed by `unset` (names to remove).
  bool Start(const std::vector<const char*>& unset = {}) {
    ErrorFile = TempPath("stderr.txt");
    Pid = fork();
    if (Pid < 0) return false;
    if (Pid == 0) {
      for (const char* name : unset) unsetenv(name);
      if (std::freopen(ErrorFile.c_str(), "w", stderr) == nullptr) _exit(126);
      execl(QUILLBOX_BINARY, QUILLBOX_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    return true;
  }
  // Waits up to `seconds` for the program to end; false if it is still running.
  bool Wait(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (waitpid(Pid, &Status, WNOHANG) == Pid) {
        Pid = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  ~Program() {
    if (Pid > 0) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &Status, 0);
    }
    if (!ErrorFile.empty()) std::remove(ErrorFile.c_str());
  }
};

std::string WaitForWindow(pid_t pid) {
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end) {
    std::string found;
    if (Shell("xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^Quillbox$' 2>/dev/null",
              &found) &&
        !found.empty()) {
      return found.substr(0, found.find('\n'));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

// A place to compare, and the colour the headless picture must have there,
// so that the probe is known to sit where it should.
struct Probe {
  std::string what;
  int x, y;  // window pixels
  tk::RGBA expected;
};

// Points away from any text, where the pictures must agree: the window
// background between two command buttons, a command button, an icon button,
// the table's title row, the options panel's title bar, a colour button.
std::vector<Probe> Probes() {
  auto box = [](std::int32_t number) {
    const tk::UIGadget& g = *tk::_UI_Gadget(number);
    return std::array<int, 4>{tk::_UI_AbsoluteX(number), tk::_UI_AbsoluteY(number), g.DrawWidth, g.DrawHeight};
  };
  const auto newButton = box(Button_New);
  const auto load = box(Button_Load);
  const auto add = box(Button_AddInclude);
  const auto table = box(Table_Includes);
  const auto panel = box(Panel_1);
  const auto color = box(Button_LinkColor);
  const auto area = box(ScrollArea_Includes);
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

  // Screenshots the window until every probe matches the headless canvas
  // (the program may not have drawn yet) or ten seconds pass; reports the
  // probes that differ at the end.
  void ExpectScreenMatches(const std::string& xid, int width, int height) {
    const std::string shot = TempPath("window.png");
    std::vector<std::string> differences;
    const auto end = Clock::now() + std::chrono::seconds(10);
    do {
      differences.clear();
      ASSERT_TRUE(Shell("xwd -silent -id " + xid + " | convert xwd:- PNG24:" + shot)) << "screenshot failed";
      const int image = platform::LoadPngImage(shot);
      ASSERT_NE(image, 0);
      if (platform::ImageWidth(image) != width || platform::ImageHeight(image) != height) {
        differences.push_back("screenshot is " + std::to_string(platform::ImageWidth(image)) + " x " +
                              std::to_string(platform::ImageHeight(image)));
      } else {
        for (const Probe& p : Probes()) {
          const tk::RGBA screen = platform::ImagePixel(image, p.x, p.y);
          const tk::RGBA expected = Pixel(p.x, p.y);
          ::testing::AssertionResult near = ColorNear(screen, expected, 8);
          if (!near) differences.push_back(p.what + ": " + near.message());
        }
      }
      platform::FreeImage(image);
      if (differences.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (Clock::now() < end);
    std::remove(shot.c_str());
    for (const std::string& d : differences) ADD_FAILURE() << d;
  }
};

TEST_F(EndToEnd, ProgramShowsTheMainWindowFollowsAResizeAndEndsWhenClosed) {
  Reference();
  Program program;
  ASSERT_TRUE(program.Start());
  const std::string xid = WaitForWindow(program.Pid);
  ASSERT_FALSE(xid.empty()) << "the window never appeared; stderr: " << ReadFile(program.ErrorFile);

  const Geometry g = ScreenGeometry(xid);
  EXPECT_EQ(g.x, 1088);
  EXPECT_EQ(g.y, 166);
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
  EXPECT_EQ(WEXITSTATUS(program.Status), 0) << ReadFile(program.ErrorFile);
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

}  // namespace
}  // namespace quillbox::app::testing

#include "tests/app/app_fixture.h"

namespace quillbox::app::testing {
namespace {

namespace headless = platform::headless;

TEST_F(AppTest, ClosingTheMainWindowEndsTheLoopAtTheNextIdleRound) {
  Start();
  EXPECT_TRUE(Step());  // idle: draws, the window stays
  headless::InjectCloseRequest(kMainWindow);
  EXPECT_TRUE(Step()) << "the close request itself only sets Quit";
  EXPECT_EQ(tk::UIState.Quit, 1);
  EXPECT_FALSE(Step());
}

TEST_F(AppTest, ClosingAnotherWindowDoesNotEndTheLoop) {
  Start();
  ASSERT_EQ(platform::OpenWindow(5, 0, 0, 50, 50, u"Other", platform::kWindowSystemMenu, -1), 5);
  headless::InjectCloseRequest(5);
  EXPECT_TRUE(Step());
  EXPECT_TRUE(Step());
  EXPECT_EQ(tk::UIState.Quit, 0);
}

TEST_F(AppTest, RunMainLoopTearsThePlatformDownAndAnswersZero) {
  Start();
  headless::InjectCloseRequest(kMainWindow);
  EXPECT_EQ(RunMainLoop(session_), 0);
  EXPECT_FALSE(platform::IsWindow(kMainWindow));
}

TEST_F(AppTest, ResizingTheWindowResizesCanvasAndRootAndRedrawsAtOnce) {
  Start();
  EXPECT_TRUE(Step());
  struct Case {
    int width, height;
    int expectedWidth, expectedHeight;
  };
  // The window manager keeps the window at least 640 x 480.
  for (const Case& c : {Case{800, 600, 800, 600}, Case{300, 200, 640, 480}, Case{1000, 470, 1000, 480}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    headless::InjectResize(kMainWindow, c.width, c.height);
    EXPECT_TRUE(Step());  // the size event; its callback redraws before the loop goes idle
    EXPECT_EQ(platform::CanvasWidth(Canvas()), c.expectedWidth);
    EXPECT_EQ(platform::CanvasHeight(Canvas()), c.expectedHeight);
    EXPECT_EQ(Window().Root.DrawWidth, c.expectedWidth);
    EXPECT_EQ(Window().Root.DrawHeight, c.expectedHeight);
    EXPECT_EQ(Window().Repaint, 0);
    // The command row reaches the new right edge: the last button is drawn there.
    EXPECT_TRUE(ColorNear(Pixel(c.expectedWidth - 3, 10), tk::MakeRGBA(0, 120, 215, 255)));
  }
}

}  // namespace
}  // namespace quillbox::app::testing

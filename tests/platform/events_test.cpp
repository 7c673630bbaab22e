// Windows, the event queue, dialogs, clock and clipboard on the headless
// backend.
#include <limits>
#include <string>
#include <vector>

#include "test_util.h"

namespace quillbox::platform {
namespace {

namespace hl = headless;

// Runs the platform API on a backend without a display, with the test playing the user. Injected
// input, posted events and scripted dialog answers go in through hl, and the ordinary platform
// calls show what came of them. Most of it meets in TakeEvent, which removes the oldest event,
// runs the window callbacks and sets the values that the canvas and drop queries report until the
// next one is taken. Windows, clock and queue belong to one running platform, so each fixture test
// sits between Init and Shutdown, and a test that shuts down itself starts the platform again.
class Headless : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a platform
  // that did not start.
  void SetUp() override { ASSERT_TRUE(Init(Backend::Headless)); }
  void TearDown() override { Shutdown(); }
};

// Empties the queue up to the first kEventNone. Taking an event also runs its callbacks, so a
// caller may want only that effect and ignore the result.
std::vector<Event> TakeAll() {
  std::vector<Event> events;
  for (Event e = TakeEvent(); e.Code != kEventNone; e = TakeEvent()) events.push_back(e);
  return events;
}

TEST_F(Headless, WindowNumbersAreTheOnesAskedForOrHighAutomaticOnes) {
  // -1 asks for an automatic number. These start at 1'000'000, well clear of small fixed numbers
  // such as the 7 below, while any other negative number, like -5, is refused with -1.
  int first = OpenWindow(-1, 0, 0, 100, 100, u"a", 0, 0);
  int second = OpenWindow(-1, 0, 0, 100, 100, u"b", 0, 0);
  EXPECT_GE(first, 1'000'000);
  EXPECT_GE(second, 1'000'000);
  EXPECT_NE(first, second);
  EXPECT_EQ(OpenWindow(7, 0, 0, 100, 100, u"seven", 0, 0), 7);
  EXPECT_EQ(OpenWindow(-5, 0, 0, 100, 100, u"bad", 0, 0), -1);
  EXPECT_FALSE(IsWindow(-5));
  // Number 0 is a window like any other.
  EXPECT_EQ(OpenWindow(0, 0, 0, 100, 100, u"zero", 0, 0), 0);
  EXPECT_TRUE(IsWindow(0));
  // Failure reads differently for the two calls: a canvas that cannot be made is 0, but a window
  // that cannot be opened is -1, because 0 is a valid window number.
  EXPECT_NE(CreateCanvas(0, 0, 0, 10, 10, false), 0);
  CloseWindow(0);

  // Opening a number again closes the old window and its canvases.
  int canvas = CreateCanvas(7, 0, 0, 100, 100, false);
  ASSERT_NE(canvas, 0);
  EXPECT_EQ(OpenWindow(7, 5, 6, 50, 60, u"seven again", kWindowSizeable, 0), 7);
  EXPECT_FALSE(IsCanvas(canvas));
  EXPECT_EQ(WindowWidth(7), 50);
  EXPECT_EQ(hl::WindowTitle(7), u"seven again");
  EXPECT_EQ(hl::WindowFlags(7), kWindowSizeable);
  // Expected by number, not by time of opening: 7 was reopened last yet stands first. Window 0 is
  // absent because it was closed above.
  EXPECT_EQ(hl::OpenWindows(), (std::vector<int>{7, first, second}));

  CloseWindow(first);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(CreateCanvas(first, 0, 0, 10, 10, false), 0);
}

TEST_F(Headless, WindowGeometryTitleAndLimits) {
  int window = OpenWindow(-1, 10, 20, 300, 200, u"geometry", kWindowSystemMenu, 0);
  EXPECT_EQ(WindowX(window), 10);
  EXPECT_EQ(WindowY(window), 20);
  EXPECT_GT(WindowOuterHeight(window), WindowHeight(window));
  MoveWindow(window, 30, 40);
  ResizeWindow(window, 320, 240);
  SetWindowTitle(window, u"renamed");
  EXPECT_EQ(WindowX(window), 30);
  EXPECT_EQ(WindowY(window), 40);
  EXPECT_EQ(WindowWidth(window), 320);
  EXPECT_EQ(WindowHeight(window), 240);
  EXPECT_EQ(hl::WindowTitle(window), u"renamed");

  // The limits are minimum width and height, then maximum width and height, and 0 sets no limit.
  // The window is 320 by 240 here, so its width rises to 400 and its height falls to 220. The
  // later request for 100 by 1000 ends at the same size.
  SetWindowSizeLimits(window, 400, 100, 0, 220);
  // Starting from -1, which is none of the expected values, shows up an output that was never
  // written.
  int minW = -1, minH = -1, maxW = -1, maxH = -1;
  hl::WindowSizeLimits(window, minW, minH, maxW, maxH);
  EXPECT_EQ((std::vector<int>{minW, minH, maxW, maxH}), (std::vector<int>{400, 100, 0, 220}));
  // A window outside its new limits is brought inside, as a window manager does.
  EXPECT_EQ(WindowWidth(window), 400);
  EXPECT_EQ(WindowHeight(window), 220);
  ResizeWindow(window, 100, 1000);
  EXPECT_EQ(WindowWidth(window), 400);
  EXPECT_EQ(WindowHeight(window), 220);

  int popup = OpenWindow(-1, 0, 0, 50, 20, u"", kWindowBorderless, window);
  EXPECT_EQ(WindowOuterHeight(popup), 20);
  hl::SetDesktopSize(1000, 800);
  // Centring overrides the position passed in: (1000 - 200) / 2 = 400 and (800 - 100) / 2 = 350.
  // The desktop size has to be set before the window opens, and without a border no title bar
  // enters the sum.
  int centred = OpenWindow(-1, 0, 0, 200, 100, u"", kWindowScreenCentered | kWindowBorderless, 0);
  EXPECT_EQ(WindowX(centred), 400);
  EXPECT_EQ(WindowY(centred), 350);
}

TEST_F(Headless, DesktopPointerAndOuterHeightStayInRangeForWindowsAtItsEnds) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // The desktop pointer is the window position plus the pointer position, with the title bar added
  // to y: 10 + 5 = 15 and 20 + 30 + 6 = 56. The other rows push these sums past the ends of int,
  // where they must stop at the limit, as signed overflow is undefined in C++. In the last row the
  // outer height, kMax + 30, stays kMax.
  const struct {
    int X, Y, Width, Height, Flags, PointerX, PointerY;
    int DesktopX, DesktopY, OuterHeight;
  } cases[] = {
      {10, 20, 100, 50, 0, 5, 6, 15, 56, 80},  // a title bar of 30
      {10, 20, 100, 50, kWindowBorderless, 5, 6, 15, 26, 50},
      {kMax - 1, kMax - 10, 100, 100, 0, 47, 5, kMax, kMax, 130},
      {kMin, kMin, 100, 100, 0, -5, -50, kMin, kMin, 130},
      {0, 0, 100, kMax, 0, 1, 2, 1, 32, kMax},
  };
  for (const auto& c : cases) {
    const int window = OpenWindow(-1, c.X, c.Y, c.Width, c.Height, u"", c.Flags, 0);
    const int canvas = CreateCanvas(window, 0, 0, 10, 10, false);
    hl::InjectMouseMove(canvas, c.PointerX, c.PointerY);
    EXPECT_EQ(DesktopMouseX(), c.DesktopX) << c.X;
    EXPECT_EQ(DesktopMouseY(), c.DesktopY) << c.Y;
    EXPECT_EQ(WindowOuterHeight(window), c.OuterHeight) << c.Height;
    CloseWindow(window);
  }
}

TEST_F(Headless, InjectedAndPostedEventsComeOutInOrder) {
  int window = OpenWindow(3, 0, 0, 100, 100, u"events", 0, 0);
  int canvas = CreateCanvas(window, 0, 0, 100, 100, true);
  hl::InjectMouseMove(canvas, 5, 6);
  hl::InjectButtonDown(canvas, 1, 7, 8, kModifierShift);
  // The arguments are code, window, object, type and data. The posted event has to keep its place
  // between the injected ones rather than wait behind them.
  PostEvent(0x10000, window, 42, 0x40000, 9);
  // Button 3 is the middle one here, whereas X11 counts it as the right one. No modifiers are
  // passed, and the Shift of the earlier press must not carry over.
  hl::InjectButtonUp(canvas, 3, 7, 8);
  hl::InjectWheel(canvas, -2, 9, 10);
  hl::InjectKeyDown(canvas, 'A', kModifierControl);
  hl::InjectInput(canvas, u'\u00E9');
  hl::InjectKeyUp(canvas, kKeyReturn);
  hl::InjectCloseRequest(window);
  PostEvent(0x10001, window, 43, 1, 2);
  PostEvent(0, window, 0, 0, 0);  // would read as an empty queue: dropped

  // The columns after type are compared for canvas events only, so they are plain zeros in the
  // rows for posted and window events.
  struct Expected {
    int code, type, x, y, wheel, key;
    char16_t input;
    int modifiers;
  };
  const Expected expected[] = {
      {kEventCanvas, kCanvasMouseMove, 5, 6, 0, 0, 0, 0},
      {kEventCanvas, kCanvasLeftButtonDown, 7, 8, 0, 0, 0, kModifierShift},
      {0x10000, 0x40000, 0, 0, 0, 0, 0, 0},
      {kEventCanvas, kCanvasMiddleButtonUp, 7, 8, 0, 0, 0, 0},
      {kEventCanvas, kCanvasMouseWheel, 9, 10, -2, 0, 0, 0},
      // Keys carry the last pointer position.
      {kEventCanvas, kCanvasKeyDown, 9, 10, 0, 'A', 0, kModifierControl},
      {kEventCanvas, kCanvasInput, 9, 10, 0, 0, u'\u00E9', 0},
      {kEventCanvas, kCanvasKeyUp, 9, 10, 0, kKeyReturn, 0, 0},
      {kEventCloseWindow, 0, 0, 0, 0, 0, 0, 0},
      {0x10001, 1, 0, 0, 0, 0, 0, 0},
  };
  std::vector<Event> events;
  for (const Expected& want : expected) {
    // Events are taken one at a time and not through TakeAll, because the canvas queries below
    // describe only the latest event and the next TakeEvent would replace their values.
    Event e = TakeEvent();
    // Traced before the event is stored, so the number in a failure message is the row's index
    // counted from 0.
    SCOPED_TRACE(events.size());
    events.push_back(e);
    EXPECT_EQ(e.Code, want.code);
    EXPECT_EQ(e.Window, window);
    EXPECT_EQ(e.Type, want.type);
    if (e.Code == kEventCanvas) {
      EXPECT_EQ(e.Object, canvas);
      EXPECT_EQ(e.X, want.x);
      EXPECT_EQ(e.Y, want.y);
      EXPECT_EQ(e.Wheel, want.wheel);
      EXPECT_EQ(e.Key, want.key);
      EXPECT_EQ(e.Input, want.input);
      EXPECT_EQ(e.Modifiers, want.modifiers);
      // The canvas reports the values of the event just taken.
      EXPECT_EQ(CanvasMouseX(canvas), want.x);
      EXPECT_EQ(CanvasMouseY(canvas), want.y);
      EXPECT_EQ(CanvasWheel(canvas), want.wheel);
      EXPECT_EQ(CanvasKey(canvas), want.key);
      EXPECT_EQ(CanvasInput(canvas), want.input);
      EXPECT_EQ(CanvasModifiers(canvas), want.modifiers);
    }
  }
  EXPECT_EQ(events[2].Object, 42);
  EXPECT_EQ(events[2].Data, 9);
  EXPECT_EQ(TakeEvent().Code, kEventNone);
}

TEST_F(Headless, InputMethodTextComesOutWholeAndKeysItTookAreFlagged) {
  int window = OpenWindow(-1, 0, 0, 100, 100, u"", 0, 0);
  int canvas = CreateCanvas(window, 0, 0, 100, 100, true);
  // A key the input method used still arrives as a key press, but flagged, so a program can tell
  // it from a key meant for itself.
  hl::InjectTakenKeyDown(canvas, 'E', kModifierShift);
  // Three UTF-16 units, since the second character needs a surrogate pair. A kCanvasInput event
  // holds a single char16_t, so text like this travels as one kCanvasText event instead.
  hl::InjectText(canvas, u"\u00C9\U0001F600");
  hl::InjectPreedit(canvas, u"ka", 1);
  hl::InjectKeyDown(canvas, kKeyLeft);

  struct Expected {
    int type, key;
    bool taken;
    std::u16string text;
    int cursor;
  };
  // The last row expects empty text and cursor 0 right after a preedit with "ka" and 1: text must
  // not linger once an event without any is taken.
  const Expected expected[] = {
      {kCanvasKeyDown, 'E', true, u"", 0},
      {kCanvasText, 0, false, u"\u00C9\U0001F600", 0},
      {kCanvasPreedit, 0, false, u"ka", 1},
      {kCanvasKeyDown, kKeyLeft, false, u"", 0},
  };
  for (const Expected& want : expected) {
    SCOPED_TRACE(want.type);
    const Event e = TakeEvent();
    EXPECT_EQ(e.Type, want.type);
    EXPECT_EQ(CanvasKey(canvas), want.key);
    EXPECT_EQ(CanvasKeyTaken(canvas), want.taken);
    EXPECT_EQ(CanvasText(canvas), want.text);
    EXPECT_EQ(CanvasTextCursor(canvas), want.cursor);
  }
  EXPECT_EQ(TakeEvent().Code, kEventNone);
}

TEST_F(Headless, TextInputIsAKeyboardCanvasesAndKeepsWhatItWasTold) {
  int window = OpenWindow(-1, 0, 0, 100, 100, u"", 0, 0);
  int keyboard = CreateCanvas(window, 0, 0, 100, 100, true);
  // Created without keyboard input, so the text input calls below must leave it unchanged: it
  // stays off and its count of resets stays 0.
  int other = CreateCanvas(window, 0, 0, 10, 10, false);
  EXPECT_FALSE(CanvasTextInput(keyboard));
  SetCanvasTextInput(keyboard, true);
  SetCanvasTextInput(other, true);
  EXPECT_TRUE(CanvasTextInput(keyboard));
  EXPECT_FALSE(CanvasTextInput(other));
  SetCanvasTextCaret(keyboard, 5, 6, 1, 17);
  int x = 0, y = 0, width = 0, height = 0;
  hl::CanvasTextCaret(keyboard, x, y, width, height);
  EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({5, 6, 1, 17}));
  ResetCanvasTextInput(keyboard);
  ResetCanvasTextInput(other);
  EXPECT_EQ(hl::CanvasTextInputResets(keyboard), 1);
  EXPECT_EQ(hl::CanvasTextInputResets(other), 0);
  SetCanvasTextInput(keyboard, false);
  EXPECT_FALSE(CanvasTextInput(keyboard));
}

TEST_F(Headless, DroppedFilesAreThoseOfTheLastDropTakenForTheWindow) {
  using Paths = std::vector<std::string>;
  const int window = OpenWindow(-1, 0, 0, 100, 100, u"drop", 0, 0);
  const int other = OpenWindow(-1, 0, 0, 100, 100, u"other", 0, 0);
  // Paths are UTF-8 bytes, here with a space and a two-byte character. The hex escape ends at the
  // dot; a following letter from a to f would be read as part of it.
  const Paths first = {"/home/u/b.pb", "/home/u/a file.pbi", "/tmp/caf\xC3\xA9.qbx"};
  hl::InjectDropFiles(window, first);
  hl::InjectDropFiles(window, {"/tmp/second.pb"});
  hl::InjectDropFiles(other, {"/tmp/other.pb"});
  hl::InjectDropFiles(window, {});  // nothing dropped: no event
  EXPECT_EQ(DroppedFiles(window), Paths{}) << "known before the event was taken";

  Event e = TakeEvent();
  EXPECT_EQ(e.Code, kEventDropFiles);
  EXPECT_EQ(e.Window, window);
  // Type holds the number of paths in the drop: 3 here, 1 for the next.
  EXPECT_EQ(e.Type, 3);
  // Two drops were queued for this window, yet only the first one's paths show. Each queued drop
  // keeps its own list until its event is taken.
  EXPECT_EQ(DroppedFiles(window), first);
  EXPECT_EQ(DroppedFiles(other), Paths{});
  e = TakeEvent();
  EXPECT_EQ(e.Type, 1);
  EXPECT_EQ(DroppedFiles(window), Paths{"/tmp/second.pb"});
  e = TakeEvent();
  EXPECT_EQ(e.Window, other);
  EXPECT_EQ(DroppedFiles(other), Paths{"/tmp/other.pb"});
  EXPECT_EQ(DroppedFiles(window), Paths{"/tmp/second.pb"}) << "another window's drop changed them";
  EXPECT_EQ(TakeEvent().Code, kEventNone);

  // A drop event posted by the program names no files.
  PostEvent(kEventDropFiles, window, 0, 1, 0);
  EXPECT_EQ(TakeEvent().Code, kEventDropFiles);
  EXPECT_EQ(DroppedFiles(window), Paths{});

  // A closed window's paths go with it, those of a drop still queued too,
  // even when its number is opened again before the event is taken.
  hl::InjectDropFiles(other, {"/tmp/late.pb"});
  CloseWindow(other);
  EXPECT_EQ(DroppedFiles(other), Paths{});
  ASSERT_EQ(OpenWindow(other, 0, 0, 100, 100, u"other again", 0, 0), other);
  // Closing a window does not remove its queued events, so this one arrives under the reused
  // number. Code that handles drops has to accept an empty list.
  EXPECT_EQ(TakeEvent().Code, kEventDropFiles);
  EXPECT_EQ(DroppedFiles(other), Paths{});
}

// The callbacks are plain functions that receive only a window number, so they report through
// these variables. The values outlive a test, which is why the call count is reset before use, and
// canvasToFit must be set before a resize is taken.
int resizedWindow = 0;
int resizedWidth = 0;
int resizedHeight = 0;
int resizeCalls = 0;
int movedX = 0;
int canvasToFit = 0;
// Asks the platform for the size instead of being given it, so the window must already have its
// new size when this runs. It also calls back into the platform from within TakeEvent.
void OnResize(int window) {
  ++resizeCalls;
  resizedWindow = window;
  resizedWidth = WindowWidth(window);
  resizedHeight = WindowHeight(window);
  // What the toolkit does here: fit its canvas to the window.
  ResizeCanvas(canvasToFit, resizedWidth, resizedHeight);
}
void OnMove(int window) { movedX = WindowX(window); }

TEST_F(Headless, InjectedResizeAndMoveCallTheCallbacksFromTakeEvent) {
  resizeCalls = 0;
  int window = OpenWindow(-1, 0, 0, 200, 100, u"resize", kWindowSizeable, 0);
  canvasToFit = CreateCanvas(window, 0, 0, 200, 100, true);
  SetWindowCallbacks(window, OnResize, OnMove);
  // The window takes its new size at once, but the callback waits for TakeEvent, which runs it
  // before handing the event back.
  hl::InjectResize(window, 250, 180);
  EXPECT_EQ(resizeCalls, 0);  // not before the event loop looks
  EXPECT_EQ(WindowWidth(window), 250);
  Event e = TakeEvent();
  EXPECT_EQ(resizeCalls, 1);
  EXPECT_EQ(resizedWindow, window);
  EXPECT_EQ(resizedWidth, 250);
  EXPECT_EQ(resizedHeight, 180);
  EXPECT_EQ(CanvasWidth(canvasToFit), 250);
  EXPECT_EQ(e.Code, kEventSizeWindow);
  EXPECT_EQ(e.Window, window);

  hl::InjectMove(window, 33, 44);
  e = TakeEvent();
  EXPECT_EQ(e.Code, kEventMoveWindow);
  EXPECT_EQ(movedX, 33);

  // Callbacks removed, or the window closed before the loop looks: no call.
  hl::InjectResize(window, 300, 300);
  // Callbacks are looked up when the event is taken, not when the resize happens, so removing them
  // now silences the resize already queued. The count stays at the 1 from the first resize.
  SetWindowCallbacks(window, nullptr, nullptr);
  TakeAll();
  SetWindowCallbacks(window, OnResize, OnMove);
  hl::InjectResize(window, 310, 310);
  CloseWindow(window);
  TakeAll();
  EXPECT_EQ(resizeCalls, 1);
}

TEST_F(Headless, ShutdownTearsEverythingDown) {
  int window = OpenWindow(-1, 0, 0, 10, 10, u"", 0, 0);
  int canvas = CreateCanvas(window, 0, 0, 10, 10, false);
  int image = CreateImage(2, 2, 0);
  int font = LoadFont(u"Segoe UI", 9, 0);
  PostEvent(0x10000, window, 1, 2, 3);
  // Shutdown is called with a drawing still open and an event still queued, so it has to cope with
  // both.
  ASSERT_TRUE(StartDrawing(canvas));
  Shutdown();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsCanvas(canvas));
  EXPECT_FALSE(IsImage(image));
  EXPECT_FALSE(IsFont(font));
  EXPECT_EQ(TakeEvent().Code, kEventNone);
  // Starting again shows that nothing from the earlier run comes back, and leaves a running
  // platform for TearDown to shut down.
  ASSERT_TRUE(Init(Backend::Headless));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(TakeEvent().Code, kEventNone);
  EXPECT_EQ(hl::OpenWindows().size(), 0u);
}

TEST_F(Headless, ClockMovesOnlyWhenToldAndClipboardHoldsText) {
  EXPECT_EQ(Milliseconds(), 0);
  // Sleep moves the simulated clock instead of waiting, so the time read below is exactly 10 + 250
  // = 260.
  Sleep(10);
  hl::AdvanceClock(250);
  EXPECT_EQ(Milliseconds(), 260);
  hl::SetDoubleClickTime(321);
  EXPECT_EQ(DoubleClickTime(), 321);
  hl::SetDesktopMouse(12, 34);
  EXPECT_EQ(DesktopMouseX(), 12);
  EXPECT_EQ(DesktopMouseY(), 34);

  EXPECT_EQ(ClipboardText(), u"");
  SetClipboardText(u"caf\u00E9 \U0001F600");
  EXPECT_EQ(ClipboardText(), u"caf\u00E9 \U0001F600");
}

TEST_F(Headless, WaitEventNeverBlocksAndLetsTheTimeoutPassOnlyWhenNothingIsQueued) {
  // -2 means no wait has happened yet; -1 could not say so, being a real timeout that stands for
  // no limit.
  EXPECT_EQ(hl::LastWaitTimeout(), -2);
  EXPECT_EQ(hl::WaitCount(), 0);
  int window = OpenWindow(-1, 0, 0, 10, 10, u"", 0, 0);
  int canvas = CreateCanvas(window, 0, 0, 10, 10, false);

  // Something queued: back at once, the clock untouched, the event still there.
  hl::InjectMouseMove(canvas, 1, 2);
  WaitEvent(500);
  EXPECT_EQ(Milliseconds(), 0);
  EXPECT_EQ(hl::LastWaitTimeout(), 500);
  EXPECT_EQ(TakeEvent().Type, kCanvasMouseMove);
  PostEvent(0x10000, window, 0, 0, 0);
  WaitEvent(-1);
  EXPECT_EQ(TakeEvent().Code, 0x10000);

  // Nothing queued: the whole timeout passes; with no limit nothing ever
  // could arrive, so it returns rather than hang the test.
  WaitEvent(250);
  EXPECT_EQ(Milliseconds(), 250);
  WaitEvent(0);
  WaitEvent(-1);
  EXPECT_EQ(Milliseconds(), 250);
  EXPECT_EQ(hl::LastWaitTimeout(), -1);
  // The five waits were 500, -1, 250, 0 and -1. Only the 250 moved the clock, as the first two
  // found an event queued and the last two had no time to pass.
  EXPECT_EQ(hl::WaitCount(), 5);
  EXPECT_EQ(TakeEvent().Code, kEventNone);

  // The record starts over with the platform.
  Shutdown();
  WaitEvent(100);  // not running: nothing happens
  ASSERT_TRUE(Init(Backend::Headless));
  EXPECT_EQ(hl::LastWaitTimeout(), -2);
  EXPECT_EQ(hl::WaitCount(), 0);
  EXPECT_EQ(Milliseconds(), 0);
}

TEST_F(Headless, CanvasCursorShapeIsKept) {
  int window = OpenWindow(-1, 0, 0, 10, 10, u"", 0, 0);
  int canvas = CreateCanvas(window, 0, 0, 10, 10, false);
  EXPECT_EQ(hl::CanvasCursor(canvas), kCursorDefault);
  SetCanvasCursor(canvas, kCursorText);
  EXPECT_EQ(hl::CanvasCursor(canvas), kCursorText);
  EXPECT_EQ(CanvasWindow(canvas), window);
}

// ---------------------------------------------------------------- dialogs

std::vector<hl::DialogRecord> unexpected;
// Stores a copy of the record and returns, so the dialog call carries on and gives its cancelling
// result.
void Collect(const hl::DialogRecord& dialog) { unexpected.push_back(dialog); }

TEST_F(Headless, DialogsTakeScriptedAnswersInOrder) {
  // The fixture has already started the platform, so it is stopped first to write an answer while
  // nothing runs. That answer must survive Init and come first, making five with the four added
  // afterwards.
  Shutdown();
  hl::AnswerMessageBox(kResultYes);  // a script may be written before Init
  ASSERT_TRUE(Init(Backend::Headless));
  hl::AnswerFileDialog(u"/tmp/project.qbx");
  // An empty path is how a script cancels a file dialog.
  hl::AnswerFileDialog(u"");
  hl::AnswerColorDialog(0x123456);
  hl::AnswerMessageBox(kResultOk);
  EXPECT_EQ(hl::PendingAnswers(), 5u);

  EXPECT_EQ(MessageBox(u"Question", u"Save?", kMessageYesNo), kResultYes);
  EXPECT_EQ(OpenFileDialog(u"Open", u"", u"Project|*.qbx", 0), u"/tmp/project.qbx");
  EXPECT_EQ(SaveFileDialog(u"Save", u"", u"Page|*.html;*.htm", 0), u"");
  EXPECT_EQ(ColorDialog(0xFFFFFF), 0x123456);
  EXPECT_EQ(MessageBox(u"Info", u"Done", kMessageOk), kResultOk);
  EXPECT_EQ(hl::PendingAnswers(), 0u);

  const auto& dialogs = hl::Dialogs();
  ASSERT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(dialogs[0].Kind, "message");
  EXPECT_EQ(dialogs[0].Title, u"Question");
  EXPECT_EQ(dialogs[0].Text, u"Save?");
  EXPECT_EQ(dialogs[1].Kind, "open");
  EXPECT_EQ(dialogs[1].Text, u"Project|*.qbx");
  EXPECT_EQ(dialogs[2].Kind, "save");
  EXPECT_EQ(dialogs[3].Kind, "color");
  hl::ClearDialogs();
  EXPECT_TRUE(hl::Dialogs().empty());
}

TEST_F(Headless, UnexpectedDialogsCallTheHandlerAndCancel) {
  unexpected.clear();
  // Needed before the first unanswered dialog, which would otherwise end the process.
  hl::SetUnexpectedDialogHandler(Collect);
  EXPECT_EQ(MessageBox(u"Lonely", u"no answer", kMessageYesNo), kResultNo);
  // Answers are matched by kind. The file dialog finds a colour at the front, cancels and leaves
  // it there, so one answer is still pending and ColorDialog later receives the 5.
  hl::AnswerColorDialog(5);
  EXPECT_EQ(OpenFileDialog(u"Open", u"", u"", 0), u"");  // a colour answer is not a path
  EXPECT_EQ(hl::PendingAnswers(), 1u);
  hl::AnswerMessageBox(kResultYes);
  EXPECT_EQ(ColorDialog(0), 5);
  // The Yes is now at the front, but this box has only OK, so it counts as unexpected too, the
  // third after the message box and the file dialog.
  EXPECT_EQ(MessageBox(u"Info", u"an OK box cannot say Yes", kMessageOk), kResultOk);
  ASSERT_EQ(unexpected.size(), 3u);
  EXPECT_EQ(unexpected[0].Title, u"Lonely");
  EXPECT_EQ(unexpected[1].Kind, "open");
  EXPECT_EQ(unexpected[2].Text, u"an OK box cannot say Yes");
}

// Does without the fixture, so the platform starts only in the child process that is to die. The
// threadsafe style runs the test program afresh for that child, and the pattern is matched against
// its error output, so the abort has to print the dialog's title.
TEST(HeadlessDeathTest, UnexpectedDialogAbortsByDefault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Init(Backend::Headless);
        MessageBox(u"Surprise", u"nobody answers", kMessageOk);
      },
      "Surprise");
}

}  // namespace
}  // namespace quillbox::platform

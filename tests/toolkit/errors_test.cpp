/*
 * Checks how the toolkit reports misuse. A wrong call returns 0 and logs one message, and
 * UIState.DebugLevel decides what follows: level 0, set by the fixture, only logs, level 1 also
 * shows a message box and returns, and level 2 shows the box and ends the program. The first test
 * runs a list of wrong calls at level 0, and the other two use the same failing UI_Button call to
 * compare the higher levels.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <functional>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using ErrorsTest = ToolkitTest;

// The call is stored so that the log can be cleared right before it runs.
struct ErrorCase {
  std::function<std::int32_t()> call;
  std::u16string message;
};

TEST_F(ErrorsTest, EveryMisuseReportsItsMessageAndFails) {
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  // Puts gadget number 7 in use, so the UI_Tree case below is refused because 7 is a number and
  // not because it is unknown.
  UI_Button(7, box, 0, 0, u"", 0);
  // Leaves a handle whose gadget is gone. The handle is unregistered while its record still
  // exists, and only then is the record dropped; pop_back hits the right one because it was
  // created last.
  const std::int32_t stale = UI_Empty(-1, box, 0, 0);
  _UI_UnregisterGadgetTree(Record(stale));
  Record(box).Children.pop_back();

  // Some lambdas capture box and stale by reference, so the list must not outlive this test. The
  // last case shows that theme names are case-sensitive: "Default" exists, "default" does not.
  const std::vector<ErrorCase> cases = {
      {[] { return UI_VBox(-1, 0, 0, 0); }, u"ERROR: UI_VBox(): Parent is not initialized"},
      {[] { return UI_HBox(-1, 0, 0, 0); }, u"ERROR: UI_HBox(): Parent is not initialized"},
      {[] { return UI_Grid(-1, 0, 0, 0, 2); }, u"ERROR: UI_Grid(): Parent is not initialized"},
      {[] { return UI_Panel(-1, 0, 0, 0, u"", 0, 0); }, u"ERROR: UI_Panel(): Parent is not initialized"},
      {[] { return UI_ScrollArea(-1, 0, 0, 0); }, u"ERROR: UI_ScrollArea(): Parent is not initialized"},
      {[] { return UI_Empty(-1, 0, 0, 0); }, u"ERROR: UI_Empty(): Parent is not initialized"},
      {[] { return UI_Button(-1, 0, 0, 0, u"", 0); }, u"ERROR: UI_Button(): Parent is not initialized"},
      {[] { return UI_CheckBox(-1, 0, 0, 0, u""); }, u"ERROR: UI_CheckBox(): Parent is not initialized"},
      {[] { return UI_Text(-1, 0, 0, 0, u"", 0, 0, 0); }, u"ERROR: UI_Text(): Parent is not initialized"},
      {[] { return UI_Image(-1, 0, 0, 0, 0, 0, 0); }, u"ERROR: UI_Image(): Parent is not initialized"},
      {[] { return UI_TrackBar(-1, 0, 0, 0, 0, 1, 0, 0, 0); }, u"ERROR: UI_TrackBar(): Parent is not initialized"},
      {[] { return UI_ProgressBar(-1, 0, 0, 0, u"", 0, 1); },
       u"ERROR: UI_ProgressBar(): Parent is not initialized"},
      {[] { return UI_ComboBox(-1, 0, 0, 0, u"", 0); }, u"ERROR: UI_ComboBox(): Parent is not initialized"},
      {[] { return UI_Tree(-1, 0, 1); }, u"ERROR: UI_Tree(): Parent is not initialized"},
      {[] { return UI_Table(-1, 0, 0, 0, 0); }, u"ERROR: UI_Table(): Parent is not initialized"},
      // A removed gadget is no parent either.
      {[&] { return UI_Button(-1, stale, 0, 0, u"", 0); }, u"ERROR: UI_Button(): Parent is not initialized"},
      // UI_Tree takes record handles only: a gadget number is no parent, and
      // neither is a handle that was never given out.
      {[] { return UI_Tree(-1, 7, 1); }, u"ERROR: UI_Tree(): Parent is not initialized"},
      {[] { return UI_Tree(-1, UI_FirstRecordHandle + 999999, 1); }, u"ERROR: UI_Tree(): Parent is not initialized"},
      {[&] { return UI_Table(-1, box, 0, 0, 0); }, u"ERROR: UI_Table(): A table needs a ScrollArea gadget as a parent"},
      {[&] { return UI_Button(UI_FirstRecordHandle, box, 0, 0, u"", 0); },
       u"ERROR: UI_Button(): Gadget number out of range"},
      {[] { return UI_IsGadgetChildOfType(0, UI_GadgetType_Panel); },
       u"ERROR: UI_IsGadgetChildOfType(): Gadget not initialized"},
      {[] { return UI_WindowRootGadget(42); }, u"ERROR: UI_WindowRootGadget(): Window not initialized"},
      {[] { return UI_SetWindowTheme(42, u"Default"); }, u"ERROR: UI_SetWindowTheme(): Window not initialized"},
      {[] { return UI_SetWindowTheme(0, u"default"); }, u"ERROR: UI_SetWindowTheme(): Theme 'default' not defined"},
  };

  // Counted after the stale gadget was removed, so any difference at the end comes from the cases.
  const std::size_t children = Record(box).Children.size();
  for (const ErrorCase& c : cases) {
    // Without clearing, messages would pile up and the size check could not show that each call
    // logs exactly one.
    _UI_ClearErrorLog();
    EXPECT_EQ(c.call(), 0) << ::testing::PrintToString(c.message);
    // Stops the test here, because front() on an empty log is undefined.
    ASSERT_EQ(_UI_ErrorLog().size(), 1u) << ::testing::PrintToString(c.message);
    EXPECT_EQ(_UI_ErrorLog().front(), c.message);
  }
  EXPECT_EQ(Record(box).Children.size(), children) << "a failed constructor adds nothing";
  EXPECT_TRUE(platform::headless::Dialogs().empty()) << "level 0 shows no message box";
}

TEST_F(ErrorsTest, LevelOneShowsTheMessageInADebugBoxAndCarriesOn) {
  UIState.DebugLevel = 1;
  // The answer has to be waiting before the call, since the box opens inside UI_Button.
  platform::headless::AnswerMessageBox(platform::kResultOk);
  EXPECT_EQ(UI_Button(-1, 0, 0, 0, u"", 0), 0);
  ASSERT_EQ(platform::headless::Dialogs().size(), 1u);
  const platform::headless::DialogRecord& box = platform::headless::Dialogs().back();
  EXPECT_EQ(box.Kind, "message");
  EXPECT_EQ(box.Title, u"Debug");
  EXPECT_EQ(box.Text, u"ERROR: UI_Button(): Parent is not initialized");
  EXPECT_EQ(LastError(), box.Text);
}

// With no answer scripted, the headless box reports itself through this
// handler and returns, so the child process shows what box it opened.
void PrintDialog(const platform::headless::DialogRecord& dialog) {
  std::string line = dialog.Kind + " ";
  // Narrowing each character is enough here, as the expected title and message are plain ASCII.
  for (char16_t c : dialog.Title + u" | " + dialog.Text) line += static_cast<char>(c);
  std::fprintf(stderr, "%s\n", line.c_str());
}

TEST_F(ErrorsTest, LevelTwoShowsTheBoxThenEndsTheProgramWithCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the font machinery runs threads
  // The block runs in a child process, so its debug level and handler do not reach the other
  // tests. Exit code 3 would mean that UI_Button had returned. The pattern is matched against what
  // PrintDialog wrote to stderr, with the bar and parentheses escaped because they are special in
  // a regular expression.
  EXPECT_EXIT(
      {
        UIState.DebugLevel = 2;
        platform::headless::SetUnexpectedDialogHandler(PrintDialog);
        UI_Button(-1, 0, 0, 0, u"", 0);
        std::exit(3);  // not reached
      },
      ::testing::ExitedWithCode(0), "message Debug \\| ERROR: UI_Button\\(\\): Parent is not initialized");
}

}  // namespace
}  // namespace quillbox::toolkit::testing

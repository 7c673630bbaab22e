// The commands as a user gives them: pointer presses and releases over the
// window's gadgets, dialogs answered by script, and what ends up in the
// project, the window and the files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/file_table.h"
#include "docengine/export.h"
#include "docengine/html_writer.h"
#include "docengine/project_file.h"
#include "docengine/text.h"
#include "tests/app/session_fixture.h"
#include "tests/docengine/memory_limit.h"

namespace quillbox::app::testing {
namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

// Runs the program's commands through pointer, keys, drops and the command line, and compares the
// window, the project and the files on disk afterwards. A test queues the answer to each dialog
// first and only then gives the command, because the dialog is answered while the command runs.
// Rows() tells what the table shows and Files() what the project holds, so comparing both catches
// the two drifting apart. Dialog records pile up over a test until ClearDialogs, which is why
// counts and indexes depend on the steps before them. ExportTest builds on the same fixture with
// two sources already added.
class CommandTest : public SessionTest {
 protected:
  void AddFile(const std::string& name) {
    headless::AnswerFileDialog(Path16(name));
    Click(Button_AddInclude);
  }

  // The file names of the project's entries, joined by spaces.
  std::string Files() const {
    // Read from the project and not from the table, in the same form as Rows(), so that one
    // expected string serves for both.
    std::string files;
    for (const IncludeFile& file : session_.Current.Files) {
      if (!files.empty()) files += ' ';
      files += Utf16ToUtf8(FileName(file.Path));
    }
    return files;
  }
  // One character for each button in the order Delete, Up, Down, with '+' for enabled: "+-+" means
  // that only Up is disabled.
  std::string Enabled() const {
    std::string enabled;
    for (std::int32_t button : {Button_DelInclude, Button_Up, Button_Down}) enabled += Gadget(button).Disabled ? '-' : '+';
    return enabled;
  }
};

TEST_F(CommandTest, AddAppendsTheChosenFileAndCancelAddsNothing) {
  AddFile("first.pb");
  AddFile("second.pbi");
  headless::AnswerFileDialog(u"");
  Click(Button_AddInclude);
  EXPECT_EQ(Rows(), "first.pb second.pbi");
  EXPECT_EQ(Files(), "first.pb second.pbi");
  // The cancelled dialog is recorded as well, so three dialogs go with two rows.
  ASSERT_EQ(headless::Dialogs().size(), 3u);
  EXPECT_EQ(headless::Dialogs()[0].Kind, "open");
  EXPECT_EQ(headless::Dialogs()[0].Title, u"Open source file");
  EXPECT_EQ(headless::Dialogs()[0].Text, u"PureBasic files|*.pb;*.pbi");
  EXPECT_EQ(Enabled(), "---") << "nothing is selected";
}

TEST_F(CommandTest, SelectingMovingAndDeletingRowsKeepTableProjectAndButtonsInStep) {
  AddFile("a.pb");
  AddFile("b.pb");
  AddFile("c.pb");
  // The middle row of three has a neighbour on both sides, so Delete, Up and Down are all enabled.
  ClickRow(1);
  EXPECT_EQ(SelectedFileRow(), 1);
  EXPECT_EQ(Enabled(), "+++");

  Click(Button_Up);
  EXPECT_EQ(Rows(), "b.pb a.pb c.pb");
  EXPECT_EQ(Files(), "b.pb a.pb c.pb");
  EXPECT_EQ(SelectedFileRow(), 0) << "the moved file stays selected";
  EXPECT_EQ(Enabled(), "+-+");
  Click(Button_Up);  // disabled: nothing happens
  EXPECT_EQ(Files(), "b.pb a.pb c.pb");

  // From "b a c" the first press gives "a b c" and the second "a c b". The selection travels with
  // b.pb to row 2, the last one, where Down is disabled.
  Click(Button_Down);
  Click(Button_Down);
  EXPECT_EQ(Rows(), "a.pb c.pb b.pb");
  EXPECT_EQ(Files(), "a.pb c.pb b.pb");
  EXPECT_EQ(SelectedFileRow(), 2);
  EXPECT_EQ(Enabled(), "++-");

  // Row 1 is c.pb by now. Deleting it leaves no row selected, so all three buttons go off again.
  ClickRow(1);
  Click(Button_DelInclude);
  EXPECT_EQ(Rows(), "a.pb b.pb");
  EXPECT_EQ(Files(), "a.pb b.pb");
  EXPECT_EQ(SelectedFileRow(), -1);
  EXPECT_EQ(Enabled(), "---");
  // Each remaining row still leads to its own entry.
  EXPECT_EQ(FileOfRow(session_, 0), &session_.Current.Files.front());
  EXPECT_EQ(FileOfRow(session_, 1), &session_.Current.Files.back());
  // The three are those of AddFile; selecting, moving and deleting open none.
  EXPECT_TRUE(headless::Dialogs().size() == 3u) << "no messages";
}

TEST_F(CommandTest, CheckBoxesSetTheirExportSwitches) {
  struct Case {
    std::int32_t box;
    // A pointer to the member lets one loop check each box against its own switch, so two boxes
    // wired to the same field would fail.
    std::int8_t Project::* field;
  };
  for (const Case& c : {Case{CheckBox_WriteTOC, &Project::WriteTOC}, Case{CheckBox_WriteProcedures, &Project::WriteProcedures},
                        Case{CheckBox_WriteEnumerations, &Project::WriteEnumerations},
                        Case{CheckBox_WriteStructures, &Project::WriteStructures}}) {
    SCOPED_TRACE(c.box);
    // The switches start at 1: the first click must bring both project and gadget to 0, the second
    // both back to 1.
    Click(c.box);
    EXPECT_EQ(session_.Current.*c.field, 0);
    EXPECT_EQ(tk::UI_GetGadgetState(c.box), 0.0);
    Click(c.box);
    EXPECT_EQ(session_.Current.*c.field, 1);
  }
}

TEST_F(CommandTest, ColorButtonsTakeTheChosenColorAndKeepTheirsOnCancel) {
  // The whole project text is the reference, so a cancelled dialog that changed any saved setting
  // would show, not just one that changed this button's colour.
  std::string before = ProjectFileText(Project{});
  const RGBA dark = RGB(10, 20, 30);
  for (std::int32_t button : kColorButtons) {
    SCOPED_TRACE(button);
    // -1 is the cancelled dialog. Each button goes through three dialogs: cancelled, dark, light.
    headless::AnswerColorDialog(-1);
    Click(button);
    EXPECT_EQ(ProjectFileText(session_.Current), before) << "cancelled";
    headless::AnswerColorDialog(dark);
    Click(button);
    EXPECT_EQ(tk::_UI_OwnTheme(Gadget(button)).Normal.Background, dark);
    // The label must stay readable on the chosen colour: white on (10, 20, 30), and black on (200,
    // 200, 200) below.
    EXPECT_EQ(tk::_UI_OwnTheme(Gadget(button)).Normal.Text, tk::MakeRGBA(255, 255, 255, 255));
    headless::AnswerColorDialog(RGB(200, 200, 200));
    Click(button);
    EXPECT_EQ(tk::_UI_OwnTheme(Gadget(button)).MouseOver.Text, tk::MakeRGBA(0, 0, 0, 255));
    // The light colour stays set, so the next button's cancel has to be compared with the project
    // as it is now.
    before = ProjectFileText(session_.Current);
  }
  // Every colour is its own: the file lists the eleven in its lines 8 to 18.
  const std::string text = ProjectFileText(session_.Current);
  std::size_t line = 0;
  std::size_t at = 0;
  for (; line < 7; ++line) at = text.find("\r\n", at) + 2;
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(text.substr(at, text.find("\r\n", at) - at), std::to_string(RGB(200, 200, 200))) << "colour " << i;
    at = text.find("\r\n", at) + 2;
  }
  // Each dialog starts from the colour the button had: the default, the
  // default again after the cancel, then the dark one.
  ASSERT_EQ(headless::Dialogs().size(), 33u);
  // Steps from button to button: i is the cancelled dialog, i + 1 the dark one and i + 2 the light
  // one. With eleven buttons the last group is 30, 31 and 32.
  for (std::size_t i = 0; i < 33; i += 3) {
    EXPECT_EQ(headless::Dialogs()[i].Kind, "color");
    EXPECT_EQ(headless::Dialogs()[i].Color, headless::Dialogs()[i + 1].Color);
    EXPECT_EQ(headless::Dialogs()[i + 2].Color, dark);
  }
  EXPECT_EQ(headless::Dialogs()[0].Color, RGB(220, 220, 255)) << "BG Color's default";
  // Each is titled by its button.
  for (std::size_t i = 0; i < 33; ++i) {
    // Integer division leads from the dialog back to its button: dialogs 0 to 2 belong to button
    // 0, and dialog 6 to button 2.
    EXPECT_EQ(headless::Dialogs()[i].Title, tk::UI_GetGadgetText(kColorButtons[i / 3]));
  }
  EXPECT_EQ(headless::Dialogs()[6].Title, u"Link Color");
}

TEST_F(CommandTest, SaveAppendsTheExtensionByTheLowerCaseRuleAndNamesTheWindow) {
  AddFile("a.pb");
  Click(CheckBox_WriteStructures);
  struct Case {
    std::string chosen, written;
  };
  // Only the end of the name counts, in either case: "upper.QBX" is kept as typed, while
  // "x.qbx.txt" ends in something else and gets ".qbx" appended.
  for (const Case& c : {Case{"project", "project.qbx"}, Case{"upper.QBX", "upper.QBX"}, Case{"x.qbx.txt", "x.qbx.txt.qbx"}}) {
    headless::AnswerFileDialog(Path16(c.chosen));
    Click(Button_Save);
    EXPECT_EQ(ReadBytes(PathOf(c.written)), ProjectFileText(session_.Current)) << c.written;
    // The title shows the file name without its folder, although the dialog was answered with a
    // full path.
    EXPECT_EQ(Title(), u"Quillbox - " + Utf8ToUtf16(c.written));
  }
  const headless::DialogRecord& dialog = headless::Dialogs().back();
  EXPECT_EQ(dialog.Kind, "save");
  EXPECT_EQ(dialog.Title, u"Save Project");
  EXPECT_EQ(dialog.Text, u"Quillbox Projects|*.qbx");

  headless::AnswerFileDialog(u"");
  Click(Button_Save);
  // A cancelled save leaves the name of the last successful one in the title.
  EXPECT_EQ(Title(), u"Quillbox - x.qbx.txt.qbx");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CommandTest, AFailedSaveSaysWhyOnceAndKeepsEverything) {
  AddFile("a.pb");
  headless::AnswerFileDialog(Path16("missing-folder/p.qbx"));
  headless::AnswerMessageBox(platform::kResultOk);
  Click(Button_Save);
  // Stops the test here if there is no message, since the lines below index into the list.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Save Project");
  EXPECT_NE(Messages()[0].Text.find(Path16("missing-folder/p.qbx")), std::u16string::npos) << Utf16ToUtf8(Messages()[0].Text);
  EXPECT_NE(Messages()[0].Text.find(u"No such file or directory"), std::u16string::npos);
  // The asterisk marks unsaved changes; a failed save must not clear it.
  EXPECT_EQ(Title(), u"*Quillbox") << "still unsaved";
  EXPECT_EQ(Files(), "a.pb");
  // Saving does not create the folder that is missing.
  EXPECT_FALSE(fs::exists(PathOf("missing-folder")));
}

TEST_F(CommandTest, LoadShowsTheProjectAtOnceAndCancelKeepsTheCurrentOne) {
  // The project to load is built and saved without the window, and differs from the defaults in
  // one switch and one colour, so that loading has something to change in the gadgets.
  Project saved;
  NewProject(saved);
  AddIncludeFile(saved, Path16("one.pb"));
  AddIncludeFile(saved, u"relative/two.pbi");
  saved.WriteProcedures = 0;
  saved.EnumerationBGColor = RGB(0, 0, 0);
  ASSERT_TRUE(SaveProjectFile(saved, PathOf("saved.qbx")));

  AddFile("mine.pb");
  // No message box answer is queued here: a cancelled file dialog must end the command before the
  // question about unsaved changes. The single message counted at the end confirms it.
  headless::AnswerFileDialog(u"");
  Click(Button_Load);
  EXPECT_EQ(Files(), "mine.pb");

  // Selects a row so that the buttons are enabled and loading has a selection to clear.
  ClickRow(0);
  headless::AnswerFileDialog(Path16("saved.qbx"));
  headless::AnswerMessageBox(platform::kResultDiscard);  // mine.pb was never saved
  Click(Button_Load);
  // The question about mine.pb comes after the file dialog and is the last record, so the file
  // dialog is the one before it.
  const headless::DialogRecord& dialog = headless::Dialogs()[headless::Dialogs().size() - 2];
  EXPECT_EQ(dialog.Title, u"Load Project");
  EXPECT_EQ(dialog.Text, u"Quillbox Projects|*.qbx");
  EXPECT_EQ(Rows(), "one.pb two.pbi");
  EXPECT_EQ(Files(), "one.pb two.pbi");
  EXPECT_EQ(Enabled(), "---") << "the loaded table has no selection";
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteProcedures), 0.0);
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteTOC), 1.0);
  EXPECT_EQ(tk::_UI_OwnTheme(Gadget(Button_EnumerationBGColor)).Normal.Background, RGB(0, 0, 0));
  EXPECT_EQ(tk::_UI_OwnTheme(Gadget(Button_EnumerationBGColor)).Normal.Text, tk::MakeRGBA(255, 255, 255, 255));
  EXPECT_EQ(Title(), u"Quillbox - saved.qbx");
  // Comparing the project texts covers the settings and paths that have no check of their own
  // above, such as the relative path.
  EXPECT_EQ(ProjectFileText(session_.Current), ProjectFileText(saved));
  EXPECT_EQ(Messages().size(), 1u) << "only the question about mine.pb";
}

TEST_F(CommandTest, AFailedLoadSaysWhyOnceAndKeepsTheProjectTheUserHad) {
  AddFile("mine.pb");
  // Moves one switch off its default, so that a failed load which reset the project would be
  // noticed in both the project and the check box.
  Click(CheckBox_WriteTOC);
  const std::string before = ProjectFileText(session_.Current);
  fs::create_directories(dir_ / "folder.qbx");
  // A pipe would block the program for good if it were opened for reading.
  ASSERT_EQ(::mkfifo(PathOf("pipe.qbx").c_str(), 0600), 0);
  struct Case {
    std::string bad;
    std::u16string reason;
  };
  for (const auto& [bad, reason] : {Case{"missing.qbx", u"No such file or directory"},
                                    Case{"folder.qbx", u"Is a directory"}, Case{"pipe.qbx", u"Not a regular file"}}) {
    SCOPED_TRACE(bad);
    // Messages are counted for each case, so the records of the case before have to go first.
    headless::ClearDialogs();
    headless::AnswerFileDialog(Path16(bad));
    headless::AnswerMessageBox(platform::kResultOk);
    Click(Button_Load);
    // One message although the project has unsaved changes: the file turns out to be unreadable
    // before the user is asked to discard anything.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Title, u"Load Project");
    EXPECT_NE(Messages()[0].Text.find(Path16(bad)), std::u16string::npos) << Utf16ToUtf8(Messages()[0].Text);
    EXPECT_NE(Messages()[0].Text.find(reason), std::u16string::npos) << Utf16ToUtf8(Messages()[0].Text);
    EXPECT_EQ(ProjectFileText(session_.Current), before);
    EXPECT_EQ(Rows(), "mine.pb");
    // The row must still lead to the entry the project holds; replacing the entries with equal
    // ones and leaving the table alone would break this.
    EXPECT_EQ(FileOfRow(session_, 0), &session_.Current.Files.front());
    EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteTOC), 0.0);
    EXPECT_EQ(Title(), u"*Quillbox") << "the changes are still unsaved";
  }
}

TEST_F(CommandTest, NewAsksFirstAndOnYesStartsAnEmptyProject) {
  AddFile("a.pb");
  Click(CheckBox_WriteTOC);
  // Saving first gives the title a name and clears the unsaved mark, so the answer No can be seen
  // to keep the title and Yes to drop the name.
  headless::AnswerFileDialog(Path16("p.qbx"));
  Click(Button_Save);

  headless::AnswerMessageBox(platform::kResultNo);
  Click(Button_New);
  EXPECT_EQ(Files(), "a.pb");
  EXPECT_EQ(Title(), u"Quillbox - p.qbx");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"New Project");
  EXPECT_EQ(Messages()[0].Text, u"Are you sure you want to start a new project?");

  headless::AnswerMessageBox(platform::kResultYes);
  Click(Button_New);
  // A project made by the engine itself is the reference, so the expected defaults are not
  // repeated here.
  Project fresh;
  NewProject(fresh);
  EXPECT_EQ(ProjectFileText(session_.Current), ProjectFileText(fresh));
  EXPECT_EQ(Rows(), "");
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteTOC), 1.0);
  EXPECT_EQ(Title(), u"Quillbox");
}

// ---- other ways in: the command line, files dropped on the window, keys

TEST(CommandLineTest, OptionsAndAProjectAreTold) {
  struct Case {
    std::vector<std::string> args;
    CommandLine::Action what;
    std::string project;
  };
  // "--" ends the options, so "-odd.qbx" after it is a project, and so is a lone "-". Help wins
  // over a project given before it and leaves the project empty. An unknown option or a second
  // project is misuse.
  const Case cases[] = {
      {{}, CommandLine::Run, ""},
      {{"p.qbx"}, CommandLine::Run, "p.qbx"},
      {{"--", "-odd.qbx"}, CommandLine::Run, "-odd.qbx"},
      {{"-"}, CommandLine::Run, "-"},
      {{"--help"}, CommandLine::Help, ""},
      {{"p.qbx", "-h"}, CommandLine::Help, ""},
      {{"--version"}, CommandLine::Version, ""},
      {{"--verbose"}, CommandLine::Misuse, ""},
      {{"a.qbx", "b.qbx"}, CommandLine::Misuse, ""},
      {{""}, CommandLine::Misuse, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.What, c.what) << ::testing::PrintToString(c.args);
    EXPECT_EQ(line.Project, c.project) << ::testing::PrintToString(c.args);
    // Problem has text exactly when the command line is misused, so it can be printed without
    // asking for the reason again.
    EXPECT_EQ(line.Problem.empty(), c.what != CommandLine::Misuse) << ::testing::PrintToString(c.args);
  }
}

TEST_F(CommandTest, AProjectGivenAtStartIsShownAndOneThatCannotBeReadSaysWhy) {
  Project saved;
  NewProject(saved);
  AddIncludeFile(saved, Path16("one.pb"));
  // Differs from the default of 1, so the cleared check box below can only come from the loaded
  // file.
  saved.WriteTOC = 0;
  ASSERT_TRUE(SaveProjectFile(saved, PathOf("start.qbx")));
  OpenProject(session_, Path16("start.qbx"));
  Settle();
  EXPECT_EQ(Rows(), "one.pb");
  EXPECT_EQ(tk::UI_GetGadgetState(CheckBox_WriteTOC), 0.0);
  EXPECT_EQ(Title(), u"Quillbox - start.qbx");
  EXPECT_TRUE(Messages().empty());

  // Starts over with an empty session, so that the failed project meets a window without rows and
  // a title without a name. No message has been shown so far, which makes the count below 1.
  session_ = Session{};
  Start();
  headless::AnswerMessageBox(platform::kResultOk);
  OpenProject(session_, Path16("missing.qbx"));
  Settle();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].Text.find(Path16("missing.qbx")), std::u16string::npos);
  EXPECT_NE(Messages()[0].Text.find(u"No such file or directory"), std::u16string::npos);
  EXPECT_EQ(Rows(), "");
  EXPECT_EQ(Title(), u"Quillbox");
}

TEST_F(CommandTest, DroppedSourcesAreAddedInOrderAndADroppedProjectIsLoaded) {
  AddFile("first.pb");
  // The extension decides, in either case: c.PB is taken, while notes.txt and a file merely called
  // "pb" are passed over without a message.
  headless::InjectDropFiles(kMainWindow, {PathOf("b.pbi"), PathOf("notes.txt"), PathOf("c.PB"), PathOf("pb")});
  Settle();
  EXPECT_EQ(Rows(), "first.pb b.pbi c.PB");
  EXPECT_EQ(Files(), "first.pb b.pbi c.PB");
  // Row 2 must lead to the last entry, which shows that the skipped files left no gap between rows
  // and entries.
  EXPECT_EQ(FileOfRow(session_, 2), &session_.Current.Files.back());
  EXPECT_TRUE(headless::Dialogs().size() == 1) << "only Add's own dialog";

  Project saved;
  NewProject(saved);
  AddIncludeFile(saved, Path16("other.pb"));
  ASSERT_TRUE(SaveProjectFile(saved, PathOf("dropped.qbx")));
  // Loading by a drop asks about unsaved changes just as the Load button does, so an answer has to
  // be waiting.
  headless::AnswerMessageBox(platform::kResultDiscard);  // the files added were never saved
  headless::InjectDropFiles(kMainWindow, {PathOf("dropped.qbx")});
  Settle();
  EXPECT_EQ(Rows(), "other.pb");
  EXPECT_EQ(Title(), u"Quillbox - dropped.qbx");

  // One that cannot be read says so, as Load does, and keeps the project.
  headless::ClearDialogs();
  headless::AnswerMessageBox(platform::kResultOk);
  headless::InjectDropFiles(kMainWindow, {PathOf("gone.qbx")});
  Settle();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Load Project");
  EXPECT_EQ(Rows(), "other.pb");
}

TEST_F(CommandTest, ControlKeysRunTheProjectCommandsAndCloseTheWindow) {
  const auto press = [&](int key, int modifiers) {
    headless::InjectKeyDown(Canvas(), key, modifiers);
    headless::InjectKeyUp(Canvas(), key, modifiers);
    Settle();
  };
  struct Case {
    int key;
    const char16_t* title;  // of the dialog the command opens
  };
  // The title of the dialog tells which command ran. Each is turned down, so the project is the
  // same for the next key.
  for (const Case& c : {Case{'N', u"New Project"}, Case{'O', u"Load Project"}, Case{'S', u"Save Project"}}) {
    headless::ClearDialogs();
    if (c.key == 'N') {
      headless::AnswerMessageBox(platform::kResultNo);
    } else {
      headless::AnswerFileDialog(u"");
    }
    press(c.key, platform::kModifierControl);
    ASSERT_EQ(headless::Dialogs().size(), 1u) << char(c.key);
    EXPECT_EQ(headless::Dialogs()[0].Title, c.title);
  }
  // Export with no files says so instead of asking for a page.
  headless::ClearDialogs();
  headless::AnswerMessageBox(platform::kResultOk);
  press('E', platform::kModifierControl);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Export");

  // Without Control, or with another modifier too, a letter is only a letter.
  headless::ClearDialogs();
  // No answers are queued for these keys, since none of them may open a dialog.
  press('S', 0);
  press('S', platform::kModifierControl | platform::kModifierShift);
  press('Q', platform::kModifierControl | platform::kModifierAlt);
  EXPECT_TRUE(headless::Dialogs().empty());
  EXPECT_EQ(tk::UIState.Quit, 0);

  for (const int key : {'Q', 'W'}) {
    // Cleared for each key, or W would pass on the value that Q left behind.
    tk::UIState.Quit = 0;
    headless::InjectKeyDown(Canvas(), key, platform::kModifierControl);
    // A single step handles the key and still returns true; the request to end is seen in Quit.
    EXPECT_TRUE(Step());
    EXPECT_EQ(tk::UIState.Quit, 1) << char(key);
  }
}

TEST_F(CommandTest, AnEditedTextKeepsControlKeysForItself) {
  ASSERT_NE(tk::UI_Text(90, Grid_0, 0, 0, u"", 0, 0, 1), 0);
  // Focus is kept as a gadget handle, not as the number 90, so it has to be looked up first.
  tk::UIState.FocusGadget = tk::_UI_GadgetHandle(*tk::_UI_Gadget(90));
  ASSERT_GT(tk::UIState.FocusGadget, 0);
  // False tells the caller that the key was not used as a shortcut. Without focus in the text the
  // same key runs Save, which is why an answer is queued only for the second call.
  EXPECT_FALSE(ShortcutCommand(session_, 'S', platform::kModifierControl));
  tk::UIState.FocusGadget = 0;
  headless::AnswerFileDialog(u"");
  EXPECT_TRUE(ShortcutCommand(session_, 'S', platform::kModifierControl));
}

TEST_F(CommandTest, AWholeSessionRunsOnTheKeyboardAlone) {
  Write("lib.pbi", ";@title Lib\r\nProcedure A()\r\nEndProcedure\r\n");
  Write("main.pb", "Procedure B()\r\nEndProcedure\r\n");
  const auto press = [&](int key, int modifiers = 0) {
    headless::InjectKeyDown(Canvas(), key, modifiers);
    headless::InjectKeyUp(Canvas(), key, modifiers);
    Settle();
  };
  const auto focused = [](std::int32_t number) {
    return tk::UIState.FocusGadget == tk::_UI_GadgetFromNumber(number);
  };
  const auto tabTo = [&](std::int32_t number) {
    // Does nothing if the gadget has the focus already. The limit of 40 ends the search when the
    // gadget cannot be reached by Tab.
    for (int i = 0; i < 40 && !focused(number); ++i) press(platform::kKeyTab);
    ASSERT_TRUE(focused(number)) << "Tab never reached gadget " << number;
  };
  tabTo(Button_AddInclude);
  headless::AnswerFileDialog(Path16("main.pb"));
  press(' ');
  tabTo(Table_Includes);
  headless::AnswerFileDialog(Path16("lib.pbi"));
  // Insert in the table does what the Add button does, so it opens a file dialog and needs the
  // answer queued above.
  press(platform::kKeyInsert);
  EXPECT_EQ(Rows(), "main.pb lib.pbi");

  // Nothing is selected yet: the first Down chooses row 0 and the second row 1, which is lib.pbi.
  press(platform::kKeyDown);
  press(platform::kKeyDown);
  EXPECT_EQ(SelectedFileRow(), 1);
  EXPECT_EQ(Gadget(Button_DelInclude).Disabled, 0) << "the table's click refreshed the buttons";
  // Alt with Up moves the selected row instead of the selection, so lib.pbi goes to the top and
  // stays selected.
  press(platform::kKeyUp, platform::kModifierAlt);
  EXPECT_EQ(Rows(), "lib.pbi main.pb");
  EXPECT_EQ(SelectedFileRow(), 0);
  press(platform::kKeyUp, platform::kModifierAlt);
  EXPECT_EQ(Rows(), "lib.pbi main.pb") << "Up is disabled on the first row";
  EXPECT_TRUE(focused(Table_Includes));

  tabTo(CheckBox_WriteTOC);
  press(' ');
  EXPECT_EQ(session_.Current.WriteTOC, 0);

  headless::AnswerFileDialog(Path16("session"));
  press('S', platform::kModifierControl);
  EXPECT_TRUE(fs::exists(PathOf("session.qbx")));

  tabTo(Button_Export);
  headless::AnswerFileDialog(Path16("page"));
  press(platform::kKeyReturn);
  const std::string page = ReadBytes(PathOf("page.html"));
  EXPECT_NE(page.find("Lib"), std::string::npos);
  // A() is in lib.pbi, which was added second and then moved up. Its place before B() shows that
  // the page follows the table and not the order of adding.
  EXPECT_LT(page.find("A("), page.find("B(")) << "the table's order";

  // Delete removes the selected row, as the Delete button does.
  tabTo(Table_Includes);
  press(platform::kKeyDelete);
  EXPECT_EQ(Rows(), "main.pb");
  press(platform::kKeyDelete);
  EXPECT_EQ(Rows(), "main.pb") << "nothing selected, Delete disabled";
}

TEST_F(CommandTest, AFileRowsTooltipIsItsFullPath) {
  AddFile("main.pb");
  // The table's first child is the row, and the row's first child is the cell that carries the
  // tooltip.
  const tk::UIGadget& row = Gadget(Table_Includes).Children.front();
  EXPECT_EQ(tk::_UI_Extra(row.Children.front()).TooltipText, Path16("main.pb"));
}

class ExportTest : public CommandTest {
 protected:
  void SetUp() override {
    // The base comes first: Write needs the test's folder and AddFile needs the running window.
    CommandTest::SetUp();
    Write("lib.pbi", ";@title Lib\r\nProcedure A()\r\n;@ Does A.\r\nEndProcedure\r\n");
    Write("main.pb", "Structure S\r\n;@ An S.\r\nEndStructure\r\nProcedure B()\r\nEndProcedure\r\n");
    AddFile("lib.pbi");
    AddFile("main.pb");
  }
  // The page the batch exporter writes for the project as it stands.
  std::string ExpectedPage() {
    // Works on a copy made from the project's text, so the session's own project is not touched.
    // The sources are read again at the time of the call, so a test must ask for this page before
    // it changes them.
    Project copy;
    LoadProjectText(copy, ProjectFileText(session_.Current));
    EXPECT_TRUE(ExportDocumentation(copy, PathOf("expected.html"), nullptr));
    return ReadBytes(PathOf("expected.html"));
  }
  // Exports to `chosen`, answering the `messages` message boxes expected.
  void Export(const std::string& chosen, int messages = 0) {
    headless::AnswerFileDialog(Path16(chosen));
    // All answers are queued before the click, because the boxes open while the export runs.
    for (int i = 0; i < messages; ++i) headless::AnswerMessageBox(platform::kResultOk);
    Click(Button_Export);
  }
};

TEST_F(ExportTest, ExportWritesThePageOfTheTableOrderWithTheExtensionAppended) {
  // Puts main.pb first and turns structures off, so the page must follow both the present order
  // and the switches.
  ClickRow(1);
  Click(Button_Up);
  Click(CheckBox_WriteStructures);
  // ".HTM" is not the expected extension and gets ".html" appended, while "page.Html" below
  // differs only in case and is used as typed.
  Export("page.HTM");
  EXPECT_EQ(ReadBytes(PathOf("page.HTM.html")), ExpectedPage());
  EXPECT_NE(ReadBytes(PathOf("page.HTM.html")).find("Documentation for file main.pb"), std::string::npos);
  EXPECT_EQ(ReadBytes(PathOf("page.HTM.html")).find("An S."), std::string::npos) << "structures are off";
  const headless::DialogRecord& dialog = headless::Dialogs().back();
  EXPECT_EQ(dialog.Kind, "save");
  EXPECT_EQ(dialog.Title, u"Output file");
  EXPECT_EQ(dialog.Text, u"HTML file|*.html");

  Export("page.Html");
  EXPECT_EQ(ReadBytes(PathOf("page.Html")), ExpectedPage());
  headless::AnswerFileDialog(u"");
  Click(Button_Export);
  EXPECT_TRUE(Messages().empty());
  // A cancelled dialog must not leave a file named by the bare extension.
  EXPECT_FALSE(fs::exists(PathOf(".html")));
}

TEST_F(ExportTest, ASourceThatCannotBeOpenedIsReportedAndThePageStillWritten) {
  AddFile("gone.pb");
  Export("page.html", 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Import Include");
  EXPECT_EQ(Messages()[0].Text,
            u"Error: The file '" + Path16("gone.pb") + u"' couldn't be opened.\nNo such file or directory.");
  // The expected page is made from the same project, gone.pb included, so the missing source may
  // not change what the others contribute.
  EXPECT_EQ(ReadBytes(PathOf("page.html")), ExpectedPage());
}

// A project whose files all moved once took one box per file to get
// through: they are told in one message after the scan.
TEST_F(ExportTest, ManySourcesThatCannotBeOpenedAreToldInOneMessage) {
  for (int i = 1; i <= 7; ++i) AddFile("gone" + std::to_string(i) + ".pb");
  Export("page.html", 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Import Include");
  std::u16string expected = u"Error: 7 files couldn't be opened:\n";
  // Only the first five of the seven are named; the other two are just counted in the last line.
  for (int i = 1; i <= 5; ++i) {
    expected += u"\n'" + Path16("gone" + std::to_string(i) + ".pb") + u"': No such file or directory.";
  }
  EXPECT_EQ(Messages()[0].Text, expected + u"\n\u2026 and 2 more");
  EXPECT_TRUE(fs::exists(PathOf("page.html")));
}

TEST_F(ExportTest, AUtf16SourceIsToldAfterThePageIsWritten) {
  // The length is given because the text contains zero bytes, at which a plain literal would end.
  // The six bytes are the UTF-16 little-endian mark and the characters ";@".
  Write("wide.pb", std::string("\xFF\xFE;\0@\0", 6));
  AddFile("wide.pb");
  Export("page.html", 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Export");
  EXPECT_EQ(Messages()[0].Text,
            u"'" + Path16("wide.pb") + u"' is UTF-16 text; Quillbox reads UTF-8, so its documentation is not in the page.");
}

TEST_F(ExportTest, WarningsAreToldInOneMessageAfterThePageIsWritten) {
  std::string source;
  for (int i = 1; i <= 7; ++i) source += ";@q" + std::to_string(i) + "\r\n";
  Write("warned.pb", source);
  AddFile("warned.pb");
  Export("page.html", 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Export");
  EXPECT_EQ(Messages()[0].Text,
            u"The page was written. Its sources gave 7 warnings:\n\n"
            u"warned.pb:1: unknown tag ';@q1'\nwarned.pb:2: unknown tag ';@q2'\nwarned.pb:3: unknown tag ';@q3'\n"
            u"warned.pb:4: unknown tag ';@q4'\nwarned.pb:5: unknown tag ';@q5'\n\u2026 and 2 more");
  EXPECT_EQ(ReadBytes(PathOf("page.html")), ExpectedPage());

  Write("warned.pb", ";@parm x\r\n");
  Export("page.html", 1);
  // The message of the first export is still recorded, so the new one is at index 1. A single
  // warning takes the singular, and a near miss gets a suggestion.
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].Text,
            u"The page was written. Its sources gave 1 warning:\n\nwarned.pb:1: unknown tag ';@parm'; did you mean "
            u"';@param'?");
}

TEST_F(ExportTest, APageIsNeverWrittenOverTheProjectOrItsSources) {
  // Names that already end in ".html" are used as typed: a source saved
  // under such a name, a link to a source, a project file loaded from one.
  Write("notes.html", "Procedure N()\r\nEndProcedure\r\n");
  AddFile("notes.html");
  ASSERT_EQ(::symlink(PathOf("main.pb").c_str(), PathOf("link.html").c_str()), 0);
  // Writing the file does not tell the session about it. Only the load below makes project.html
  // the session's project file, which the last case relies on.
  ASSERT_TRUE(SaveProjectFile(session_.Current, PathOf("project.html")));
  headless::AnswerFileDialog(Path16("project.html"));
  headless::AnswerMessageBox(platform::kResultDiscard);  // it holds what the project holds
  Click(Button_Load);
  // The contents are taken before any export, so the comparison at the end shows that the refused
  // ones wrote nothing.
  const std::string notes = ReadBytes(PathOf("notes.html"));
  const std::string source = ReadBytes(PathOf("main.pb"));
  const std::string project = ReadBytes(PathOf("project.html"));
  struct Case {
    std::string chosen;
    std::u16string says;
  };
  // link.html has a name no entry has, but leads to main.pb, so comparing names alone would not
  // find it.
  for (const Case& c : {Case{"notes.html", u"one of the project's source files"},
                        Case{"link.html", u"one of the project's source files"},
                        Case{"project.html", u"the project file"}}) {
    SCOPED_TRACE(c.chosen);
    headless::ClearDialogs();
    Export(c.chosen, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Title, u"Export");
    EXPECT_NE(Messages()[0].Text.find(c.says), std::u16string::npos) << Utf16ToUtf8(Messages()[0].Text);
    EXPECT_NE(Messages()[0].Text.find(Path16(c.chosen)), std::u16string::npos);
  }
  EXPECT_EQ(ReadBytes(PathOf("notes.html")), notes);
  EXPECT_EQ(ReadBytes(PathOf("main.pb")), source);
  EXPECT_EQ(ReadBytes(PathOf("project.html")), project);
}

TEST_F(ExportTest, APageThatCannotBeWrittenSaysWhyOnceAndKeepsTheOldPage) {
  Write("old.html", "old page");
  // Root writes into a read-only folder anyway; a missing folder stops everyone.
  const bool root = ::geteuid() == 0;
  if (!root) {
    // Mode 0500 lets the folder be read but nothing be created in it, and the old page can still
    // be read for the check below.
    ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  }
  const std::string chosen = root ? "missing-folder/old.html" : "old.html";
  Export(chosen, 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Export");
  EXPECT_NE(Messages()[0].Text.find(Path16(chosen)), std::u16string::npos);
  EXPECT_NE(Messages()[0].Text.find(root ? u"No such file or directory" : u"Permission denied"), std::u16string::npos)
      << Utf16ToUtf8(Messages()[0].Text);
  EXPECT_EQ(ReadBytes(PathOf("old.html")), "old page");
  EXPECT_EQ(Files(), "lib.pbi main.pb");
}

TEST_F(ExportTest, RunningOutOfMemorySaysSoAndKeepsTheProjectAndTheOldPage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#else
  quillbox::testing::WriteHugeTaggedSource(PathOf("big.pb"));
  AddFile("big.pb");
  Write("page.html", "old page");
  const std::string before = ProjectFileText(session_.Current);
  // The export runs in a child process, whose exit status is all that comes back. The checks are
  // therefore folded into 0 or 1 there, and the files are examined here afterwards.
  const int status = quillbox::testing::RunWithLittleMemory([&] {
    Export("page.html", 1);
    const bool kept = ProjectFileText(session_.Current) == before && Messages().size() == 1 &&
                      Messages()[0].Title == u"Export" &&
                      Messages()[0].Text.find(u"Not enough memory") != std::u16string::npos;
    return kept ? 0 : 1;
  });
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the export's message or the project was not as expected";
  EXPECT_EQ(ReadBytes(PathOf("page.html")), "old page");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before comparing. A
  // half-written page left in the folder would show up as a fifth name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big.pb", "lib.pbi", "main.pb", "page.html"})) << "nothing left behind";
#endif
}

TEST_F(CommandTest, ExportingAProjectWithoutFilesSaysSoWithoutAskingForAPage) {
  headless::AnswerMessageBox(platform::kResultOk);
  Click(Button_Export);
  // The message is the only dialog, so no output file was asked for.
  ASSERT_EQ(headless::Dialogs().size(), 1u);
  EXPECT_EQ(headless::Dialogs()[0].Kind, "message");
  EXPECT_EQ(headless::Dialogs()[0].Title, u"Export");
}

TEST_F(AppTest, TheWindowOpensWhollyOnTheDesktop) {
  struct Case {
    int desktopWidth, desktopHeight;
    int x, y;
  };
  // The numbers agree with a window of 641 by 481. At 1088, 166 it just fits a desktop of 1729 by
  // 647; one pixel less either way and it is centred instead, as in (1280 - 641) / 2 = 319. On 600
  // by 400 centring would give negative values, so both become 0.
  for (const Case& c : {Case{1920, 1080, 1088, 166}, Case{1729, 647, 1088, 166}, Case{1280, 1024, 319, 271},
                        Case{1728, 1080, 543, 299}, Case{1920, 646, 639, 82}, Case{600, 400, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.desktopWidth << " x " << c.desktopHeight);
    const WindowPlace place = MainWindowPlace(c.desktopWidth, c.desktopHeight);
    EXPECT_EQ(place.X, c.x);
    EXPECT_EQ(place.Y, c.y);
  }
  // The desktop size has to be set before Start, which creates and places the window.
  headless::SetDesktopSize(1280, 1024);
  Start();
  EXPECT_EQ(platform::WindowX(kMainWindow), 319);
  EXPECT_EQ(platform::WindowY(kMainWindow), 271);
}

}  // namespace
}  // namespace quillbox::app::testing

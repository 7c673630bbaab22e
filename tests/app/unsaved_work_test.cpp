// Nothing the user made or chose is lost without their word: unsaved
// changes are marked and asked about, no file is replaced unasked, paths
// keep their bytes and lead where the project file means, and a file that is
// not a project is not taken for one.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/file_table.h"
#include "app/message_text.h"
#include "docengine/export.h"
#include "docengine/project_file.h"
#include "docengine/project_paths.h"
#include "docengine/text.h"
#include "tests/app/session_fixture.h"

namespace quillbox::app::testing {
namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

// Steps the running program of SessionTest through commands that open dialogs. Answers are queued
// before the click or key that opens the dialog, because the dialog is answered while the loop
// handles that event. TearDown fails on answers left over, so a test may queue no more than the
// dialogs it expects.
class UnsavedWork : public SessionTest {
 protected:
  // Control+`key` pressed, and the one round of the loop that handles it
  // (a loop that is to end cannot settle).
  void Key(int key) {
    headless::InjectKeyDown(Canvas(), key, platform::kModifierControl);
    EXPECT_TRUE(Step());
  }
  // One round, as in Key: once Quit is set a following Step returns false, and the ASSERT in
  // Settle would report that as a failure.
  void CloseRequest() {
    headless::InjectCloseRequest(kMainWindow);
    EXPECT_TRUE(Step());
  }
  // Queues the path as the file dialog's answer, then presses the button that opens the dialog.
  void AddFile(const std::u16string& path) {
    headless::AnswerFileDialog(path);
    Click(Button_AddInclude);
  }
  // `name` stands for what the user typed. Without the extension the program appends it, so "p" is
  // saved as "p.qbx".
  void SaveAs(const std::string& name) {
    headless::AnswerFileDialog(Path16(name));
    Click(Button_Save);
  }

  // Reads the flag that closing sets. Tests that close more than once put it back to 0 in between
  // and go on with the same running program.
  static bool Quitting() { return tk::UIState.Quit != 0; }
};

// ---- the modified mark and the question before closing

TEST_F(UnsavedWork, TheTitleMarksChangesFromTheFirstUntilSaveOrLoad) {
  EXPECT_EQ(Title(), u"Quillbox");
  Click(CheckBox_WriteTOC);
  EXPECT_EQ(Title(), u"*Quillbox");
  // The second click restores the saved state, so the mark has to come from a comparison with that
  // state; a flag set by the first change would stay on.
  Click(CheckBox_WriteTOC);
  EXPECT_EQ(Title(), u"Quillbox") << "back as it was: nothing to save";

  AddFile(Path16("a.pb"));
  EXPECT_EQ(Title(), u"*Quillbox");
  SaveAs("p");
  EXPECT_EQ(Title(), u"Quillbox - p.qbx");

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a file added", [&] { AddFile(Path16("b.pb")); }},
      {"a colour", [&] { headless::AnswerColorDialog(RGB(1, 2, 3)); Click(Button_LinkColor); }},
      {"a switch", [&] { Click(CheckBox_WriteStructures); }},
      {"a file dropped", [&] { headless::InjectDropFiles(kMainWindow, {PathOf("c.pbi")}); Settle(); }},
  };
  // Each round starts by loading p.qbx and ends by loading it again with the change discarded, so
  // the changes do not add up and every one is seen to set the mark by itself.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // No answer for a message box here: the project is unchanged at this point, so Load does not
    // ask.
    headless::AnswerFileDialog(Path16("p.qbx"));
    Click(Button_Load);
    if (Title().front() == u'*') FAIL() << "Load starts unchanged";
    c.make();
    EXPECT_EQ(Title(), u"*Quillbox - p.qbx");
    headless::AnswerFileDialog(Path16("p.qbx"));
    headless::AnswerMessageBox(platform::kResultDiscard);
    Click(Button_Load);
    EXPECT_EQ(Title(), u"Quillbox - p.qbx");
  }
  // Removing and moving are changes too.
  AddFile(Path16("b.pb"));
  // The project now holds two files and is saved, which gives row 0 room to move down and makes
  // the next mark the work of the move alone.
  SaveAs("p.qbx");
  ClickRow(0);
  EXPECT_EQ(Title(), u"Quillbox - p.qbx") << "selecting is no change";
  Click(Button_Down);
  EXPECT_EQ(Title(), u"*Quillbox - p.qbx");
  Click(Button_DelInclude);
  EXPECT_EQ(Title(), u"*Quillbox - p.qbx");
}

TEST_F(UnsavedWork, ClosingWithChangesAsksAndEachAnswerDoesWhatItSays) {
  // Without changes the window closes at once, as it always did.
  CloseRequest();
  EXPECT_TRUE(Quitting());
  EXPECT_TRUE(Messages().empty());
  // Closing only set the flag; with it cleared the loop runs on, and the test goes on to the case
  // with changes.
  tk::UIState.Quit = 0;

  AddFile(Path16("a.pb"));
  SaveAs("work.qbx");
  Click(CheckBox_WriteTOC);
  // Read after the switch was clicked, but the file still holds the state before it. The project
  // and the file therefore differ in that one switch.
  const std::string saved = ReadBytes(PathOf("work.qbx"));
  // Each way of closing: the close button (as the window manager asks),
  // Control+Q and Control+W.
  const std::vector<std::function<void()>> closers = {
      [&] { CloseRequest(); },
      [&] { Key('Q'); },
      [&] { Key('W'); },
  };
  for (std::size_t i = 0; i < closers.size(); ++i) {
    SCOPED_TRACE(i);
    // Forgets the dialogs of the round before, so that the count of one below is for this way of
    // closing.
    headless::ClearDialogs();
    headless::AnswerMessageBox(platform::kResultCancel);
    closers[i]();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Text, u"Save changes to work.qbx before closing?");
    EXPECT_EQ(Messages()[0].Flags, platform::kMessageSaveChanges);
    EXPECT_FALSE(Quitting()) << "Cancel keeps the program running";
    EXPECT_EQ(Title(), u"*Quillbox - work.qbx");
  }
  // Save whose dialog is cancelled saves nothing and closes nothing.
  headless::AnswerMessageBox(platform::kResultSave);
  // An empty path is the answer of a cancelled file dialog.
  headless::AnswerFileDialog(u"");
  Key('Q');
  EXPECT_FALSE(Quitting());
  EXPECT_EQ(ReadBytes(PathOf("work.qbx")), saved);

  // Save goes through the normal Save, then the window closes.
  headless::AnswerMessageBox(platform::kResultSave);
  headless::AnswerFileDialog(Path16("work.qbx"));
  Key('Q');
  EXPECT_TRUE(Quitting());
  EXPECT_EQ(ReadBytes(PathOf("work.qbx")), ProjectFileText(session_.Current));
  // Shows that the switch really reached the file: the check before it compares with the project
  // as it is now, this one with the bytes from before the change.
  EXPECT_NE(ReadBytes(PathOf("work.qbx")), saved);
  EXPECT_FALSE(Step()) << "the loop ends";

  // Discard closes without writing.
  tk::UIState.Quit = 0;
  // Clicked back, the switch differs from the file just saved, so there is again something to ask
  // about.
  Click(CheckBox_WriteTOC);
  headless::AnswerMessageBox(platform::kResultDiscard);
  Key('W');
  EXPECT_TRUE(Quitting());
  // The file keeps the earlier save, which still has the switch the other way round.
  EXPECT_NE(ReadBytes(PathOf("work.qbx")), ProjectFileText(session_.Current));
}

TEST_F(UnsavedWork, AWindowDestroyedFromOutsideEndsWithoutAsking) {
  Click(CheckBox_WriteTOC);
  // Posted directly so that the event carries kCloseWindowGone. The change made just before
  // matters: without it, the missing question would prove nothing, as a plain close request
  // without changes does not ask either.
  platform::PostEvent(platform::kEventCloseWindow, kMainWindow, 0, platform::kCloseWindowGone, 0);
  EXPECT_TRUE(Step());
  EXPECT_TRUE(Quitting());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(UnsavedWork, NewAndLoadAskAboutChangesInsteadOfTheirOwnQuestion) {
  // A default project without files, so a load that went through shows as an empty table.
  Write("other.qbx", ProjectFileText(Project{}));
  AddFile(Path16("a.pb"));
  struct Case {
    const char* command;
    int answer;
    bool replaced;
  };
  // The Cancel cases come first and leave a.pb in the table for the next case. After "new" with
  // Discard the table is empty, and the line below adds the file again so that the last case has
  // changes to lose.
  for (const Case& c : {Case{"new", platform::kResultCancel, false}, Case{"load", platform::kResultCancel, false},
                        Case{"new", platform::kResultDiscard, true}, Case{"load", platform::kResultDiscard, true}}) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.answer));
    if (Rows().empty()) AddFile(Path16("a.pb"));
    headless::ClearDialogs();
    const bool load = std::string(c.command) == "load";
    // Load has its file chosen before it asks about changes, so the Cancel case needs this answer
    // as well.
    if (load) headless::AnswerFileDialog(Path16("other.qbx"));
    headless::AnswerMessageBox(c.answer);
    Click(load ? Button_Load : Button_New);
    ASSERT_EQ(Messages().size(), 1u) << "one question, not two";
    // "this project" stands in for a file name, since the project has not been saved in any of the
    // four cases.
    EXPECT_EQ(Messages()[0].Text, u"Save changes to this project before closing?");
    EXPECT_EQ(Rows(), c.replaced ? "" : "a.pb");
    EXPECT_EQ(Title(), c.replaced ? (load ? u"Quillbox - other.qbx" : u"Quillbox") : u"*Quillbox");
  }
  // Save first, then the project goes.
  AddFile(Path16("a.pb"));
  headless::AnswerMessageBox(platform::kResultSave);
  // New opens no file dialog of its own; this answer is for the save that the answer before it
  // sets off. "kept" becomes kept.qbx.
  headless::AnswerFileDialog(Path16("kept"));
  Click(Button_New);
  EXPECT_EQ(Rows(), "");
  Project kept;
  ASSERT_TRUE(LoadProjectFile(kept, PathOf("kept.qbx")));
  EXPECT_EQ(kept.Files.size(), 1u);

  // Saving over the very file being loaded: what is loaded is what was saved.
  AddFile(Path16("b.pb"));
  // Three answers in the order they are used: the file to load, Save for the changes, and the name
  // to save under. On disk kept.qbx lists a.pb until that save and b.pb after it, so the row b.pb
  // below shows that the file is read after the save and not before.
  headless::AnswerFileDialog(Path16("kept.qbx"));
  headless::AnswerMessageBox(platform::kResultSave);
  headless::AnswerFileDialog(Path16("kept.qbx"));
  Click(Button_Load);
  EXPECT_EQ(Rows(), "b.pb");
  EXPECT_EQ(Title(), u"Quillbox - kept.qbx");
}

// ---- no file replaced unasked

TEST_F(UnsavedWork, AnAppendedExtensionThatNamesAnExistingFileAsksFirst) {
  // The text need not be a project: it is compared byte for byte, to see whether anything was
  // written.
  const std::string precious = "precious project\r\n";
  Write("precious.qbx", precious);
  AddFile(Path16("a.pb"));
  // No: the dialog opens again; cancelled there, nothing was written.
  headless::AnswerFileDialog(Path16("precious"));
  headless::AnswerMessageBox(platform::kResultNo);
  headless::AnswerFileDialog(u"");
  Click(Button_Save);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Save Project");
  EXPECT_EQ(Messages()[0].Text, u"A file named 'precious.qbx' already exists. Do you want to replace it?");
  EXPECT_EQ(ReadBytes(PathOf("precious.qbx")), precious);
  EXPECT_EQ(Title(), u"*Quillbox");
  // No, then another name.
  headless::AnswerFileDialog(Path16("precious"));
  headless::AnswerMessageBox(platform::kResultNo);
  // After No the dialog opens again, and this second answer names a file that does not exist yet,
  // so no further question is due.
  headless::AnswerFileDialog(Path16("fresh"));
  Click(Button_Save);
  EXPECT_EQ(ReadBytes(PathOf("precious.qbx")), precious);
  EXPECT_EQ(ReadBytes(PathOf("fresh.qbx")), ProjectFileText(session_.Current));
  // Yes replaces it.
  headless::AnswerFileDialog(Path16("precious"));
  headless::AnswerMessageBox(platform::kResultYes);
  Click(Button_Save);
  EXPECT_EQ(ReadBytes(PathOf("precious.qbx")), ProjectFileText(session_.Current));
  // A name the dialog confirmed as typed is not asked about twice.
  headless::ClearDialogs();
  SaveAs("precious.qbx");
  EXPECT_TRUE(Messages().empty());

  // Export alike: "text.pbi" becomes "text.pbi.html".
  Write("a.pb", "Procedure A()\r\nEndProcedure\r\n");
  // Both names exist, to tell the two apart: the extension is appended and not swapped, so
  // text.pbi.html is the file in question and the source text.pbi has to stay as it is.
  Write("text.pbi", "source");
  Write("text.pbi.html", "old page");
  headless::ClearDialogs();
  headless::AnswerFileDialog(Path16("text.pbi"));
  headless::AnswerMessageBox(platform::kResultNo);
  headless::AnswerFileDialog(u"");
  Click(Button_Export);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].Title, u"Output file");
  EXPECT_EQ(Messages()[0].Text, u"A file named 'text.pbi.html' already exists. Do you want to replace it?");
  EXPECT_EQ(ReadBytes(PathOf("text.pbi.html")), "old page");
  EXPECT_EQ(ReadBytes(PathOf("text.pbi")), "source");
  headless::AnswerFileDialog(Path16("text.pbi"));
  headless::AnswerMessageBox(platform::kResultYes);
  Click(Button_Export);
  // The search minds case: the source declares A(), while the text looked for on the page is the
  // lower-case a().
  EXPECT_NE(ReadBytes(PathOf("text.pbi.html")).find("a()"), std::string::npos);
}

// ---- paths

TEST_F(UnsavedWork, RelativePathsLeadFromTheProjectFilesFolderWhereverTheProgramRuns) {
  fs::create_directories(dir_ / "proj/src");
  Write("proj/src/lib.pbi", ";@title Lib\r\nProcedure A()\r\n;@ Does A.\r\nEndProcedure\r\n");
  // File paths come last in a project file, one to a line, so a path can be added to the text of a
  // default project.
  std::string text = ProjectFileText(Project{});
  text += "src/lib.pbi\r\n";
  Write("proj/p.qbx", text);
  fs::create_directories(dir_ / "elsewhere");
  const fs::path before = fs::current_path();
  // From this folder src/lib.pbi leads nowhere, so the export finds the source only if the path is
  // taken from the project file's folder.
  fs::current_path(dir_ / "elsewhere");
  headless::AnswerFileDialog(Path16("proj/p.qbx"));
  Click(Button_Load);
  headless::AnswerFileDialog(Path16("page"));
  Click(Button_Export);
  // The working directory belongs to the whole process. It is put back before the checks, so that
  // later tests do not inherit it and TearDown does not remove the folder the process stands in.
  fs::current_path(before);
  EXPECT_TRUE(Messages().empty()) << "every source was found";
  EXPECT_NE(ReadBytes(PathOf("page.html")).find("Does A."), std::string::npos);

  // Saved where it was, the path stays as written; saved elsewhere, it
  // still leads to its file.
  headless::AnswerFileDialog(Path16("proj/p.qbx"));
  Click(Button_Save);
  EXPECT_EQ(ReadBytes(PathOf("proj/p.qbx")), text);
  // The folder "missing" was never created, so the save fails and its message needs an answer.
  headless::AnswerFileDialog(Path16("missing/copy.qbx"));
  headless::AnswerMessageBox(platform::kResultOk);
  Click(Button_Save);
  EXPECT_EQ(Title(), u"Quillbox - p.qbx") << "a save that failed changed nothing";
  headless::AnswerFileDialog(Path16("elsewhere/copy.qbx"));
  Click(Button_Save);
  // Seen from elsewhere/, proj/src/lib.pbi is ../proj/src/lib.pbi. The line breaks on both sides
  // make sure that this is the whole line and not the tail of a longer path.
  EXPECT_NE(ReadBytes(PathOf("elsewhere/copy.qbx")).find("\r\n../proj/src/lib.pbi\r\n"), std::string::npos);
  EXPECT_EQ(Title(), u"Quillbox - copy.qbx") << "no change to save";
}

TEST_F(UnsavedWork, APathThatIsNotUtf8KeepsItsBytesFromDialogToPageAndBack) {
  // A lone byte E9 followed by a dot is "é" in Latin-1 but not valid UTF-8.
  const std::string latin1 = "caf\xE9.pb";
  Write(latin1, "Procedure Cafe()\r\n;@ Served hot.\r\nEndProcedure\r\n");
  const std::u16string path = Path16(latin1);
  // The byte travels as a lone surrogate, 0xDC00 + 0xE9 = 0xDCE9. Valid UTF-8 never decodes to
  // one, so the way back to the byte is unambiguous.
  ASSERT_NE(path.find(u'\xDCE9'), std::u16string::npos);
  AddFile(path);
  EXPECT_EQ(Rows(), "caf\xEF\xBF\xBD.pb") << "shown with the replacement character";
  headless::AnswerFileDialog(Path16("page"));
  Click(Button_Export);
  EXPECT_TRUE(Messages().empty()) << "opened by its real bytes";
  EXPECT_NE(ReadBytes(PathOf("page.html")).find("Served hot."), std::string::npos);

  SaveAs("p");
  std::string expected = ProjectFileText(Project{});
  // The path is expected in full, as the dialog gave it, even though the project is saved in the
  // same folder.
  expected += PathOf(latin1) + "\r\n";
  EXPECT_EQ(ReadBytes(PathOf("p.qbx")), expected);
  // Loaded back (as a drop, with its bytes) and saved again: byte for byte.
  headless::InjectDropFiles(kMainWindow, {PathOf("p.qbx")});
  Settle();
  EXPECT_EQ(session_.Current.Files.front().Path, path);
  SaveAs("again.qbx");
  EXPECT_EQ(ReadBytes(PathOf("again.qbx")), expected);
}

// ---- files that are not projects

TEST_F(UnsavedWork, AFileThatIsNotAProjectIsRefusedUnlessTheUserInsists) {
  // The length is given because the literal contains zero bytes, at which a string built from the
  // pointer alone would end: 8 + 4 + 4 + 4 = 20.
  Write("photo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
  Write("empty.qbx", "");
  struct Case {
    std::string name;
    std::u16string says;
  };
  for (const Case& c : {Case{"photo.png", u"'photo.png' is not a Quillbox project: line 1 is not a number."},
                        Case{"empty.qbx", u"'empty.qbx' is not a Quillbox project: the file is empty."}}) {
    SCOPED_TRACE(c.name);
    headless::ClearDialogs();
    // Leaves an unsaved change, so that the single question below also shows the order: the file
    // is refused before the changes are asked about.
    AddFile(Path16("mine.pb"));
    const std::string before = ProjectFileText(session_.Current);
    headless::AnswerFileDialog(Path16(c.name));
    headless::AnswerMessageBox(platform::kResultNo);
    Click(Button_Load);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Title, u"Load Project");
    EXPECT_EQ(Messages()[0].Text, c.says + u"\nOpen it anyway?");
    EXPECT_EQ(ProjectFileText(session_.Current), before);

    // Insisting opens it by the loader's rules (after the question about
    // the unsaved file).
    headless::AnswerFileDialog(Path16(c.name));
    // Message boxes are answered in the order they open: Yes is for "Open it anyway?", Discard for
    // the unsaved mine.pb.
    headless::AnswerMessageBox(platform::kResultYes);
    headless::AnswerMessageBox(platform::kResultDiscard);
    Click(Button_Load);
    Project expected;
    // The loader accepts even these files, and what it makes of them is the measure for what the
    // program has to show.
    ASSERT_TRUE(LoadProjectFile(expected, PathOf(c.name)));
    EXPECT_EQ(ProjectFileText(session_.Current), ProjectFileText(expected));
    EXPECT_EQ(Title(), u"Quillbox - " + Utf8ToUtf16(c.name));
  }
}

// ---- messages

TEST_F(UnsavedWork, LongPathsAreShortenedInMessagesAndFoldersNamedInRows) {
  // The empty name leaves the folder's path with a slash at its end, ready for more parts.
  std::u16string longPath = Path16("");
  while (longPath.size() < 100000) longPath += u"deeper/";
  longPath += u"gone.pb";
  const std::u16string shortened = MessagePath(longPath);
  EXPECT_LE(shortened.size(), kMessagePathLength);
  EXPECT_EQ(shortened.substr(0, 50), longPath.substr(0, 50));
  EXPECT_EQ(shortened.substr(shortened.size() - 20), longPath.substr(longPath.size() - 20));
  EXPECT_NE(shortened.find(u'\u2026'), std::u16string::npos);
  EXPECT_EQ(MessagePath(u"short/path.pb"), u"short/path.pb");
  // No character is cut in two.
  const std::u16string emoji = std::u16string(99, u'a') + u"\U0001F4C4" + std::u16string(300, u'b');
  EXPECT_EQ(MessagePath(emoji).substr(0, 100), std::u16string(99, u'a') + u"\u2026");

  fs::create_directories(dir_ / "folder");
  Write("a.pb", "Procedure A()\r\nEndProcedure\r\n");
  AddFile(Path16("a.pb"));
  // With the slash at its end the path has no last part, yet the row has to read "folder".
  AddFile(Path16("folder") + u"/");
  // Long, yet short enough for the system to look for it.
  std::u16string missing = Path16("");
  while (missing.size() < 1000) missing += u"deeper/";
  missing += u"gone.pb";
  AddFile(missing);
  EXPECT_EQ(Rows(), "a.pb folder gone.pb");
  headless::AnswerFileDialog(Path16("page"));
  headless::AnswerMessageBox(platform::kResultOk);
  ::testing::internal::CaptureStderr();
  Click(Button_Export);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(Messages().size(), 1u);
  const std::u16string told = Messages()[0].Text;
  // rfind with position 0 looks at the start alone, so this is a "starts with". Two files are
  // counted and not three, because a.pb opens; the folder comes first, as in the table.
  EXPECT_EQ(told.rfind(u"Error: 2 files couldn't be opened:\n\n'" + Path16("folder") + u"/': Is a directory.\n'", 0), 0u)
      << Utf16ToUtf8(told);
  // The missing path alone has more than 1000 characters, so the message can stay below 400 only
  // if the path was shortened.
  EXPECT_LT(told.size(), 400u);
  EXPECT_NE(told.find(u"No such file or directory."), std::u16string::npos);
  EXPECT_NE(errors.find(Utf16ToUtf8(missing)), std::string::npos) << "the whole path, where nothing needs to fit";
}

}  // namespace
}  // namespace quillbox::app::testing

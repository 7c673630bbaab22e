/*
 * Drives an editable Text gadget with synthetic keys, typing and mouse clicks, then compares the
 * text, the caret and anchor in UIState, the clipboard and the posted events with what each edit
 * should leave. A test first builds its gadget, usually through Make(), which also gives it the
 * focus. Caret() and Select() then write the start position straight into the shared UIState, and
 * the keys that follow work from there. Steps within a test build on each other: text, caret and
 * clipboard carry over from one check to the next.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "tests/input/input_fixture.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/text_editing.h"

namespace quillbox::toolkit::testing {
namespace {

// One editable Text filling the window, focused by a click.
class TextEditingTest : public InputTest {
 protected:
  // The order matters: the Text is drawn before ClickOn() needs its place on screen, and the click
  // gives it the focus that typing needs. TakePosted() comes last and drops the events of this
  // setup, so a later CountOf() starts from zero. Those counts name the gadget by its number, 80,
  // while text_ keeps what UI_Text() returned.
  void Make(std::u16string_view text, std::int32_t mode = UI_TextMode_MultiLine) {
    text_ = UI_Text(80, Root(), 0, 0, text, UI_Align_Left | UI_Align_Top, mode, 1);
    Pump();
    ClickOn(text_);
    headless::AdvanceClock(1000);  // the next click is no double click
    TakePosted();
  }
  // Puts caret and anchor on the same spot, which means nothing is selected. Lines and columns
  // count from 0, and the values are stored without any clamping, so a test can also place the
  // caret where a key never would.
  void Caret(std::int32_t line, std::int32_t column) {
    UIState.CaretLine = UIState.AnchorLine = line;
    UIState.CaretColumn = UIState.AnchorColumn = column;
  }
  // The anchor is the end that stays put and comes first here; the caret is the end that moves.
  // CaretAndAnchor() returns them the other way round, caret first.
  void Select(std::int32_t anchorLine, std::int32_t anchorColumn, std::int32_t line, std::int32_t column) {
    UIState.AnchorLine = anchorLine;
    UIState.AnchorColumn = anchorColumn;
    UIState.CaretLine = line;
    UIState.CaretColumn = column;
  }
  std::u16string Text() { return UI_GetGadgetText(text_); }
  std::vector<std::int32_t> CaretAndAnchor() {
    return {UIState.CaretLine, UIState.CaretColumn, UIState.AnchorLine, UIState.AnchorColumn};
  }
  UIGadget& Gadget() { return Record(text_); }

  std::int32_t text_ = 0;
};

TEST_F(TextEditingTest, TypedCharactersPassTheAllowedAndBlockedListsAndReplaceTheSelection) {
  Make(u"12");
  _UI_EditExtra(Gadget()).AllowedChars = u"0123456789";
  Caret(0, 2);
  // The letter, the line feed and the tab are not in the allowed list, so of four characters just
  // the 7 arrives.
  Type(u"a7\n\t");
  EXPECT_EQ(Text(), u"127");
  // Assigned as a string, not a literal: GCC 12 at -O3 warns falsely of
  // overlapping copies (-Wrestrict) on the literal.
  _UI_EditExtra(Gadget()).BlockedChars = std::u16string(u"5");
  // The 5 is an allowed digit but also blocked, so it is dropped; the 9 then replaces the selected
  // "12" in "127", which gives "97" with the caret at column 1.
  Select(0, 0, 0, 2);
  Type(u"59");
  EXPECT_EQ(Text(), u"97");
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 1, 0, 1}));
}

TEST_F(TextEditingTest, BackspaceAndDeleteJoinLinesAtTheirEdgesAndStopAtTheTextsEnds) {
  Make(u"one\ntwo");
  // Column 0 of the second line has no character before it, so Backspace removes the line break
  // instead. The caret ends at the seam, column 3, the length of "one".
  Caret(1, 0);
  Key(platform::kKeyBackspace);
  EXPECT_EQ(Text(), u"onetwo");
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 3, 0, 3}));
  Key(platform::kKeyEnd, platform::kModifierControl);
  Key(platform::kKeyDelete);
  EXPECT_EQ(Text(), u"onetwo");
  Key(platform::kKeyHome, platform::kModifierControl);
  Key(platform::kKeyBackspace);
  EXPECT_EQ(Text(), u"onetwo");
  Key(platform::kKeyDelete);
  EXPECT_EQ(Text(), u"netwo");
}

TEST_F(TextEditingTest, ArrowsCrossLineEndsAndNeverLeaveTheText) {
  Make(u"long line\nab\nxyz");
  Caret(0, 9);
  Key(platform::kKeyRight);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{1, 0, 1, 0}));
  Key(platform::kKeyLeft);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 9, 0, 9}));
  Key(platform::kKeyDown);  // into a shorter line: the caret stops at its end
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{1, 2, 1, 2}));
  Key(platform::kKeyEnd, platform::kModifierControl);
  Key(platform::kKeyRight);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{2, 3, 2, 3}));
  Key(platform::kKeyHome, platform::kModifierControl | platform::kModifierShift);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 0, 2, 3}));
  Type(u"!");
  EXPECT_EQ(Text(), u"!");
}

// In "one two, three" the spaces are at columns 3 and 8 and the comma at 7. Going right, the caret
// stops at the end of a word and again between the comma and the space; going left from 14 it
// stops at 8, before the space, not at the t in column 9.
TEST_F(TextEditingTest, WordStopsAndDoubleClickSelectionUseTheSeparators) {
  Make(u"one two, three");
  Caret(0, 0);
  Key(platform::kKeyRight, platform::kModifierControl);
  EXPECT_EQ(UIState.CaretColumn, 3);
  Key(platform::kKeyRight, platform::kModifierControl);
  EXPECT_EQ(UIState.CaretColumn, 7);
  Key(platform::kKeyRight, platform::kModifierControl);
  EXPECT_EQ(UIState.CaretColumn, 8);
  Key(platform::kKeyRight, platform::kModifierControl);
  EXPECT_EQ(UIState.CaretColumn, 14);  // the last word: to the end, not before its last letter
  Key(platform::kKeyLeft, platform::kModifierControl);
  EXPECT_EQ(UIState.CaretColumn, 8);
  Caret(0, 5);
  // From column 5, inside "two", the selection spans columns 4 to 7: the anchor goes to the word's
  // start, the caret to its end, and the comma stays out.
  _UI_SelectWord(Gadget());
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 7, 0, 4}));
  // The same by a double click on the second word.
  const UITextLine& line = Gadget().Content->TextLines.front();
  // Character positions are relative to their line, so line.X is added; one pixel more lands
  // inside the w of "two".
  const int x = line.X + line.Chars[5].X + 1;
  const int y = line.Y + 3;
  Click(x, y);
  headless::AdvanceClock(50);
  Click(x, y);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 7, 0, 4}));
  EXPECT_EQ(CountOf(TakePosted(), 80, UI_EventType_LeftDoubleClick), 1);
}

TEST_F(TextEditingTest, CopyJoinsLinesWithCarriageReturnAndLineFeedAndPasteSplitsThemAgain) {
  Make(u"first line\nsecond");
  platform::SetClipboardText(u"kept");
  Key('C', platform::kModifierControl);  // nothing selected: the clipboard keeps its text
  EXPECT_EQ(platform::ClipboardText(), u"kept");
  // Selects "line", the break and "sec". Cutting it joins the remains into "first ond", with the
  // caret at the join, so pasting restores the original text and leaves the caret after "sec".
  Select(0, 6, 1, 3);
  Key('C', platform::kModifierControl);
  EXPECT_EQ(platform::ClipboardText(), u"line\r\nsec");
  Key('X', platform::kModifierControl);
  EXPECT_EQ(Text(), u"first ond");
  Key('V', platform::kModifierControl);
  EXPECT_EQ(Text(), u"first line\nsecond");
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{1, 3, 1, 3}));
  EXPECT_EQ(Gadget().Content->TextLines.size(), 2u);
  Key('A', platform::kModifierControl);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{1, 6, 0, 0}));
}

TEST_F(TextEditingTest, ReturnBreaksAMultiLineText) {
  Make(u"ab");
  Caret(0, 1);
  Key(platform::kKeyReturn);
  EXPECT_EQ(Text(), u"a\nb");
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{1, 0, 1, 0}));
  // The new line break alone posts no Change event; compare the single-line Text, where Return
  // ends the edit, and the live update mode, where each edit posts one.
  EXPECT_EQ(CountOf(TakePosted(), 80, UI_EventType_Change), 0);
}

TEST_F(TextEditingTest, ReturnEndsASingleLineEditWithOneChange) {
  // Return leaves "cd" as it is, takes the focus away and posts its Change even though nothing was
  // typed. The focus is gone after that, hence the second click before the paste.
  Make(u"cd", UI_TextMode_SingleLine);
  Key(platform::kKeyReturn);
  EXPECT_EQ(Text(), u"cd");
  EXPECT_EQ(UIState.FocusGadget, 0);
  EXPECT_EQ(CountOf(TakePosted(), 80, UI_EventType_Change), 1);
  platform::SetClipboardText(u"x\r\ny");  // a single line takes pasted lines as one
  ClickOn(text_);
  Key('V', platform::kModifierControl);
  EXPECT_EQ(Gadget().Content->TextLines.size(), 1u);
  EXPECT_EQ(Text().find(u'\n'), std::u16string::npos);
}

TEST_F(TextEditingTest, LiveTextsPostAChangeForEveryEdit) {
  Make(u"");
  UI_SetGadgetAttribute(text_, UI_Attribute_UpdateMode, UI_UpdateMode_Live);
  Type(u"ab");
  Key(platform::kKeyBackspace);
  // Two typed characters and one Backspace make three edits, so three events.
  EXPECT_EQ(CountOf(TakePosted(), 80, UI_EventType_Change), 3);
  EXPECT_EQ(Text(), u"a");
}

// Columns count UTF-16 units, and the clef takes two: in "a", clef, "b" the halves are at columns
// 1 and 2 and the b at 3. Column 2 is therefore never a valid caret position, and moving,
// selecting and deleting have to treat both halves as one step.
TEST_F(TextEditingTest, SurrogatePairsAreNeverSplit) {
  const std::u16string clef = u"\U0001D11E";  // outside the Basic Multilingual Plane
  Make(u"a" + clef + u"b");
  EXPECT_EQ(Gadget().Content->TextLines.front().Chars[2].Width, 0);  // drawn as one character with its first half
  Caret(0, 1);
  Key(platform::kKeyRight);
  EXPECT_EQ(UIState.CaretColumn, 3);
  Key(platform::kKeyLeft);
  EXPECT_EQ(UIState.CaretColumn, 1);
  Key(platform::kKeyRight, platform::kModifierShift);
  EXPECT_EQ(UIState.AnchorColumn, 1);
  Key('C', platform::kModifierControl);
  EXPECT_EQ(platform::ClipboardText(), clef);
  Caret(0, 3);
  Key(platform::kKeyBackspace);
  EXPECT_EQ(Text(), u"ab");
  // Relies on the Backspace having left the caret at column 1, between a and b.
  Type(clef);
  EXPECT_EQ(Text(), u"a" + clef + u"b");
  Caret(0, 1);
  Key(platform::kKeyDelete);
  EXPECT_EQ(Text(), u"ab");
  // Placing the caret inside a pair from outside lands before it.
  Type(clef);
  Caret(0, 2);
  _UI_ClampCaret(Gadget());
  EXPECT_EQ(UIState.CaretColumn, 1);
  // Halves that an edit brings together are one character from then on.
  const char16_t high = clef[0], low = clef[1];
  UI_SetGadgetText(text_, std::u16string{u'a', low});
  EXPECT_EQ(Text(), (std::u16string{u'a', low}));  // a program's text replaces the user's edits
  Caret(0, 1);
  // The typed high half lands before the low half already there. Column 2 would now be inside the
  // new pair, so the caret moves on to 3, behind it.
  Type(std::u16string(1, high));
  EXPECT_EQ(UIState.CaretColumn, 3);
  UI_SetGadgetText(text_, std::u16string{high, u'x', low});
  Caret(0, 2);
  // Removing the x brings the halves together around column 1. After a removal the caret goes back
  // to the start of the pair, column 0, where after an insertion it went forward.
  Key(platform::kKeyBackspace);
  EXPECT_EQ(UIState.CaretColumn, 0);
}

TEST_F(TextEditingTest, ACaretMovedBelowTheVisibleLinesScrollsItToTheLastVisibleOne) {
  std::u16string many;
  for (int i = 0; i < 100; ++i) many += u"line\n";
  Make(many);
  UIGadget& text = Gadget();
  const std::int32_t h = text.Content->TextLines.front().Height;
  // The count of rows in view, both ends included. If rows 0 to 19 were shown, it would be 20, and
  // Down from row 19 should show rows 1 to 20: a scroll by one row, not by a page.
  const std::int32_t visible = text.Content->LastVisibleRow - text.Extra->FirstVisibleRow + 1;
  ASSERT_GT(h, 0);
  Caret(text.Content->LastVisibleRow, 0);
  Key(platform::kKeyDown);
  Pump();
  EXPECT_EQ(text.Content->LastVisibleRow, UIState.CaretLine);
  EXPECT_EQ(text.Extra->FirstVisibleRow, UIState.CaretLine - visible + 1);
  EXPECT_EQ(text.Extra->PositionY, h * text.Extra->FirstVisibleRow);
  Key(platform::kKeyHome, platform::kModifierControl);
  Pump();
  EXPECT_EQ(text.Extra->FirstVisibleRow, 0);
  EXPECT_EQ(text.Extra->PositionY, 0);
}

// Placing by halves is the press's own rule; while the button is held the
// drawing puts the caret before the character under the pointer.
TEST_F(TextEditingTest, AJumpToLinesThatNeedAHorizontalBarStillShowsTheCaretsLine) {
  std::u16string text;
  for (int i = 0; i < 100; ++i) text += i < 50 ? u"a\n" : std::u16string(200, u'w') + u"\n";
  text += u"end";
  Make(text);
  Key(platform::kKeyEnd, platform::kModifierControl);
  Pump();
  UIGadget& gadget = Gadget();
  EXPECT_EQ(UIState.CaretLine, 100);
  EXPECT_LE(gadget.Extra->FirstVisibleRow, 100);
  EXPECT_GE(gadget.Content->LastVisibleRow, 100);
  Key(platform::kKeyHome, platform::kModifierControl);
  Key(platform::kKeyDown);
  for (int i = 0; i < 60; ++i) Key(platform::kKeyDown);
  Pump();
  EXPECT_EQ(UIState.CaretLine, 61);
  EXPECT_GE(gadget.Content->LastVisibleRow, 61);
}

TEST_F(TextEditingTest, APressPlacesTheCaretByCharacterHalvesAndADragSelects) {
  Make(u"abcdef");
  const UITextLine& line = Gadget().Content->TextLines.front();
  const int y = line.Y + 3;
  const int cLeft = line.X + line.Chars[2].X;
  Click(cLeft + 1, y);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 2, 0, 2}));
  // Called directly, because with the button held the drawing would set the caret too. One pixel
  // inside the right edge of the c is in its right half, so the caret goes behind it, to column 3.
  _UI_PlaceCaret(Gadget(), cLeft + line.Chars[2].Width - 1, y);
  EXPECT_EQ(UIState.CaretColumn, 3);
  _UI_PlaceCaret(Gadget(), line.X - 30, y);
  EXPECT_EQ(UIState.CaretColumn, 0);
  headless::AdvanceClock(1000);
  Click(line.X + line.Width + 40, y);
  EXPECT_EQ(UIState.CaretColumn, 6);
  headless::AdvanceClock(1000);
  Move(cLeft + 1, y);
  Press(cLeft + 1, y);
  // The press fixes the anchor before the c and the drag takes the caret to the left edge of the
  // f, so "cde" is selected.
  Move(line.X + line.Chars[5].X + 1, y);
  Release(line.X + line.Chars[5].X + 1, y);
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 5, 0, 2}));
}

TEST_F(TextEditingTest, AHeldPressRightOfALinesEndPutsTheCaretBeforeItsLineBreak) {
  Make(u"ab\ncd");
  const UITextLine& line = Gadget().Content->TextLines.front();
  const int x = line.X + line.Width + 40;
  const int y = line.Y + 3;
  Move(x, y);
  Press(x, y);  // the drawing follows the held button
  EXPECT_EQ(CaretAndAnchor(), (std::vector<std::int32_t>{0, 2, 0, 2}));
  Release(x, y);
  Type(u"!");
  EXPECT_EQ(Text(), u"ab!\ncd");
}

TEST_F(TextEditingTest, PlacingTheCaretInAWrappedTextFollowsItsRows) {
  // The narrow box makes the text wrap. Wrapping does not split the line: its rows share one entry
  // in TextLines, and columns count on across them.
  const std::int32_t box = UI_HBox(-1, Root(), 0, 0);
  UI_SetGadgetAttribute(box, UI_Attribute_Expand, 1);
  const std::int32_t text =
      UI_Text(82, box, 60, 0, u"alpha beta gamma delta", UI_Align_Left | UI_Align_Top, UI_TextMode_WordWrap, 0);
  Pump();
  UIGadget& record = Record(text);
  const UITextLine& line = record.Content->TextLines.front();
  const std::int32_t h = line.Height;
  // The second row starts with a later word; a press at its left edge
  // puts the caret before that word's first letter, on the same line.
  _UI_PlaceCaret(record, _UI_AbsoluteX(text) + 1, line.Y + h + 2);
  EXPECT_EQ(UIState.CaretLine, 0);
  EXPECT_GT(UIState.CaretColumn, 0);
  // Which word starts the second row depends on the font, so the test checks the character before
  // the caret rather than a fixed column. If "beta" came first there, the column would be 6 and
  // Chars[5] the space.
  const char16_t before = static_cast<char16_t>(line.Chars[static_cast<std::size_t>(UIState.CaretColumn - 1)].Char);
  EXPECT_NE(std::u16string_view(u" .,+-!?;:").find(before), std::u16string_view::npos) << UIState.CaretColumn;
}

}  // namespace
}  // namespace quillbox::toolkit::testing

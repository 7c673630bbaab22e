// Text from the input method: what it commits is typed whole, what it
// composes is drawn at the caret and never becomes text by itself, and the
// platform's text input follows the edited text and its caret.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/input/input_fixture.h"
#include "toolkit/core/gadget_parts.h"

namespace quillbox::toolkit::testing {
namespace {

enum : std::int32_t { kBox = 1, kText, kOther };

// A single-line Text above a button, the Text focused by a click with the
// caret after its first character.
class InputMethodTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_NE(UI_VBox(kBox, Root(), 0, 0), 0);
    ASSERT_NE(UI_Text(kText, kBox, 0, 40, u"acd", UI_Align_Left | UI_Align_VerticalCenter, UI_TextMode_SingleLine, 1), 0);
    ASSERT_NE(UI_Button(kOther, kBox, 0, 40, u"Other", 0), 0);
    Pump();
    EXPECT_FALSE(platform::CanvasTextInput(Canvas())) << "nothing is edited yet";
    ClickOn(kText);
    ASSERT_EQ(UIState.FocusGadget, _UI_GadgetFromNumber(kText));
    headless::AdvanceClock(1000);  // the next click is no double click
    SetCaret(1);
    Pump();
    TakePosted();
  }

  static void SetCaret(std::int32_t column) {
    UIState.CaretLine = UIState.AnchorLine = 0;
    UIState.CaretColumn = UIState.AnchorColumn = column;
    _UI_InvalidateGadget(Record(_UI_GadgetFromNumber(kText)), false);
  }
  void Commit(std::u16string_view text) {
    headless::InjectText(Canvas(), text);
    Pump();
  }
  void Compose(std::u16string_view text, int cursor) {
    headless::InjectPreedit(Canvas(), text, cursor);
    Pump();
  }
  static std::u16string Text() { return UI_GetGadgetText(kText); }
  static UIGadget& Gadget() { return Record(_UI_GadgetFromNumber(kText)); }

  // Columns of the text's line that hold anything but the background, and
  // whether a pixel row of it is drawn from `left` to `right`.
  static bool Ink(int x, int y) {
    const UIGadget& text = Gadget();
    const platform::RGBA background =
        platform::CanvasPixel(Canvas(), _UI_AbsoluteX(text) + text.DrawWidth - 4, y);
    const platform::RGBA pixel = platform::CanvasPixel(Canvas(), x, y);
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF)) > 80)
        return true;
    }
    return false;
  }
  static int RightmostInk() {
    const UITextLine& line = Gadget().Content->TextLines.at(0);
    int rightmost = -1;
    for (int x = _UI_AbsoluteX(Gadget()); x < _UI_AbsoluteX(Gadget()) + Gadget().DrawWidth - 8; ++x) {
      for (int y = line.Y; y < line.Y + line.Height; ++y) {
        if (Ink(x, y)) rightmost = x;
      }
    }
    return rightmost;
  }
  static bool Underlined(int left, int right) {
    const UITextLine& line = Gadget().Content->TextLines.at(0);
    for (int x = left; x < right; ++x) {
      if (!Ink(x, line.Y + line.Height - 1)) return false;
    }
    return true;
  }
};

TEST_F(InputMethodTest, CommittedTextIsTypedWholeWithOneChangeEvent) {
  Gadget().UpdateMode = UI_UpdateMode_Live;
  // Over a selection, as typing replaces it; the pair outside the Basic
  // Multilingual Plane stays one character.
  UIState.AnchorColumn = 2;
  Commit(u"\u00e9\U0001F600x");
  EXPECT_EQ(Text(), u"a\u00e9\U0001F600xd");
  EXPECT_EQ(UIState.CaretColumn, 5);
  EXPECT_EQ(UIState.AnchorColumn, 5);
  EXPECT_EQ(CountOf(TakePosted(), kText, UI_EventType_Change), 1);
  platform::headless::InjectKeyDown(Canvas(), platform::kKeyLeft);
  platform::headless::InjectKeyDown(Canvas(), platform::kKeyBackspace);
  Pump();
  EXPECT_EQ(Text(), u"a\u00e9xd") << "Backspace takes the pair whole";
}

TEST_F(InputMethodTest, CommittedCharactersPassTheAllowedAndBlockedListsOneByOne) {
  struct Case {
    const char* name;
    std::u16string allowed;
    std::u16string blocked;
    std::u16string commit;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"blocked pair", u"", u"\U0001F600", u"b\U0001F600e", u"abecd"},
      {"allowed pair", u"\U0001F600", u"", u"b\U0001F600\U0001F601", u"a\U0001F600cd"},
      // A pair's halves alone are not the pair.
      {"half of an allowed pair", u"\xD83D", u"", u"\U0001F600", u"acd"},
      {"control characters and lone halves", u"", u"", u"b\n\t\xD83D" u"e\xDE00", u"abecd"},
      {"nothing accepted", u"0", u"", u"xyz", u"acd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_SetGadgetText(kText, u"acd");
    Pump();
    SetCaret(1);
    _UI_EditExtra(Gadget()).AllowedChars = c.allowed;
    _UI_EditExtra(Gadget()).BlockedChars = c.blocked;
    Commit(c.commit);
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(InputMethodTest, PreeditIsDrawnUnderlinedAtTheCaretWithoutChangingTheText) {
  const int before = RightmostInk();
  const int caretX = UIState.CaretX;
  ASSERT_GT(before, caretX);
  Compose(u"XX", 2);
  EXPECT_EQ(Text(), u"acd");
  EXPECT_EQ(UIState.Preedit, u"XX");
  EXPECT_EQ(UIState.CaretX, caretX) << "the caret box stays at the composition's start";
  const UIThemeStyle& style = _UI_GadgetDrawingTheme(Gadget())->Editable;
  const int width = static_cast<int>(
      platform::MeasureTextWidth(style.Font, style.FontSize != 0 ? style.FontSize : 10, u"XX") + 0.5);
  ASSERT_GT(width, 4);
  EXPECT_TRUE(Underlined(caretX + 1, caretX + width - 1));
  EXPECT_NEAR(RightmostInk(), before + width, 1) << "what follows the caret makes room";
  // The caret the input method places its candidates by.
  int x = 0, y = 0, w = 0, h = 0;
  headless::CanvasTextCaret(Canvas(), x, y, w, h);
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({caretX, UIState.CaretY, 1, UIState.CaretHeight}));

  // Committed, it becomes text and the underline goes.
  Commit(u"\u00e9");
  EXPECT_EQ(Text(), u"a\u00e9cd");
  EXPECT_EQ(UIState.Preedit, u"");
  EXPECT_FALSE(Underlined(caretX + 1, caretX + width - 1));
}

TEST_F(InputMethodTest, KeysTheInputMethodTakesLeaveTheTextAlone) {
  Compose(u"ka", 2);
  for (int key : {platform::kKeyBackspace, platform::kKeyLeft, platform::kKeyReturn}) {
    headless::InjectTakenKeyDown(Canvas(), key);
    headless::InjectKeyUp(Canvas(), key);
  }
  Pump();
  EXPECT_EQ(Text(), u"acd");
  EXPECT_EQ(UIState.CaretColumn, 1);
  EXPECT_EQ(UIState.FocusGadget, _UI_GadgetFromNumber(kText)) << "Return did not end the edit";
  EXPECT_EQ(UIState.Preedit, u"ka");
  // A key it lets through still edits, and leaves the composition behind.
  const int resets = headless::CanvasTextInputResets(Canvas());
  Key(platform::kKeyRight);
  EXPECT_EQ(UIState.CaretColumn, 2);
  EXPECT_EQ(UIState.Preedit, u"");
  EXPECT_EQ(headless::CanvasTextInputResets(Canvas()), resets + 1);
}

TEST_F(InputMethodTest, TheEditsEndEndsTheCompositionAndTheTextInput) {
  ASSERT_TRUE(platform::CanvasTextInput(Canvas()));
  const int caretX = UIState.CaretX;
  Compose(u"XX", 1);
  ClickOn(kOther);
  EXPECT_EQ(UIState.FocusGadget, _UI_GadgetFromNumber(kOther)) << "the click takes the focus from the text";
  EXPECT_EQ(UIState.Preedit, u"");
  EXPECT_FALSE(platform::CanvasTextInput(Canvas()));
  EXPECT_EQ(Text(), u"acd");
  EXPECT_FALSE(Underlined(caretX + 1, caretX + 6));
  // With nothing edited, what an input method sends goes nowhere.
  Compose(u"XX", 1);
  Commit(u"x");
  EXPECT_EQ(UIState.Preedit, u"");
  EXPECT_EQ(Text(), u"acd");
}

}  // namespace
}  // namespace quillbox::toolkit::testing

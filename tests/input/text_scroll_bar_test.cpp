#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/input/input_fixture.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/drags.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/text_viewport.h"

namespace quillbox::toolkit::testing {
namespace {

// An editable multi-line Text filling the window, drawn once.
class TextScrollBarTest : public InputTest {
 protected:
  void Make(int lines, std::u16string_view line = u"line") {
    std::u16string text;
    for (int i = 0; i < lines; ++i) {
      if (i > 0) text += u'\n';
      text += line;
    }
    text_ = UI_Text(-1, Root(), 0, 0, text, UI_Align_Left | UI_Align_Top, UI_TextMode_MultiLine, 1);
    Pump();
  }
  UIGadget& Gadget() { return Record(text_); }
  UITextViewport View() { return _UI_TextViewport(Gadget()); }
  // Press and release at one point, the way back to an unscrolled, idle text.
  void PressAt(std::int64_t x, std::int64_t y) {
    Move(static_cast<int>(x), static_cast<int>(y));
    Press(static_cast<int>(x), static_cast<int>(y));
  }
  void Reset(std::int64_t x, std::int64_t y) {
    Release(static_cast<int>(x), static_cast<int>(y));
    _UI_EditExtra(Gadget()).PositionX = _UI_EditExtra(Gadget()).PositionY = 0;
    _UI_ShowTextRowsAt(Gadget(), View());
    headless::AdvanceClock(1000);
    Pump();
  }

  std::int32_t text_ = 0;
};

// Input follows the bars as drawn: a press one pixel inside a drawn edge
// reacts, one pixel outside does not.
TEST_F(TextScrollBarTest, ABarTakesPressesExactlyWhereItIsDrawn) {
  Make(200, std::u16string(300, u'w'));
  const UITextViewport view = View();
  ASSERT_TRUE(view.VerticalBar);
  ASSERT_TRUE(view.HorizontalBar);
  const UITextBox& vTrack = view.VerticalTrack;
  const UITextBox& vThumb = view.VerticalThumb;
  const UITextBox& hTrack = view.HorizontalTrack;
  const UITextBox& hThumb = view.HorizontalThumb;
  const std::int64_t thumbMiddleY = vThumb.Y + vThumb.Height / 2;
  const std::int64_t thumbMiddleX = hThumb.X + hThumb.Width / 2;
  enum Reaction { kCaret, kDragVertical, kDragHorizontal, kPageDown, kPageRight };
  struct Case {
    const char* Where;
    std::int64_t X, Y;
    Reaction Expected;
  };
  const Case cases[] = {
      {"vertical track, left edge", vTrack.X, thumbMiddleY, kDragVertical},
      {"left of the vertical track", vTrack.X - 1, thumbMiddleY, kCaret},
      {"vertical track, right edge", vTrack.X + vTrack.Width - 1, thumbMiddleY, kDragVertical},
      {"vertical thumb, bottom edge", vTrack.X + 2, vThumb.Y + vThumb.Height - 1, kDragVertical},
      {"vertical track below the thumb", vTrack.X + 2, vThumb.Y + vThumb.Height, kPageDown},
      {"horizontal track, top edge", thumbMiddleX, hTrack.Y, kDragHorizontal},
      {"above the horizontal track", thumbMiddleX, hTrack.Y - 1, kCaret},
      {"horizontal track, bottom edge", thumbMiddleX, hTrack.Y + hTrack.Height - 1, kDragHorizontal},
      {"horizontal track right of the thumb", hThumb.X + hThumb.Width, hTrack.Y + 2, kPageRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Where);
    UIState.CaretLine = UIState.CaretColumn = UIState.AnchorLine = UIState.AnchorColumn = 0;
    PressAt(c.X, c.Y);
    const bool dragging = UIState.ThumbDrag != 0 && UIState.ThumbDragGadget == _UI_GadgetHandle(Gadget());
    EXPECT_EQ(dragging, c.Expected == kDragVertical || c.Expected == kDragHorizontal);
    if (dragging) {
      EXPECT_EQ(UIState.ThumbDragVertical != 0, c.Expected == kDragVertical);
    }
    EXPECT_EQ(Gadget().Extra->PositionY, c.Expected == kPageDown ? view.VisibleHeight : 0);
    EXPECT_EQ(Gadget().Extra->PositionX, c.Expected == kPageRight ? view.VisibleWidth : 0);
    // Only a press on the text itself moves the caret.
    EXPECT_EQ(UIState.CaretLine != 0 || UIState.CaretColumn != 0, c.Expected == kCaret);
    Reset(c.X, c.Y);
  }
}

TEST_F(TextScrollBarTest, TenThousandLinesKeepAThumbOfTheMinimumLengthAndDraggingItReachesEveryLine) {
  Make(10000);
  const UITextViewport view = View();
  ASSERT_TRUE(view.VerticalBar);
  EXPECT_GE(view.VerticalThumb.Height, Window().ScrollBarSize);
  EXPECT_GE(static_cast<double>(view.VerticalThumb.Height) + 4, _UI_MinimumThumb(Gadget()));

  // Pull the thumb down one pixel at a time: every line is wholly shown at
  // some point on the way, and the last one at the end.
  const std::int64_t h = view.LineHeight;
  const std::int64_t x = view.VerticalTrack.X + view.VerticalTrack.Width / 2;
  std::int64_t y = view.VerticalThumb.Y + view.VerticalThumb.Height / 2;
  PressAt(x, y);
  ASSERT_EQ(UIState.ThumbDrag, 1);
  std::int64_t reached = -1;  // every line up to this one was wholly shown
  for (int step = 0; step < view.VisibleHeight && reached < 9999; ++step) {
    const std::int64_t top = Gadget().Extra->PositionY;
    const std::int64_t firstWhole = (top + h - 1) / h;
    const std::int64_t lastWhole = (top + view.VisibleHeight) / h - 1;
    ASSERT_LE(firstWhole, reached + 1) << "lines skipped at " << top;
    reached = std::max(reached, lastWhole);
    // The drag's own step, as the idle work takes it; redrawing the whole
    // window for every pixel would add nothing but time.
    headless::InjectMouseMove(Canvas(), static_cast<int>(x), static_cast<int>(++y), 0);
    do UI_WindowEvent();
    while (UIState.Event != 0);
    UIState.PrevDesktopMouseY = UIState.DesktopMouseY;
    UIState.DesktopMouseY = platform::DesktopMouseY();
    _UI_ThumbDragStep();
  }
  Pump();
  EXPECT_GE(reached, 9999);
  const UITextLine& last = Gadget().Content->TextLines.back();
  EXPECT_LE(last.Y + last.Height, view.Top + view.VisibleHeight) << "the last line is drawn whole";
  const UITextViewport end = View();
  EXPECT_GE(end.VerticalThumb.Height, Window().ScrollBarSize);
  EXPECT_EQ(end.VerticalThumb.Y + end.VerticalThumb.Height, end.VerticalTrack.Y + end.VerticalTrack.Height - 2);

  Move(static_cast<int>(x), -100);
  Release(static_cast<int>(x), -100);
  EXPECT_EQ(Gadget().Extra->PositionY, 0);
  EXPECT_EQ(Gadget().Extra->FirstVisibleRow, 0);
}

TEST_F(TextScrollBarTest, APressInTheTrackPagesTowardThePointerAndRepeatsWhileHeld) {
  Make(300);
  const UITextViewport view = View();
  const std::int64_t page = view.VisibleHeight;
  const std::int64_t x = view.VerticalTrack.X + view.VerticalTrack.Width / 2;
  const std::int64_t y = view.Top + page / 2;
  PressAt(x, y);
  EXPECT_EQ(UIState.ThumbDrag, 0);
  EXPECT_EQ(Gadget().Extra->PositionY, page);
  EXPECT_EQ(Gadget().Extra->FirstVisibleRow, page / view.LineHeight);
  headless::AdvanceClock(100);
  Pump();
  EXPECT_EQ(Gadget().Extra->PositionY, page) << "a pause before the first repeat";
  headless::AdvanceClock(300);
  Pump();
  EXPECT_EQ(Gadget().Extra->PositionY, 2 * page);
  for (int i = 0; i < 100; ++i) {
    headless::AdvanceClock(100);
    Pump();
  }
  // Stopped where the thumb reached the pointer, short of the end.
  const UITextViewport held = View();
  EXPECT_GT(held.VerticalThumb.Y + held.VerticalThumb.Height, y);
  EXPECT_LE(held.VerticalThumb.Y, y);
  EXPECT_LT(Gadget().Extra->PositionY, Gadget().Content->InnerHeight - page);
  EXPECT_EQ(UIState.CaretLine, 0) << "paging leaves the caret alone";
  const std::int32_t position = Gadget().Extra->PositionY;
  Release(static_cast<int>(x), static_cast<int>(y));
  headless::AdvanceClock(1000);
  Pump();
  EXPECT_EQ(Gadget().Extra->PositionY, position);

  const std::int64_t above = view.Top + 3;
  PressAt(x, above);
  Release(static_cast<int>(x), static_cast<int>(above));
  EXPECT_EQ(Gadget().Extra->PositionY, position - page);
}

// What drawing once did with a held button is the pointer's: the caret
// and anchor move by press, and the caret box drawn follows them.
TEST_F(TextScrollBarTest, APressMovesCaretAndAnchorAndTheDrawnCaretBoxFollows) {
  Make(2, u"abc");
  const UITextLine& second = Gadget().Content->TextLines[1];
  const std::int64_t x = second.X + second.Chars[1].X + 1;
  const std::int64_t y = second.Y + 2;
  PressAt(x, y);
  EXPECT_EQ(UIState.CaretLine, 1);
  EXPECT_EQ(UIState.CaretColumn, 1);
  EXPECT_EQ(UIState.AnchorLine, 1);
  EXPECT_EQ(UIState.AnchorColumn, 1);
  EXPECT_EQ(UIState.CaretX, second.X + second.Chars[1].X);
  EXPECT_EQ(UIState.CaretY, second.Y);
  // During a thumb drag the pointer leaves the caret alone.
  UIState.ThumbDrag = 1;
  UIState.ThumbDragGadget = _UI_GadgetHandle(Gadget());
  const UITextLine& first = Gadget().Content->TextLines[0];
  Move(first.X + 1, first.Y + 2);
  EXPECT_EQ(UIState.CaretLine, 1);
  Release(first.X + 1, first.Y + 2);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

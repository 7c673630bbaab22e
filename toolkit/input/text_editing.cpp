/*
 * Edits the lines of a text gadget and moves the caret and anchor, which UIState holds once for
 * whichever gadget is passed in. An edit first clamps both ends to the gadget's lines, has the
 * touched lines' Chars built, changes Chars, measures the line again, then sets the caret and
 * collapses the selection onto it. Caret moves change the caret alone, so the caller decides
 * whether the anchor follows or a selection grows. Nothing here scrolls by itself:
 * _UI_ScrollToCaret has to run afterwards to bring the caret into view.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/input/text_editing.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/text_viewport.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

// Tabs and line breaks are not in the set; the word scans end at a line's end because they are
// bounded by its length.
constexpr std::u16string_view kWordSeparators = u" .,+-!?;:";

bool IsSeparator(std::uint16_t c) { return kWordSeparators.find(static_cast<char16_t>(c)) != std::u16string_view::npos; }
// The two UTF-16 surrogate ranges. A character above U+FFFF takes one unit of each, high first:
// U+1F600 is D83D DE00.
bool IsHigh(std::uint16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(std::uint16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Counts the line break's characters too, unlike _UI_LineLength, which stops before them. Caret
// columns are bounded by the latter.
std::int32_t Count(const UITextLine& line) { return static_cast<std::int32_t>(line.Chars.size()); }

// Whether `column` falls between the two halves of a surrogate pair.
bool InsidePair(const UITextLine& line, std::int32_t column) {
  // Both bounds guard the two reads. With Chars a, D83D, DE00 only column 2 is inside; 1 and 3 are
  // the edges of the pair.
  return column > 0 && column < Count(line) && IsHigh(line.Chars[static_cast<std::size_t>(column - 1)].Char) &&
         IsLow(line.Chars[static_cast<std::size_t>(column)].Char);
}

std::int32_t LineCount(const UIGadget& gadget) { return static_cast<std::int32_t>(gadget.Content->TextLines.size()); }

// Gives the line with its Chars built, which indexing by column relies on. The index is not
// checked, so callers clamp first. The reference points into TextLines and dies once lines are
// inserted or erased before it or the vector reallocates.
UITextLine& Line(UIGadget& gadget, std::int32_t index) {
  UITextLine& line = _UI_EditContent(gadget).TextLines[static_cast<std::size_t>(index)];
  _UI_BuildEditLineChars(gadget, line);
  return line;
}

// There is no separate flag: a selection exists exactly when caret and anchor differ.
bool HasSelection() { return UIState.CaretLine != UIState.AnchorLine || UIState.CaretColumn != UIState.AnchorColumn; }

// Leaves the anchor alone, so on its own this extends or shrinks the selection; follow it with
// CollapseToCaret to end one.
void SetCaret(std::int32_t line, std::int32_t column) {
  UIState.CaretLine = line;
  UIState.CaretColumn = column;
}

void CollapseToCaret() {
  UIState.AnchorLine = UIState.CaretLine;
  UIState.AnchorColumn = UIState.CaretColumn;
}

struct Position {
  std::int32_t Line = 0;
  std::int32_t Column = 0;
};

// The line decides first, the column only within one line: (1, 9) is before (2, 0).
bool Before(const Position& a, const Position& b) { return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column); }

// The selection's two ends, earlier one first.
std::pair<Position, Position> SelectionRange() {
  Position a{UIState.CaretLine, UIState.CaretColumn};
  Position b{UIState.AnchorLine, UIState.AnchorColumn};
  // A selection made backwards has its caret before its anchor.
  if (Before(b, a)) std::swap(a, b);
  return {a, b};
}

// Sets the code unit only. The line must go through Remeasure before the X and Width of the new
// character are used for placing the caret.
UITextChar Char(std::uint16_t c) {
  UITextChar ch;
  ch.Char = c;
  return ch;
}

// Every edit ends here: the line is measured again and the gadget's Text
// no longer matches its lines.
void Remeasure(UIGadget& gadget, UITextLine& line) {
  _UI_MeasureTextLine(gadget, line);
  _UI_EditExtra(gadget).TextEdited = 1;
  // Read after measuring, since it needs the new Width. The maximum lets a line widen the content
  // but not narrow it: if InnerWidth is 300 and this line shrinks to 120, it stays 300.
  _UI_EditContent(gadget).InnerWidth = std::max(gadget.Content->InnerWidth, line.Width);
}

// The line's characters from the first after its text on: its line break.
std::vector<UITextChar> TakeBreak(UITextLine& line) {
  const auto from = line.Chars.begin() + _UI_LineLength(line);
  // Copied before the erase, which destroys these characters. A line without a break gives an
  // empty result and stays as it is.
  std::vector<UITextChar> lineBreak(from, line.Chars.end());
  line.Chars.erase(from, line.Chars.end());
  return lineBreak;
}

// Splits line `index` at `column`: the rest goes to a new line after it.
void BreakLine(UIGadget& gadget, std::int32_t index, std::int32_t column) {
  UITextLine& line = Line(gadget, index);
  UITextLine next;
  // The line's own break, if it has one, moves along with the rest, and the first half gets a new
  // one: "abcd\n" split at 2 becomes "ab\n" and "cd\n". Splitting at the end of a last line leaves
  // an empty new line.
  next.Chars.assign(line.Chars.begin() + column, line.Chars.end());
  line.Chars.erase(line.Chars.begin() + column, line.Chars.end());
  line.Chars.push_back(Char(u'\n'));
  // Measured before the insert below, which may move the lines and leave `line` dangling.
  Remeasure(gadget, line);
  Remeasure(gadget, next);
  _UI_EditContent(gadget).TextLines.insert(gadget.Content->TextLines.begin() + index + 1, std::move(next));
}

// Appends line `index + 1` to line `index`, dropping the break between.
void JoinWithNext(UIGadget& gadget, std::int32_t index) {
  UITextLine& line = Line(gadget, index);
  // Called for its effect alone: it builds the next line's Chars, without which the insert below
  // would copy nothing and the text would be lost.
  Line(gadget, index + 1);
  TakeBreak(line);
  UITextLine& next = _UI_EditContent(gadget).TextLines[static_cast<std::size_t>(index + 1)];
  // The next line's own break comes along, so the joined line ends the way the next one did.
  line.Chars.insert(line.Chars.end(), next.Chars.begin(), next.Chars.end());
  _UI_EditContent(gadget).TextLines.erase(gadget.Content->TextLines.begin() + index + 1);
  Remeasure(gadget, _UI_EditContent(gadget).TextLines[static_cast<std::size_t>(index)]);
}

void EnsureLine(UIGadget& gadget) {
  if (gadget.Content->TextLines.empty()) {
    UITextLine line;
    Remeasure(gadget, line);
    _UI_EditContent(gadget).TextLines.push_back(std::move(line));
  }
}

// One line's characters as text, whether or not they were measured yet.
std::u16string LineText(const UITextLine& line, std::int32_t from, std::int32_t to) {
  std::u16string text;
  if (line.Chars.empty()) {
    // The test keeps a reversed range from turning into a huge unsigned length.
    if (from < to) text = line.Text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    return text;
  }
  for (std::int32_t i = from; i < to; ++i) text += static_cast<char16_t>(line.Chars[static_cast<std::size_t>(i)].Char);
  return text;
}

// The line's size with its break, from whichever of Chars and Text currently holds it.
std::int32_t UnitsOf(const UITextLine& line) {
  return static_cast<std::int32_t>(line.Chars.empty() ? line.Text.size() : line.Chars.size());
}

// The text's lines, their placement and where a column's character sits,
// as text drawing lays them out.
struct CaretGeometry {
  UITextViewport View;
  std::int64_t Top = 0;  // of line 0, scrolled
};

CaretGeometry Geometry(UIGadget& gadget) {
  CaretGeometry g;
  g.View = _UI_TextViewport(gadget);
  // The height is widened before multiplying, so that a long text does not overflow 32 bits.
  g.Top = _UI_TextLinesTop(gadget, g.View, std::int64_t{g.View.LineHeight} * LineCount(gadget));
  return g;
}

// Depends on the measured Width, so the line has to be built before this is asked.
std::int64_t LineLeft(const UIGadget& gadget, const UITextViewport& view, const UITextLine& line) {
  return _UI_TextLineLeft(gadget, view, line.Width);
}

// The column in characters [from, to) of the line whose left edge is at
// `x0` (the row's first character at x0): before the character whose left
// half holds x, after it for its right half.
std::int32_t ColumnAt(const UITextLine& line, std::int32_t from, std::int32_t to, std::int64_t x0, std::int64_t x,
                      std::int32_t end) {
  if (from >= to || x < x0) return from;
  // X counts from the start of the whole line. Subtracting the first character's X makes a wrapped
  // row begin at x0 as well.
  const std::int64_t base = line.Chars[static_cast<std::size_t>(from)].X;
  for (std::int32_t i = from; i < to; ++i) {
    const UITextChar& c = line.Chars[static_cast<std::size_t>(i)];
    const std::int64_t left = x0 + c.X - base;
    // Doubled, so the halves of an odd width need no fractions.
    if (x < left + c.Width) return std::min(2 * (x - left) < c.Width ? i : i + 1, end);
  }
  return end;
}

// Rows of a line wrapped at draw time: the index of each row's first
// character, as text drawing breaks them.
std::vector<std::int32_t> WrappedRows(const UITextLine& line, std::int64_t width) {
  // `r` is the X at which the current row starts and `s` the width gathered on it so far. With
  // characters 10 wide and a width of 45, "ab cd ef." gives rows starting at 0, 3 and 6: at index
  // 3 the next separator is at 50, and at index 6 it is at 80 - 30 = 50, both over 45.
  std::vector<std::int32_t> rows{0};
  const std::int32_t count = Count(line);
  std::int64_t r = 0;
  std::int32_t next = -1;
  std::vector<std::int32_t> nextStop(static_cast<std::size_t>(count), -1);
  // Running backwards finds, in one pass, the nearest separator at or after each character; -1
  // means none is left, and then no row is started.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    if (IsSeparator(line.Chars[static_cast<std::size_t>(i)].Char)) next = i;
    nextStop[static_cast<std::size_t>(i)] = next;
  }
  std::int64_t s = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t stop = nextStop[static_cast<std::size_t>(i)];
    // Looks ahead to the end of the word, so that a word which would cross the edge moves to the
    // next row before its first character is counted.
    if (stop >= 0 && line.Chars[static_cast<std::size_t>(stop)].X - r > width) {
      r += s;
      s = 0;
      rows.push_back(i);
    }
    s += line.Chars[static_cast<std::size_t>(i)].Width;
  }
  return rows;
}

void PlaceInWrappedText(UIGadget& gadget, const CaretGeometry& g, std::int64_t x, std::int64_t y) {
  std::int64_t top = g.Top;
  const std::int64_t h = g.View.LineHeight;
  const std::int32_t lines = LineCount(gadget);
  for (std::int32_t k = 0; k < lines; ++k) {
    UITextLine& line = Line(gadget, k);
    const std::vector<std::int32_t> rows = WrappedRows(line, g.View.VisibleWidth);
    const std::int64_t x0 = LineLeft(gadget, g.View, line);
    const std::int32_t length = _UI_LineLength(line);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const bool lastRow = r + 1 == rows.size();
      // The last row of the last line takes every y below it, so a point under the text still
      // places the caret.
      if (y < top + h || (lastRow && k == lines - 1)) {
        const std::int32_t from = rows[r];
        // A row ends where the next one starts; the limit to `length` keeps the caret before the
        // line break.
        const std::int32_t to = lastRow ? length : rows[r + 1];
        SetCaret(k, ColumnAt(line, from, std::min(to, length), x0, x, std::min(to, length)));
        return;
      }
      top += h;
    }
  }
}

}  // namespace

// Brings caret and anchor, possibly left over from other text, to valid places in this gadget.
// Each end is corrected on its own, so a selection that still fits survives. The lines of both
// ends have their Chars built afterwards.
void _UI_ClampCaret(UIGadget& gadget) {
  const std::int32_t lines = LineCount(gadget);
  if (lines == 0) {
    SetCaret(0, 0);
    CollapseToCaret();
    return;
  }
  auto clamp = [&](std::int32_t& line, std::int32_t& column) {
    line = std::clamp(line, 0, lines - 1);
    const UITextLine& record = Line(gadget, line);
    column = std::clamp(column, 0, _UI_LineLength(record));
    if (InsidePair(record, column)) --column;
  };
  clamp(UIState.CaretLine, UIState.CaretColumn);
  clamp(UIState.AnchorLine, UIState.AnchorColumn);
}

// Moves the caret only, so a drag can extend from the anchor; just a gadget without lines
// collapses both to the start.
void _UI_PlaceCaret(UIGadget& gadget, std::int32_t x, std::int32_t y) {
  if (gadget.Content->TextLines.empty()) {
    SetCaret(0, 0);
    CollapseToCaret();
    return;
  }
  const CaretGeometry g = Geometry(gadget);
  // A point above the first line leaves the caret where it was.
  if (y < g.Top) return;
  if ((gadget.Content->TextMode & UI_TextMode_WordWrap) && !gadget.Editable) {
    PlaceInWrappedText(gadget, g, x, y);
    return;
  }
  const std::int32_t last = LineCount(gadget) - 1;
  const std::int32_t first = std::clamp(gadget.Extra->FirstVisibleRow, 0, last);
  // The lower bound is `first`, not 0, which also keeps the range for the clamp of `band` in
  // order.
  const std::int32_t lastVisible = std::clamp(gadget.Content->LastVisibleRow, first, last);
  const std::int64_t band = (std::int64_t{y} - g.Top) / g.View.LineHeight;
  const std::int32_t index = static_cast<std::int32_t>(std::clamp<std::int64_t>(band, first, lastVisible));
  UITextLine& line = Line(gadget, index);
  const std::int32_t length = _UI_LineLength(line);
  SetCaret(index, ColumnAt(line, 0, length, LineLeft(gadget, g.View, line), x, length));
  if (InsidePair(line, UIState.CaretColumn)) --UIState.CaretColumn;
}

void _UI_SelectWord(UIGadget& gadget) {
  if (gadget.Content->TextLines.empty()) return;
  _UI_ClampCaret(gadget);
  const UITextLine& line = Line(gadget, UIState.CaretLine);
  const std::int32_t length = _UI_LineLength(line);
  // There is no character to start from, and length - 1 below would be a negative index.
  if (length == 0) {
    CollapseToCaret();
    return;
  }
  // Kept on an existing character even when the caret is at the line's end. In "foo bar", column 7
  // starts at 6, finds the space at 3 and selects 4 to 7. If the start is itself a separator, the
  // anchor lands after it and the caret before it, so that separator alone is selected.
  const std::int32_t start = std::min(UIState.CaretColumn > 0 ? UIState.CaretColumn : 1, length - 1);
  std::int32_t anchor = 0;
  for (std::int32_t i = start; i >= 0; --i) {
    if (IsSeparator(line.Chars[static_cast<std::size_t>(i)].Char)) {
      anchor = i + 1;
      break;
    }
  }
  std::int32_t caret = length;
  for (std::int32_t i = start; i < length; ++i) {
    if (IsSeparator(line.Chars[static_cast<std::size_t>(i)].Char)) {
      caret = i;
      break;
    }
  }
  UIState.AnchorLine = UIState.CaretLine;
  UIState.AnchorColumn = anchor;
  UIState.CaretColumn = caret;
}

// Reads Chars as they are, since a const gadget cannot have them built; _UI_CaretRight builds the
// line first. The result is a column on the caret's line, or 0 if that line does not exist.
std::int32_t _UI_NextWordStop(const UIGadget& gadget) {
  if (UIState.CaretLine < 0 || UIState.CaretLine >= LineCount(gadget)) return 0;
  const UITextLine& line = gadget.Content->TextLines[static_cast<std::size_t>(UIState.CaretLine)];
  const std::int32_t length = _UI_LineLength(line);
  // Starts past the caret, so a separator right at the caret is not found again: in "foo bar",
  // column 0 goes to 3 and column 3 to 7.
  for (std::int32_t i = std::max(UIState.CaretColumn + 1, 0); i < length; ++i) {
    if (IsSeparator(line.Chars[static_cast<std::size_t>(i)].Char)) return i;
  }
  return length;
}

std::int32_t _UI_PrevWordStop(const UIGadget& gadget) {
  if (UIState.CaretLine < 0 || UIState.CaretLine >= LineCount(gadget)) return 0;
  const UITextLine& line = gadget.Content->TextLines[static_cast<std::size_t>(UIState.CaretLine)];
  const std::int32_t length = _UI_LineLength(line);
  // Stops are before separators, as in the other direction: in "foo bar", column 7 goes to 3 and
  // column 3 to 0. Index 0 needs no test, since the fallback gives 0 too. The result may equal the
  // caret's column, which _UI_CaretLeft corrects.
  for (std::int32_t i = std::min(std::max(UIState.CaretColumn - 1, 1), length - 1); i >= 1; --i) {
    if (IsSeparator(line.Chars[static_cast<std::size_t>(i)].Char)) return i;
  }
  return 0;
}

void _UI_DeleteSelection(UIGadget& gadget) {
  if (gadget.Content->TextLines.empty()) return;
  // Also moves the ends out of surrogate pairs, so the erase does not cut a character in half.
  _UI_ClampCaret(gadget);
  if (!HasSelection()) return;
  const auto [start, end] = SelectionRange();
  UITextLine& first = Line(gadget, start.Line);
  if (start.Line == end.Line) {
    first.Chars.erase(first.Chars.begin() + start.Column, first.Chars.begin() + end.Column);
  } else {
    UITextLine& lastLine = Line(gadget, end.Line);
    // From the end column on, with the last line's break, so the merged line keeps that ending.
    std::vector<UITextChar> rest(lastLine.Chars.begin() + end.Column, lastLine.Chars.end());
    UITextLine& startLine = _UI_EditContent(gadget).TextLines[static_cast<std::size_t>(start.Line)];
    startLine.Chars.erase(startLine.Chars.begin() + start.Column, startLine.Chars.end());
    startLine.Chars.insert(startLine.Chars.end(), rest.begin(), rest.end());
    _UI_EditContent(gadget).TextLines.erase(gadget.Content->TextLines.begin() + start.Line + 1, gadget.Content->TextLines.begin() + end.Line + 1);
  }
  Remeasure(gadget, _UI_EditContent(gadget).TextLines[static_cast<std::size_t>(start.Line)]);
  SetCaret(start.Line, start.Column);
  CollapseToCaret();
  // Halves of a pair brought together by the deletion are one character.
  _UI_ClampCaret(gadget);
}

// Works on clamped copies of the ends and leaves UIState and the lines untouched, which is why it
// must cope with lines whose Chars are not built.
std::u16string _UI_SelectedText(const UIGadget& gadget) {
  std::u16string text;
  const std::int32_t lines = LineCount(gadget);
  if (lines == 0 || !HasSelection()) return text;
  auto [start, end] = SelectionRange();
  start.Line = std::clamp(start.Line, 0, lines - 1);
  end.Line = std::clamp(end.Line, 0, lines - 1);
  for (std::int32_t k = start.Line; k <= end.Line; ++k) {
    const UITextLine& line = gadget.Content->TextLines[static_cast<std::size_t>(k)];
    // Unmeasured lines hold their text (with its line feed) in Text.
    std::int32_t length = UnitsOf(line);
    if (line.Chars.empty()) {
      while (length > 0 && (line.Text[static_cast<std::size_t>(length - 1)] == u'\n' ||
                            line.Text[static_cast<std::size_t>(length - 1)] == u'\r')) {
        --length;
      }
    } else {
      length = _UI_LineLength(line);
    }
    const std::int32_t from = k == start.Line ? std::clamp(start.Column, 0, length) : 0;
    // Starting the range at `from` rules out a reversed one when columns were cut to a shorter
    // line.
    const std::int32_t to = k == end.Line ? std::clamp(end.Column, from, length) : length;
    text += LineText(line, from, to);
    // Written as CR LF whatever break the line stores, and only between lines, so the text does
    // not end with one of its own.
    if (k < end.Line) text += u"\r\n";
  }
  return text;
}

// Inserts at the caret without removing a selection, and ends by collapsing it; to replace
// selected text, call _UI_DeleteSelection first.
void _UI_InsertText(UIGadget& gadget, std::u16string_view text) {
  const bool singleLine = (gadget.Content->TextMode & UI_TextMode_SingleLine) != 0;
  // Pasted text arrives with any line ending; each one is one break.
  std::vector<std::u16string> pieces(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      // Takes CR LF as one break: "a\r\nb\rc" gives three pieces.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      // With SingleLine the break is dropped and the text runs on, so "a\nb" is inserted as "ab".
      if (!singleLine) pieces.emplace_back();
      continue;
    }
    pieces.back() += c;
  }
  EnsureLine(gadget);
  _UI_ClampCaret(gadget);
  const std::int32_t index = UIState.CaretLine;
  UITextLine& line = Line(gadget, index);
  const std::int32_t column = UIState.CaretColumn;
  // Includes the line's break, which thus ends up after the last piece.
  std::vector<UITextChar> tail(line.Chars.begin() + column, line.Chars.end());
  line.Chars.erase(line.Chars.begin() + column, line.Chars.end());
  for (char16_t c : pieces.front()) line.Chars.push_back(Char(c));

  std::vector<UITextLine> added;
  for (std::size_t p = 1; p < pieces.size(); ++p) {
    // Fetched anew for each piece because emplace_back can move the earlier ones. New lines wait
    // in `added` so that `line` stays valid until they are all inserted at once.
    UITextLine& previous = p == 1 ? line : added.back();
    previous.Chars.push_back(Char(u'\n'));
    Remeasure(gadget, previous);
    UITextLine& next = added.emplace_back();
    for (char16_t c : pieces[p]) next.Chars.push_back(Char(c));
  }
  UITextLine& current = added.empty() ? line : added.back();
  // Taken before the tail is added, so it marks the end of the inserted text. Inserting "a\nb" at
  // column 1 of "xyz\n" gives "xa\n" and "byz\n", with the caret one line down at column 1.
  const std::int32_t caretColumn = Count(current);
  current.Chars.insert(current.Chars.end(), tail.begin(), tail.end());
  Remeasure(gadget, current);
  const std::int32_t caretLine = index + static_cast<std::int32_t>(added.size());
  if (!added.empty()) {
    _UI_EditContent(gadget).TextLines.insert(gadget.Content->TextLines.begin() + index + 1, std::make_move_iterator(added.begin()),
                            std::make_move_iterator(added.end()));
  }
  // A typed high half before a lone low half (or the reverse) completes a
  // pair: the caret goes after the character it made.
  const UITextLine& finished = gadget.Content->TextLines[static_cast<std::size_t>(caretLine)];
  SetCaret(caretLine, InsidePair(finished, caretColumn) ? caretColumn + 1 : caretColumn);
  CollapseToCaret();
}

void _UI_CaretRight(UIGadget& gadget, bool word) {
  if (gadget.Content->TextLines.empty()) return;
  _UI_ClampCaret(gadget);
  const UITextLine& line = Line(gadget, UIState.CaretLine);
  const std::int32_t length = _UI_LineLength(line);
  // At the end of a line the caret steps over the break to the next line's start; on the last line
  // it stays.
  if (UIState.CaretColumn >= length) {
    if (UIState.CaretLine + 1 < LineCount(gadget)) SetCaret(UIState.CaretLine + 1, 0);
    return;
  }
  std::int32_t column = word ? _UI_NextWordStop(gadget) : UIState.CaretColumn + 1;
  if (column <= UIState.CaretColumn) column = UIState.CaretColumn + 1;
  // Steps over a whole pair: with a, D83D, DE00, column 1 goes to 2, which is inside, and so on to
  // 3.
  if (InsidePair(line, column)) ++column;
  UIState.CaretColumn = std::min(column, length);
}

void _UI_CaretLeft(UIGadget& gadget, bool word) {
  if (gadget.Content->TextLines.empty()) return;
  _UI_ClampCaret(gadget);
  if (UIState.CaretColumn == 0) {
    // Goes to the end of the previous line's text, before its break.
    if (UIState.CaretLine > 0) SetCaret(UIState.CaretLine - 1, _UI_LineLength(Line(gadget, UIState.CaretLine - 1)));
    return;
  }
  const UITextLine& line = Line(gadget, UIState.CaretLine);
  std::int32_t column = word ? _UI_PrevWordStop(gadget) : UIState.CaretColumn - 1;
  // Makes a word step move at least one column: in "a b" with the caret at 1, _UI_PrevWordStop
  // finds the space at 1 itself, and this turns it into 0.
  if (column >= UIState.CaretColumn) column = UIState.CaretColumn - 1;
  if (InsidePair(line, column)) --column;
  UIState.CaretColumn = std::max(column, 0);
}

void _UI_DeleteBackward(UIGadget& gadget) {
  if (gadget.Content->TextLines.empty()) return;
  _UI_ClampCaret(gadget);
  if (HasSelection()) return _UI_DeleteSelection(gadget);
  const std::int32_t index = UIState.CaretLine;
  if (UIState.CaretColumn > 0) {
    UITextLine& line = Line(gadget, index);
    std::int32_t from = UIState.CaretColumn - 1;
    // Deletes both halves when the caret is behind a pair, so no lone half remains.
    if (InsidePair(line, from)) --from;
    line.Chars.erase(line.Chars.begin() + from, line.Chars.begin() + UIState.CaretColumn);
    Remeasure(gadget, line);
    SetCaret(index, from);
  } else if (index > 0) {
    // Taken before joining, since afterwards the line's length covers both texts and the seam is
    // lost.
    const std::int32_t joint = _UI_LineLength(Line(gadget, index - 1));
    JoinWithNext(gadget, index - 1);
    SetCaret(index - 1, joint);
  }
  CollapseToCaret();
  // Deleting a character between two lone halves makes them a pair around the caret: D83D, x, DE00
  // with the caret at 2 leaves it at 1, inside, and it moves to 0.
  _UI_ClampCaret(gadget);
}

void _UI_DeleteForward(UIGadget& gadget) {
  EnsureLine(gadget);
  _UI_ClampCaret(gadget);
  if (HasSelection()) return _UI_DeleteSelection(gadget);
  const std::int32_t index = UIState.CaretLine;
  UITextLine& line = Line(gadget, index);
  const std::int32_t column = UIState.CaretColumn;
  // The limit excludes the break, which is removed only by joining the lines. At the end of the
  // last line nothing is deleted.
  if (column < _UI_LineLength(line)) {
    const std::int32_t to = InsidePair(line, column + 1) ? column + 2 : column + 1;
    line.Chars.erase(line.Chars.begin() + column, line.Chars.begin() + to);
    Remeasure(gadget, line);
  } else if (index + 1 < LineCount(gadget)) {
    JoinWithNext(gadget, index);
  }
  CollapseToCaret();
  _UI_ClampCaret(gadget);
}

void _UI_BreakLine(UIGadget& gadget) {
  EnsureLine(gadget);
  // A selection is replaced by the break, so the split happens where it began.
  _UI_DeleteSelection(gadget);
  _UI_ClampCaret(gadget);
  BreakLine(gadget, UIState.CaretLine, UIState.CaretColumn);
  SetCaret(UIState.CaretLine + 1, 0);
  CollapseToCaret();
}

void _UI_SelectAll(UIGadget& gadget) {
  const std::int32_t lines = LineCount(gadget);
  UIState.AnchorLine = 0;
  UIState.AnchorColumn = 0;
  if (lines == 0) {
    SetCaret(0, 0);
    return;
  }
  // The caret goes to the end, before any break of the last line. A single empty line therefore
  // counts as no selection.
  SetCaret(lines - 1, _UI_LineLength(Line(gadget, lines - 1)));
}

namespace {

// Scrolls so that `rows` lines from FirstVisibleRow hold the caret's line.
void ShowCaretLine(UIGadget& gadget, std::int32_t rows) {
  const std::int32_t lines = LineCount(gadget);
  const std::int32_t caret = UIState.CaretLine;
  if (caret < gadget.Extra->FirstVisibleRow) {
    _UI_EditExtra(gadget).FirstVisibleRow = caret;
    _UI_EditContent(gadget).LastVisibleRow = caret + rows - 1;
  }
  if (caret > gadget.Content->LastVisibleRow) {
    _UI_EditContent(gadget).LastVisibleRow = caret;
    _UI_EditExtra(gadget).FirstVisibleRow = caret - rows + 1;
  }
  // Scrolled to the end, the last line is the last one shown.
  if (gadget.Content->LastVisibleRow > lines - 1) {
    _UI_EditContent(gadget).LastVisibleRow = lines - 1;
    _UI_EditExtra(gadget).FirstVisibleRow = lines - rows;
  }
  // With fewer lines than rows the step above goes negative: 3 lines in 5 rows give -2, which
  // becomes 0.
  _UI_EditExtra(gadget).FirstVisibleRow = std::max(gadget.Extra->FirstVisibleRow, 0);
}

// Counts whole lines only: a height of 95 with lines of 20 gives 4. At least one is reported, so
// even a very low gadget has a row for the caret.
std::int32_t RowsShown(const UITextViewport& view) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(view.VisibleHeight / view.LineHeight, 1, INT32_MAX));
}

}  // namespace

void _UI_ScrollToCaret(UIGadget& gadget) {
  UITextViewport view = _UI_TextViewport(gadget);
  const std::int32_t h = view.LineHeight;
  const std::int32_t rows = RowsShown(view);
  ShowCaretLine(gadget, rows);
  // The lines now shown may bring a horizontal bar (or take it away), which
  // changes how many lines fit: place again with what they will need.
  view = _UI_TextViewportFor(gadget, gadget.Extra->FirstVisibleRow, gadget.Extra->FirstVisibleRow + rows);
  if (RowsShown(view) != rows) {
    _UI_EditContent(gadget).LastVisibleRow = gadget.Extra->FirstVisibleRow + RowsShown(view) - 1;
    ShowCaretLine(gadget, RowsShown(view));
  }
  const std::int32_t caret = UIState.CaretLine;
  const std::int32_t lines = LineCount(gadget);
  // The vertical position is always a whole number of lines, derived from FirstVisibleRow. CaretY
  // and CaretX are measured from the start of the text, without scrolling.
  _UI_EditExtra(gadget).PositionY = layout::Narrow(std::int64_t{h} * gadget.Extra->FirstVisibleRow);
  UIState.CaretY = layout::Narrow(std::int64_t{h} * caret);

  std::int64_t x = 0;
  if (caret >= 0 && caret < lines) {
    const UITextLine& line = Line(gadget, caret);
    const std::int32_t column = std::clamp(UIState.CaretColumn, 0, Count(line));
    // Before a line break the caret takes the break character's X; only past the last character is
    // the line's Width needed.
    x = column < Count(line) ? line.Chars[static_cast<std::size_t>(column)].X : line.Width;
  }
  const std::int64_t w = view.VisibleWidth;
  std::int64_t position = gadget.Extra->PositionX;
  if (x < position) {
    position = x;
  } else if (x > position + w) {
    position = gadget.Content->InnerWidth - w;
  }
  // The maximum comes last so that content narrower than the view ends at 0: an InnerWidth of 80
  // in a width of 100 gives -20 first.
  position = std::max<std::int64_t>(std::min<std::int64_t>(position, gadget.Content->InnerWidth - w), 0);
  _UI_EditExtra(gadget).PositionX = layout::Narrow(position);
  UIState.CaretX = layout::Narrow(x);
  _UI_InvalidateGadget(gadget, false);
}

}  // namespace quillbox::toolkit

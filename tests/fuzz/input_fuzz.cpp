// Any bytes, as a stream of pointer, key, text, input-method, clipboard,
// resize and clock events on a window that holds every kind of gadget, must
// leave the toolkit consistent after every event: caret and selection inside
// the focused text, the input method's composition only on it, line records
// well formed, table indices and selection valid, scroll positions in range,
// and every gadget UIState names alive. A screen reader listens throughout,
// walks the accessible tree now and then, asks again about the nodes it met
// before, and acts on them (tests/fuzz/access_probe.h).
//
// Set QUILLBOX_INPUT_FUZZ_TRACE=1 to print the events as they are injected,
// which is how a crashing input becomes a readable reproduction.
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/fuzz/access_probe.h"
#include "tests/fuzz/headless_toolkit.h"
#include "toolkit/input/focus.h"
#include "toolkit/render/drop_down_list.h"
#include "toolkit/toolkit.h"

namespace {

using namespace quillbox;
using namespace quillbox::toolkit;
namespace headless = quillbox::platform::headless;

constexpr int kWindow = 0;
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 360;
// Bounds each input's work, so one input cannot run for seconds.
constexpr int kMaxOperations = 300;
// How often the accessible tree is walked between operations.
constexpr int kOperationsBetweenAccessWalks = 64;
// Pump counts the calls to UI_WindowEvent in one drain against this number. An event whose
// handling posts another one would otherwise loop until the fuzzer's time limit, with no message
// to say why.
constexpr int kMaxEventsPerPump = 20000;

// ---------------------------------------------------------------- failures and tracing

const bool tracing = std::getenv("QUILLBOX_INPUT_FUZZ_TRACE") != nullptr;
// Names what ran last, for the first words of Fail's message. Pump switches it between "an event"
// and "an update", so a broken rule can be laid to event handling or to the redraw. It points at
// string literals, so nothing owns or frees it.
const char* stage = "start-up";

// Ends the process with a trap after printing, so the fuzzer keeps the input as a crash. The
// format attribute makes the compiler check the arguments against the format string, which matters
// because these calls are rarely reached in a normal run.
[[noreturn]] __attribute__((format(printf, 1, 2))) void Fail(const char* format, ...) {
  std::fprintf(stderr, "input_fuzz: invariant broken after %s: ", stage);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  __builtin_trap();
}

// The test for tracing is inside the call, so the arguments are worked out even when nothing is
// printed. Keep them cheap and free of reads from the stream, or a trace run could behave
// differently from a plain one.
__attribute__((format(printf, 1, 2))) void Trace(const char* format, ...) {
  if (!tracing) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

// Text for messages: ASCII as it is, every other unit escaped.
std::string Escaped(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // Six characters and the terminator need seven bytes; a char16_t never has more than four
      // hex digits, so eight are enough.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  return out;
}

// Errors the toolkit reports to itself while only being used through
// events; not faults by themselves, so each distinct one is shown once.
void ShowNewErrors() {
  // Static, so it outlives the input: a message is printed once per process and not again for each
  // of the many inputs that run into it.
  static std::set<std::u16string> seen;
  for (const std::u16string& message : _UI_ErrorLog()) {
    if (seen.insert(message).second) std::fprintf(stderr, "input_fuzz: toolkit reported %s\n", Escaped(message).c_str());
  }
  // The messages stay in the log until cleared, and clearing comes after the loop because the loop
  // holds references into that log.
  _UI_ClearErrorLog();
}

// Handed to StartHeadlessToolkit as the dialog handler. It does not return, so no input can go on
// past a dialog.
[[noreturn]] void UnexpectedDialog(const headless::DialogRecord& dialog) {
  Fail("a %s dialog opened: %s", dialog.Kind.c_str(), Escaped(dialog.Text).c_str());
}

// ---------------------------------------------------------------- the window

struct Scene {
  // Handles in the order BuildWindow made the tables: tree, list, cells. NextPoint looks one up
  // and uses the record without a test, so the tables have to live as long as the input does.
  std::vector<std::int32_t> Tables;
  std::vector<std::int32_t> Gadgets;  // every gadget, for aiming the pointer
};
Scene scene;
// Holds node ids between walks, which mean something only for the toolkit instance they came from.
// That is why each input starts with an empty probe.
quillbox::fuzz::AccessProbe probe;

// Texts stay short: every character of a text is measured and drawn on
// its own, and each input draws the whole window once.
const std::u16string kMultiLineText = u"Two words.\nA \U0001F600\U0001F680 pair\r\n\ntab\tand \r\nend";

// Makes rows whose texts are out of order, so that sorting has something to do: the first fields
// run A, H, O, V, C and the digits 0, 3, 6, 9, 2. Line feeds split each item into five fields. For
// a tree the levels also skip steps, going from 1 straight to 3 and from 0 to 2, as a careless
// program might ask for.
void AddRows(std::int32_t table, int count, bool tree) {
  static const std::int32_t levels[] = {0, 1, 2, 2, 1, 3, 0, 1, 0, 2, 1, 1};
  for (int i = 0; i < count; ++i) {
    const char16_t letter = static_cast<char16_t>(u'A' + (i * 7) % 26);
    const char16_t digit = static_cast<char16_t>(u'0' + (i * 3) % 10);
    const std::u16string fields = {letter, u'\n', digit, u'\n', u'1', u'\n', u'x', u'\n', digit};
    UI_AddGadgetItem(table, -1, fields, tree ? levels[i % std::size(levels)] : 0);
  }
}

// Stacks four rows in one box: tables and buttons, choosers, small gadgets, then texts and panels.
// Their heights of 120, 34, 26 and 180 add up to the window's 360, so a resize to anything lower
// leaves part of them without room.
void BuildWindow() {
  UI_OpenWindow(kWindow, 10, 20, kWindowWidth, kWindowHeight, u"Fuzz",
                platform::kWindowSystemMenu | platform::kWindowSizeable);
  const std::int32_t main = UI_VBox(-1, UI_WindowRootGadget(kWindow), 0, 0);
  UI_SetGadgetAttribute(main, UI_Attribute_Expand, UI_Expand_No);

  // Tables: a tree, a multi-select one whose rows are dragged, resized and
  // dropped on each other, and one of every cell type with sortable columns.
  const std::int32_t top = UI_HBox(-1, main, 0, 120);
  const std::int32_t treeArea = UI_ScrollArea(-1, top, 160, 120);
  const std::int32_t tree = UI_Table(-1, treeArea, 0, 0, 0);
  UI_AddTableColumn(tree, u"Tree", UI_GadgetType_Tree);
  UI_AddTableColumn(tree, u"Name", UI_GadgetType_Text, UI_Column_Sortable);
  AddRows(tree, 12, true);

  const std::int32_t listArea = UI_ScrollArea(-1, top, 170, 120);
  const std::int32_t list = UI_Table(-1, listArea, 0, 0, 2);
  // With multiple selection on, CheckTable leaves out its single-selection rules for this table;
  // the tree and the table of cell types are still held to them.
  UI_SetGadgetAttribute(list, UI_Attribute_MultiSelect, 1);
  UI_SetGadgetAttribute(list, UI_Attribute_RowsDraggable, 1);
  UI_SetGadgetAttribute(list, UI_Attribute_RowsResizable, 1);
  UI_SetGadgetAttribute(list, UI_Attribute_ColumnsResizable, 1);
  UI_SetGadgetAttribute(list, UI_Attribute_AllowDrag, 1);
  // Rows take the table's drop types when they are added.
  _UI_EditContent(*_UI_Gadget(list)).DropTypes = {UI_GadgetType_Item, UI_GadgetType_Button, UI_GadgetType_Table};
  UI_AddTableColumn(list, u"Name", UI_GadgetType_Text, UI_Column_Sortable);
  UI_AddTableColumn(list, u"Size", UI_GadgetType_Text, UI_Column_Sortable | UI_Column_Filterable);
  AddRows(list, 14, false);

  const std::int32_t buttonArea = UI_ScrollArea(-1, top, 0, 120);
  // The box is 312 high inside an area of 120, so the lower buttons are reached only by scrolling.
  const std::int32_t buttons = UI_VBox(-1, buttonArea, 100, 12 * 26);
  for (int i = 0; i < 12; ++i) {
    const std::int32_t button = UI_Button(-1, buttons, 0, 22, std::u16string(1, static_cast<char16_t>(u'a' + i)), 0);
    // Buttons 0, 3, 6 and 9 get a tooltip, and the next line makes 0, 5 and 10 draggable. Button 0
    // has both, so a tooltip and a drag can meet on one gadget.
    if (i % 3 == 0) UI_SetGadgetTooltip(button, u"Tip", u"A tooltip that wraps");
    if (i % 5 == 0) UI_SetGadgetAttribute(button, UI_Attribute_AllowDrag, 1);
  }

  // Choosers and values.
  const std::int32_t middle = UI_HBox(-1, main, 0, 34);
  const std::int32_t checks = UI_ComboBox(-1, middle, 90, 30, u"Checks", 4);
  for (const char16_t* entry : {u"a", u"b", u"c", u"d", u"e"}) UI_AddGadgetItem(checks, -1, entry);
  const std::int32_t combo = UI_ComboBox(-1, middle, 90, 30, u"Long", 0);
  // Forty entries make a list far longer than the other combo box's five. Entries 26 to 39 repeat
  // the letters a to n, so a text does not identify an entry.
  for (int i = 0; i < 40; ++i) UI_AddGadgetItem(combo, -1, std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
  const std::int32_t track = UI_TrackBar(-1, middle, 100, 30, 0, 100, 0, 0, 0);
  UI_SetGadgetAttribute(track, UI_Attribute_Steps, 5);
  UI_SetGadgetTooltip(track, u"", u"Track");
  // A range that crosses zero, with half steps set below, reaches negative and fractional values
  // that the 0 to 100 bar with its step of 5 does not.
  const std::int32_t live = UI_TrackBar(-1, middle, 24, 34, -50, 50, 0, 0, 0x10);
  UI_SetGadgetAttribute(live, UI_Attribute_UpdateMode, UI_UpdateMode_Live);
  UI_SetGadgetAttribute(live, UI_Attribute_Steps, 0.5);
  const std::int32_t toggle = UI_Button(-1, middle, 60, 30, u"Toggle", 1);
  _UI_EditContent(*_UI_Gadget(toggle)).DropTypes = {UI_GadgetType_Item, UI_GadgetType_Button};

  const std::int32_t third = UI_HBox(-1, main, 0, 26);
  for (const char16_t* caption : {u"L", u"C", u"R"}) UI_Button(-1, third, 30, 26, caption, 3);
  UI_CheckBox(-1, third, 60, 26, u"Chk");
  UI_ProgressBar(-1, third, 60, 26, u"%", 0, 100);
  UI_Image(-1, third, platform::CreateImage(16, 16, 0xFF3366CCu), 26, 26, 0x60, UI_ImageMode_SizeFit);
  UI_Empty(-1, third, 10, 26);
  const std::int32_t grid = UI_Grid(-1, third, 60, 26, 2);
  for (int i = 0; i < 4; ++i) UI_Button(-1, grid, 0, 0, u"", 1);

  // Texts and panels.
  const std::int32_t bottom = UI_HBox(-1, main, 0, 180);
  const std::int32_t fields = UI_VBox(-1, bottom, 90, 0);
  UI_Text(-1, fields, 0, 24, u"a \U0001F600 b", 0, UI_TextMode_SingleLine, 1);
  const std::int32_t allowed = UI_Text(-1, fields, 0, 24, u"12", 0, UI_TextMode_SingleLine, 1);
  // The emoji takes two code units, so the filter has to treat the pair as one character; letting
  // a single half through would leave broken text in the field.
  _UI_EditExtra(*_UI_Gadget(allowed)).AllowedChars = u"0123456789abc\U0001F600";
  const std::int32_t blocked = UI_Text(-1, fields, 0, 24, u"", 0, UI_TextMode_SingleLine, 1);
  _UI_EditExtra(*_UI_Gadget(blocked)).BlockedChars = u" x";
  UI_SetGadgetAttribute(blocked, UI_Attribute_UpdateMode, UI_UpdateMode_Live);
  UI_Text(-1, fields, 0, 24, u"ro", 0, UI_TextMode_SingleLine, 0);
  UI_Text(-1, bottom, 90, 0, kMultiLineText, UI_Align_Left | UI_Align_Top, UI_TextMode_MultiLine, 1);
  const std::int32_t textArea = UI_ScrollArea(-1, bottom, 70, 0);
  std::u16string longText;
  // Twenty lines, "aa" to "at", each ended by a line feed, so the text also ends in a break with
  // nothing after it.
  for (int i = 0; i < 20; ++i) longText += std::u16string{u'a', static_cast<char16_t>(u'a' + i), u'\n'};
  UI_Text(-1, textArea, 160, 400, longText, UI_Align_Left | UI_Align_Top, UI_TextMode_MultiLine, 1);

  const std::int32_t tabs = UI_Panel(-1, bottom, 0, 0, u"", UI_PanelMode_Multi, 0);
  const std::int32_t page1 = UI_VBox(-1, tabs, 0, 0);
  UI_SetGadgetText(page1, u"E");
  UI_Text(-1, page1, 0, 50, u"a tab\nb", 0, UI_TextMode_MultiLine | UI_TextMode_WordWrap, 1);
  UI_Button(-1, page1, 0, 24, u"t", 1);
  const std::int32_t page2 = UI_ScrollArea(-1, tabs, 0, 0);
  UI_SetGadgetText(page2, u"C");
  const std::int32_t cells = UI_Table(-1, page2, 0, 0, 0);
  UI_AddTableColumn(cells, u"T", UI_GadgetType_Text, UI_Column_Sortable);
  UI_AddTableColumn(cells, u"B", UI_GadgetType_Button, UI_Column_Sortable);
  UI_AddTableColumn(cells, u"C", UI_GadgetType_CheckBox, UI_Column_Sortable);
  UI_AddTableColumn(cells, u"O", UI_GadgetType_ComboBox);
  UI_AddTableColumn(cells, u"K", UI_GadgetType_TrackBar, UI_Column_Sortable);
  UI_AddTableColumn(cells, u"P", UI_GadgetType_ProgressBar);
  AddRows(cells, 8, false);
  const std::int32_t page3 = UI_VBox(-1, tabs, 0, 0);
  UI_SetGadgetText(page3, u"F");
  const std::int32_t fold1 = UI_Panel(-1, page3, 0, 60, u"1", UI_PanelMode_Collapsible, 2);
  UI_Button(-1, fold1, 0, 0, u"i", 0);
  const std::int32_t fold2 = UI_Panel(-1, page3, 0, 60, u"2", UI_PanelMode_Collapsible, 2);
  UI_Text(-1, fold2, 0, 0, u"f", 0, UI_TextMode_MultiLine, 1);

  const std::int32_t fold3 = UI_Panel(-1, bottom, 60, 100, u"O", UI_PanelMode_Collapsible, 0);
  UI_CheckBox(-1, fold3, 0, 0, u"c");

  // Set last, once all three handles exist. CollectGadgets lists the same tables again among the
  // other gadgets, so the pointer can be aimed at them in two ways.
  scene.Tables = {tree, list, cells};
}

// Goes depth first, parent before children, and so takes in table rows and what hangs under them.
// It keeps handles instead of pointers, and those are looked up again at each use. It has to run
// after BuildWindow, since gadgets added later would not be listed.
void CollectGadgets(UIGadget& gadget) {
  scene.Gadgets.push_back(_UI_GadgetHandle(gadget));
  for (UIGadget& child : gadget.Children) CollectGadgets(child);
}

// Looks the window up on each call and does not test the result, so it may be used only while the
// window is open, from BuildWindow until the platform shuts down.
UIWindow& Window() { return *_UI_Window(kWindow); }

// ---------------------------------------------------------------- invariants

bool IsHigh(std::uint16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(std::uint16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A line's code units, whether its Chars were built or it still holds Text.
struct Units {
  // A reference, not a copy: a Units must not outlive its line or be kept across anything that
  // edits the text.
  const UITextLine& Line;
  // Chooses between Chars and Text by the same test as the index operator, so an index below Size
  // is valid in whichever one is read. A line with neither has size 0.
  std::size_t Size() const { return Line.Chars.empty() ? Line.Text.size() : Line.Chars.size(); }
  char16_t operator[](std::size_t i) const {
    return Line.Chars.empty() ? Line.Text[i] : static_cast<char16_t>(Line.Chars[i].Char);
  }
};

// Caret columns of a line: its units without the line break.
std::int32_t CaretColumns(const Units& units) {
  // Drops a trailing line feed and a carriage return directly before it. "and \r\n" has six units
  // and four caret columns, while a carriage return with no line feed after it still counts as a
  // column.
  std::size_t length = units.Size();
  if (length > 0 && units[length - 1] == u'\n') {
    --length;
    if (length > 0 && units[length - 1] == u'\r') --length;
  }
  return static_cast<std::int32_t>(length);
}

void CheckLines(const UIGadget& text) {
  const std::size_t count = text.Content->TextLines.size();
  if ((text.Content->TextMode & UI_TextMode_SingleLine) && count > 1) Fail("single-line text has %zu lines", count);
  for (std::size_t k = 0; k < count; ++k) {
    const Units units{text.Content->TextLines[k]};
    const std::size_t size = units.Size();
    std::size_t feed = 0;
    while (feed < size && units[feed] != u'\n') ++feed;
    // Here feed is the index of the first line feed, or the size if there is none. "ab\n" gives 2
    // of 3 units and passes; "a\nb" gives 1 of 3 and fails, because those are really two lines.
    if (feed + 1 < size) Fail("line %zu of %zu has a line feed at %zu of %zu units", k, count, feed, size);
    // The last line alone may do without a break. An earlier line without one would run into the
    // next when the lines are joined.
    if (k + 1 < count && feed == size) Fail("line %zu of %zu has no line break", k, count);
  }
}

void CheckPosition(const UIGadget& text, const char* name, std::int32_t line, std::int32_t column) {
  const std::int32_t lines = static_cast<std::int32_t>(text.Content->TextLines.size());
  if (lines == 0) {
    // With no lines there is nothing to index, so 0:0 is the one position accepted.
    if (line != 0 || column != 0) Fail("%s at %d:%d in a text without lines", name, line, column);
    return;
  }
  if (line < 0 || line >= lines) Fail("%s line %d of %d", name, line, lines);
  const Units units{text.Content->TextLines[static_cast<std::size_t>(line)]};
  const std::int32_t length = CaretColumns(units);
  const std::int32_t size = static_cast<std::int32_t>(units.Size());
  // A column equal to the length is allowed: it is the caret behind the last character and before
  // the line break.
  if (column < 0 || column > length) Fail("%s column %d on line %d of %d columns", name, column, line, length);
  // For "a", a space and U+1F600, the pair fills units 2 and 3, so columns 2 and 4 pass and column
  // 3 fails. The bounds keep both reads inside the line; size counts the line break, so a column
  // at the caret length may still look at it.
  if (column > 0 && column < size &&
      IsHigh(units[static_cast<std::size_t>(column - 1)]) && IsLow(units[static_cast<std::size_t>(column)])) {
    Fail("%s at %d:%d splits the surrogate pair %04X %04X", name, line, column,
         static_cast<unsigned>(units[static_cast<std::size_t>(column - 1)]),
         static_cast<unsigned>(units[static_cast<std::size_t>(column)]));
  }
}

// The focus is a live, shown, enabled gadget of the window that can take it,
// or none; an edited text's caret and anchor stand inside it.
void CheckFocus() {
  if (UIState.FocusGadget <= 0) return;
  const UIGadget* focus = _UI_GadgetRecord(UIState.FocusGadget);
  if (!focus) return;  // reported with the other handles
  if (focus->Window != kWindow) Fail("focus on a gadget of window %d", focus->Window);
  if (!_UI_FocusReachable(*focus)) {
    Fail("focus on a gadget of type %d that cannot hold it (disabled %d, hidden %d)", focus->Type, focus->Disabled,
         focus->Hidden);
  }
  // The caret and the anchor live in UIState and not in the gadget, so they say something about a
  // text only while a text has the focus.
  if (focus->Type != UI_GadgetType_Text) return;
  CheckPosition(*focus, "caret", UIState.CaretLine, UIState.CaretColumn);
  CheckPosition(*focus, "anchor", UIState.AnchorLine, UIState.AnchorColumn);
}

// The input method's composition: only characters a line can show, its
// cursor inside it and off the middle of a pair; once the loop is idle, kept
// only for the edited text, whose canvas alone takes text.
void CheckComposition(bool idle) {
  const std::u16string& preedit = UIState.Preedit;
  for (std::size_t i = 0; i < preedit.size(); ++i) {
    const char16_t c = preedit[i];
    // Each half is judged by its own neighbour: a high one needs a low one after it, a low one a
    // high one before it. In high, high, low the first unit fails; in high, low, low the last one
    // does.
    const bool paired = (IsHigh(c) && i + 1 < preedit.size() && IsLow(preedit[i + 1])) ||
                        (IsLow(c) && i > 0 && IsHigh(preedit[i - 1]));
    if (c < 0x20 || c == 0x7F || ((IsHigh(c) || IsLow(c)) && !paired)) Fail("pre-edit holds %04X", static_cast<unsigned>(c));
  }
  const std::int32_t cursor = UIState.PreeditCursor;
  if (cursor < 0 || static_cast<std::size_t>(cursor) > preedit.size()) Fail("pre-edit cursor %d of %zu", cursor, preedit.size());
  // The loop above has already shown that a low half follows its high half, so finding one at the
  // cursor is enough to know that the cursor stands inside a pair.
  if (cursor > 0 && static_cast<std::size_t>(cursor) < preedit.size() && IsLow(preedit[static_cast<std::size_t>(cursor)])) {
    Fail("pre-edit cursor %d splits a pair", cursor);
  }
  // Between events the composition and the focus may disagree for a while, because the update
  // brings them together. Pump therefore asks for the rest only after _UI_UpdateWindows has run.
  if (!idle) return;
  if (!preedit.empty() && (UIState.TextInputGadget == 0 || UIState.TextInputGadget != UIState.FocusGadget)) {
    Fail("pre-edit kept for %d while %d has the focus", UIState.TextInputGadget, UIState.FocusGadget);
  }
  // Compared both ways: text input left on with no edited text fails, and so does an edited text
  // whose canvas takes no input.
  if (platform::CanvasTextInput(Window().Canvas) != (UIState.TextInputGadget != 0)) {
    Fail("text input %s while the edited text is %d", platform::CanvasTextInput(Window().Canvas) ? "on" : "off",
         UIState.TextInputGadget);
  }
}

// CheckState calls this first. CheckFocus returns quietly when the focused gadget has no record
// and relies on the report having been made here.
void CheckHandles() {
  const struct {
    const char* Name;
    std::int32_t Handle;
  } fields[] = {
      {"HoverGadget", UIState.HoverGadget},         {"PressedGadget", UIState.PressedGadget},
      {"FocusGadget", UIState.FocusGadget},         {"ThumbDragGadget", UIState.ThumbDragGadget},
      {"DragSource", UIState.DragSource},           {"PopupGadget", UIState.PopupGadget},
  };
  for (const auto& field : fields) {
    if (field.Handle > 0 && !_UI_GadgetRecord(field.Handle)) Fail("%s %d is no live gadget", field.Name, field.Handle);
  }
  // An open list needs a live combo box behind it. NextPoint depends on this when it aims at the
  // list, since it uses the box's record without another test.
  if (UIState.PopupOpen) {
    const UIGadget* box = _UI_GadgetRecord(UIState.PopupGadget);
    if (!box || box->Type != UI_GadgetType_ComboBox) Fail("an open list without its combo box");
  }
}

// An index of -1 stands for none, so an empty table passes with -1 and nothing else. The sign is
// tested before the cast, which would turn a negative index into a huge one.
void CheckIndex(const char* name, std::int32_t index, std::size_t count) {
  if (index < -1 || (index >= 0 && static_cast<std::size_t>(index) >= count)) {
    Fail("table %s %d of %zu", name, index, count);
  }
}

// A row of a tree is hidden exactly when a row it hangs under is collapsed.
void CheckTreeRows(const UIGadget& table) {
  // Used as a stack. With levels 0, 1, 2, 2, 1, the fifth row pops everything of level 1 or deeper
  // and is left with the root alone. If the second row is collapsed, the third and fourth must be
  // hidden and the fifth must not.
  std::vector<std::pair<std::int32_t, bool>> open;  // sub-level, expanded: the rows above that hold the next
  std::size_t index = 0;
  for (const UIGadget& row : table.Children) {
    while (!open.empty() && open.back().first >= row.SubLevel) open.pop_back();
    bool shown = true;
    for (const auto& above : open) shown = shown && above.second;
    if ((row.Hidden == 0) != shown) Fail("tree row %zu is %s under its branch", index, row.Hidden ? "hidden" : "shown");
    open.emplace_back(row.SubLevel, row.Expand != 0);
    ++index;
  }
}

void CheckTable(const UIGadget& table) {
  const std::size_t rows = table.Children.size();
  CheckIndex("HoverRow", table.Extra->HoverRow, rows);
  CheckIndex("ResizeRow", table.Extra->ResizeRow, rows);
  CheckIndex("HoverColumn", table.Extra->HoverColumn, table.Extra->Columns.size());
  CheckIndex("ResizeColumn", table.Extra->ResizeColumn, table.Extra->Columns.size());
  // The selection is a row index kept as a floating-point number, so it must be whole and from -1
  // to one below the row count. Written as a negated equality, the first test also rejects NaN,
  // which would slip through both comparisons after it.
  if (!(table.Value == std::floor(table.Value)) || table.Value < -1 || table.Value >= static_cast<double>(rows)) {
    Fail("table selection %g of %zu rows", table.Value, rows);
  }
  std::size_t selected = 0;
  std::size_t index = 0;
  for (const UIGadget& row : table.Children) {
    if (row.Value != 0 && row.Value != 1) Fail("row %zu selection %g", index, row.Value);
    if (row.Value != 0) ++selected;
    ++index;
  }
  if (!table.Extra->MultiSelect) {
    if (selected > 1) Fail("%zu rows selected in a single-selection table", selected);
    // The range test above makes this step through the children valid; it must stay ahead of it.
    // The table's own index and the mark on the row are two records of one fact and have to agree.
    if (table.Value >= 0 && std::next(table.Children.begin(), static_cast<std::ptrdiff_t>(table.Value))->Value == 0) {
      Fail("the selected row %g is not marked", table.Value);
    }
  }
  if (_UI_HasTreeColumn(table)) CheckTreeRows(table);
}

void CheckGadget(const UIGadget& gadget) {
  switch (gadget.Type) {
    case UI_GadgetType_Text: CheckLines(gadget); break;
    case UI_GadgetType_Table: CheckTable(gadget); break;
    case UI_GadgetType_ComboBox:
      // A position equal to the number of entries passes, which lets an empty list stand at 0.
      if (gadget.Extra->PositionY < 0 || static_cast<std::size_t>(gadget.Extra->PositionY) > gadget.Children.size()) {
        Fail("combo list scrolled to %d of %zu entries", gadget.Extra->PositionY, gadget.Children.size());
      }
      break;
    case UI_GadgetType_TrackBar:
      // The negation makes NaN fail, as both comparisons are false for it.
      if (!(gadget.Value >= gadget.Extra->Min && gadget.Value <= gadget.Extra->Max)) {
        Fail("track bar at %g outside %g .. %g", gadget.Value, gadget.Extra->Min, gadget.Extra->Max);
      }
      break;
    default: break;
  }
  // Exclusive buttons form a group through their parent: at most one of them may be down, and none
  // down is fine. Exclusive buttons under another parent do not count.
  if (gadget.Type == UI_GadgetType_Button && gadget.Extra->Exclusive && gadget.Value != 0) {
    for (const UIGadget& sibling : _UI_GadgetRecord(gadget.Parent)->Children) {
      if (&sibling != &gadget && sibling.Type == gadget.Type && sibling.Extra->Exclusive && sibling.Value != 0) {
        Fail("two exclusive buttons down");
      }
    }
  }
  for (const UIGadget& child : gadget.Children) CheckGadget(child);
}

void CheckState() {
  CheckHandles();
  CheckFocus();
  CheckComposition(false);
  CheckGadget(Window().Root);
}

// After a redraw every scroll area that was drawn sits inside the range
// its layout gives it. The range comes from the content's size, as layout
// takes it: the pointer walk overwrites InnerWidth and InnerHeight with the
// content size, which layout then raises to the visible size again.
void CheckScrollArea(const UIGadget& area) {
  // An area still marked dirty has not been laid out since its last change, so its old position
  // proves nothing. The scrolled content is the first child; with no child there is nothing to
  // measure.
  if (area.Children.empty() || area.Dirty || area.ChildDirty) return;
  const UIGadget& content = area.Children.front();
  const std::int64_t w = area.DrawWidth;
  const std::int64_t h = area.DrawHeight;
  const std::int64_t b = Window().ScrollBarSize;
  const std::int64_t cw = area.Extra->LockWidth ? w : content.Width;
  const std::int64_t ch = area.Extra->LockHeight ? h : content.Height;
  // A bar on one axis takes room from the other and can force a second bar. With a view of 100 x
  // 100, bars of 10 and content of 95 x 150, the vertical bar is needed outright; that leaves 90
  // of width, less than 95, so the horizontal bar comes too.
  const bool horizontal = !area.Extra->LockWidth && (cw > w || (ch > h && cw > w - b));
  const bool vertical = !area.Extra->LockHeight && (ch > h || (cw > w && ch > h - b));
  const std::int64_t innerWidth = std::max(cw, horizontal ? w - b : w);
  const std::int64_t innerHeight = std::max(ch, vertical ? h - b : h);
  // The visible width shrinks by the vertical bar and the visible height by the horizontal one. In
  // the example above the position may reach 95 - 90 = 5 across and 150 - 90 = 60 down. A locked
  // axis cannot scroll and must stay at 0.
  const std::int64_t maxX = area.Extra->LockWidth ? 0 : std::max<std::int64_t>(0, innerWidth - (vertical ? w - b : w));
  const std::int64_t maxY =
      area.Extra->LockHeight ? 0 : std::max<std::int64_t>(0, innerHeight - (horizontal ? h - b : h));
  if (area.Extra->PositionX < 0 || area.Extra->PositionX > maxX || area.Extra->PositionY < 0 ||
      area.Extra->PositionY > maxY) {
    Fail("scroll area at %d, %d outside 0..%lld, 0..%lld (content %lld x %lld, drawn %lld x %lld)",
         area.Extra->PositionX, area.Extra->PositionY, static_cast<long long>(maxX), static_cast<long long>(maxY),
         static_cast<long long>(cw), static_cast<long long>(ch), static_cast<long long>(w), static_cast<long long>(h));
  }
}

// Only what is shown is laid out by a redraw.
void CheckShown(const UIGadget& gadget) {
  if (gadget.Hidden) return;
  if (gadget.Type == UI_GadgetType_ScrollArea) CheckScrollArea(gadget);
  if (gadget.Type == UI_GadgetType_Table) return;
  if (gadget.Type == UI_GadgetType_Panel) {
    // A panel lays out one child at a time, so only that one is followed. The index is tested
    // because a panel may have no child to show.
    const std::int32_t shown = _UI_PanelShownChild(gadget);
    if (shown >= 0 && static_cast<std::size_t>(shown) < gadget.Children.size()) {
      CheckShown(*std::next(gadget.Children.begin(), shown));
    }
    return;
  }
  for (const UIGadget& child : gadget.Children) CheckShown(child);
}

// ---------------------------------------------------------------- the event loop

void Pump() {
  // Takes events until UI_WindowEvent reports 0, checking the state after each one, the final
  // empty one included. Then it updates the windows and adds the checks that hold only when
  // nothing is pending: the settled composition and the scroll ranges that layout has just worked
  // out.
  int events = 0;
  do {
    stage = "an event";
    UI_WindowEvent();
    CheckState();
    if (++events > kMaxEventsPerPump) Fail("the event queue never empties");
  } while (UIState.Event != 0);
  stage = "an update";
  _UI_UpdateWindows();
  CheckState();
  CheckComposition(true);
  CheckShown(Window().Root);
}

// ---------------------------------------------------------------- reading the stream

struct Stream {
  const std::uint8_t* Data;
  std::size_t Size;
  bool Empty() const { return Size == 0; }
  // Gives 0 once the data has run out, so an operation cut short by the end of the input still
  // completes, with zeros for what is missing.
  std::uint8_t Byte() {
    if (Size == 0) return 0;
    --Size;
    return *Data++;
  }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
};

struct Point {
  int X = 0;
  int Y = 0;
};
// The point NextPoint chose last, whatever event it was for. Relative moves start from it, so
// StartScene sets it back to the origin to keep inputs independent.
Point pointer;

std::int32_t Scaled(std::uint8_t fraction, std::int64_t length) {
  // Takes a fraction in 256ths, which cannot reach the full length: 128 of 100 gives 50 and 255
  // gives 99, still inside. A length of 0 or less is treated as 1 and gives 0.
  return static_cast<std::int32_t>(fraction * std::max<std::int64_t>(length, 1) / 256);
}

const UIGadget& AnyGadget(Stream& in) {
  // The remainder needs a list that is not empty, so CollectGadgets must have run before the first
  // operation.
  const std::int32_t handle = scene.Gadgets[in.Word() % scene.Gadgets.size()];
  return *_UI_GadgetRecord(handle);
}

// Where the next pointer event happens: mostly inside the window, often
// aimed at a gadget, its far edges (scroll bars), a table's column or row
// edge, or the open combo list; sometimes far outside.
Point NextPoint(Stream& in) {
  const UIWindow& window = Window();
  Point p;
  switch (in.Byte() % 8) {
    case 0:
    case 1:
      // For a window 480 wide this gives -32 to 511, a margin of 32 on each side. It uses the
      // current size, so it follows earlier resizes.
      p.X = in.Word() % (window.Width + 64) - 32;
      p.Y = in.Word() % (window.Height + 64) - 32;
      break;
    case 2:
    case 3: {
      const UIGadget& g = AnyGadget(in);
      p.X = _UI_AbsoluteX(g) + Scaled(in.Byte(), g.DrawWidth);
      p.Y = _UI_AbsoluteY(g) + Scaled(in.Byte(), g.DrawHeight);
      break;
    }
    case 4: {
      const UIGadget& g = AnyGadget(in);
      // Up to 23 pixels in from the right or the bottom edge, where scroll bars lie. For a gadget
      // at 100 that is 160 wide, an inset of 0 gives x 259, its last column; the other coordinate
      // keeps its place along the edge.
      const int inset = in.Byte() % 24;
      p.X = _UI_AbsoluteX(g) + Scaled(in.Byte(), g.DrawWidth);
      p.Y = _UI_AbsoluteY(g) + Scaled(in.Byte(), g.DrawHeight);
      if (in.Byte() & 1) {
        p.X = _UI_AbsoluteX(g) + g.DrawWidth - 1 - inset;
      } else {
        p.Y = _UI_AbsoluteY(g) + g.DrawHeight - 1 - inset;
      }
      break;
    }
    case 5: {
      if (UIState.PopupOpen) {
        UIGadget* box = _UI_GadgetRecord(UIState.PopupGadget);
        const UIDropDownGeometry g = _UI_DropDownGeometry(*box);
        p.X = _UI_AbsoluteX(*box) + Scaled(in.Byte(), box->DrawWidth);
        // Half the time the point moves into the list's scroll bar. A list without a bar would
        // make this a remainder by 0, hence the lower bound of 1.
        if (in.Byte() & 1) p.X = _UI_AbsoluteX(*box) + box->DrawWidth - 1 - in.Byte() % std::max(g.ScrollBar, 1);
        p.Y = g.Top + Scaled(in.Byte(), g.Height);
        break;
      }
      const UIGadget& table = *_UI_GadgetRecord(scene.Tables[in.Byte() % scene.Tables.size()]);
      const int x = _UI_AbsoluteX(table);
      const int y = _UI_AbsoluteY(table);
      // From -1 to 2 pixels around the edge, so presses land on both sides of the line where
      // resizing starts.
      const int nudge = in.Byte() % 4 - 1;
      if ((in.Byte() & 1) && !table.Extra->Columns.empty()) {
        const UITableColumn& column = table.Extra->Columns[in.Byte() % table.Extra->Columns.size()];
        // The right edge of a column, at the height of the titles. Titles that stay fixed move
        // down through the table as it scrolls, so the scroll position is added for them; without
        // it the point would miss them in a scrolled table.
        p.X = x + column.X + column.Width + nudge;
        p.Y = y + (table.Extra->FixedColumnTitles ? table.Extra->PositionY : 0) + table.Extra->ColumnTitleHeight / 2;
      } else if (!table.Children.empty()) {
        const UIGadget& row = *std::next(table.Children.begin(), in.Byte() % table.Children.size());
        p.X = x + (table.Extra->FixedRowTitles ? table.Extra->PositionX : 0) + table.Extra->RowTitleWidth / 2;
        p.Y = y + row.DrawY + row.Height + nudge;
      }
      break;
    }
    case 6:
      // Moves at most 128 pixels from the last point, which produces short drags and small steps
      // across a border.
      p.X = pointer.X + static_cast<std::int8_t>(in.Byte());
      p.Y = pointer.Y + static_cast<std::int8_t>(in.Byte());
      break;
    default:
      p.X = static_cast<std::int16_t>(in.Word());
      p.Y = static_cast<std::int16_t>(in.Word());
      break;
  }
  pointer = p;
  return p;
}

// Appends to out and returns the last unit added. Mostly that is one unit, but the emoji case adds
// a whole pair, so callers should take the text from out.
char16_t AnyChar(Stream& in, std::u16string& out) {
  const std::uint8_t kind = in.Byte();
  const std::uint8_t value = in.Byte();
  char16_t c = 0;
  switch (kind % 8) {
    case 0:
    case 1: c = static_cast<char16_t>(0x20 + value % 95); break;
    case 2: c = u" .,+-!?;:\r\n"[value % 11]; break;
    // Control characters: remainders 0 to 31 stand for themselves and 32 becomes 0x7F, the one
    // control character above the printable ones.
    case 3: c = static_cast<char16_t>(value % 33 == 32 ? 0x7F : value % 32); break;
    // A high half by itself, as broken input would bring. The value gives eight bits and the top
    // two bits of kind the rest, so all of D800 to DBFF can be reached; kind 0xC4 with value 0xFF
    // gives DBFF. The next case does the same for low halves.
    case 4: c = static_cast<char16_t>(0xD800 + (value << 2 | kind >> 6)); break;
    case 5: c = static_cast<char16_t>(0xDC00 + (value << 2 | kind >> 6)); break;
    case 6:
      // A proper pair, from U+1F600 to U+1F64F, to set against the lone halves of the two cases
      // before.
      out += static_cast<char16_t>(0xD83D);
      c = static_cast<char16_t>(0xDE00 + value % 0x50);
      break;
    default: c = static_cast<char16_t>(value | in.Byte() << 8); break;
  }
  out += c;
  return c;
}

int AnyKey(Stream& in) {
  static const int keys[] = {
      platform::kKeyLeft,   platform::kKeyRight,  platform::kKeyUp,     platform::kKeyDown,     platform::kKeyHome,
      platform::kKeyEnd,    platform::kKeyBackspace, platform::kKeyDelete, platform::kKeyReturn, 'A',
      'C',                  'X',                  'V',                  platform::kKeyTab,      platform::kKeyEscape,
      platform::kKeyPageUp, platform::kKeyPageDown, platform::kKeyInsert, platform::kKeyShift,  platform::kKeyControl,
      ' ',                  platform::kKeyAlt,    platform::kKeyTab,    platform::kKeyTab,
  };
  const std::uint8_t pick = in.Byte();
  // The table has 24 entries, so the 240 lower picks spread over it evenly, ten for each. Tab is
  // listed three times to move the focus more often. The remaining 16 picks take the next byte as
  // a raw key code, known or not.
  return pick < 240 ? keys[pick % std::size(keys)] : in.Byte();
}

// Mostly -5 to 5 notches, as the remainder keeps the sign: 253 is read as -3 and stays -3. The two
// highest picks give the ends of int, where multiplying by a scroll step or changing the sign
// would overflow.
int AnyWheel(Stream& in) {
  const std::uint8_t pick = in.Byte();
  if (pick == 255) return std::numeric_limits<int>::max();
  if (pick == 254) return std::numeric_limits<int>::min();
  return static_cast<std::int8_t>(pick) % 6;
}

int Canvas() { return Window().Canvas; }

void Press(int button, Point p, int modifiers) {
  Trace("down %d at %d,%d mod %d", button, p.X, p.Y, modifiers);
  headless::InjectButtonDown(Canvas(), button, p.X, p.Y, modifiers);
}

void Release(int button, Point p, int modifiers) {
  Trace("up %d at %d,%d mod %d", button, p.X, p.Y, modifiers);
  headless::InjectButtonUp(Canvas(), button, p.X, p.Y, modifiers);
}

void Move(Point p, int modifiers) {
  Trace("move to %d,%d mod %d", p.X, p.Y, modifiers);
  headless::InjectMouseMove(Canvas(), p.X, p.Y, modifiers);
}

void Key(int key, int modifiers, bool down) {
  Trace("key %s 0x%X mod %d", down ? "down" : "up", static_cast<unsigned>(key), modifiers);
  if (down) {
    headless::InjectKeyDown(Canvas(), key, modifiers);
  } else {
    headless::InjectKeyUp(Canvas(), key, modifiers);
  }
}

void Type(std::u16string_view text) {
  Trace("type \"%s\"", Escaped(text).c_str());
  // One event for each code unit, so a surrogate pair arrives as two separate halves, unlike
  // Commit, which hands over the text in one piece.
  for (const char16_t c : text) headless::InjectInput(Canvas(), c);
}

void Commit(std::u16string_view text) {
  Trace("input method commits \"%s\"", Escaped(text).c_str());
  headless::InjectText(Canvas(), text);
}

// The cursor comes from a signed byte and may be negative or far past the text. CheckComposition
// then demands that what the toolkit keeps lies inside the composition.
void Compose(std::u16string_view text, int cursor) {
  Trace("input method composes \"%s\" cursor %d", Escaped(text).c_str(), cursor);
  headless::InjectPreedit(Canvas(), text, cursor);
}

// One operation of the stream. Answers whether the queue may be left for a
// later operation (the top bit of the operation byte), so that several
// events can arrive between two updates.
bool Operate(Stream& in) {
  const std::uint8_t op = in.Byte();
  // The top bit also counts in the remainder below, so setting it picks another case: 0 is a move
  // that is pumped, 128 is operation 14, and the batched move is 133.
  const bool batched = (op & 0x80) != 0;
  const int modifiers = in.Byte() & 7;
  switch (op % 19) {
    case 0: Move(NextPoint(in), modifiers); break;
    case 1: Press(1 + in.Byte() % 3, NextPoint(in), modifiers); break;
    case 2: Release(1 + in.Byte() % 3, NextPoint(in), modifiers); break;
    case 3:
    case 4: {
      // A click, or with the op 4 a double click inside the double-click time.
      const int button = 1 + in.Byte() % 3;
      const Point p = NextPoint(in);
      for (int i = op % 19 == 4 ? 2 : 1; i > 0; --i) {
        Press(button, p, modifiers);
        // Unless batched, the press is handled and drawn before the release arrives. When batched,
        // both wait in the queue together, as after a slow redraw.
        if (!batched) Pump();
        Release(button, p, modifiers);
        if (!batched) Pump();
      }
      break;
    }
    case 5: {
      // A left-button drag in a few steps, updating in between as the
      // program's loop would, so thumb drags follow.
      const Point from = NextPoint(in);
      const Point to = NextPoint(in);
      const int steps = 1 + in.Byte() % 5;
      Press(1, from, modifiers);
      if (!batched) Pump();
      for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the steps even and makes the last one land exactly on
        // the target: from 10 to 30 in four steps gives 15, 20, 25 and 30.
        Move({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps}, modifiers);
        if (!batched) Pump();
      }
      // Not pumped here; the main loop does it, or leaves the release in the queue when the
      // operation is batched.
      Release(1, to, modifiers);
      break;
    }
    case 6: {
      const int notches = AnyWheel(in);
      const Point p = NextPoint(in);
      Trace("wheel %d at %d,%d mod %d", notches, p.X, p.Y, modifiers);
      headless::InjectWheel(Canvas(), notches, p.X, p.Y, modifiers);
      break;
    }
    case 7: Key(AnyKey(in), modifiers, true); break;
    case 8: Key(AnyKey(in), modifiers, false); break;
    case 9: {
      const int key = AnyKey(in);
      Key(key, modifiers, true);
      Key(key, modifiers, false);
      break;
    }
    case 10: {
      std::u16string text;
      // One to three characters and so up to six code units, since each may be a pair.
      for (int n = 1 + in.Byte() % 3; n > 0; --n) AnyChar(in, text);
      // The modifier bits pick who types: the keys, or an input method that
      // commits, composes or takes a key.
      switch (modifiers) {
        case 4: Commit(text); break;
        case 5: Compose(text, static_cast<std::int8_t>(in.Byte())); break;
        case 6: {
          const int key = AnyKey(in);
          Trace("input method takes key 0x%X", static_cast<unsigned>(key));
          headless::InjectTakenKeyDown(Canvas(), key);
          break;
        }
        default: Type(text); break;
      }
      break;
    }
    case 11: {
      std::u16string text;
      // Up to 39 characters, and possibly none, which pastes an empty text. It stops when the
      // stream ends, so the text is not padded with what zeros decode to.
      for (int n = in.Byte() % 40; n > 0 && !in.Empty(); --n) AnyChar(in, text);
      Trace("clipboard \"%s\"", Escaped(text).c_str());
      platform::SetClipboardText(text);
      Key('V', platform::kModifierControl, true);
      Key('V', platform::kModifierControl, false);
      break;
    }
    case 12: {
      static const int shortcuts[] = {'A', 'C', 'X', 'V'};
      const int key = shortcuts[in.Byte() % 4];
      // Control is added to the modifiers already drawn, so the shortcuts also come with other
      // modifiers held.
      Key(key, modifiers | platform::kModifierControl, true);
      Key(key, modifiers | platform::kModifierControl, false);
      break;
    }
    case 13: {
      // From 1 x 1 up to 766 x 511: smaller than the content can fit and larger than the first
      // size, but never zero.
      const int width = 1 + in.Byte() * 3;
      const int height = 1 + in.Byte() * 2;
      Trace("resize to %d x %d", width, height);
      headless::InjectResize(kWindow, width, height);
      break;
    }
    case 14: {
      const std::uint8_t amount = in.Byte();
      // Steps of 10 ms up to 2540 ms, enough to pass short delays. The value 255 jumps 2147483648
      // ms, one more than a signed 32-bit number holds, so time differences kept in 32 bits would
      // show.
      const std::int64_t milliseconds = amount == 255 ? std::int64_t{1} << 31 : std::int64_t{amount} * 10;
      Trace("clock +%lld ms", static_cast<long long>(milliseconds));
      headless::AdvanceClock(milliseconds);
      break;
    }
    case 15:
      Trace("update");
      Pump();
      break;
    case 16: {
      // The program disables or enables a gadget, perhaps the focused one.
      const std::int32_t handle = scene.Gadgets[in.Byte() % scene.Gadgets.size()];
      const std::int32_t state = in.Byte() & 1;
      if (_UI_GadgetRecord(handle)) {
        Trace("disable %d: %d", handle, state);
        UI_DisableGadget(handle, state);
      }
      break;
    }
    case 17: {
      // A screen reader acts on a node it met on an earlier walk.
      const std::uint8_t which = in.Byte();
      const std::uint8_t what = in.Byte();
      const std::uint8_t arg = in.Byte();
      Trace("access act %u %u %u", which, what, arg);
      probe.Act(which, what, arg);
      break;
    }
    default:
      Trace("close request and move");
      // Nothing here closes the window in answer to the request. It has to stay open, because
      // Canvas and the checks look it up again after each operation.
      headless::InjectCloseRequest(kWindow);
      headless::InjectMove(kWindow, static_cast<std::int8_t>(in.Byte()), static_cast<std::int8_t>(in.Byte()));
      break;
  }
  return batched;
}

// Order matters: access is requested before the window is built, so that it is on from the first
// gadget; the gadgets are collected once all exist; and the first Pump lays out and checks the
// untouched window, so that later failures come from the input.
void StartScene() {
  if (!fuzz::StartHeadlessToolkit(UnexpectedDialog)) Fail("the headless platform did not start");
  platform::RequestAccess();
  scene = Scene{};
  BuildWindow();
  CollectGadgets(Window().Root);
  pointer = {};
  stage = "start-up";
  ShowNewErrors();
  Pump();
}

}  // namespace

// Each input draws a whole window: a small quarantine keeps the fresh
// memory that ASan hands out, and so the page faults, affordable.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
// fontconfig keeps its caches where LeakSanitizer cannot see them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Runs one input from a new window to shutdown. Operations are read until the data or the limit
// runs out, and those that are not batched are pumped at once. What must not carry over, the
// scene, the pointer and the probe, is replaced at the start.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartScene();
  probe = fuzz::AccessProbe{};
  Stream in{data, size};
  for (int operations = 0; operations < kMaxOperations && !in.Empty(); ++operations) {
    if (!Operate(in)) Pump();
    // True for the first operation and then for the 64th after it and so on, at most five times in
    // 300. Old ids are asked about before the new walk adds fresh ones, so those questions go to
    // nodes that have been through the steps between.
    if (operations % kOperationsBetweenAccessWalks == 0) {
      probe.AskRemembered();
      probe.Walk();
    }
  }
  // Handles what batched operations left in the queue, so the last walk sees a settled window and
  // the end of the input is checked too.
  Pump();
  probe.AskRemembered();
  probe.Walk();
  ShowNewErrors();
  // Frees the canvases now rather than at the next start.
  platform::Shutdown();
  return 0;
}

// The accessible tree of a canvas as ATK shows it, in-process, against a
// small provider of the test's own: roles, names, states, interfaces only
// where they apply, offsets in characters, a table of 100,000 rows whose
// rows cost objects only when walked to, nodes that go away, and events.
#include <atk/atk.h>
#include <gtk/gtk.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gtk/gtk_backend.h"
#include "platform/platform.h"

namespace quillbox::platform {
namespace {

// ids: 1 "New", 2 "Write TOC", 3 a text, 4 a slider, 5 a table, 6 a label
// that can go away; table rows are 1000 + row, cells 1'000'000 + row * 2 +
// column, column headers 20 and 21.
constexpr int kRows = 100000;
// The id ranges must stay apart, because IsRow and IsCell tell nodes by number alone. Rows run
// from 1000 to 100,999 and cells from 1,000,000 to 1,199,999, so raising kRows past 999,000 would
// make the two overlap.
constexpr AccessId kRowBase = 1000;
constexpr AccessId kCellBase = 1000000;

// The state behind the provider callbacks, which are plain functions and so share it through the
// global below. A test edits it to play the application changing, then asks ATK what it sees.
struct Fake {
  bool checked = true;
  bool labelAlive = true;
  // Seven UTF-16 units but six characters: every offset after the emoji is one higher in units
  // than in characters, which is what the offset tests rely on.
  std::u16string text = u"a\U0001F600b\ncd";  // an emoji takes two UTF-16 units
  int caret = 0;
  double value = 30;
  std::set<int> selectedRows;
  // Ids passed to Describe, without repeats. Its size measures how many nodes were looked at,
  // which is how the large table's cost is checked.
  std::set<AccessId> described;
  // A log of actions and clipboard requests, with offsets written as the provider received them.
  std::vector<std::string> calls;
};

Fake fake;

bool IsRow(AccessId id) { return id >= kRowBase && id < kRowBase + kRows; }
bool IsCell(AccessId id) { return id >= kCellBase && id < kCellBase + 2 * kRows; }

// Fills info from scratch and returns false for a node that does not exist. The id is recorded
// before that is known, so a failed question counts in fake.described too.
bool Describe(int, AccessId id, AccessInfo* info) {
  *info = {};
  fake.described.insert(id);
  info->states = kAccessEnabled | kAccessVisible | kAccessShowing;
  if (id == 0) {
    info->role = AccessRole::Panel;
    info->width = 240;
    info->height = 160;
  } else if (id == 1) {
    *info = {AccessRole::PushButton, u"New", u"Starts an empty project", info->states | kAccessFocusable, 10, 20, 60, 24};
  } else if (id == 2) {
    *info = {AccessRole::CheckBox, u"Write TOC", u"", info->states | kAccessCheckable, 80, 20, 90, 24};
    // Has to come after the assignment above, which replaces the whole struct, states included.
    if (fake.checked) info->states |= kAccessChecked;
  } else if (id == 3) {
    *info = {AccessRole::Text, u"", u"", info->states | kAccessEditable | kAccessMultiLine, 10, 50, 100, 40};
  } else if (id == 4) {
    *info = {AccessRole::Slider, u"Size", u"", info->states | kAccessHorizontal, 120, 50, 100, 20};
  } else if (id == 5) {
    *info = {AccessRole::Table, u"Files", u"", info->states, 10, 100, 200, 50};
  } else if (id == 6 && fake.labelAlive) {
    *info = {AccessRole::Label, u"Status", u"", info->states, 0, 150, 100, 10};
  } else if (id == 20 || id == 21) {
    *info = {AccessRole::ColumnHeader, id == 20 ? u"Include" : u"File", u"", info->states, 0, 0, 0, 0};
  } else if (IsRow(id)) {
    const int row = static_cast<int>(id - kRowBase);
    info->role = AccessRole::TableRow;
    info->states |= kAccessSelectable;
    if (fake.selectedRows.count(row)) info->states |= kAccessSelected;
  } else if (IsCell(id)) {
    info->role = AccessRole::TableCell;
    // The name ends in the last digit of the row and is the same in both columns: cell 1,199,999
    // gives 199,999 / 2 = 99,999, so "file_9".
    info->name = u"file_" + std::u16string(1, static_cast<char16_t>(u'0' + (id - kCellBase) / 2 % 10));
  } else {
    // Also reached by id 6 once labelAlive is false, which is how the label stops existing.
    return false;
  }
  return true;
}

// The label is the last child of the canvas, so its going away shortens the count without
// renumbering its siblings.
int ChildCount(int, AccessId id) {
  if (id == 0) return fake.labelAlive ? 6 : 5;
  if (id == 5) return kRows;
  if (IsRow(id)) return 2;
  return 0;
}

// An index out of range gives 0, which stands for no node here. The children of the canvas have
// ids one above their index.
AccessId Child(int, AccessId id, int index) {
  if (id == 0 && index >= 0 && index < ChildCount(0, 0)) return index + 1;
  if (id == 5 && index >= 0 && index < kRows) return kRowBase + index;
  if (IsRow(id) && (index == 0 || index == 1)) return kCellBase + (id - kRowBase) * 2 + index;
  return 0;
}

AccessId Parent(int, AccessId id) {
  // Integer division drops the column: cell 1,199,999 gives 1000 + 99,999 = 100,999, the last row.
  if (IsCell(id)) return kRowBase + (id - kCellBase) / 2;
  if (IsRow(id) || id == 20 || id == 21) return 5;
  return 0;
}

int IndexInParent(int, AccessId id) {
  if (IsCell(id)) return static_cast<int>((id - kCellBase) % 2);
  if (IsRow(id)) return static_cast<int>(id - kRowBase);
  // Column headers name the table as parent but are not among its counted children, so they get
  // -1, as does the canvas itself.
  return id >= 1 && id <= 6 ? static_cast<int>(id - 1) : -1;
}

// Rectangles include their left and top edges and exclude the right and bottom ones. Rows, cells
// and headers are not searched, so a point in the table gives the table.
AccessId NodeAt(int, int x, int y) {
  for (AccessId id = 1; id <= 6; ++id) {
    AccessInfo info;
    // Describe must stay first in the condition: it fills the rectangle that the rest compares,
    // and its false return keeps a vanished label from being hit.
    if (Describe(0, id, &info) && x >= info.x && y >= info.y && x < info.x + info.width && y < info.y + info.height) {
      return id;
    }
  }
  return 0;
}

int ActionCount(int, AccessId id) { return id == 1 || id == 2 ? 1 : 0; }
std::u16string ActionName(int, AccessId id, int) { return id == 1 ? u"press" : u"toggle"; }
bool DoAction(int, AccessId id, int) {
  fake.calls.push_back("action " + std::to_string(id));
  // Describe reads this flag on its next call, so the new state shows without any notification.
  if (id == 2) fake.checked = !fake.checked;
  return true;
}

// The label's text equals its name. It has text but no caret, so CaretOffset answers -1 for it.
std::u16string Text(int, AccessId id) { return id == 3 ? fake.text : id == 6 ? u"Status" : u""; }
int CaretOffset(int, AccessId id) { return id == 3 ? fake.caret : -1; }
bool SetCaretOffset(int, AccessId id, int offset) {
  if (id != 3) return false;
  fake.caret = offset;
  return true;
}
// The offset is in UTF-16 units, and one equal to the text's size is accepted, which appends.
bool InsertText(int, AccessId id, int offset, const std::u16string& text) {
  if (id != 3 || offset < 0 || offset > static_cast<int>(fake.text.size())) return false;
  fake.text.insert(static_cast<std::size_t>(offset), text);
  return true;
}
// Offsets are in UTF-16 units and end is exclusive, so end - start is the number of units erased.
bool DeleteText(int, AccessId id, int start, int end) {
  if (id != 3) return false;
  fake.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  return true;
}

bool CopyText(int, AccessId id, int start, int end) {
  fake.calls.push_back("copy " + std::to_string(id) + " " + std::to_string(start) + "," + std::to_string(end));
  return true;
}
// Logs the request and leaves fake.text as it was, so offsets in later calls of the same test
// still refer to the uncut text.
bool CutText(int, AccessId id, int start, int end) {
  fake.calls.push_back("cut " + std::to_string(id) + " " + std::to_string(start) + "," + std::to_string(end));
  return true;
}
bool PasteText(int, AccessId id, int offset) {
  fake.calls.push_back("paste " + std::to_string(id) + " " + std::to_string(offset));
  return true;
}

bool Value(int, AccessId id, double* current, double* minimum, double* maximum, double* step) {
  if (id != 4) return false;
  *current = fake.value;
  *minimum = 0;
  *maximum = 100;
  *step = 5;
  return true;
}
bool SetValue(int, AccessId id, double value) {
  if (id != 4) return false;
  fake.value = value;
  return true;
}

int RowCount(int, AccessId id) { return id == 5 ? kRows : 0; }
int ColumnCount(int, AccessId id) { return id == 5 ? 2 : 0; }
// The inverse of CellPosition: row 99,999, column 1 gives 1,000,000 + 199,998 + 1 = 1,199,999.
// Anything outside the table gives 0.
AccessId CellAt(int, AccessId id, int row, int column) {
  return id == 5 && row >= 0 && row < kRows && (column == 0 || column == 1) ? kCellBase + row * 2 + column : 0;
}
AccessId ColumnHeader(int, AccessId id, int column) { return id == 5 && column >= 0 && column < 2 ? 20 + column : 0; }
bool CellPosition(int, AccessId id, int* row, int* column) {
  if (!IsCell(id)) return false;
  *row = static_cast<int>((id - kCellBase) / 2);
  *column = static_cast<int>((id - kCellBase) % 2);
  return true;
}

int SelectedCount(int, AccessId id) { return id == 5 ? static_cast<int>(fake.selectedRows.size()) : 0; }
// nth counts through the selected rows in ascending order, because the set is sorted; it is not a
// row number. With rows 7 and 70,000 selected, nth 1 gives id 71,000.
AccessId SelectedChild(int, AccessId id, int nth) {
  if (id != 5 || nth < 0 || nth >= static_cast<int>(fake.selectedRows.size())) return 0;
  return kRowBase + *std::next(fake.selectedRows.begin(), nth);
}
bool IsChildSelected(int, AccessId id, int index) { return id == 5 && fake.selectedRows.count(index) > 0; }
// Replaces the whole selection, so at most one row is selected through this call.
bool SelectChild(int, AccessId id, int index) {
  if (id != 5) return false;
  fake.selectedRows = {index};  // as a plain click does
  return true;
}
// Takes a row index, unlike SelectedChild, and returns false when that row was not selected.
bool DeselectChild(int, AccessId id, int index) { return id == 5 && fake.selectedRows.erase(index) > 0; }
bool ClearSelection(int, AccessId id) {
  if (id != 5) return false;
  fake.selectedRows.clear();
  return true;
}

// Designated initializers have to follow the order in which AccessProvider declares its members.
// The null entries are questions this provider does not answer, such as focus, text selection and
// character extents.
const AccessProvider kProvider = {
    .Describe = Describe, .ChildCount = ChildCount, .Child = Child, .Parent = Parent,
    .IndexInParent = IndexInParent, .NodeAt = NodeAt, .FocusedNode = nullptr,
    .ActionCount = ActionCount, .ActionName = ActionName, .DoAction = DoAction, .GrabFocus = nullptr,
    .Text = Text, .CaretOffset = CaretOffset, .SetCaretOffset = SetCaretOffset, .Selection = nullptr,
    .SetSelection = nullptr, .CharacterExtents = nullptr, .OffsetAt = nullptr, .InsertText = InsertText,
    .DeleteText = DeleteText, .Value = Value, .SetValue = SetValue, .RowCount = RowCount,
    .ColumnCount = ColumnCount, .CellAt = CellAt, .ColumnHeader = ColumnHeader, .CellPosition = CellPosition,
    .SelectedCount = SelectedCount, .SelectedChild = SelectedChild, .IsChildSelected = IsChildSelected,
    .SelectChild = SelectChild, .DeselectChild = DeselectChild, .ClearSelection = ClearSelection,
    .CopyText = CopyText, .CutText = CutText, .PasteText = PasteText,
};

// Keeps taking events for the given time, even when none are waiting, so that work the toolkit
// does later gets its turn. The inner loop empties the queue before each pause.
void Pump(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    while (TakeEvent().Code != kEventNone) {
    }
    Sleep(10);
  }
}

class GtkAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global outlives each test, so it is reset here; otherwise a toggled box or a selected
    // row would leak into the next test.
    fake = {};
    ASSERT_TRUE(Init(Backend::Gtk)) << "no display: run under xvfb-run";
    SetAccessProvider(&kProvider);
    window_ = OpenWindow(-1, 100, 80, 240, 160, u"quillbox access test", kWindowSystemMenu, 0);
    canvas_ = CreateCanvas(window_, 0, 0, 240, 160, true);
    ASSERT_NE(canvas_, 0);
    Pump(0.2);
    // Goes through the backend's internals to the GTK widget, because the tests speak to ATK
    // directly. The accessible is borrowed from the widget, so it is not unreferenced in TearDown.
    area_ = static_cast<gtk::CanvasData*>(internal::FindCanvas(canvas_)->Native)->Area;
    root_ = gtk_widget_get_accessible(area_);
  }
  void TearDown() override {
    Shutdown();
    SetAccessProvider(nullptr);
  }

  // A child of the canvas's accessible, borrowed (the cache keeps it).
  AtkObject* Child(int index) {
    // The call returns a new reference, which is dropped at once. A test that needs the object
    // after its node or canvas is gone must take its own reference first. Null is passed on for an
    // index with no child.
    AtkObject* child = atk_object_ref_accessible_child(root_, index);
    if (child != nullptr) g_object_unref(child);
    return child;
  }
  // Asks for a fresh state set on every call, so the answer follows the provider's state at that
  // moment. The set belongs to the caller and must be released.
  static bool Has(AtkObject* object, AtkStateType state) {
    AtkStateSet* set = atk_object_ref_state_set(object);
    bool has = atk_state_set_contains_state(set, state);
    g_object_unref(set);
    return has;
  }
  // Takes ownership of a string ATK allocated. Null becomes "(null)" because a std::string cannot
  // be built from a null pointer.
  static std::string Take(gchar* text) {
    std::string out = text != nullptr ? text : "(null)";
    g_free(text);
    return out;
  }

  int window_ = 0;
  int canvas_ = 0;
  GtkWidget* area_ = nullptr;
  AtkObject* root_ = nullptr;
};

TEST_F(GtkAccess, NothingIsWantedUntilAClientWalksBelowTheCanvas) {
  EXPECT_FALSE(AccessWanted());
  // Asking the canvas for its own role must not count as interest; asking for its children, below,
  // does.
  EXPECT_EQ(atk_object_get_role(root_), ATK_ROLE_PANEL);
  EXPECT_FALSE(AccessWanted());
  EXPECT_EQ(atk_object_get_n_accessible_children(root_), 6);
  EXPECT_TRUE(AccessWanted());
}

TEST_F(GtkAccess, NodesHaveTheirRolesNamesStatesAndOnlyTheirInterfaces) {
  // One row per child of the canvas. The flags say which ATK interfaces the object must implement,
  // and a false one is checked as strictly as a true one.
  struct Case {
    int index;
    AtkRole role;
    const char* name;
    bool action, text, editable, value, table;
  } const cases[] = {
      {0, ATK_ROLE_PUSH_BUTTON, "New", true, false, false, false, false},
      {1, ATK_ROLE_CHECK_BOX, "Write TOC", true, false, false, false, false},
      {2, ATK_ROLE_TEXT, "", false, true, true, false, false},
      {3, ATK_ROLE_SLIDER, "Size", false, false, false, true, false},
      {4, ATK_ROLE_TABLE, "Files", false, false, false, false, true},
      {5, ATK_ROLE_LABEL, "Status", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtkObject* node = Child(c.index);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(atk_object_get_role(node), c.role);
    EXPECT_STREQ(atk_object_get_name(node), c.name);
    EXPECT_EQ(atk_object_get_parent(node), root_);
    EXPECT_EQ(atk_object_get_index_in_parent(node), c.index);
    EXPECT_EQ(Child(c.index), node) << "a node keeps its object";
    EXPECT_TRUE(ATK_IS_COMPONENT(node));
    EXPECT_EQ(ATK_IS_ACTION(node), c.action);
    EXPECT_EQ(ATK_IS_TEXT(node), c.text);
    EXPECT_EQ(ATK_IS_EDITABLE_TEXT(node), c.editable);
    EXPECT_EQ(ATK_IS_VALUE(node), c.value);
    EXPECT_EQ(ATK_IS_TABLE(node), c.table);
    // Tables share one flag for both interfaces, since a table's rows are what can be selected.
    EXPECT_EQ(ATK_IS_SELECTION(node), c.table);
    // Describe sets no separate flag for SENSITIVE, so it has to come along with the enabled
    // state.
    EXPECT_TRUE(Has(node, ATK_STATE_ENABLED) && Has(node, ATK_STATE_SENSITIVE) && Has(node, ATK_STATE_SHOWING));
  }
  EXPECT_STREQ(atk_object_get_description(Child(0)), "Starts an empty project");
  EXPECT_TRUE(Has(Child(0), ATK_STATE_FOCUSABLE));
  EXPECT_TRUE(Has(Child(1), ATK_STATE_CHECKED));
  EXPECT_TRUE(Has(Child(2), ATK_STATE_EDITABLE) && Has(Child(2), ATK_STATE_MULTI_LINE));
}

TEST_F(GtkAccess, ActionsReachTheNodeAndStatesFollow) {
  AtkObject* check = Child(1);
  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(check)), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(check), 0), "toggle");
  // The node has one action, so index 1 is past the end and yields null.
  EXPECT_EQ(atk_action_get_name(ATK_ACTION(check), 1), nullptr);
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(check), 0));
  // Child index 1 is node id 2, hence the 2 in the log.
  EXPECT_EQ(fake.calls, std::vector<std::string>{"action 2"});
  EXPECT_FALSE(Has(check, ATK_STATE_CHECKED));
}

TEST_F(GtkAccess, TextOffsetsCountCharactersNotUtf16Units) {
  AtkText* text = ATK_TEXT(Child(2));
  EXPECT_EQ(atk_text_get_character_count(text), 6);
  EXPECT_EQ(Take(atk_text_get_text(text, 0, -1)), "a\xF0\x9F\x98\x80" "b\ncd");
  // Characters 2 and 3 are units 3 and 4: the start moves by one because the emoji before it takes
  // two units.
  EXPECT_EQ(Take(atk_text_get_text(text, 2, 4)), "b\n");
  EXPECT_EQ(atk_text_get_character_at_offset(text, 1), 0x1F600u);
  fake.caret = 3;  // after the emoji, in units
  EXPECT_EQ(atk_text_get_caret_offset(text), 2);
  EXPECT_TRUE(atk_text_set_caret_offset(text, 4));
  // Four characters, "a", the emoji, "b" and the newline, make 1 + 2 + 1 + 1 = 5 units.
  EXPECT_EQ(fake.caret, 5);
  int start = 0, end = 0;
  EXPECT_EQ(Take(atk_text_get_string_at_offset(text, 4, ATK_TEXT_GRANULARITY_LINE, &start, &end)), "cd");
  // The newline is character 3 and ends the first line, so the second starts at 4 and runs to the
  // end of the text at 6.
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 6);
  EXPECT_EQ(Take(atk_text_get_string_at_offset(text, 1, ATK_TEXT_GRANULARITY_CHAR, &start, &end)),
            "\xF0\x9F\x98\x80");
  // A word runs to the next word's start; in the gap after it, it is still that word.
  for (int offset : {0, 2, 3}) {
    // Offset 3 is the newline, the gap between the words. The emoji does not split the word.
    SCOPED_TRACE(offset);
    EXPECT_EQ(Take(atk_text_get_string_at_offset(text, offset, ATK_TEXT_GRANULARITY_WORD, &start, &end)),
              "a\xF0\x9F\x98\x80" "b\n");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
  }
  // Offset 6 is the end of the text, past the last character, and still belongs to the last word.
  EXPECT_EQ(Take(atk_text_get_string_at_offset(text, 6, ATK_TEXT_GRANULARITY_WORD, &start, &end)), "cd");

  // Position counts characters, but the length passed next counts bytes: 3 bytes are the two of
  // "é" and one of "x". Two characters go in, so position comes back as 2 + 2 = 4.
  gint position = 2;
  atk_editable_text_insert_text(ATK_EDITABLE_TEXT(text), "\xC3\xA9xyz", 3, &position);  // "éx" of "éxyz"
  EXPECT_EQ(fake.text, u"a\U0001F600\u00E9xb\ncd");
  EXPECT_EQ(position, 4);
  // Characters 1 and 2 are the emoji and "é", which are units 1 to 4 for the provider.
  atk_editable_text_delete_text(ATK_EDITABLE_TEXT(text), 1, 3);
  EXPECT_EQ(fake.text, u"axb\ncd");
  atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(text), "new");
  EXPECT_EQ(fake.text, u"new");

  // The clipboard calls reach the provider in UTF-16 units; an empty or
  // backward range asks for nothing.
  fake.text = u"a\U0001F600b";
  atk_editable_text_copy_text(ATK_EDITABLE_TEXT(text), 1, 3);
  atk_editable_text_cut_text(ATK_EDITABLE_TEXT(text), 2, -1);
  atk_editable_text_cut_text(ATK_EDITABLE_TEXT(text), 2, 2);
  atk_editable_text_copy_text(ATK_EDITABLE_TEXT(text), 3, 1);
  atk_editable_text_paste_text(ATK_EDITABLE_TEXT(text), 2);
  // The text has 3 characters in 4 units. Copy 1 to 3 becomes 1,4; cut 2 to -1 runs to the end and
  // becomes 3,4; paste at 2 becomes 3. The two calls between them leave no entry.
  const std::vector<std::string> calls = {"copy 3 1,4", "cut 3 3,4", "paste 3 3"};
  EXPECT_EQ(fake.calls, calls);
}

TEST_F(GtkAccess, ValuesReadAndSet) {
  AtkValue* value = ATK_VALUE(Child(3));
  gdouble current = 0;
  atk_value_get_value_and_text(value, &current, nullptr);
  EXPECT_EQ(current, 30);
  AtkRange* range = atk_value_get_range(value);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(atk_range_get_upper_limit(range), 100);
  // The range is a copy that the caller owns.
  atk_range_free(range);
  EXPECT_EQ(atk_value_get_increment(value), 5);
  atk_value_set_value(value, 55);
  EXPECT_EQ(fake.value, 55);
}

TEST_F(GtkAccess, AHundredThousandRowsCostObjectsOnlyForTheRowsWalkedTo) {
  AtkObject* table = Child(4);
  EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), kRows);
  EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 2);
  EXPECT_EQ(atk_object_get_n_accessible_children(table), kRows);
  // Jumps to the very last cell, so code that built the rows before it would show up in the count
  // of described nodes.
  AtkObject* last = atk_table_ref_at(ATK_TABLE(table), kRows - 1, 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(atk_object_get_role(last), ATK_ROLE_TABLE_CELL);
  gint row = -1, column = -1;
  EXPECT_TRUE(atk_table_cell_get_position(ATK_TABLE_CELL(last), &row, &column));
  EXPECT_EQ(row, kRows - 1);
  EXPECT_EQ(column, 1);
  AtkObject* owner = atk_table_cell_get_table(ATK_TABLE_CELL(last));
  EXPECT_EQ(owner, table);
  if (owner != nullptr) g_object_unref(owner);
  // A cell's parent is its row, although the cell names the table as its owner.
  EXPECT_EQ(atk_object_get_role(atk_object_get_parent(last)), ATK_ROLE_TABLE_ROW);
  GPtrArray* headers = atk_table_cell_get_column_header_cells(ATK_TABLE_CELL(last));
  ASSERT_EQ(headers->len, 1u);
  // Column 1 has header id 21. The array is released below, and the header is borrowed from it.
  EXPECT_STREQ(atk_object_get_name(ATK_OBJECT(g_ptr_array_index(headers, 0))), "File");
  g_ptr_array_unref(headers);
  g_object_unref(last);
  // The bound leaves room for the table, cell, row and headers, yet is far below what any loop
  // over the rows would cost.
  EXPECT_LT(fake.described.size(), 50u) << "only the nodes walked to are described";

  // Clients ask for rows instead of keeping them, and hear of new rows by
  // number: a row that came makes no object.
  EXPECT_TRUE(Has(table, ATK_STATE_MANAGES_DESCENDANTS));
  std::vector<int> inserted;
  // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK needs. It can
  // capture nothing, so the vector travels as user data.
  g_signal_connect(table, "row-inserted", G_CALLBACK(+[](AtkTable*, gint at, gint count, std::vector<int>* out) {
                     out->insert(out->end(), {at, count});
                   }),
                   &inserted);
  AccessNotify(canvas_, 5, AccessEvent::ChildAdded, 5, 0, kRowBase + 5);
  EXPECT_EQ(inserted, std::vector<int>({5, 1}));
  EXPECT_FALSE(fake.described.count(kRowBase + 5));
  // The vector is a local while the table's object lives on in the cache, so the handler must not
  // outlast this test body.
  g_signal_handlers_disconnect_by_data(table, &inserted);

  // Selecting a row through the table selects as a click does.
  EXPECT_TRUE(atk_table_add_row_selection(ATK_TABLE(table), 70000));
  EXPECT_EQ(fake.selectedRows, std::set<int>{70000});
  EXPECT_TRUE(atk_table_is_row_selected(ATK_TABLE(table), 70000));
  gint* selected = nullptr;
  ASSERT_EQ(atk_table_get_selected_rows(ATK_TABLE(table), &selected), 1);
  EXPECT_EQ(selected[0], 70000);
  g_free(selected);
  AtkSelection* selection = ATK_SELECTION(table);
  EXPECT_EQ(atk_selection_get_selection_count(selection), 1);
  AtkObject* selectedRow = atk_selection_ref_selection(selection, 0);
  ASSERT_NE(selectedRow, nullptr);
  EXPECT_EQ(atk_object_get_index_in_parent(selectedRow), 70000);
  g_object_unref(selectedRow);
  // Index 0 means the first selected row, not row 0. It has to be turned into row 70,000 before it
  // reaches DeselectChild, which erases by row.
  EXPECT_TRUE(atk_selection_remove_selection(selection, 0));
  EXPECT_TRUE(fake.selectedRows.empty());
}

TEST_F(GtkAccess, ANodeThatWentAwayIsDefunctAndItsObjectIsLetGo) {
  AtkObject* label = Child(5);
  ASSERT_NE(label, nullptr);
  // Keeps the object alive past the cache's own reference, so the questions below are asked of a
  // valid object whose node is gone.
  g_object_ref(label);
  gpointer watch = label;
  // GLib sets watch to null when the object is finalized, which is how the last check sees that no
  // reference is left.
  g_object_add_weak_pointer(G_OBJECT(label), &watch);
  bool defunctSignalled = false;
  g_signal_connect(label, "state-change::defunct", G_CALLBACK(+[](AtkObject*, gchar*, gboolean on, gpointer flag) {
                     if (on) *static_cast<bool*>(flag) = true;
                   }),
                   &defunctSignalled);

  // Gone without a word: every question gets a harmless answer.
  fake.labelAlive = false;
  EXPECT_TRUE(Has(label, ATK_STATE_DEFUNCT));
  EXPECT_EQ(atk_object_get_name(label), nullptr);
  EXPECT_EQ(atk_object_get_parent(label), nullptr);
  EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(label)), 0);
  EXPECT_EQ(atk_text_get_text(ATK_TEXT(label), 0, -1), nullptr);
  gint x = 0, y = 0, w = 0, h = 0;
  // The numbers are not checked; the call has to return without a node to measure.
  atk_component_get_extents(ATK_COMPONENT(label), &x, &y, &w, &h, ATK_XY_SCREEN);
  EXPECT_EQ(atk_object_get_n_accessible_children(root_), 5);

  // Told: the parent reports the removal and the cache lets go.
  AccessNotify(canvas_, 0, AccessEvent::ChildRemoved, 5, 0, 6);
  EXPECT_TRUE(defunctSignalled);
  g_signal_handlers_disconnect_by_data(label, &defunctSignalled);
  // Gives up the test's own reference. After that, anything still holding the object would keep
  // watch from becoming null.
  g_object_unref(label);
  // Leaves time for references that are let go from the event loop.
  Pump(0.1);
  EXPECT_EQ(watch, nullptr) << "the object outlived its node";
}

TEST_F(GtkAccess, FreeingTheCanvasMakesItsNodesDefunct) {
  AtkObject* button = Child(0);
  // Without this reference the object could be finalized along with the canvas, and the questions
  // after it would touch freed memory.
  g_object_ref(button);
  FreeCanvas(canvas_);
  EXPECT_TRUE(Has(button, ATK_STATE_DEFUNCT));
  EXPECT_EQ(atk_object_get_name(button), nullptr);
  g_object_unref(button);
}

TEST_F(GtkAccess, ExtentsAndHitTestingAreInScreenAndWindowPixels) {
  AtkObject* button = Child(0);
  gint x = 0, y = 0, w = 0, h = 0;
  atk_component_get_extents(ATK_COMPONENT(button), &x, &y, &w, &h, ATK_XY_WINDOW);
  // The canvas sits at 0, 0 in its window, so window coordinates equal the ones Describe gives.
  EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({10, 20, 60, 24}));
  gint rootX = 0, rootY = 0;
  atk_component_get_extents(ATK_COMPONENT(root_), &rootX, &rootY, &w, &h, ATK_XY_SCREEN);
  atk_component_get_extents(ATK_COMPONENT(button), &x, &y, &w, &h, ATK_XY_SCREEN);
  // Compared with the canvas's own position rather than fixed numbers, because the window manager
  // may put the window elsewhere than asked.
  EXPECT_EQ(x, rootX + 10);
  EXPECT_EQ(y, rootY + 20);

  // The point is 100, 30 within the canvas: inside "Write TOC", which spans 80 to 170 across, and
  // beyond "New", which ends at 70.
  AtkObject* hit = atk_component_ref_accessible_at_point(ATK_COMPONENT(root_), rootX + 100, rootY + 30, ATK_XY_SCREEN);
  EXPECT_EQ(hit, Child(1));
  if (hit != nullptr) g_object_unref(hit);
  hit = atk_component_ref_accessible_at_point(ATK_COMPONENT(root_), 15, 25, ATK_XY_WINDOW);
  EXPECT_EQ(hit, button);
  if (hit != nullptr) g_object_unref(hit);
}

TEST_F(GtkAccess, NotificationsBecomeAtkSignals) {
  // Walking to the children makes the canvas wanted before the first notification is sent.
  ASSERT_EQ(atk_object_get_n_accessible_children(root_), 6);
  std::vector<std::string> heard;
  // Writes the object's name, a space and the event. The text node's name is empty, so its entries
  // start with a space.
  auto record = [&heard](AtkObject* object, const std::string& what) {
    heard.push_back(std::string(atk_object_get_name(object) != nullptr ? atk_object_get_name(object) : "?") + " " +
                    what);
  };
  using Record = decltype(record);
  AtkObject* text = Child(2);
  AtkObject* check = Child(1);
  g_signal_connect(check, "state-change", G_CALLBACK(+[](AtkObject* o, gchar* state, gboolean on, Record* r) {
                     (*r)(o, std::string(state) + (on ? "+" : "-"));
                   }),
                   &record);
  g_signal_connect(text, "text-insert", G_CALLBACK(+[](AtkObject* o, gint at, gint length, gchar* s, Record* r) {
                     (*r)(o, "insert " + std::to_string(at) + "," + std::to_string(length) + " " + s);
                   }),
                   &record);
  g_signal_connect(text, "text-caret-moved", G_CALLBACK(+[](AtkObject* o, gint at, Record* r) {
                     (*r)(o, "caret " + std::to_string(at));
                   }),
                   &record);
  g_signal_connect(root_, "children-changed::add", G_CALLBACK(+[](AtkObject*, guint at, AtkObject* child, Record* r) {
                     (*r)(child, "added at " + std::to_string(at));
                   }),
                   &record);

  AccessNotify(canvas_, 2, AccessEvent::FocusChanged);
  // Moving the focus on also takes it from the check box, hence "focused-". The text's own gain is
  // not heard, since no state handler is connected to it.
  AccessNotify(canvas_, 3, AccessEvent::FocusChanged);
  AccessNotify(canvas_, 2, AccessEvent::StateChanged, static_cast<int>(kAccessChecked), 0);
  // The text changes before the notification, as the offsets refer to the new text: unit 3 is
  // character 2, after "a" and the emoji.
  fake.text = u"a\U0001F600XYb\ncd";
  AccessNotify(canvas_, 3, AccessEvent::TextInserted, 3, 2, 0, u"XY");
  // Unit 5 is character 4, after "a", the emoji, "X" and "Y".
  AccessNotify(canvas_, 3, AccessEvent::CaretMoved, 5);
  AccessNotify(canvas_, 0, AccessEvent::ChildAdded, 5, 0, 6);
  AccessNotify(canvas_, 999, AccessEvent::NameChanged);  // never asked for: nothing to say
  // A sorted table tells its rows by number, and makes no object per row.
  AtkObject* table = Child(4);
  g_signal_connect(table, "row-reordered", G_CALLBACK(+[](AtkObject* o, Record* r) { (*r)(o, "rows reordered"); }),
                   &record);
  // Forgets the nodes described so far, so the bound below measures the reordering alone.
  fake.described.clear();
  AccessNotify(canvas_, 5, AccessEvent::ChildrenReordered);
  EXPECT_LT(fake.described.size(), 10u);
  const std::vector<std::string> expected = {
      "Write TOC focused+", "Write TOC focused-", "Write TOC checked-",    " insert 2,2 XY",
      " caret 4",           "Status added at 5", "Files rows reordered",
  };
  EXPECT_EQ(heard, expected);
  EXPECT_TRUE(Has(text, ATK_STATE_EDITABLE));
  // record and heard end with this body, but the objects live until TearDown, where a late signal
  // would otherwise call through a dangling pointer.
  g_signal_handlers_disconnect_by_data(check, &record);
  g_signal_handlers_disconnect_by_data(text, &record);
  g_signal_handlers_disconnect_by_data(root_, &record);
  g_signal_handlers_disconnect_by_data(table, &record);
}

}  // namespace
}  // namespace quillbox::platform

/*
 * Drives the platform's access provider the way a screen reader would and checks its answers
 * against the toolkit's own records. The main fixture fills window 0 with gadgets. Each test then
 * queries or acts through P(), usually pumps so that the change is noticed, and compares three
 * things: the state of the gadgets, the events posted to the program and the access event log. The
 * log and the posted events are shared and pile up, so a test clears or takes them just before the
 * step it measures. Nodes are often described before a change, since the events expected
 * afterwards concern nodes the client has already met. One test runs without the fixture, to cover
 * a program that no assistive technology is listening to.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/access/access_fixture.h"

namespace quillbox::toolkit::testing {
namespace {

namespace pa = platform;

// A window holding every kind of gadget a program builds, in one column.
class AccessTreeTest : public AccessTest {
 protected:
  // The base runs first: it requests access, so these gadgets are all created with a client
  // already listening, and Root() is used only after it.
  void SetUp() override {
    AccessTest::SetUp();
    box_ = UI_VBox(-1, Root(), 0, 0);
    UI_SetGadgetAttribute(box_, UI_Attribute_Expand, UI_Expand_No);
    ok_ = UI_Button(1, box_, 80, 24, u"OK", 0);
    // The button has no text, so its accessible name has to come from elsewhere: the tree test
    // expects the tooltip's title, "Add file", as the name and the longer tooltip text as the
    // description.
    add_ = UI_Button(2, box_, 24, 24, u"", 0);
    UI_SetGadgetAttribute(add_, UI_Attribute_Icon, UI_Icon_Plus);
    UI_SetGadgetTooltip(add_, u"Add file", u"Add a file to the project.");
    // The last argument makes this a toggling button. It is exposed as ToggleButton, where ok_
    // with 0 there is a PushButton.
    bold_ = UI_Button(3, box_, 80, 24, u"Bold", 1);
    check_ = UI_CheckBox(4, box_, 80, 24, u"Write TOC");
    // The two text gadgets differ in their last argument: with 0 the gadget is exposed as a Label,
    // with 1 as a Text that can be edited.
    UI_Text(5, box_, 80, 24, u"Name:", 0, UI_TextMode_SingleLine, 0);
    entry_ = UI_Text(6, box_, 200, 24, u"hello", 0, UI_TextMode_SingleLine, 1);
    combo_ = UI_ComboBox(7, box_, 120, 24, u"", 0);
    for (const char16_t* colour : {u"red", u"green", u"blue"}) UI_AddGadgetItem(combo_, -1, colour);
    track_ = UI_TrackBar(8, box_, 120, 24, 0, 10, 0, 0, 0);
    progress_ = UI_ProgressBar(9, box_, 120, 24, u"", 0, 100);
    tabs_ = UI_Panel(10, box_, 300, 60, u"", 1, 0);
    // A box placed in the panel becomes a page, and the text set on the box becomes the name of
    // its tab.
    const std::int32_t first = UI_VBox(-1, tabs_, 0, 0);
    UI_SetGadgetText(first, u"First");
    UI_Button(11, first, 80, 24, u"On first", 0);
    const std::int32_t second = UI_VBox(-1, tabs_, 0, 0);
    UI_SetGadgetText(second, u"Second");
    UI_Button(12, second, 80, 24, u"On second", 0);
    const std::int32_t area = UI_ScrollArea(-1, box_, 300, 100);
    table_ = UI_Table(13, area, 0, 0, 0);
    UI_AddTableColumn(table_, u"Name", UI_GadgetType_Text);
    UI_AddTableColumn(table_, u"Size", UI_GadgetType_Text);
    // A newline separates the cells, so "a.pb\n1" fills the Name column with "a.pb" and the Size
    // column with "1".
    for (const char16_t* row : {u"a.pb\n1", u"b.pb\n2", u"c.pb\n3"}) UI_AddGadgetItem(table_, -1, row);
    // The first pump settles the new window, and taking the posted events afterwards lets each
    // test count from nothing.
    Pump();
    TakePosted();
  }

  // A gadget's access id is the toolkit's own handle for it, which is why tests can compare ids
  // directly with UIState.FocusGadget.
  static AccessId Id(std::int32_t gadget) { return _UI_GadgetFromNumber(gadget); }
  // What events name the gadget by.
  static std::int32_t Num(std::int32_t gadget) { return _UI_GadgetNumber(gadget); }
  // Events carry the gadget's number, so callers pass Num(gadget) here and not an access id.
  static int Clicks(const std::vector<Posted>& posted, std::int32_t gadget) {
    return CountOf(posted, gadget, UI_EventType_LeftClick);
  }
  // What the program hears of a click: clicks and changes, in order.
  std::vector<Posted> Heard() {
    // This takes everything posted so far. Events of other types are dropped, and a second call
    // hears only what came after the first.
    std::vector<Posted> heard;
    for (const Posted& p : TakePosted()) {
      if (p.Type == UI_EventType_LeftClick || p.Type == UI_EventType_Change) heard.push_back(p);
    }
    return heard;
  }

  // What the creating calls returned, filled in by SetUp. Id() turns one into an access id and
  // Num() into the number that events carry.
  std::int32_t box_ = 0, ok_ = 0, add_ = 0, bold_ = 0, check_ = 0, entry_ = 0, combo_ = 0, track_ = 0,
               progress_ = 0, tabs_ = 0, table_ = 0;
};

TEST_F(AccessTreeTest, TheTreeMirrorsTheGadgetsInOrderWithBoxesFlattened) {
  // box_ has no entry here, because its children are listed as the root's own. The entry's name is
  // empty although it holds "hello": content is read through Text(), not through the name.
  const std::vector<std::pair<AccessRole, std::u16string>> expected = {
      {AccessRole::PushButton, u"OK"},     {AccessRole::PushButton, u"Add file"},
      {AccessRole::ToggleButton, u"Bold"}, {AccessRole::CheckBox, u"Write TOC"},
      {AccessRole::Label, u"Name:"},       {AccessRole::Text, u""},
      {AccessRole::ComboBox, u""},      {AccessRole::Slider, u""},
      {AccessRole::ProgressBar, u""},      {AccessRole::PageTabList, u""},
      {AccessRole::ScrollPane, u""},
  };
  const std::vector<AccessId> children = ChildrenOf(0);
  // An assertion and not an expectation, because the loop below indexes expected by the position
  // in children.
  ASSERT_EQ(children.size(), expected.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const AccessInfo info = Info(children[i]);
    EXPECT_EQ(info.role, expected[i].first) << i;
    EXPECT_EQ(info.name, expected[i].second) << i;
    EXPECT_EQ(P().Parent(Canvas(), children[i]), 0) << i;
    EXPECT_EQ(P().IndexInParent(Canvas(), children[i]), static_cast<int>(i));
  }
  EXPECT_EQ(Info(0).name, u"Test");
  EXPECT_EQ(Info(Id(add_)).description, u"Add a file to the project.");

  // Extents are where the gadget is drawn.
  const AccessInfo ok = Info(Id(ok_));
  // Extents are compared with the laid-out position and the drawn width, not with the 80 by 24
  // asked for at creation.
  EXPECT_EQ(ok.x, _UI_AbsoluteX(ok_));
  EXPECT_EQ(ok.y, _UI_AbsoluteY(ok_));
  EXPECT_EQ(ok.width, Record(ok_).DrawWidth);
  EXPECT_TRUE(ok.states & pa::kAccessShowing);

  // The tab list holds page tabs holding their pages; the table its rows,
  // and a row its cells; a combo box its list of entries.
  const std::vector<AccessId> tabs = ChildrenOf(Id(tabs_));
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(Info(tabs[1]).role, AccessRole::PageTab);
  EXPECT_EQ(Info(tabs[1]).name, u"Second");
  // The button sits in a box in the panel, yet the tab is its parent: the page's box is flattened
  // away just as box_ is.
  EXPECT_EQ(Info(ChildrenOf(tabs[1]).at(0)).name, u"On second");
  EXPECT_EQ(P().Parent(Canvas(), ChildrenOf(tabs[1]).at(0)), tabs[1]);
  // Index 10 is the last of the eleven expected children, the scroll pane, and its first child is
  // the table.
  const AccessId table = ChildrenOf(children[10]).at(0);
  EXPECT_EQ(Info(table).role, AccessRole::Table);
  const AccessId row = ChildrenOf(table).at(1);
  EXPECT_EQ(Info(row).role, AccessRole::TableRow);
  // A row is named by its cells joined with a space, so "b.pb\n2" reads "b.pb 2", while the cell
  // at column 1 alone reads "2".
  EXPECT_EQ(Info(row).name, u"b.pb 2");
  EXPECT_EQ(Info(ChildrenOf(row).at(1)).name, u"2");
  EXPECT_EQ(P().Parent(Canvas(), ChildrenOf(row).at(1)), row);
  const AccessId list = ChildrenOf(Id(combo_)).at(0);
  EXPECT_EQ(Info(list).role, AccessRole::List);
  EXPECT_EQ(Info(ChildrenOf(list).at(2)).role, AccessRole::ListItem);
  EXPECT_EQ(Info(ChildrenOf(list).at(2)).name, u"blue");
  EXPECT_EQ(P().IndexInParent(Canvas(), ChildrenOf(list).at(2)), 2);
}

TEST_F(AccessTreeTest, StatesFollowClicksKeysAndTheProgram) {
  const AccessId check = Id(check_);
  EXPECT_TRUE(Has(check, pa::kAccessCheckable));
  EXPECT_FALSE(Has(check, pa::kAccessChecked));
  // Only the click's own events may be in the log, so it is cleared after the starting state has
  // been read.
  pa::headless::ClearAccessEvents();
  ClickOn(check_);
  EXPECT_TRUE(Has(check, pa::kAccessChecked));
  const auto changes = EventsOf(AccessEvent::StateChanged);
  // In a StateChanged event A holds the state bit and B its new value: 1 when it was set, 0 when
  // it was cleared, as for the disabled button further down.
  EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [&](const auto& e) {
    return e.Node == check && e.A == static_cast<int>(pa::kAccessChecked) && e.B == 1;
  }));

  // The keyboard's focus is the accessible focus, and moving it is told.
  Key(pa::kKeyTab);
  const AccessId focus = P().FocusedNode(Canvas());
  EXPECT_EQ(focus, Id(_UI_GadgetNumber(UIState.FocusGadget)));
  EXPECT_TRUE(Has(focus, pa::kAccessFocused));
  const auto moves = EventsOf(AccessEvent::FocusChanged);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().Node, focus);

  // The program disables a button and renames another.
  Find([](const AccessInfo&) { return false; });
  pa::headless::ClearAccessEvents();
  UI_DisableGadget(ok_, 1);
  UI_SetGadgetText(bold_, u"Heavy");
  Pump();
  EXPECT_FALSE(Has(Id(ok_), pa::kAccessEnabled));
  const auto disabled = EventsOf(AccessEvent::StateChanged);
  EXPECT_TRUE(std::any_of(disabled.begin(), disabled.end(), [&](const auto& e) {
    return e.Node == Id(ok_) && e.A == static_cast<int>(pa::kAccessEnabled) && e.B == 0;
  }));
  const auto renamed = EventsOf(AccessEvent::NameChanged);
  // Exactly one name event: disabling ok_ in the same poll is told as a state change and must not
  // count as a rename.
  ASSERT_EQ(renamed.size(), 1u);
  EXPECT_EQ(renamed[0].Node, Id(bold_));
  EXPECT_EQ(renamed[0].Text, u"Heavy");

  // The window's title, as the program's unsaved-changes mark changes it.
  UI_SetWindowTitle(0, u"*Test");
  Pump();
  const auto titles = EventsOf(AccessEvent::TitleChanged);
  // The log was not cleared again before the title changed, so this also shows that the earlier
  // disabling and renaming told no title change.
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].Text, u"*Test");
  EXPECT_EQ(Info(0).name, u"*Test");
}

TEST_F(AccessTreeTest, ActionsDoWhatClicksDoEventsIncluded) {
  for (const std::int32_t gadget : {ok_, bold_, check_}) {
    // The pointer's click is the reference. What it posts and the value it leaves are kept, then
    // the action must post an equal list. For bold_ the click switches the value one way and the
    // action switches it back, hence the check that the two values differ.
    ClickOn(gadget);
    const std::vector<Posted> clicked = Heard();
    const double afterClick = Record(gadget).Value;
    ASSERT_EQ(P().ActionCount(Canvas(), Id(gadget)), 1);
    EXPECT_TRUE(P().DoAction(Canvas(), Id(gadget), 0));
    Pump();
    EXPECT_EQ(Heard(), clicked) << gadget;
    // A toggling gadget toggled back, as a second click would.
    if (gadget != ok_) {
      EXPECT_NE(Record(gadget).Value, afterClick) << gadget;
    }
  }
  EXPECT_EQ(P().ActionName(Canvas(), Id(ok_), 0), u"press");
  EXPECT_EQ(P().ActionName(Canvas(), Id(check_), 0), u"toggle");

  // A disabled gadget does nothing, as the pointer finds nothing there.
  UI_DisableGadget(ok_, 1);
  // The action is refused through its return value as well. Heard() emptied the posted events in
  // the last round of the loop, so an empty list below means that this call posted nothing.
  EXPECT_FALSE(P().DoAction(Canvas(), Id(ok_), 0));
  Pump();
  EXPECT_TRUE(Heard().empty());
}

TEST_F(AccessTreeTest, ComboListsAndTabListsChooseAsTheirClicksDo) {
  const AccessId combo = Id(combo_);
  // Opening is the combo box's action. Choosing an entry is done on its child list instead, which
  // is also where the selection is counted.
  EXPECT_EQ(P().ActionName(Canvas(), combo, 0), u"open");
  ASSERT_TRUE(P().DoAction(Canvas(), combo, 0));
  EXPECT_TRUE(Has(combo, pa::kAccessExpanded));
  const AccessId list = ChildrenOf(combo).at(0);
  // No entry has been chosen yet, so the count starts at 0. Choosing index 2 must name the combo
  // box "blue", close the list and post a single Change, as picking the entry by hand would.
  EXPECT_EQ(P().SelectedCount(Canvas(), list), 0);
  ASSERT_TRUE(P().SelectChild(Canvas(), list, 2));
  Pump();
  EXPECT_EQ(Info(combo).name, u"blue");
  EXPECT_FALSE(Has(combo, pa::kAccessExpanded));
  EXPECT_EQ(P().SelectedCount(Canvas(), list), 1);
  EXPECT_EQ(P().SelectedChild(Canvas(), list, 0), ChildrenOf(list).at(2));
  EXPECT_EQ(CountOf(TakePosted(), Num(combo_), UI_EventType_Change), 1);

  const AccessId tabs = Id(tabs_);
  const AccessId onFirst = Find(AccessRole::PushButton, u"On first");
  // A page that is not in front stays in the tree: its button can be found and described, and only
  // the showing state tells the two pages apart.
  const AccessId onSecond = Find(AccessRole::PushButton, u"On second");
  EXPECT_TRUE(Has(onFirst, pa::kAccessShowing));
  EXPECT_FALSE(Has(onSecond, pa::kAccessShowing));
  ASSERT_TRUE(P().SelectChild(Canvas(), tabs, 1));
  Pump();
  EXPECT_EQ(UI_GetGadgetState(tabs_), 1);
  EXPECT_TRUE(P().IsChildSelected(Canvas(), tabs, 1));
  EXPECT_FALSE(Has(onFirst, pa::kAccessShowing));
  EXPECT_TRUE(Has(onSecond, pa::kAccessShowing));
  // Choosing a tab reaches the program as a click, while choosing a combo box entry above reached
  // it as a Change.
  EXPECT_EQ(Clicks(TakePosted(), Num(tabs_)), 1);
}

TEST_F(AccessTreeTest, TheTableTellsRowsCellsHeadersAndSelectsAsThePointerDoes) {
  const AccessId table = Id(table_);
  EXPECT_EQ(P().RowCount(Canvas(), table), 3);
  EXPECT_EQ(P().ColumnCount(Canvas(), table), 2);
  // Rows and columns count from 0 and the headers are not a row, so row 2, column 1 is the "3" of
  // "c.pb\n3".
  const AccessId cell = P().CellAt(Canvas(), table, 2, 1);
  EXPECT_EQ(Info(cell).role, AccessRole::TableCell);
  EXPECT_EQ(Info(cell).name, u"3");
  EXPECT_EQ(P().Text(Canvas(), cell), u"3");
  int row = -1, column = -1;
  ASSERT_TRUE(P().CellPosition(Canvas(), cell, &row, &column));
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(2, 1));
  EXPECT_EQ(P().CellAt(Canvas(), table, 2, 1), cell);  // the same id when asked again
  EXPECT_EQ(Info(P().ColumnHeader(Canvas(), table, 0)).name, u"Name");
  EXPECT_EQ(Info(P().ColumnHeader(Canvas(), table, 0)).role, AccessRole::ColumnHeader);
  // With two columns the valid indexes are 0 and 1. Index 2 is one past the end and gives 0,
  // meaning no node.
  EXPECT_EQ(P().ColumnHeader(Canvas(), table, 2), 0);

  // Selecting row 1 is a press on it: the row alone is selected, the table
  // takes the focus and the program hears the click that enables its
  // buttons.
  for (const AccessId r : ChildrenOf(table)) Info(r);
  pa::headless::ClearAccessEvents();
  ASSERT_TRUE(P().SelectChild(Canvas(), table, 1));
  Pump();
  EXPECT_EQ(UI_GetGadgetState(table_), 1);
  EXPECT_EQ(P().SelectedCount(Canvas(), table), 1);
  EXPECT_EQ(P().SelectedChild(Canvas(), table, 0), ChildrenOf(table).at(1));
  EXPECT_EQ(Clicks(TakePosted(), Num(table_)), 1);
  EXPECT_EQ(UIState.FocusGadget, table_);
  EXPECT_EQ(EventsOf(AccessEvent::SelectionChanged).size(), 1u);
  // Selecting another row replaces the selection, so the count stays at 1 and does not grow to 2.
  ASSERT_TRUE(P().SelectChild(Canvas(), table, 2));
  EXPECT_EQ(P().SelectedCount(Canvas(), table), 1);
  ASSERT_TRUE(P().ClearSelection(Canvas(), table));
  EXPECT_EQ(P().SelectedCount(Canvas(), table), 0);

  // Rows coming and going are told; ids of rows gone are defunct.
  const AccessId firstRow = ChildrenOf(table).at(0);
  const AccessId firstCell = P().CellAt(Canvas(), table, 0, 0);
  pa::headless::ClearAccessEvents();
  UI_AddGadgetItem(table_, -1, u"d.pb\n4");
  // The pump between adding and removing makes them two polls, so the new row is told at index 3,
  // behind rows 0 to 2. Done in one poll it would be told at index 2, as the "add and remove" case
  // further down expects.
  Pump();
  UI_RemoveGadgetItem(table_, 0);
  Pump();
  const auto added = EventsOf(AccessEvent::ChildAdded);
  const auto removed = EventsOf(AccessEvent::ChildRemoved);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].A, 3);
  EXPECT_EQ(Info(added[0].Child).name, u"d.pb 4");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].A, 0);
  EXPECT_EQ(removed[0].Child, firstRow);
  AccessInfo gone;
  EXPECT_FALSE(P().Describe(Canvas(), firstRow, &gone));
  // Removing a row takes its cells with it, so the cell's id must stop answering too, though only
  // the row was named in the event.
  EXPECT_FALSE(P().Describe(Canvas(), firstCell, &gone));
  EXPECT_FALSE(P().CellPosition(Canvas(), firstCell, &row, &column));
}

TEST_F(AccessTreeTest, ATreeRowExpandsAndCollapsesAsItsExpanderDoes) {
  const std::int32_t area = UI_ScrollArea(-1, Root(), 200, 100);
  const std::int32_t tree = UI_Table(20, area, 0, 0, 0);
  // The Tree column type is what turns the role into TreeTable; the calls are otherwise those of a
  // plain table.
  UI_AddTableColumn(tree, u"Outline", UI_GadgetType_Tree);
  // The last argument is the depth. "section" at 1 follows "chapter" at 0 and so becomes its
  // child, which makes chapter expandable and section not. Both are still listed as direct
  // children of the table.
  UI_AddGadgetItem(tree, -1, u"chapter", 0);
  UI_AddGadgetItem(tree, -1, u"section", 1);
  Pump();
  const AccessId table = Id(tree);
  EXPECT_EQ(Info(table).role, AccessRole::TreeTable);
  const AccessId chapter = ChildrenOf(table).at(0);
  const AccessId section = ChildrenOf(table).at(1);
  ASSERT_TRUE(Has(chapter, pa::kAccessExpandable));
  // The starting state is read and not assumed, so the checks hold whether a new branch begins
  // open or closed: the action's name and the states afterwards are all derived from it.
  const bool expanded = Has(chapter, pa::kAccessExpanded);
  EXPECT_EQ(P().ActionName(Canvas(), chapter, 0), expanded ? u"collapse" : u"expand");
  ASSERT_TRUE(P().DoAction(Canvas(), chapter, 0));
  Pump();
  EXPECT_EQ(Has(chapter, pa::kAccessExpanded), !expanded);
  EXPECT_EQ(Has(section, pa::kAccessVisible), !expanded);
  EXPECT_FALSE(Has(section, pa::kAccessExpandable));
}

TEST_F(AccessTreeTest, TextIsReadAndEditedThroughTheTypingCode) {
  const AccessId entry = Id(entry_);
  EXPECT_EQ(P().Text(Canvas(), entry), u"hello");
  EXPECT_TRUE(Has(entry, pa::kAccessEditable | pa::kAccessSingleLine));
  pa::headless::ClearAccessEvents();
  // Offset 5 is the end of "hello". Six characters go in, so the caret ends at 5 + 6 = 11, and the
  // entry takes the focus although nothing focused it beforehand.
  ASSERT_TRUE(P().InsertText(Canvas(), entry, 5, u" world"));
  Pump();
  EXPECT_EQ(UI_GetGadgetText(entry_), u"hello world");
  EXPECT_EQ(P().FocusedNode(Canvas()), entry);
  EXPECT_EQ(P().CaretOffset(Canvas(), entry), 11);
  const auto inserted = EventsOf(AccessEvent::TextInserted);
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(std::make_pair(inserted[0].A, inserted[0].Text), std::make_pair(5, std::u16string(u" world")));
  EXPECT_FALSE(EventsOf(AccessEvent::CaretMoved).empty());

  int start = 0, end = 0;
  // The end offset is exclusive: 0 to 6 covers "hello ", space included, and deleting the same
  // range leaves "world".
  ASSERT_TRUE(P().SetSelection(Canvas(), entry, 0, 6));
  ASSERT_TRUE(P().Selection(Canvas(), entry, &start, &end));
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 6));
  pa::headless::ClearAccessEvents();
  ASSERT_TRUE(P().DeleteText(Canvas(), entry, 0, 6));
  Pump();
  EXPECT_EQ(UI_GetGadgetText(entry_), u"world");
  const auto removed = EventsOf(AccessEvent::TextRemoved);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].Text, u"hello ");

  // A character's extents lead back to it.
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(P().CharacterExtents(Canvas(), entry, 2, &x, &y, &w, &h));
  EXPECT_GT(w, 0);
  // A quarter of the way in lies left of the character's middle. There the character under the
  // point and the nearest gap between characters are both 2.
  EXPECT_EQ(P().OffsetAt(Canvas(), entry, x + w / 4, y + h / 2), 2);
  EXPECT_EQ(P().CaretOffset(Canvas(), entry), 0);  // asking moved nothing

  // Leaving the text posts its Change, as after typing.
  TakePosted();
  Key(pa::kKeyTab);
  EXPECT_EQ(CountOf(TakePosted(), Num(entry_), UI_EventType_Change), 1);
}

TEST_F(AccessTreeTest, TrackBarsTakeValuesProgressBarsOnlyShowThem) {
  double current = 0, minimum = 0, maximum = 0, step = 0;
  ASSERT_TRUE(P().Value(Canvas(), Id(track_), &current, &minimum, &maximum, &step));
  EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(0.0, 10.0));
  Info(Id(track_));
  pa::headless::ClearAccessEvents();
  ASSERT_TRUE(P().SetValue(Canvas(), Id(track_), 7));
  Pump();
  EXPECT_EQ(UI_GetGadgetState(track_), 7);
  // Setting the value through the provider has to reach the program as a Change, once, as well as
  // being told to the client as a ValueChanged.
  EXPECT_EQ(CountOf(TakePosted(), Num(track_), UI_EventType_Change), 1);
  EXPECT_EQ(EventsOf(AccessEvent::ValueChanged).size(), 1u);
  // An out-of-range value is accepted and not refused: 99 returns true and the bar stops at its
  // maximum of 10.
  ASSERT_TRUE(P().SetValue(Canvas(), Id(track_), 99));
  EXPECT_EQ(UI_GetGadgetState(track_), 10);  // clamped as the program's own setting is

  // A client cannot set a progress bar, so the call is refused. Only the program's own
  // UI_SetGadgetState moves it, and the provider then reports the new 40.
  EXPECT_FALSE(P().SetValue(Canvas(), Id(progress_), 50));
  UI_SetGadgetState(progress_, 40);
  ASSERT_TRUE(P().Value(Canvas(), Id(progress_), &current, &minimum, &maximum, &step));
  EXPECT_EQ(current, 40);
}

TEST_F(AccessTreeTest, HitTestingAndFocusUseTheToolkitsOwn) {
  EXPECT_EQ(P().NodeAt(Canvas(), CenterX(ok_), CenterY(ok_)), Id(ok_));
  // The table's record holds its rows as children, so index 1 is the "b.pb" row and its front
  // child is the cell in the Name column.
  const UIGadget& secondRow = *std::next(Record(table_).Children.begin(), 1);
  const std::int32_t cell = _UI_GadgetHandle(secondRow.Children.front());
  const AccessId hit = P().NodeAt(Canvas(), CenterX(cell), CenterY(cell));
  EXPECT_EQ(Info(hit).role, AccessRole::TableCell);
  EXPECT_EQ(Info(hit).name, u"b.pb");
  // A point outside the canvas gives 0, the same value that names the root elsewhere.
  EXPECT_EQ(P().NodeAt(Canvas(), -5, -5), 0);

  ASSERT_TRUE(P().GrabFocus(Canvas(), Id(check_)));
  EXPECT_EQ(UIState.FocusGadget, Id(check_));
  EXPECT_TRUE(UIState.FocusVisible);
  // A label cannot take the focus, so the call must say so by returning false.
  EXPECT_FALSE(P().GrabFocus(Canvas(), Find(AccessRole::Label, u"Name:")));
}

TEST_F(AccessTreeTest, IdsOfFreedGadgetsReportDefunctAndNeverLeadElsewhere) {
  std::vector<AccessId> ids;
  // A std::function and not auto, because the lambda calls itself by name.
  std::function<void(AccessId)> walk = [&](AccessId id) {
    for (const AccessId child : ChildrenOf(id)) {
      ids.push_back(child);
      walk(child);
    }
  };
  walk(0);
  // Column headers are not among a table's children, so the walk misses them and one is added by
  // hand.
  ids.push_back(P().ColumnHeader(Canvas(), Id(table_), 1));
  // Guards the loop below: if the walk had found next to nothing, its checks would pass without
  // testing anything.
  ASSERT_GT(ids.size(), 20u);
  // The window opened again: every gadget is freed, and new ones take
  // their places and numbers.
  UI_OpenWindow(0, 10, 20, 640, 480, u"Again", pa::kWindowSystemMenu);
  // The new button reuses number 1, which ok_ had. The old id for ok_ must stay dead and not lead
  // to this one.
  UI_Button(1, UI_WindowRootGadget(0), 80, 24, u"New OK", 0);
  Pump();
  for (const AccessId id : ids) {
    AccessInfo info;
    EXPECT_FALSE(P().Describe(Canvas(), id, &info)) << id;
    // A dead id gives the neutral answer of each call: no children, parent 0, empty text, and
    // false for an action or a selection.
    EXPECT_EQ(P().ChildCount(Canvas(), id), 0);
    EXPECT_EQ(P().Parent(Canvas(), id), 0);
    EXPECT_FALSE(P().DoAction(Canvas(), id, 0));
    EXPECT_EQ(P().Text(Canvas(), id), u"");
    EXPECT_FALSE(P().SelectChild(Canvas(), id, 0));
  }
  EXPECT_EQ(Info(ChildrenOf(0).at(0)).name, u"New OK");
}

TEST_F(AccessTreeTest, ALongTableGivesRowsOnDemand) {
  UI_OpenWindow(0, 10, 20, 640, 480, u"Long", pa::kWindowSystemMenu);
  const std::int32_t area = UI_ScrollArea(-1, UI_WindowRootGadget(0), 200, 100);
  const std::int32_t big = UI_Table(30, area, 0, 0, 0);
  UI_AddTableColumn(big, u"File", UI_GadgetType_Text);
  // Each name ends in the last digit of its index, so row 99999 is "row 9".
  for (int i = 0; i < 100000; ++i) UI_AddGadgetItem(big, -1, u"row " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
  Pump();
  const AccessId table = Id(big);
  EXPECT_EQ(P().ChildCount(Canvas(), table), 100000);
  EXPECT_EQ(P().RowCount(Canvas(), table), 100000);
  // Takes single rows by index. ChildrenOf would ask for all 100000 ids, which this test is there
  // to show a client need not do.
  const AccessId last = P().Child(Canvas(), table, 99999);
  EXPECT_EQ(Info(last).name, u"row 9");
  EXPECT_EQ(P().IndexInParent(Canvas(), last), 99999);
  EXPECT_FALSE(Has(last, pa::kAccessShowing));
  const AccessId first = P().Child(Canvas(), table, 0);
  EXPECT_TRUE(Has(first, pa::kAccessShowing));

  // The scroll pane shows its vertical bar, and moving it scrolls the rows.
  const std::vector<AccessId> pane = ChildrenOf(Id(area));
  // One child is the table. The second is the scroll bar, there because the rows do not fit in a
  // pane 100 high.
  ASSERT_EQ(pane.size(), 2u);
  EXPECT_EQ(Info(pane[1]).role, AccessRole::ScrollBar);
  EXPECT_TRUE(Has(pane[1], pa::kAccessVertical));
  double current = -1, minimum = -1, maximum = 0, step = 0;
  ASSERT_TRUE(P().Value(Canvas(), pane[1], &current, &minimum, &maximum, &step));
  EXPECT_EQ(std::make_pair(current, minimum), std::make_pair(0.0, 0.0));
  // The bar's value is a distance and not a row index: it is compared with PositionY below. With
  // 100000 rows, each more than one unit high, the maximum exceeds 100000.
  EXPECT_GT(maximum, 100000.0);
  pa::headless::ClearAccessEvents();
  ASSERT_TRUE(P().SetValue(Canvas(), pane[1], maximum / 2));
  Pump();
  // The bar takes a double while the position is a whole number, so half of an odd maximum is cut
  // down in the same way here.
  EXPECT_EQ(Record(area).Extra->PositionY, static_cast<std::int32_t>(maximum / 2));
  EXPECT_FALSE(Has(first, pa::kAccessShowing));
  EXPECT_EQ(EventsOf(AccessEvent::ValueChanged).size(), 1u);
  // With the bar halfway, a point in the pane has to fall on a row near 50000. The margin of 100
  // rows allows for the pane's own height and for the point not being at its top.
  const AccessId middle = P().NodeAt(Canvas(), 50, 50);
  int row = -1, column = -1;
  ASSERT_TRUE(P().CellPosition(Canvas(), middle, &row, &column));
  EXPECT_NEAR(row, 50000, 100);
}

TEST_F(AccessTreeTest, ATooltipShowsAsTheRootsLastChildWhileItIsOpen) {
  const std::size_t before = ChildrenOf(0).size();
  pa::headless::ClearAccessEvents();
  Move(CenterX(add_), CenterY(add_));
  // The tooltip opens only after the pointer has rested, and moving the headless clock forward
  // replaces the real wait.
  pa::headless::AdvanceClock(1500);
  Pump();
  // -1 stands for no tooltip window. Stopping here keeps the child checks below from failing for
  // want of a tooltip.
  ASSERT_NE(UIState.TooltipWindow, -1);
  const std::vector<AccessId> children = ChildrenOf(0);
  ASSERT_EQ(children.size(), before + 1);
  const AccessInfo tip = Info(children.back());
  EXPECT_EQ(tip.role, AccessRole::ToolTip);
  EXPECT_EQ(tip.name, u"Add file");
  EXPECT_EQ(tip.description, u"Add a file to the project.");
  EXPECT_EQ(P().Parent(Canvas(), children.back()), 0);
  EXPECT_EQ(EventsOf(AccessEvent::ChildAdded).size(), 1u);

  Move(CenterX(ok_), CenterY(ok_));
  EXPECT_EQ(ChildrenOf(0).size(), before);
  AccessInfo gone;
  EXPECT_FALSE(P().Describe(Canvas(), children.back(), &gone));
  EXPECT_EQ(EventsOf(AccessEvent::ChildRemoved).size(), 1u);
}

// A box a combo box or a table holds is listed by it, and what the box
// holds names the box as its parent, as a client walking down finds it; so
// do the entries of a combo box that is itself a tab panel's page.
TEST_F(AccessTreeTest, EveryChildNamesTheNodeItWasFoundUnder) {
  // Three unusual parents: a box inside a combo box, a box inside a table, and a combo box used
  // directly as a tab panel's page.
  const std::int32_t held = UI_VBox(-1, combo_, 0, 0);
  UI_TrackBar(20, held, 80, 24, 0, 10, 0, 0, 0);
  const std::int32_t inTable = UI_VBox(-1, table_, 0, 0);
  UI_Button(22, inTable, 80, 24, u"In a table", 0);
  const std::int32_t page = UI_ComboBox(21, tabs_, 120, 24, u"", 0);
  for (const char16_t* entry : {u"one", u"two"}) UI_AddGadgetItem(page, -1, entry);
  Pump();
  std::function<void(AccessId)> walk = [&](AccessId id) {
    const std::vector<AccessId> children = ChildrenOf(id);
    for (std::size_t i = 0; i < children.size(); ++i) {
      // Checks the round trip at each level: the node found at index i under id must name id as
      // its parent and i as its index.
      EXPECT_EQ(P().Parent(Canvas(), children[i]), id) << "node " << children[i];
      EXPECT_EQ(P().IndexInParent(Canvas(), children[i]), static_cast<int>(i)) << "node " << children[i];
      walk(children[i]);
    }
  };
  walk(0);
  EXPECT_NE(Find(AccessRole::Slider, u""), 0);
  // The box is no row: it has no cells to give.
  const int rows = P().RowCount(Canvas(), Id(table_));
  // RowCount includes the box as the table's last child: three rows and the box make 4. Index 3 is
  // then the box, which gives no cell, and index 2 is the last real row.
  EXPECT_EQ(P().CellAt(Canvas(), Id(table_), rows - 1, 0), 0);
  int row = -1, column = -1;
  EXPECT_TRUE(P().CellPosition(Canvas(), P().CellAt(Canvas(), Id(table_), rows - 2, 1), &row, &column));
  EXPECT_EQ(row, rows - 2);
  EXPECT_EQ(column, 1);
}

// Gadgets placed and sized at the ends of the range, with the combo box's
// list open, and values beyond any index: every node still describes and
// hit-tests without overflowing.
TEST_F(AccessTreeTest, ExtremeGeometryAndValuesAreDescribedWithoutOverflow) {
  // A state far below any valid index; describing the combo box must not turn it into one.
  UI_SetGadgetState(combo_, -std::numeric_limits<double>::infinity());
  const std::int32_t wide = UI_ComboBox(30, box_, INT32_MAX, INT32_MAX, u"", 0);
  for (const char16_t* entry : {u"one", u"two"}) UI_AddGadgetItem(wide, -1, entry);
  UI_Button(31, box_, INT32_MAX, INT32_MAX, u"Wide", 0);
  UI_TrackBar(32, tabs_, INT32_MAX, INT32_MAX, 0, 10, 0, 0, 0);
  UI_SetGadgetAttribute(table_, UI_Attribute_ColumnTitleHeight, INT32_MAX);
  UI_SetGadgetAttribute(table_, UI_Attribute_DefaultRowHeight, INT32_MAX);
  Pump();
  // Opens the list so that its entries get extents too, worked out from a gadget already as tall
  // as the range allows.
  ASSERT_TRUE(P().DoAction(Canvas(), Id(wide), 0));
  Pump();
  std::function<void(AccessId)> walk = [&](AccessId id) {
    for (const AccessId child : ChildrenOf(id)) {
      AccessInfo info;
      // The answers are not checked. What matters is that each call gets through its arithmetic,
      // since overflow of a signed integer is undefined behaviour and a sanitizer build can report
      // it.
      P().Describe(Canvas(), child, &info);
      walk(child);
    }
  };
  walk(0);
  // Both ends of the coordinate range, a point just outside the canvas, its origin and an ordinary
  // point.
  for (const int at : {INT32_MIN, -1, 0, 50, INT32_MAX}) P().NodeAt(Canvas(), at, at);
}

// Without an assistive technology nothing is watched or told.
TEST(AccessIdleTest, NothingIsToldUntilAnAssistiveTechnologyAsks) {
  // This test does not use the fixture, whose SetUp requests access. It therefore starts the
  // platform and the toolkit itself, and has to shut the platform down at the end.
  ASSERT_TRUE(pa::Init(pa::Backend::Headless));
  UI_InitToolkit();
  const std::int32_t window = UI_OpenWindow(0, 0, 0, 200, 100, u"Quiet", pa::kWindowSystemMenu);
  const std::int32_t check = UI_CheckBox(1, UI_WindowRootGadget(window), 80, 24, u"Check");
  UI_SetGadgetState(check, 1);
  UI_SetWindowTitle(window, u"Still quiet");
  // Handles events and updates the windows once, so that the changes above had their chance to be
  // told before the log is found empty.
  UI_WindowEvent();
  _UI_UpdateWindows();
  EXPECT_FALSE(pa::AccessWanted());
  EXPECT_TRUE(pa::headless::AccessEvents().empty());
  // The provider is there even when nobody has asked for access; only the watching and telling
  // wait for a request.
  EXPECT_NE(pa::CurrentAccessProvider(), nullptr);
  pa::Shutdown();
}

// Changes that keep the row count: each done in one poll, with the client
// having walked the rows before.
TEST_F(AccessTreeTest, RowsAndEntriesThatMoveOrAreReplacedAreToldInOnePoll) {
  struct Case {
    const char* What;
    bool Combo;
    std::function<void(std::int32_t)> Change;
    std::vector<int> Removed;  // old indexes, as told
    // Indexes as they stand once the removals are applied: in the first case "d.pb" is appended at
    // 3, and is told at 2 because row 0 went in the same poll.
    std::vector<std::pair<int, std::u16string>> Added;
    bool Reordered;
    std::vector<std::u16string> After;
  };
  const std::vector<Case> cases = {
      {"add and remove", false,
       [](std::int32_t g) {
         UI_AddGadgetItem(g, -1, u"d.pb\n4");
         UI_RemoveGadgetItem(g, 0);
       },
       {0}, {{2, u"d.pb 4"}}, false, {u"b.pb 2", u"c.pb 3", u"d.pb 4"}},
      {"replace", false,
       [](std::int32_t g) {
         // The new row takes the old one's place, so the same index 1 is told both as removed and
         // as added, and no reorder is expected.
         UI_RemoveGadgetItem(g, 1);
         UI_AddGadgetItem(g, 1, u"x.pb\n9");
       },
       {1}, {{1, u"x.pb 9"}}, false, {u"a.pb 1", u"x.pb 9", u"c.pb 3"}},
      {"sort", false, [](std::int32_t g) { UI_SortTable(g, 1, 1, UI_Sort_Number); }, {}, {}, true,
       {u"c.pb 3", u"b.pb 2", u"a.pb 1"}},
      {"remove, add and move", false,
       [](std::int32_t g) {
         // Starting from a, b, c, this gives a, c, then a, c, 0, and sorting by size downwards
         // gives c, a, 0. Index 1 is told as removed, index 2 as added, and a reorder because a
         // and c changed places.
         UI_RemoveGadgetItem(g, 1);
         UI_AddGadgetItem(g, -1, u"0.pb\n0");
         UI_SortTable(g, 1, 1, UI_Sort_Number);
       },
       {1}, {{2, u"0.pb 0"}}, true, {u"c.pb 3", u"a.pb 1", u"0.pb 0"}},
      {"combo entry replaced", true,
       [](std::int32_t g) {
         UI_RemoveGadgetItem(g, 0);
         UI_AddGadgetItem(g, -1, u"cyan");
       },
       {0}, {{2, u"cyan"}}, false, {u"green", u"blue", u"cyan"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::int32_t gadget = c.Combo ? combo_ : table_;
    // The cases share the fixture's gadgets and each leaves them changed, so the same three
    // entries are put back first.
    UI_ClearGadgetItems(gadget);
    if (c.Combo) {
      for (const char16_t* colour : {u"red", u"green", u"blue"}) UI_AddGadgetItem(gadget, -1, colour);
    } else {
      for (const char16_t* row : {u"a.pb\n1", u"b.pb\n2", u"c.pb\n3"}) UI_AddGadgetItem(gadget, -1, row);
    }
    // This poll takes in the fresh entries. Without it they would be told together with the case's
    // own changes.
    Pump();
    // A combo box's entries hang under its list node, so that node, and not the combo box, is the
    // one events name as their parent.
    const AccessId parent = c.Combo ? ChildrenOf(Id(gadget)).at(0) : Id(gadget);
    const std::vector<AccessId> before = ChildrenOf(parent);
    for (const AccessId child : before) Info(child);
    pa::headless::ClearAccessEvents();

    c.Change(gadget);
    // One pump for the whole change: the steps must be told as their net result and not one by
    // one.
    Pump();
    std::vector<int> removed;
    for (const auto& e : EventsOf(AccessEvent::ChildRemoved)) {
      EXPECT_EQ(e.Node, parent);
      // A removed child is told by its old index and its old id, so the two have to agree with the
      // list taken before the change.
      EXPECT_EQ(e.Child, before.at(static_cast<std::size_t>(e.A)));
      removed.push_back(e.A);
    }
    EXPECT_EQ(removed, c.Removed);
    std::vector<std::pair<int, std::u16string>> added;
    for (const auto& e : EventsOf(AccessEvent::ChildAdded)) {
      EXPECT_EQ(e.Node, parent);
      added.emplace_back(e.A, Info(e.Child).name);
    }
    EXPECT_EQ(added, c.Added);
    const auto reordered = EventsOf(AccessEvent::ChildrenReordered);
    EXPECT_EQ(reordered.size(), c.Reordered ? 1u : 0u);
    for (const auto& e : reordered) EXPECT_EQ(e.Node, parent);
    // The reorder comes last, so a client that applies the events in order
    // reads the new order.
    if (c.Reordered) {
      EXPECT_EQ(pa::headless::AccessEvents().back().Event, AccessEvent::ChildrenReordered);
    }
    std::vector<std::u16string> after;
    for (const AccessId child : ChildrenOf(parent)) after.push_back(Info(child).name);
    EXPECT_EQ(after, c.After);
  }
}

// Hovering and selecting touch no row records: nothing is told of rows
// coming, going or moving.
TEST_F(AccessTreeTest, ATableWhoseRowsStayTellsNoChildChanges) {
  const AccessId table = Id(table_);
  for (const AccessId row : ChildrenOf(table)) Info(row);
  pa::headless::ClearAccessEvents();
  const AccessInfo last = Info(ChildrenOf(table).at(2));
  // Five in from the left and halfway down puts the pointer inside the third row, to hover it
  // without pressing.
  Move(last.x + 5, last.y + last.height / 2);
  Pump();
  ASSERT_TRUE(P().SelectChild(Canvas(), table, 2));
  Pump();
  // The selection event shows that the log was recording, which gives the three empty checks below
  // their meaning.
  EXPECT_FALSE(EventsOf(AccessEvent::SelectionChanged).empty());
  EXPECT_TRUE(EventsOf(AccessEvent::ChildAdded).empty());
  EXPECT_TRUE(EventsOf(AccessEvent::ChildRemoved).empty());
  EXPECT_TRUE(EventsOf(AccessEvent::ChildrenReordered).empty());
}

TEST_F(AccessTreeTest, ClipboardEditingGoesThroughTheKeyboardsCode) {
  const AccessId entry = Id(entry_);
  Info(entry);
  // A known text to begin with, so that a copy which wrongly wrote an empty string would show.
  pa::SetClipboardText(u"unchanged");
  // An empty range copies nothing, so the clipboard keeps what it held.
  EXPECT_FALSE(P().CopyText(Canvas(), entry, 2, 2));
  EXPECT_EQ(pa::ClipboardText(), u"unchanged");

  // Offsets 1 to 4, the end exclusive, take "ell" from "hello". Copying leaves the text alone but
  // moves the focus to the entry.
  ASSERT_TRUE(P().CopyText(Canvas(), entry, 1, 4));
  EXPECT_EQ(pa::ClipboardText(), u"ell");
  EXPECT_EQ(UI_GetGadgetText(entry_), u"hello");
  EXPECT_EQ(P().FocusedNode(Canvas()), entry);

  pa::headless::ClearAccessEvents();
  // Cutting 0 to 2 moves "he" to the clipboard and leaves "llo". Pasting at 3, its end, then gives
  // "llohe" with the caret at 3 + 2 = 5.
  ASSERT_TRUE(P().CutText(Canvas(), entry, 0, 2));
  Pump();
  EXPECT_EQ(pa::ClipboardText(), u"he");
  EXPECT_EQ(UI_GetGadgetText(entry_), u"llo");
  ASSERT_EQ(EventsOf(AccessEvent::TextRemoved).size(), 1u);
  EXPECT_EQ(EventsOf(AccessEvent::TextRemoved)[0].Text, u"he");

  pa::headless::ClearAccessEvents();
  ASSERT_TRUE(P().PasteText(Canvas(), entry, 3));
  Pump();
  EXPECT_EQ(UI_GetGadgetText(entry_), u"llohe");
  EXPECT_EQ(P().CaretOffset(Canvas(), entry), 5);
  const auto inserted = EventsOf(AccessEvent::TextInserted);
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(std::make_pair(inserted[0].A, inserted[0].Text), std::make_pair(3, std::u16string(u"he")));

  // A disabled text takes none of them.
  UI_DisableGadget(entry_, 1);
  Pump();
  // The clipboard still holds "he" from the cut, so the refusal comes from the gadget being
  // disabled and not from having nothing to paste.
  EXPECT_FALSE(P().PasteText(Canvas(), entry, 0));
  EXPECT_FALSE(P().CutText(Canvas(), entry, 0, 2));
  EXPECT_EQ(UI_GetGadgetText(entry_), u"llohe");
}

// The pointer's click on the expander against the action, from the same
// start: the same selection, the same branch state, the same events heard.
TEST_F(AccessTreeTest, ATreeRowsExpandActionDoesWhatAClickOnItsExpanderDoes) {
  // Opening window 0 again frees the fixture's gadgets, so box_, table_ and the rest must not be
  // used from here on.
  UI_OpenWindow(0, 10, 20, 640, 480, u"Tree", pa::kWindowSystemMenu);
  const std::int32_t area = UI_ScrollArea(-1, UI_WindowRootGadget(0), 200, 100);
  const std::int32_t tree = UI_Table(20, area, 0, 0, 0);
  // Somewhere else to put the focus before each run, so that a move of the focus to the tree can
  // be seen.
  const std::int32_t other = UI_Button(21, UI_WindowRootGadget(0), 80, 24, u"Other", 0);
  UI_AddTableColumn(tree, u"Outline", UI_GadgetType_Tree);
  for (const auto& [text, level] : std::vector<std::pair<const char16_t*, int>>{
           {u"one", 0}, {u"one.a", 1}, {u"two", 0}, {u"two.a", 1}}) {
    UI_AddGadgetItem(tree, -1, text, level);
  }
  Pump();
  const AccessId table = Id(tree);
  const AccessId one = ChildrenOf(table).at(0);
  const AccessId two = ChildrenOf(table).at(2);
  struct Outcome {
    bool Expanded = false;
    double Selected = -1;
    std::vector<Posted> Heard;
    AccessId Focus = 0;
  };
  // Starts from row "one" selected and row "two" as it began.
  const bool expandedAtStart = Has(two, pa::kAccessExpanded);
  // Brings both runs to the same start. The row is selected before the focus is moved, since
  // selecting a row gives the table the focus. What all this posts is taken last, so that it is
  // not heard as part of the outcome.
  auto reset = [&] {
    if (Has(two, pa::kAccessExpanded) != expandedAtStart) P().DoAction(Canvas(), two, 0);
    P().SelectChild(Canvas(), table, 0);
    P().GrabFocus(Canvas(), Id(other));
    Pump();
    TakePosted();
  };
  auto outcome = [&] {
    Pump();
    return Outcome{Has(two, pa::kAccessExpanded), static_cast<double>(UI_GetGadgetState(tree)), Heard(),
                   P().FocusedNode(Canvas())};
  };
  reset();
  // The rows are listed flat as one, one.a, two, two.a, so "two" is row 2. Its cell is measured
  // after the reset, when the rows are where the click will find them.
  const AccessInfo cell = Info(P().CellAt(Canvas(), table, 2, 0));
  Click(cell.x + 5, cell.y + cell.height / 2);
  const Outcome byPointer = outcome();
  // Without a change here the click landed beside the expander, and comparing it with the action
  // would prove nothing.
  ASSERT_NE(byPointer.Expanded, expandedAtStart) << "the click missed the expander";
  reset();
  ASSERT_TRUE(P().DoAction(Canvas(), two, 0));
  const Outcome byAction = outcome();
  EXPECT_EQ(byAction.Expanded, byPointer.Expanded);
  EXPECT_EQ(byAction.Selected, byPointer.Selected);
  EXPECT_EQ(byAction.Heard, byPointer.Heard);
  EXPECT_EQ(byAction.Focus, byPointer.Focus);
  EXPECT_TRUE(Has(two, pa::kAccessSelected));
  EXPECT_FALSE(Has(one, pa::kAccessSelected));
}

// The pointer's answer as the tree names it: a cell as its cell node, a box
// the tree leaves out as its nearest ancestor in the tree, nothing (the
// window's root) as the root.
AccessId AsNode(const platform::AccessProvider& p, int canvas, std::int32_t hover) {
  // Climbs from the hovered gadget towards the root, which is the one with Parent -1. Reaching it,
  // or having no record to start from, falls through to 0.
  for (const UIGadget* g = _UI_GadgetRecord(hover); g && g->Parent != -1; g = _UI_GadgetRecord(g->Parent)) {
    const UIGadget& parent = *_UI_GadgetRecord(g->Parent);
    if (parent.Type == UI_GadgetType_Item) {
      const AccessId row = _UI_GadgetHandle(parent);
      // A gadget whose parent is an item is a cell. Its column is found by comparing addresses
      // along the item's children, which relies on g being one of them; the row's parent and index
      // then give the table and the row for CellAt.
      int column = 0;
      while (&*std::next(parent.Children.begin(), column) != g) ++column;
      return p.CellAt(canvas, p.Parent(canvas, row), p.IndexInParent(canvas, row), column);
    }
    // A gadget the tree leaves out, such as a flattened box, has a negative index, so the loop
    // goes on to its parent.
    if (p.IndexInParent(canvas, _UI_GadgetHandle(*g)) >= 0) return _UI_GadgetHandle(*g);
  }
  return 0;
}

TEST_F(AccessTreeTest, NodeAtAgreesWithThePointerOnEveryKindOfGadget) {
  const UIGadget& row = *std::next(Record(table_).Children.begin(), 1);
  const std::int32_t cell = _UI_GadgetHandle(*std::next(row.Children.begin(), 1));
  // Number 11 is the button on the first page, which is in front, so the pointer can reach it.
  const std::int32_t onFirst = _UI_GadgetFromNumber(11);
  for (const std::int32_t gadget : {ok_, add_, bold_, check_, entry_, combo_, track_, progress_, tabs_, onFirst,
                                    table_, cell}) {
    const int x0 = _UI_AbsoluteX(gadget), y0 = _UI_AbsoluteY(gadget);
    const int w = Record(gadget).DrawWidth, h = Record(gadget).DrawHeight;
    // The first corner, one step inside it, the middle, the last point inside and the first point
    // beyond. For a gadget drawn 80 by 24 the last two are 79,23 and 80,24 from its corner, so an
    // edge off by one shows as a mismatch.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {x0, y0}, {x0 + 1, y0 + 1}, {x0 + w / 2, y0 + h / 2}, {x0 + w - 1, y0 + h - 1}, {x0 + w, y0 + h}}) {
      // UIState.HoverGadget is the toolkit's own answer for the point, so the pointer is moved and
      // the window pumped before it is read.
      Move(x, y);
      Pump();
      SCOPED_TRACE(::testing::Message() << "gadget " << gadget << " at " << x << "," << y);
      const AccessId got = P().NodeAt(Canvas(), x, y);
      const AccessId want = AsNode(P(), Canvas(), UIState.HoverGadget);
      // A tab in the strip is a node of its own, drawn by its panel.
      if (got != want && Info(got).role == AccessRole::PageTab && P().Parent(Canvas(), got) == want) continue;
      EXPECT_EQ(got, want);
    }
  }
}

}  // namespace
}  // namespace quillbox::toolkit::testing

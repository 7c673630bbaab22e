/*
 * Plays the same steps on two fresh toolkits, with UIState.EagerRowCells at 1 and then at 0, and
 * demands that text dumps of the resulting tables match line by line. Run restarts the toolkit,
 * sets the flag before the steps can add rows, plays them and returns a Snapshot. The dump asks
 * for each row's cells itself, so rows the steps did not reach are filled at that moment. The
 * second test reads the rows directly instead, to count how many are still without cells.
 */
#include <cstdint>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/input/input_fixture.h"
#include "tests/toolkit/gadget_fields.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/row_cells.h"

namespace quillbox::toolkit::testing {
namespace {

// Rows whose cells are made when first needed must end exactly like rows
// whose cells are made as they are added, whatever happened in between.
// Each case runs its steps on a fresh toolkit both ways and compares every
// row and cell field by field.
class RowCellsTest : public InputTest {
 protected:
  // Steps run twice per case, so they must start with MakeTable, which sets area_ and table_ anew,
  // and keep nothing from the first run.
  struct Case {
    const char* Label;
    std::function<void()> Steps;
  };

  // A table of every cell type but Tree, 45 rows (about twenty in view).
  void MakeTable(bool tree = false) {
    area_ = UI_ScrollArea(-1, Root(), 0, 0);
    table_ = UI_Table(-1, area_, 0, 0, 0);
    if (tree) {
      UI_AddTableColumn(table_, u"Tree", UI_GadgetType_Tree);
      UI_AddTableColumn(table_, u"Text", UI_GadgetType_Text);
    } else {
      for (std::int32_t type : {UI_GadgetType_Text, UI_GadgetType_CheckBox, UI_GadgetType_ComboBox, UI_GadgetType_Image,
                                UI_GadgetType_ProgressBar, UI_GadgetType_TrackBar, UI_GadgetType_Button}) {
        UI_AddTableColumn(table_, u"C", type, UI_Column_Sortable);
      }
    }
    // In a tree every seventh row is a root and the others are at level 1 or 2: rows 0 to 7 get 0,
    // 1, 2, 1, 1, 2, 1, 0.
    for (int i = 0; i < 45; ++i) AddRow(-1, i, tree ? (i % 7 == 0 ? 0 : 1 + i % 3 / 2) : 0);
  }
  void AddRow(std::int32_t position, int i, std::int32_t level = 0, std::int32_t mode = UI_Insert_Before) {
    // 37 and 101 share no factor, so the numbers differ for i up to 100 and come unsorted: 0, 37,
    // 74, 10. The sorts therefore have work to do.
    const std::u16string n = Number((i * 37) % 101);
    // One line of text per column. The plain table has seven columns, so the eighth text, y, is
    // there for the column that one case adds later.
    UI_AddGadgetItem(table_, position, u"row " + n + u"\n" + Number(i % 2) + u"\nbox " + n + u"\n" + n + u"\n" + n +
                                           u"\n" + Number(i % 9 * 11) + u"\nx\ny",
                     level, mode);
  }
  static std::u16string Number(int n) {
    std::u16string text;
    for (char c : std::to_string(n)) text += static_cast<char16_t>(c);
    return text;
  }
  UIGadget& Table() { return Record(table_); }
  int RowY(int row) { return _UI_AbsoluteY(table_) + std::next(Table().Children.begin(), row)->DrawY + 10; }

  // Every field of every row and cell, one line each, handles left ou
  std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    lines.push_back("table value " + std::to_string(Table().Value) + " rows " +
                    std::to_string(Table().Children.size()) + " height " + std::to_string(Table().Height));
    for (UIGadget& row : Table().Children) {
      // The cells must be asked for before the row is described: its line ends with the number of
      // its children, which would read 0 for a row still pending and 7 for one filled at once.
      const std::list<UIGadget>& cells = _UI_RowCells(row);
      lines.push_back("row " + Describe(row, false));
      for (const UIGadget& cell : cells) lines.push_back("  cell " + Describe(cell, true));
    }
    return lines;
  }
  static std::string Describe(const UIGadget& g, bool withName) {
    std::ostringstream out;
    for (const auto& [name, field] : kNumericFields) {
      if (name == "Dirty" || name == "ChildDirty") continue;  // redraw marks, not content
      out << name << "=" << field(g) << " ";
    }
    auto text = [&](const std::u16string& s) { out << '"' << std::string(s.begin(), s.end()) << "\" "; };
    if (withName) text(g.Name);  // a row's Name is the time it was added
    text(g.Text);
    // Content and Extra are read even for rows and cells that own neither part, as in a plain
    // table, so reading through an empty part has to give defaults. Writing goes through the
    // _UI_Edit calls instead.
    text(g.Content->TreeLinePattern);
    text(g.Extra->TooltipText);
    for (const UITextLine& line : g.Content->TextLines) {
      out << "line " << line.Start << "-" << line.End << " ";
      text(line.Text);
    }
    // Counts and presence stand in for the contents here, since an address would differ between
    // the two runs.
    out << "drop " << g.Content->DropTypes.size() << " children " << g.Children.size() << " theme " << bool(g.OwnTheme);
    return out.str();
  }

  // The test framework calls SetUp once per test, so the restart is done by hand. The toolkit of
  // the last run is left for the framework's own TearDown. Handles from before the call are stale
  // after it.
  std::vector<std::string> Run(const Case& c, bool eager) {
    TearDown();
    SetUp();
    // Set after SetUp, so that nothing done there can undo it, and before the first row is added.
    UIState.EagerRowCells = eager ? 1 : 0;
    c.Steps();
    Pump();
    return Snapshot();
  }

  std::int32_t area_ = 0;
  std::int32_t table_ = 0;
};

TEST_F(RowCellsTest, RowsEndTheSameWhetherTheirCellsAreMadeAtOnceOrWhenFirstNeeded) {
  const std::vector<Case> cases = {
      {"added and drawn", [this] { MakeTable(); }},
      {"added while the table is disabled, disabled after, enabled and disabled again",
       [this] {
         MakeTable();
         // The first 45 rows were added to an enabled table, row 50 to a disabled one and row 51
         // after enabling it again. Cells made late must end in the state they would have
         // collected on the way.
         UI_DisableGadget(table_, 1);
         AddRow(-1, 50);
         Pump();
         UI_DisableGadget(table_, 0);
         AddRow(3, 51);
         UI_DisableGadget(table_, 1);
       }},
      {"a column added and columns changed after the rows",
       [this] {
         MakeTable();
         // Rows 52, 53 and 54 each follow one more change to the columns. A row filled late must
         // come out as if filled when it was added, not simply by what the columns look like now.
         UI_AddTableColumn(table_, u"New", UI_GadgetType_Text);
         AddRow(-1, 52);
         UI_SetTableColumnAttribute(table_, 0, UI_Attribute_Width, 130);
         AddRow(-1, 53);
         UI_SetTableColumnAttribute(table_, 6, UI_Attribute_CellType, UI_GadgetType_Text);
         AddRow(-1, 54);
       }},
      {"sorted by every column both ways",
       [this] {
         MakeTable();
         for (std::int32_t column = 0; column < 7; ++column) {
           for (std::int32_t mode : {UI_Sort_Text, UI_Sort_Number, UI_Sort_WholeNumber}) {
             // 21 sorts, each starting from the order the last one left. Column 1 holds just 0 and
             // 1, so its many ties make the result depend on that earlier order, which both runs
             // must share.
             UI_SortTable(table_, column, column % 2, mode);
           }
         }
         UI_SortTable(table_, 0, 0, UI_Sort_Text);
       }},
      {"inserted, removed, selected, moved through with keys, scrolled",
       [this] {
         MakeTable();
         AddRow(0, 60);
         AddRow(30, 61);
         UI_RemoveGadgetItem(table_, 2);
         UI_RemoveGadgetItem(table_, -1);
         // Two rows were added and at most two removed, so at least 45 remain and rows 40 and 41
         // exist, below the about twenty in view.
         UI_SetGadgetState(table_, 40);
         UI_SetGadgetItemData(table_, 41, 7);
         Pump();
         Click(_UI_AbsoluteX(table_) + 20, RowY(1));
         // 25 steps from row 1 lead past the rows first in view, so the selection reaches rows
         // that may not have cells yet.
         for (int i = 0; i < 25; ++i) Key(platform::kKeyDown);
         Key(platform::kKeyEnd);
         UI_SetGadgetAttribute(area_, UI_Attribute_PositionY, 300);
       }},
      {"a column resized by a drag",
       [this] {
         MakeTable();
         Pump();
         const int gapX = _UI_AbsoluteX(table_) + Table().Extra->Columns[0].Width;
         const int titleY = _UI_AbsoluteY(table_) + 10;
         Move(gapX, titleY);
         Press(gapX, titleY);
         Move(gapX + 30, titleY);
         Release(gapX + 30, titleY);
         // Added after the drag, this row meets the new width from the start, while the others had
         // to be adjusted to it.
         AddRow(-1, 70);
       }},
      {"a tree table with rows inserted and removed",
       [this] {
         MakeTable(true);
         AddRow(5, 80, 2, UI_Insert_FirstChild);
         AddRow(9, 81, 1, UI_Insert_AfterLevel);
         UI_RemoveGadgetItem(table_, 12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::vector<std::string> eager = Run(c, true);
    const std::vector<std::string> pending = Run(c, false);
    // Stops here on a difference, as the loop would otherwise index past the end of a shorter
    // dump.
    ASSERT_EQ(eager.size(), pending.size());
    for (std::size_t i = 0; i < eager.size(); ++i) EXPECT_EQ(eager[i], pending[i]) << "line " << i;
    EXPECT_TRUE(_UI_ErrorLog().empty());
  }
}

TEST_F(RowCellsTest, RowsOutOfViewHoldNoCellsUntilReached) {
  // The time is taken on both sides of the build, since the second may change while the rows are
  // added.
  const std::int64_t before = std::time(nullptr);
  MakeTable();
  Pump();
  const std::int64_t after = std::time(nullptr);
  std::size_t made = 0;
  // Reads Children as they are: Record or _UI_RowCells would make the missing cells and spoil the
  // count.
  for (const UIGadget& row : Table().Children) made += row.Children.empty() ? 0 : 1;
  EXPECT_GT(made, 5u) << "the rows in view are drawn with their cells";
  EXPECT_LT(made, 30u) << "the rows below the view have none yet";
  // Its handle gives the row as adding it made i
  const std::int32_t last = _UI_GadgetHandle(Table().Children.back());
  // Looking the last row up by its handle fills it, though it was never in view.
  const UIGadget& row = Record(last);
  // The row's own Text is a fixed word; the text given when adding it went to the cells.
  EXPECT_EQ(row.Text, u"RowText");
  const std::int64_t born = std::stoll(std::string(row.Name.begin(), row.Name.end()));
  EXPECT_TRUE(before <= born && born <= after) << "named by the second it was added in: " << born;
  ASSERT_EQ(row.Children.size(), 7u);
  // For i = 44: 44 * 37 = 1628, and 1628 % 101 = 12, so the cell reads "row 12".
  EXPECT_EQ(row.Children.front().Text, u"row " + Number((44 * 37) % 101));
}

}  // namespace
}  // namespace quillbox::toolkit::testing

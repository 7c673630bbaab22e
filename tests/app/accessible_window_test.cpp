// The main window as a screen reader finds it: named buttons and check
// boxes, the file table's rows, and the program answering what is done
// through the accessible tree as it answers the pointer.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/file_table.h"
#include "platform/accessibility.h"
#include "tests/app/app_fixture.h"

namespace quillbox::app::testing {
namespace {

namespace headless = platform::headless;
using platform::AccessId;
using platform::AccessInfo;
using platform::AccessRole;

// Drives the main window through its accessible tree and checks that names, states and actions
// agree with the window and the project. SetUp starts the program, adds two files, requests the
// tree and runs the main loop until it idles. The helpers walk the tree from id 0, the window
// itself, to find nodes by role and name. After an action a test calls Settle before it looks at
// the outcome, since the main loop has to run first.
class AccessibleWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Start();
    for (const char16_t* path : {u"/src/alpha.pbi", u"/src/beta.pb"}) {
      AppendFileRow(session_, AddIncludeFile(session_.Current, path));
    }
    platform::RequestAccess();
    Settle();
  }
  void Settle() {
    for (int round = 0; round < 1000; ++round) {
      // Read before the step, so that a wait made during this very step ends the loop. The 1000
      // rounds bound a loop that keeps finding work.
      const int waits = headless::WaitCount();
      ASSERT_TRUE(Step());
      if (headless::WaitCount() > waits) return;
    }
    FAIL() << "the loop never went idle";
  }

  static const platform::AccessProvider& P() { return *platform::CurrentAccessProvider(); }
  static AccessInfo Info(AccessId id) {
    AccessInfo info;
    EXPECT_TRUE(P().Describe(Canvas(), id, &info)) << id;
    return info;
  }
  // Every node in tree order, as a screen reader walking the window meets it.
  static std::vector<AccessId> Walk(AccessId from = 0) {
    std::vector<AccessId> out;
    const int count = P().ChildCount(Canvas(), from);
    for (int i = 0; i < count; ++i) {
      const AccessId child = P().Child(Canvas(), from, i);
      out.push_back(child);
      // Descendants go in right behind their parent, which gives NamesOf its tree order. The
      // starting node itself is not listed.
      for (const AccessId deeper : Walk(child)) out.push_back(deeper);
    }
    return out;
  }
  static AccessId Find(AccessRole role, std::u16string_view name) {
    for (const AccessId id : Walk()) {
      const AccessInfo info = Info(id);
      if (info.role == role && info.name == name) return id;
    }
    // 0 is the window's own id, where the walk starts, so it can stand for "no match".
    return 0;
  }
  static std::vector<std::u16string> NamesOf(AccessRole role) {
    std::vector<std::u16string> names;
    for (const AccessId id : Walk()) {
      const AccessInfo info = Info(id);
      if (info.role == role) names.push_back(info.name);
    }
    return names;
  }
  static bool Has(AccessId id, std::uint32_t state) { return (Info(id).states & state) != 0; }
};

TEST_F(AccessibleWindowTest, AScreenReaderFindsEveryControlByName) {
  EXPECT_EQ(Info(0).name, Window().Title);
  const std::vector<std::u16string> buttons = NamesOf(AccessRole::PushButton);
  for (const char16_t* name : {u"New", u"Load", u"Save", u"Export", u"Add file", u"Delete file", u"Up", u"Down",
                               u"BG Color"}) {
    // Looks for each name instead of comparing lists, since there may be further buttons. The
    // message narrows three characters, which for "Up" takes in the terminator.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), name), buttons.end()) << std::string(name, name + 3);
  }
  // The whole list is compared, so an extra check box or another order fails too.
  EXPECT_EQ(NamesOf(AccessRole::CheckBox),
            (std::vector<std::u16string>{u"Write TOC", u"Write Procedures", u"Write Enumerations", u"Write Structures"}));
  EXPECT_TRUE(Has(Find(AccessRole::CheckBox, u"Write TOC"), platform::kAccessChecked));
  EXPECT_EQ(Info(Find(AccessRole::PushButton, u"Add file")).description.substr(0, 10), u"Add a Prue");

  const AccessId table = Find(AccessRole::Table, u"");
  ASSERT_NE(table, 0);
  EXPECT_EQ(Info(P().ColumnHeader(Canvas(), table, 0)).name, u"Include");
  // Cells show the file name alone: "/src/alpha.pbi" is read as "alpha.pbi".
  EXPECT_EQ(NamesOf(AccessRole::TableCell), (std::vector<std::u16string>{u"alpha.pbi", u"beta.pb"}));
}

TEST_F(AccessibleWindowTest, ChoosingARowEnablesDeleteAndTheCheckBoxActionReachesTheProject) {
  const AccessId remove = Find(AccessRole::PushButton, u"Delete file");
  EXPECT_FALSE(Has(remove, platform::kAccessEnabled));
  const AccessId table = Find(AccessRole::Table, u"");
  // Children count from 0, so this picks beta.pb, and alpha.pbi is what must remain after the
  // delete.
  ASSERT_TRUE(P().SelectChild(Canvas(), table, 1));
  Settle();
  EXPECT_TRUE(Has(remove, platform::kAccessEnabled));
  EXPECT_EQ(SelectedFileRow(), 1);
  // Pressing Delete through its action removes the row chosen.
  ASSERT_TRUE(P().DoAction(Canvas(), remove, 0));
  Settle();
  EXPECT_EQ(P().RowCount(Canvas(), table), 1);
  EXPECT_EQ(Info(P().CellAt(Canvas(), table, 0, 0)).name, u"alpha.pbi");

  const AccessId toc = Find(AccessRole::CheckBox, u"Write TOC");
  // The box starts checked, so one action clears both its state and the project's switch.
  ASSERT_TRUE(P().DoAction(Canvas(), toc, 0));
  Settle();
  EXPECT_FALSE(Has(toc, platform::kAccessChecked));
  EXPECT_EQ(session_.Current.WriteTOC, 0);
}

}  // namespace
}  // namespace quillbox::app::testing

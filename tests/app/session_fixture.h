// The running program in a folder of its own: the main loop stepped until
// idle, clicks where the user clicks, dialogs answered by script, and what
// ends up in the window, the project and the folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docengine/project_paths.h"
#include "docengine/text.h"
#include "tests/app/app_fixture.h"

namespace quillbox::app::testing {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SessionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() / ("quillbox-" + std::string(info->test_suite_name()) + "-" +
                                                     std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Start();
    Settle();
  }
  void TearDown() override {
    EXPECT_EQ(platform::headless::PendingAnswers(), 0u) << "a dialog the test expected never opened";
    // A test may have taken the folder's permissions away.
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
    AppTest::TearDown();
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::u16string Path16(const std::string& name) const { return PathFromBytes(PathOf(name)); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
    return PathOf(name);
  }

  // The main loop until it has handled everything queued and gone idle once.
  void Settle() {
    for (int round = 0; round < 1000; ++round) {
      const int waits = platform::headless::WaitCount();
      ASSERT_TRUE(Step());
      if (platform::headless::WaitCount() > waits) return;
    }
    FAIL() << "the loop never went idle";
  }
  void ClickAt(int x, int y) {
    platform::headless::InjectMouseMove(Canvas(), x, y);
    platform::headless::InjectButtonDown(Canvas(), 1, x, y);
    platform::headless::InjectButtonUp(Canvas(), 1, x, y);
    Settle();
  }
  void Click(std::int32_t gadget) {
    const tk::UIGadget& g = Gadget(gadget);
    ClickAt(AbsoluteX(gadget) + g.DrawWidth / 2, AbsoluteY(gadget) + g.DrawHeight / 2);
  }
  void ClickRow(int row) {
    const tk::UIGadget& table = Gadget(Table_Includes);
    const tk::UIGadget& record = *std::next(table.Children.begin(), row);
    ClickAt(AbsoluteX(Table_Includes) + 50, AbsoluteY(Table_Includes) + record.DrawY + record.DrawHeight / 2);
  }

  // The texts of the table's rows, joined by spaces.
  std::string Rows() const {
    std::string rows;
    for (const tk::UIGadget& row : Gadget(Table_Includes).Children) {
      if (!rows.empty()) rows += ' ';
      rows += Utf16ToUtf8(row.Children.front().Text);
    }
    return rows;
  }
  static std::vector<platform::headless::DialogRecord> Messages() {
    std::vector<platform::headless::DialogRecord> messages;
    for (const platform::headless::DialogRecord& d : platform::headless::Dialogs()) {
      if (d.Kind == "message") messages.push_back(d);
    }
    return messages;
  }
  static std::u16string Title() { return platform::headless::WindowTitle(kMainWindow); }

  std::filesystem::path dir_;
};

}  // namespace quillbox::app::testing

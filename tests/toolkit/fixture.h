// Every toolkit test starts the headless platform and a fresh toolkit with
// errors going only to the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::toolkit::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::Init(platform::Backend::Headless));
    UI_InitToolkit();
    UIState.DebugLevel = 0;
  }
  void TearDown() override { platform::Shutdown(); }

  // Opens window `number` (640 x 480) and returns its root gadget.
  static std::int32_t OpenRoot(std::int32_t number = 0) {
    const std::int32_t window = UI_OpenWindow(number, 10, 20, 640, 480, u"Test", platform::kWindowSystemMenu);
    return UI_WindowRootGadget(window);
  }

  static UIGadget& Record(std::int32_t handle) {
    UIGadget* record = _UI_Gadget(handle);
    EXPECT_NE(record, nullptr) << "handle " << handle;
    static UIGadget none;
    return record ? *record : none;
  }

  // A table row as the item operations will build it: appended directly.
  static std::int32_t AppendRow(std::int32_t table) {
    UIGadget& parent = Record(table);
    UIGadget& row = parent.Children.emplace_back();
    row.Type = UI_GadgetType_Item;
    row.Parent = _UI_GadgetHandle(parent);
    row.Window = parent.Window;
    row.Canvas = parent.Canvas;
    return _UI_RegisterGadget(row);
  }

  static void ClearMarks(UIGadget& gadget) {
    gadget.Dirty = 0;
    gadget.ChildDirty = 0;
    for (UIGadget& child : gadget.Children) ClearMarks(child);
  }

  static std::u16string LastError() {
    return _UI_ErrorLog().empty() ? std::u16string() : _UI_ErrorLog().back();
  }
};

}  // namespace quillbox::toolkit::testing

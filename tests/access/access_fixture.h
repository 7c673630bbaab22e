// Access tests: the input fixture with an assistive technology listening,
// and ways to find and read nodes of window 0's canvas.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/headless/headless.h"
#include "tests/input/input_fixture.h"

namespace quillbox::toolkit::testing {

using platform::AccessEvent;
using platform::AccessId;
using platform::AccessInfo;
using platform::AccessRole;

class AccessTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    platform::RequestAccess();
  }

  static const platform::AccessProvider& P() { return *platform::CurrentAccessProvider(); }

  static AccessInfo Info(AccessId id) {
    AccessInfo info;
    EXPECT_TRUE(P().Describe(Canvas(), id, &info)) << "node " << id;
    return info;
  }
  static bool Has(AccessId id, std::uint32_t state) { return (Info(id).states & state) != 0; }

  static std::vector<AccessId> ChildrenOf(AccessId id) {
    std::vector<AccessId> out;
    const int count = P().ChildCount(Canvas(), id);
    for (int i = 0; i < count; ++i) out.push_back(P().Child(Canvas(), id, i));
    return out;
  }

  // The first node in tree order (rows of long tables included) that
  // matches; 0 when none does. Every node met is described, as a screen
  // reader walking the tree does.
  static AccessId Find(const std::function<bool(const AccessInfo&)>& match, AccessId from = 0) {
    for (const AccessId child : ChildrenOf(from)) {
      AccessInfo info;
      if (!P().Describe(Canvas(), child, &info)) continue;
      if (match(info)) return child;
      if (const AccessId deeper = Find(match, child)) return deeper;
    }
    return 0;
  }
  static AccessId Find(AccessRole role, std::u16string_view name) {
    return Find([&](const AccessInfo& i) { return i.role == role && i.name == name; });
  }

  // Access events of `event` since the log was last cleared.
  static std::vector<platform::headless::AccessEventRecord> EventsOf(AccessEvent event) {
    std::vector<platform::headless::AccessEventRecord> out;
    for (const auto& e : platform::headless::AccessEvents()) {
      if (e.Event == event) out.push_back(e);
    }
    return out;
  }
};

}  // namespace quillbox::toolkit::testing

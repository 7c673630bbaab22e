// What an assistive technology may ask of the toolkit's windows, asked
// after fuzzed steps: every node of every canvas's accessible tree is
// described and questioned through each interface, and the ids of earlier
// walks are asked about again after the steps between may have freed their
// gadgets. Each must answer or report itself defunct; none may reach freed
// memory (the sanitizers watch) or name a gadget that is gone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessibility.h"
#include "toolkit/style/layout_arithmetic.h"
#include "toolkit/toolkit.h"

namespace quillbox::fuzz {

class AccessProbe {
 public:
  // Every canvas's tree, as far as the bounds allow.
  void Walk() {
    visited_ = 0;
    for (const auto& [number, window] : toolkit::UIState.Windows) Visit(window.Canvas, 0, -1, -1);
  }

  // The ids kept from earlier walks.
  void AskRemembered() {
    for (const auto& [canvas, id] : remembered_) {
      platform::AccessInfo info;
      if (P().Describe(canvas, id, &info)) RequireLive(canvas, id);
      Question(canvas, id, info);
    }
  }

  // One thing an assistive technology does to a node of an earlier walk
  // (perhaps gone by now): `what` picks the operation, `arg` its argument.
  void Act(std::uint8_t which, std::uint8_t what, std::uint8_t arg) {
    if (remembered_.empty()) return;
    const auto [canvas, id] = remembered_[which % remembered_.size()];
    const platform::AccessProvider& p = P();
    const int n = arg % 8;
    switch (what % 10) {
      case 0: p.DoAction(canvas, id, n % 2); break;
      case 1: p.GrabFocus(canvas, id); break;
      case 2: p.SelectChild(canvas, id, n); break;
      case 3: p.DeselectChild(canvas, id, n); break;
      case 4: p.ClearSelection(canvas, id); break;
      case 5: p.SetValue(canvas, id, static_cast<double>(static_cast<std::int8_t>(arg))); break;
      case 6: p.SetCaretOffset(canvas, id, n - 1); break;
      case 7: p.SetSelection(canvas, id, n / 2 - 1, n); break;
      case 8: p.InsertText(canvas, id, n - 1, std::u16string(1 + n % 3, static_cast<char16_t>(u'a' + n))); break;
      default: p.DeleteText(canvas, id, n / 2 - 1, n); break;
    }
  }

 private:
  static constexpr int kMaxNodes = 3000;
  static constexpr int kMaxChildren = 64;
  static constexpr std::size_t kMaxRemembered = 4000;

  [[noreturn]] static void Fail(const char* what, long long id) {
    std::fprintf(stderr, "access probe: %s (node %lld)\n", what, id);
    __builtin_trap();
  }

  static const platform::AccessProvider& P() {
    const platform::AccessProvider* provider = platform::CurrentAccessProvider();
    if (!provider) Fail("no access provider", 0);
    return *provider;
  }

  // A node that describes itself as a gadget names a live one.
  static void RequireLive(int canvas, platform::AccessId id) {
    if (id < toolkit::UI_FirstRecordHandle || id > 0x7FFFFFFF) return;
    const toolkit::UIGadget* record = toolkit::_UI_GadgetRecord(static_cast<std::int32_t>(id));
    if (!record || record->Canvas != canvas) Fail("a described node names no live gadget of its canvas", id);
  }

  // A point near a node's edge; boxes may reach the ends of the range.
  static int Near(int at, int offset) { return toolkit::layout::Narrow(std::int64_t{at} + offset); }

  static void Question(int canvas, platform::AccessId id, const platform::AccessInfo& info) {
    const platform::AccessProvider& p = P();
    p.Parent(canvas, id);
    p.IndexInParent(canvas, id);
    for (int a = 0, n = p.ActionCount(canvas, id); a < n && a < 4; ++a) p.ActionName(canvas, id, a);
    const std::u16string text = p.Text(canvas, id);
    p.CaretOffset(canvas, id);
    int start = 0, end = 0, x = 0, y = 0, w = 0, h = 0;
    p.Selection(canvas, id, &start, &end);
    p.CharacterExtents(canvas, id, 0, &x, &y, &w, &h);
    p.CharacterExtents(canvas, id, static_cast<int>(text.size()), &x, &y, &w, &h);
    p.OffsetAt(canvas, id, Near(info.x, info.width / 2), Near(info.y, info.height / 2));
    double current = 0, minimum = 0, maximum = 0, step = 0;
    p.Value(canvas, id, &current, &minimum, &maximum, &step);
    const int rows = p.RowCount(canvas, id);
    const int columns = p.ColumnCount(canvas, id);
    if (rows > 0 && columns > 0) {
      const platform::AccessId cell = p.CellAt(canvas, id, rows - 1, columns - 1);
      int row = -1, column = -1;
      if (cell != 0 && (!p.CellPosition(canvas, cell, &row, &column) || row != rows - 1 || column != columns - 1)) {
        Fail("a cell does not know where it is", cell);
      }
    }
    p.ColumnHeader(canvas, id, 0);
    p.CellPosition(canvas, id, &start, &end);
    p.SelectedCount(canvas, id);
    p.SelectedChild(canvas, id, 0);
    p.IsChildSelected(canvas, id, 0);
    p.NodeAt(canvas, Near(info.x, 1), Near(info.y, 1));
    p.FocusedNode(canvas);
  }

  void Visit(int canvas, platform::AccessId id, platform::AccessId parent, int index) {
    if (++visited_ > kMaxNodes) return;
    platform::AccessInfo info;
    if (!P().Describe(canvas, id, &info)) Fail("a node of the walk does not describe itself", id);
    RequireLive(canvas, id);
    if (parent >= 0) {
      if (P().Parent(canvas, id) != parent) {
        std::fprintf(stderr, "access probe: walked from %lld, names %lld\n", static_cast<long long>(parent),
                     static_cast<long long>(P().Parent(canvas, id)));
        Fail("a child names another parent", id);
      }
      if (P().IndexInParent(canvas, id) != index) Fail("a child is elsewhere among its siblings", id);
    }
    Question(canvas, id, info);
    if (remembered_.size() < kMaxRemembered) remembered_.emplace_back(canvas, id);
    const int count = P().ChildCount(canvas, id);
    for (int i = 0; i < count && i < kMaxChildren; ++i) {
      const platform::AccessId child = P().Child(canvas, id, i);
      if (child == 0) Fail("a counted child has no id", id);
      Visit(canvas, child, id, i);
    }
  }

  std::vector<std::pair<int, platform::AccessId>> remembered_;
  int visited_ = 0;
};

}  // namespace quillbox::fuzz

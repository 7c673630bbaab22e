#include <algorithm>
#include <iterator>
#include <vector>

#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/items.h"

namespace quillbox::toolkit {

namespace {

using RowIterator = std::list<UIGadget>::iterator;

// Rebuilds the patterns from `first` to the last row. A row's flag depends
// only on the rows after it, all of which are in the range, and its prefix
// on the row before it.
void RebuildFrom(UIGadget& table, RowIterator first) {
  std::vector<char> flags;
  // Levels of the rows that can still end a lookahead, nearest on top.
  std::vector<std::int32_t> pending;
  for (RowIterator row = table.Children.end(); row != first;) {
    --row;
    // A later row continues the line when it has the same level and comes
    // before any row of a smaller one.
    while (!pending.empty() && pending.back() > row->SubLevel) pending.pop_back();
    flags.push_back(!pending.empty() && pending.back() == row->SubLevel);
    pending.push_back(row->SubLevel);
  }
  static const std::u16string kNone;
  const std::u16string* carried = first == table.Children.begin() ? &kNone : &std::prev(first)->Content->TreeLinePattern;
  auto flag = flags.rbegin();
  for (RowIterator row = first; row != table.Children.end(); ++row, ++flag) {
    const auto keep = static_cast<std::size_t>(std::max(row->SubLevel - 1, 0));
    std::u16string pattern = carried->substr(0, std::min(keep, carried->size()));
    pattern += *flag ? u'1' : u'0';
    _UI_EditContent(*row).TreeLinePattern = std::move(pattern);
    carried = &row->Content->TreeLinePattern;
  }
}

// After the last row changed (added, or removed with `level`): the nearest
// earlier row of that level, met before any smaller level, is the only
// earlier row whose flag can change; end() when there is none.
RowIterator SiblingBefore(UIGadget& table, RowIterator from, std::int32_t level) {
  for (RowIterator row = from; row != table.Children.begin();) {
    --row;
    if (row->SubLevel < level) break;
    if (row->SubLevel == level) return row;
  }
  return table.Children.end();
}

}  // namespace

void _UI_BuildTreeLines(UIGadget& table) { RebuildFrom(table, table.Children.begin()); }

void _UI_TreeLinesAfterAppend(UIGadget& table) {
  if (table.Children.empty()) return;
  const RowIterator last = std::prev(table.Children.end());
  const RowIterator sibling = SiblingBefore(table, last, last->SubLevel);
  RebuildFrom(table, sibling != table.Children.end() ? sibling : last);
}

void _UI_TreeLinesAfterRemovingLast(UIGadget& table, std::int32_t removedSubLevel) {
  const RowIterator sibling = SiblingBefore(table, table.Children.end(), removedSubLevel);
  if (sibling != table.Children.end()) RebuildFrom(table, sibling);
}

}  // namespace quillbox::toolkit

// The table of functions the platform asks about the toolkit's canvases.
#include "platform/accessibility.h"
#include "toolkit/access/access.h"
#include "toolkit/access/events.h"
#include "toolkit/access/interfaces.h"

namespace quillbox::toolkit {

namespace access {

namespace {

// The description is remembered only once Describe has succeeded, so an id that resolves to
// nothing leaves no entry behind. The caller must pass a real info, since it is read again here.
bool DescribeAndWatch(int canvas, AccessId id, AccessInfo* info) {
  if (!Describe(canvas, id, info)) return false;
  Remember(canvas, id, *info);
  return true;
}

// A node that is gone counts as childless and is not remembered.
int WatchedChildCount(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  if (node.Kind == NodeKind::None) return 0;
  RememberChildren(canvas, id);
  return ChildCount(node);
}

AccessId WatchedChild(int canvas, AccessId id, int index) {
  const Node node = Resolve(canvas, id);
  if (node.Kind == NodeKind::None) return 0;
  RememberChildren(canvas, id);
  return Child(node, index);
}

// The node is handed on even with Kind None, so ParentId and IndexInParent must themselves cope
// with an id that has gone.
AccessId Parent(int canvas, AccessId id) { return ParentId(Resolve(canvas, id)); }

int Index(int canvas, AccessId id) { return IndexInParent(canvas, Resolve(canvas, id)); }

// Entries are matched to the struct's fields by position alone. DeleteText, CopyText and CutText
// share one signature, so swapping them would still compile.
constexpr platform::AccessProvider kProvider = {
    DescribeAndWatch, WatchedChildCount, WatchedChild, Parent, Index, NodeAt, FocusedNode,
    ActionCount, ActionName, DoAction, GrabFocus,
    Text, CaretOffset, SetCaretOffset, Selection, SetSelection, CharacterExtents, OffsetAt, InsertText, DeleteText,
    Value, SetValue,
    RowCount, ColumnCount, CellAt, ColumnHeader, CellPosition,
    SelectedCount, SelectedChild, IsChildSelected, SelectChild, DeselectChild, ClearSelection,
    CopyText, CutText, PasteText,
};

}  // namespace

}  // namespace access

// Old state is dropped before the provider is set, so no question is answered from it.
void _UI_StartAccess() {
  access::ForgetAll();
  platform::SetAccessProvider(&access::kProvider);
}

}  // namespace quillbox::toolkit

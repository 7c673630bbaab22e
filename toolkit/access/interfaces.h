// The access provider's functions, by interface; provider.cpp puts them in
// the table the platform asks.
#pragma once

#include <string>

#include "platform/accessibility.h"
#include "toolkit/access/access.h"
#include "toolkit/access/nodes.h"

namespace quillbox::toolkit::access {

using platform::AccessInfo;

// describe.cpp
bool Describe(int canvas, AccessId id, AccessInfo* info);
// Works on a node already resolved. RememberChildren takes false to mean there is nothing to
// watch; DiffNode ignores the result and compares whatever is in the info.
bool DescribeNode(const Node& node, AccessInfo* info);
AccessId NodeAt(int canvas, int x, int y);
// Sync asks this for each window and sends FocusChanged when the answer differs from the id last
// told for that canvas. The remembered id starts at 0, so a first answer of 0 sends nothing.
AccessId FocusedNode(int canvas);

// actions.cpp
int ActionCount(int canvas, AccessId id);
std::u16string ActionName(int canvas, AccessId id, int action);
bool DoAction(int canvas, AccessId id, int action);
bool GrabFocus(int canvas, AccessId id);
int SelectedCount(int canvas, AccessId id);
AccessId SelectedChild(int canvas, AccessId id, int nth);
bool IsChildSelected(int canvas, AccessId id, int index);
bool SelectChild(int canvas, AccessId id, int index);
bool DeselectChild(int canvas, AccessId id, int index);
bool ClearSelection(int canvas, AccessId id);

// text.cpp
std::u16string Text(int canvas, AccessId id);
// The sync compares this with the remembered text of cells and Text gadgets. The positions and
// lengths it sends count char16_t units of this string.
std::u16string NodeText(const Node& node);
// Sync sends this offset with CaretMoved, for a focused editable Text gadget, when the focus, the
// caret or the anchor has changed.
int CaretOffset(int canvas, AccessId id);
bool SetCaretOffset(int canvas, AccessId id, int offset);
bool Selection(int canvas, AccessId id, int* start, int* end);
bool SetSelection(int canvas, AccessId id, int start, int end);
bool CharacterExtents(int canvas, AccessId id, int offset, int* x, int* y, int* width, int* height);
int OffsetAt(int canvas, AccessId id, int x, int y);
bool InsertText(int canvas, AccessId id, int offset, const std::u16string& text);
bool DeleteText(int canvas, AccessId id, int start, int end);
bool CopyText(int canvas, AccessId id, int start, int end);
bool CutText(int canvas, AccessId id, int start, int end);
bool PasteText(int canvas, AccessId id, int offset);

// values_tables.cpp
bool Value(int canvas, AccessId id, double* current, double* minimum, double* maximum, double* step);
bool SetValue(int canvas, AccessId id, double value);
int RowCount(int canvas, AccessId id);
int ColumnCount(int canvas, AccessId id);
AccessId CellAt(int canvas, AccessId id, int row, int column);
AccessId ColumnHeader(int canvas, AccessId id, int column);
bool CellPosition(int canvas, AccessId id, int* row, int* column);

}  // namespace quillbox::toolkit::access

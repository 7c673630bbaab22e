// What assistive technologies (screen readers, automation tools) see of a
// canvas. The platform draws nothing but pixels into a canvas, so whoever
// draws into it (the toolkit) describes what it drew through an
// AccessProvider: a tree of nodes with roles, names, states and extents, and
// the operations a user can perform on them. The GTK backend maps the tree
// onto ATK (and so AT-SPI); the headless backend only records the events, so
// tests can read them.
//
// Cost: nothing is asked of the provider until an assistive technology asks
// the backend (AccessWanted() turns true then and stays true); until then
// the provider need keep nothing and AccessNotify is not worth calling.
//
// Nodes are named by ids the provider chooses. Id 0 is the canvas itself (the
// root); every other id names one thing the provider shows (a gadget, a table
// row or cell, a combo box entry, ...) and must not be used for another thing
// later, so that a backend holding an old id asks about it and learns it is
// gone (Describe returns false) instead of reaching something else. Ids need
// not exist before they are asked for: a table of 100,000 rows may make ids
// only for the rows a client walks to.
//
// All coordinates are canvas pixels (the backend adds the canvas's and the
// window's position for screen coordinates). Texts are UTF-16. Text offsets
// are in UTF-16 units of the node's whole text (lines joined with "\n").
#pragma once

#include <cstdint>
#include <string>

namespace quillbox::platform {

using AccessId = std::int64_t;

enum class AccessRole : int {
  Unknown = 0,
  Panel,           // a box that groups others (also the canvas root)
  PushButton,
  ToggleButton,
  CheckBox,
  RadioButton,
  Label,
  Text,            // editable text; MultiLine/SingleLine tell which kind
  Image,
  Table,
  TreeTable,       // a table with a tree column
  TableRow,
  TableCell,
  ColumnHeader,
  ComboBox,
  List,            // a combo box's list of entries
  ListItem,
  Slider,
  ProgressBar,
  PageTabList,
  PageTab,
  ScrollPane,
  ScrollBar,
  ToolTip,
};

// State bits (AccessInfo::states).
enum AccessState : std::uint32_t {
  kAccessEnabled = 1u << 0,         // sensitive too
  kAccessFocusable = 1u << 1,
  kAccessFocused = 1u << 2,
  kAccessCheckable = 1u << 3,
  kAccessChecked = 1u << 4,
  kAccessPressed = 1u << 5,
  kAccessSelectable = 1u << 6,
  kAccessSelected = 1u << 7,
  kAccessExpandable = 1u << 8,
  kAccessExpanded = 1u << 9,
  kAccessEditable = 1u << 10,
  kAccessMultiLine = 1u << 11,
  kAccessSingleLine = 1u << 12,
  kAccessVisible = 1u << 13,
  kAccessShowing = 1u << 14,        // visible and inside the canvas's view
  kAccessMultiSelectable = 1u << 15,
  kAccessHorizontal = 1u << 16,
  kAccessVertical = 1u << 17,
};

struct AccessInfo {
  AccessRole role = AccessRole::Unknown;
  std::u16string name;
  std::u16string description;
  std::uint32_t states = 0;
  int x = 0, y = 0, width = 0, height = 0;  // canvas pixels
};

// Every function may be left nullptr when the provider has nothing of that
// kind; a backend then reports "not supported". Functions that take a node
// return false (or 0 / empty) for a node that no longer lives.
struct AccessProvider {
  // ----- tree
  bool (*Describe)(int canvas, AccessId node, AccessInfo* info);
  int (*ChildCount)(int canvas, AccessId node);
  AccessId (*Child)(int canvas, AccessId node, int index);  // 0 if none
  AccessId (*Parent)(int canvas, AccessId node);             // 0 = the root
  int (*IndexInParent)(int canvas, AccessId node);           // -1 if none
  // The deepest node at a canvas point, 0 for the root.
  AccessId (*NodeAt)(int canvas, int x, int y);
  AccessId (*FocusedNode)(int canvas);                       // 0 if none

  // ----- actions ("press", "toggle", "open", "expand", ...): performed
  // exactly as the pointer does them, events included.
  int (*ActionCount)(int canvas, AccessId node);
  std::u16string (*ActionName)(int canvas, AccessId node, int action);
  bool (*DoAction)(int canvas, AccessId node, int action);
  bool (*GrabFocus)(int canvas, AccessId node);

  // ----- text (labels, texts, cells with text)
  std::u16string (*Text)(int canvas, AccessId node);
  int (*CaretOffset)(int canvas, AccessId node);             // -1 if none
  bool (*SetCaretOffset)(int canvas, AccessId node, int offset);
  // The selection as [start, end); false when there is none.
  bool (*Selection)(int canvas, AccessId node, int* start, int* end);
  bool (*SetSelection)(int canvas, AccessId node, int start, int end);
  bool (*CharacterExtents)(int canvas, AccessId node, int offset, int* x, int* y, int* width, int* height);
  int (*OffsetAt)(int canvas, AccessId node, int x, int y);  // -1 if none
  // Editing, through the same code as typing, events included.
  bool (*InsertText)(int canvas, AccessId node, int offset, const std::u16string& text);
  bool (*DeleteText)(int canvas, AccessId node, int start, int end);

  // ----- values (track bars, progress bars)
  bool (*Value)(int canvas, AccessId node, double* current, double* minimum, double* maximum, double* step);
  bool (*SetValue)(int canvas, AccessId node, double value);  // posts the change event

  // ----- tables (node = the table)
  int (*RowCount)(int canvas, AccessId table);
  int (*ColumnCount)(int canvas, AccessId table);
  AccessId (*CellAt)(int canvas, AccessId table, int row, int column);
  AccessId (*ColumnHeader)(int canvas, AccessId table, int column);  // 0 if none
  // Row and column of a cell (node = the cell); false if it is none.
  bool (*CellPosition)(int canvas, AccessId cell, int* row, int* column);

  // ----- selection among children (table rows, combo entries, page tabs);
  // index = child index as Child counts them.
  int (*SelectedCount)(int canvas, AccessId node);
  AccessId (*SelectedChild)(int canvas, AccessId node, int nth);
  bool (*IsChildSelected)(int canvas, AccessId node, int index);
  bool (*SelectChild)(int canvas, AccessId node, int index);     // as a click does
  bool (*DeselectChild)(int canvas, AccessId node, int index);
  bool (*ClearSelection)(int canvas, AccessId node);

  // ----- the clipboard (editable texts), through the same code as the
  // keyboard's copy, cut and paste, events included. Copy and cut leave
  // [start, end) selected, paste the caret after what it put in.
  bool (*CopyText)(int canvas, AccessId node, int start, int end);
  bool (*CutText)(int canvas, AccessId node, int start, int end);
  bool (*PasteText)(int canvas, AccessId node, int offset);
};

// The one provider for every canvas (nullptr removes it).
void SetAccessProvider(const AccessProvider* provider);
const AccessProvider* CurrentAccessProvider();

// True once an assistive technology has asked for any canvas's accessible
// (GTK) or a test called RequestAccess (headless). Never turns false.
bool AccessWanted();
void RequestAccess();

enum class AccessEvent : int {
  FocusChanged,      // node has the focus now (0: nothing has)
  StateChanged,      // a = the AccessState bit, b = 1 on / 0 off
  NameChanged,
  DescriptionChanged,
  TextInserted,      // a = offset, b = length, text = what was inserted
  TextRemoved,       // a = offset, b = length, text = what was removed
  CaretMoved,        // a = new offset
  TextSelectionChanged,
  ValueChanged,
  ChildAdded,        // a = index; child = the new child (0 if it has no id yet)
  ChildRemoved,      // a = index; child = the removed child's id (0 if unknown)
  // The children that stayed are in a new order (a sort); told after the
  // ChildRemoved and ChildAdded of the same change.
  ChildrenReordered,
  SelectionChanged,  // among node's children
  BoundsChanged,
  TitleChanged,      // the window's title (node 0); text = the new title
};

// The provider tells the backend what changed. Cheap and a no-op while
// AccessWanted() is false.
void AccessNotify(int canvas, AccessId node, AccessEvent event, int a = 0, int b = 0,
                  AccessId child = 0, const std::u16string& text = {});

}  // namespace quillbox::platform

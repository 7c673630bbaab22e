// The canvas's accessible tree on ATK. The canvas's own accessible asks the
// provider for its children; each node a client reaches becomes one
// AtkObject, made when first asked for and kept (by a cache holding one
// reference) while the node lives, so a client may hold on to it and a
// table of 100,000 rows costs objects only for the rows walked to. A node
// the provider no longer describes is defunct: its object answers
// ATK_STATE_DEFUNCT and nothing else, and the cache lets go of it.
//
// GObject fixes a type's interfaces when the type is registered, so nodes
// are instances of a small family of types, one per set of interfaces the
// node's role calls for, all deriving from one base with AtkComponent.
//
// ATK counts text offsets in characters, the provider in UTF-16 units;
// conversions happen here, at the boundary.
#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gtk/gtk_backend.h"

namespace quillbox::platform::gtk {
namespace {

using internal::CanvasRecord;

// Read again for each client call rather than kept, because SetAccessProvider may replace or
// remove the provider in between.
const AccessProvider* Provider() { return CurrentAccessProvider(); }

// A canvas number that is no longer known and a record without a Native both give nullptr, so
// callers treat the two alike.
GtkWidget* AreaOf(int canvas) {
  CanvasRecord* record = internal::FindCanvas(canvas);
  if (record == nullptr || record->Native == nullptr) return nullptr;
  return static_cast<CanvasData*>(record->Native)->Area;
}

// Asks for a living widget as well as an answer from the provider. Once the widget is gone, the
// nodes of that canvas count as dead here, even if the provider would still describe them.
bool Describe(int canvas, AccessId id, AccessInfo* info) {
  const AccessProvider* p = Provider();
  return p != nullptr && p->Describe != nullptr && AreaOf(canvas) != nullptr && p->Describe(canvas, id, info);
}

// ---------------------------------------------------------------- text offsets

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

// Characters before a UTF-16 offset.
int UnitsToChars(const std::u16string& text, int units) {
  units = std::clamp(units, 0, static_cast<int>(text.size()));
  int chars = 0;
  for (int i = 0; i < units; ++i) {
    // A surrogate pair counts as one character. In the four units 'a', high, low, 'b', offset 3
    // gives 2 characters. Offset 2, between the halves, also gives 2, because the high half is
    // then the last unit in range and counts alone.
    if (IsHigh(text[i]) && i + 1 < units) ++i;
    ++chars;
  }
  return chars;
}

// The UTF-16 offset of a character offset; -1 or past the end is the end.
int CharsToUnits(const std::u16string& text, int chars) {
  const int size = static_cast<int>(text.size());
  if (chars < 0) return size;
  int units = 0;
  // For the units 'a', high, low, 'b', character offset 2 gives 1 + 2 = 3 units, and offset 9
  // stops at 4. A high half that is the last unit counts as one, so the sum cannot pass the size.
  for (; units < size && chars > 0; --chars) units += IsHigh(text[units]) && units + 1 < size ? 2 : 1;
  return units;
}

int CharCount(const std::u16string& text) { return UnitsToChars(text, static_cast<int>(text.size())); }

// Clients free the text they get with g_free, so it has to be a GLib copy; the converted string
// itself dies at the end of this line.
gchar* Dup(std::u16string_view text) { return g_strdup(internal::ToUtf8(text).c_str()); }

// ---------------------------------------------------------------- node objects

enum Interface : unsigned {
  // Bits to be combined. Seven flags give 128 sets, numbered 0 to 127, and NodeType uses the set
  // as an index into an array of kInterfaceSets entries. An eighth flag would take the value 128
  // and need kInterfaceSets raised to 256.
  kAction = 1,
  kText = 2,
  kEditableText = 4,
  kValue = 8,
  kTable = 16,
  kTableCell = 32,
  kSelection = 64,
  kInterfaceSets = 128,
};

// Strings ATK returns without giving them away live as long as the object,
// or until the next call replaces them.
struct NodeStrings {
  std::string Name;
  std::string Description;
  // Keyed by action index. A std::map leaves its elements in place when it grows, so the pointer
  // handed out for action 0 survives a question about action 1.
  std::map<int, std::string> ActionNames;
};

// The AtkObject has to be the first member, because GObject and the casts here use one address for
// both. New instances come zeroed, so Defunct starts as FALSE; NodeInit adds Strings, and
// ObjectFor fills in Canvas and Id.
struct Node {
  AtkObject Parent;
  int Canvas;
  AccessId Id;
  gboolean Defunct;
  // Held by pointer because GObject allocates the instance without running C++ constructors or
  // destructors. NodeInit creates it and NodeFinalize deletes it.
  NodeStrings* Strings;
};

struct NodeClass {
  AtkObjectClass Parent;
};

GType NodeBaseType();
GType NodeType(unsigned interfaces);

// The check accepts derived types, so it fits nodes with any interface set. The canvas's own
// accessible is of another type and gives nullptr, as does a null pointer.
Node* AsNode(gpointer object) {
  if (object == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(object, NodeBaseType())) return nullptr;
  return reinterpret_cast<Node*>(object);
}

// A live node with its description; nullptr for a defunct one.
Node* Live(gpointer object, AccessInfo* info = nullptr) {
  Node* node = AsNode(object);
  // A node is dead if its flag says so or if the provider no longer describes it. The second case
  // does not set the flag: MakeDefunct, which also tells the clients, is called from Sweep,
  // ForgetChild and ForgetCanvasAccess.
  if (node == nullptr || node->Defunct) return nullptr;
  AccessInfo scratch;
  // Success also proves that a provider is installed, so a caller holding a non-null node may use
  // Provider() without testing it again.
  if (!Describe(node->Canvas, node->Id, info != nullptr ? info : &scratch)) return nullptr;
  return node;
}

// ---------------------------------------------------------------- the cache

struct CanvasAccess {
  std::unordered_map<AccessId, AtkObject*> Nodes;
  // The node last reported as focused, kept so that the next FocusChanged can first take the
  // focused state off its object.
  AccessId Focused = 0;
  std::size_t SweepAt = 256;  // the cache's size at which dead nodes are looked for
};

// One entry per canvas, created by the index operator when ObjectFor or Emit first needs it and
// removed by ForgetCanvasAccess.
std::map<int, CanvasAccess>& Caches() {
  static std::map<int, CanvasAccess> caches;
  return caches;
}

// References are dropped from an idle callback, never from inside a call
// a client is making on some object: AT-SPI's bridge holds only weak ones.
std::vector<AtkObject*>& Releasing() {
  static std::vector<AtkObject*> objects;
  return objects;
}

gboolean ReleaseNow(gpointer) {
  std::vector<AtkObject*> objects;
  // The swap empties the shared list before the first unref. A Release made while these objects
  // are finalized then starts a new list with its own idle call, instead of changing the vector
  // being walked.
  objects.swap(Releasing());
  for (AtkObject* object : objects) g_object_unref(object);
  return G_SOURCE_REMOVE;
}

void Release(AtkObject* object) {
  // One idle call serves a whole batch, so it is scheduled just for the first entry. The caller
  // hands over a reference it owns; none is added here.
  if (Releasing().empty()) g_idle_add(ReleaseNow, nullptr);
  Releasing().push_back(object);
}

void MakeDefunct(AtkObject* object) {
  Node* node = AsNode(object);
  if (node == nullptr || node->Defunct) return;
  // Set before the signal, so that a listener asking the object something from its handler already
  // gets the defunct answers. The test above makes a second call do nothing, so clients are told
  // once.
  node->Defunct = TRUE;
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

// Drops the nodes that went away without being reported, once the cache
// has doubled since the last look, so a sweep's cost is spread thin.
void Sweep(CanvasAccess& cache) {
  if (cache.Nodes.size() < cache.SweepAt) return;
  AccessInfo info;
  for (auto it = cache.Nodes.begin(); it != cache.Nodes.end();) {
    Node* node = AsNode(it->second);
    if (!Describe(node->Canvas, node->Id, &info)) {
      MakeDefunct(it->second);
      Release(it->second);
      // The object outlives its entry, because Release has taken over the cache's reference. Going
      // on from the iterator that erase returns keeps the walk valid.
      it = cache.Nodes.erase(it);
    } else {
      ++it;
    }
  }
  // If 200 of 256 entries are still alive, the next sweep comes at 400. If 100 are, doubling gives
  // 200 and the floor keeps it at 256.
  cache.SweepAt = std::max<std::size_t>(256, cache.Nodes.size() * 2);
}

// These roles get AtkAction even while the provider counts no actions for them. The type is fixed
// when the object is made, so a button without actions at that moment could not gain the interface
// later.
bool Clickable(AccessRole role) {
  switch (role) {
    case AccessRole::PushButton: case AccessRole::ToggleButton: case AccessRole::CheckBox:
    case AccessRole::RadioButton: case AccessRole::ComboBox: case AccessRole::ListItem:
    case AccessRole::PageTab: return true;
    default: return false;
  }
}

// Must follow a successful Describe, which proves that there is a provider. The flags kAction,
// kText, kValue, kTable and kTableCell each depend on the provider functions that their handlers
// then call without a test of their own, so the conditions here and those handlers have to change
// together.
unsigned InterfacesOf(int canvas, AccessId id, const AccessInfo& info) {
  const AccessProvider& p = *Provider();
  unsigned interfaces = 0;
  if (p.ActionCount != nullptr && p.DoAction != nullptr &&
      (Clickable(info.role) || p.ActionCount(canvas, id) > 0)) {
    interfaces |= kAction;
  }
  switch (info.role) {
    case AccessRole::Text:
      if (p.InsertText != nullptr || p.DeleteText != nullptr) interfaces |= kEditableText;
      // An editable text is a text as well, so it goes on to collect kText. With those functions
      // present the set is 4 + 2 = 6.
      [[fallthrough]];
    case AccessRole::Label: case AccessRole::ColumnHeader: case AccessRole::ListItem:
    case AccessRole::ToolTip:
      if (p.Text != nullptr) interfaces |= kText;
      break;
    case AccessRole::TableCell:
      if (p.Text != nullptr) interfaces |= kText;
      if (p.CellPosition != nullptr) interfaces |= kTableCell;
      break;
    case AccessRole::Slider: case AccessRole::ProgressBar: case AccessRole::ScrollBar:
      if (p.Value != nullptr) interfaces |= kValue;
      break;
    case AccessRole::Table: case AccessRole::TreeTable:
      if (p.RowCount != nullptr && p.ColumnCount != nullptr) interfaces |= kTable;
      if (p.SelectedCount != nullptr) interfaces |= kSelection;
      break;
    case AccessRole::List: case AccessRole::PageTabList: case AccessRole::ComboBox:
      if (p.SelectedCount != nullptr) interfaces |= kSelection;
      break;
    default: break;
  }
  return interfaces;
}

// The object of a node (the canvas's own for id 0), made if need be;
// nullptr for a node that does not live. Borrowed: the cache owns it.
AtkObject* ObjectFor(int canvas, AccessId id, bool make = true) {
  GtkWidget* area = AreaOf(canvas);
  if (area == nullptr) return nullptr;
  if (id == 0) return gtk_widget_get_accessible(area);
  CanvasAccess& cache = Caches()[canvas];
  // A cached object is returned without asking the provider, so it may stand for a node that has
  // already gone. Its own functions find that out through Live.
  if (auto it = cache.Nodes.find(id); it != cache.Nodes.end()) return it->second;
  AccessInfo info;
  // With make false the search ends here. Most events and removals ask this way, since they
  // concern objects a client already has and should not create one.
  if (!make || !Describe(canvas, id, &info)) return nullptr;
  // The cache grows nowhere but in this function, so this is the place to look at its size.
  Sweep(cache);
  // The type follows from the role at this moment; a node whose role changes later keeps the
  // interfaces it was made with. The one reference that comes with the new object becomes the
  // cache's.
  auto* object = static_cast<AtkObject*>(g_object_new(NodeType(InterfacesOf(canvas, id, info)), nullptr));
  Node* node = reinterpret_cast<Node*>(object);
  node->Canvas = canvas;
  node->Id = id;
  cache.Nodes.emplace(id, object);
  return object;
}

// For ATK calls whose result the client has to unref. Calls that return a borrowed object, such as
// the parent, use ObjectFor directly.
AtkObject* RefObject(int canvas, AccessId id) {
  AtkObject* object = ObjectFor(canvas, id);
  return object != nullptr ? static_cast<AtkObject*>(g_object_ref(object)) : nullptr;
}

// ---------------------------------------------------------------- geometry

// Where canvas pixel (0, 0) is in the coordinates asked for.
bool Origin(int canvas, AtkCoordType coords, int* x, int* y) {
  GtkWidget* area = AreaOf(canvas);
  GdkWindow* window = area != nullptr ? gtk_widget_get_window(area) : nullptr;
  // A widget has no GdkWindow until it is realized, and without one there is no position to give.
  if (window == nullptr) return false;
  gdk_window_get_origin(window, x, y);
  // A widget without a window of its own draws into its parent's, and its allocation is the offset
  // inside that. With the window at (100, 50) and the allocation at (10, 20), the canvas starts at
  // (110, 70) on the screen.
  if (!gtk_widget_get_has_window(area)) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(area, &allocation);
    *x += allocation.x;
    *y += allocation.y;
  }
  // Both origins are screen positions, so their difference is the place inside the toplevel
  // window: (110, 70) less a toplevel at (90, 30) gives (20, 40).
  if (coords == ATK_XY_WINDOW) {
    GdkWindow* top = gtk_widget_get_window(gtk_widget_get_toplevel(area));
    int topX = 0, topY = 0;
    if (top != nullptr) gdk_window_get_origin(top, &topX, &topY);
    *x -= topX;
    *y -= topY;
  }
  return true;
}

// A point in the coordinates given, in canvas pixels.
bool ToCanvas(int canvas, int x, int y, AtkCoordType coords, int* cx, int* cy) {
  int ox = 0, oy = 0;
  // The reverse of adding the origin: with the canvas at (110, 70) on the screen, screen point
  // (115, 78) is canvas pixel (5, 8). Every type except ATK_XY_WINDOW is read as screen
  // coordinates.
  if (!Origin(canvas, coords == ATK_XY_WINDOW ? ATK_XY_WINDOW : ATK_XY_SCREEN, &ox, &oy)) return false;
  *cx = x - ox;
  *cy = y - oy;
  return true;
}

// The child of `parent` that holds the node at a canvas point.
AtkObject* RefChildAt(int canvas, AccessId parent, int cx, int cy) {
  const AccessProvider* p = Provider();
  if (p == nullptr || p->NodeAt == nullptr || p->Parent == nullptr) return nullptr;
  // NodeAt gives the deepest node, so the loop climbs until it meets a direct child of the parent
  // asked about. For a point on a cell that sits in a row, asking the table gives the row. A point
  // on the parent itself, outside its children, climbs past it to the root and gives nullptr.
  AccessId id = p->NodeAt(canvas, cx, cy);
  // Deep trees are short; the bound guards against a provider's cycle.
  for (int depth = 0; id != 0 && depth < 1000; ++depth) {
    AccessId up = p->Parent(canvas, id);
    if (up == parent) return RefObject(canvas, id);
    id = up;
  }
  return nullptr;
}

// ---------------------------------------------------------------- AtkObject

AtkRole RoleOf(const AccessInfo& info) {
  // Without a default case a compiler can warn when AccessRole gains a value that is not mapped
  // here. The return after the switch covers numbers outside the enum.
  switch (info.role) {
    case AccessRole::Unknown: return ATK_ROLE_UNKNOWN;
    case AccessRole::Panel: return ATK_ROLE_PANEL;
    case AccessRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case AccessRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case AccessRole::CheckBox: return ATK_ROLE_CHECK_BOX;
    case AccessRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
    case AccessRole::Label: return ATK_ROLE_LABEL;
    case AccessRole::Text: return (info.states & kAccessMultiLine) ? ATK_ROLE_TEXT : ATK_ROLE_ENTRY;
    case AccessRole::Image: return ATK_ROLE_IMAGE;
    case AccessRole::Table: return ATK_ROLE_TABLE;
    case AccessRole::TreeTable: return ATK_ROLE_TREE_TABLE;
    case AccessRole::TableRow: return ATK_ROLE_TABLE_ROW;
    case AccessRole::TableCell: return ATK_ROLE_TABLE_CELL;
    case AccessRole::ColumnHeader: return ATK_ROLE_COLUMN_HEADER;
    case AccessRole::ComboBox: return ATK_ROLE_COMBO_BOX;
    case AccessRole::List: return ATK_ROLE_LIST;
    case AccessRole::ListItem: return ATK_ROLE_LIST_ITEM;
    case AccessRole::Slider: return ATK_ROLE_SLIDER;
    case AccessRole::ProgressBar: return ATK_ROLE_PROGRESS_BAR;
    case AccessRole::PageTabList: return ATK_ROLE_PAGE_TAB_LIST;
    case AccessRole::PageTab: return ATK_ROLE_PAGE_TAB;
    case AccessRole::ScrollPane: return ATK_ROLE_SCROLL_PANE;
    case AccessRole::ScrollBar: return ATK_ROLE_SCROLL_BAR;
    case AccessRole::ToolTip: return ATK_ROLE_TOOL_TIP;
  }
  return ATK_ROLE_UNKNOWN;
}

struct StateMap {
  std::uint32_t Bit;
  AtkStateType State;
};

// kAccessEnabled has two entries because ATK knows two states for it. Whoever looks up a bit must
// therefore go through the whole table, as NodeStates and Emit do, and not stop at the first
// match. The collapsed state has no bit, so both derive it from the expanded one.
constexpr StateMap kStates[] = {
    {kAccessEnabled, ATK_STATE_ENABLED},       {kAccessEnabled, ATK_STATE_SENSITIVE},
    {kAccessFocusable, ATK_STATE_FOCUSABLE},   {kAccessFocused, ATK_STATE_FOCUSED},
    {kAccessCheckable, ATK_STATE_CHECKABLE},   {kAccessChecked, ATK_STATE_CHECKED},
    {kAccessPressed, ATK_STATE_PRESSED},       {kAccessSelectable, ATK_STATE_SELECTABLE},
    {kAccessSelected, ATK_STATE_SELECTED},     {kAccessExpandable, ATK_STATE_EXPANDABLE},
    {kAccessExpanded, ATK_STATE_EXPANDED},     {kAccessEditable, ATK_STATE_EDITABLE},
    {kAccessMultiLine, ATK_STATE_MULTI_LINE},  {kAccessSingleLine, ATK_STATE_SINGLE_LINE},
    {kAccessVisible, ATK_STATE_VISIBLE},       {kAccessShowing, ATK_STATE_SHOWING},
    {kAccessMultiSelectable, ATK_STATE_MULTISELECTABLE},
    {kAccessHorizontal, ATK_STATE_HORIZONTAL}, {kAccessVertical, ATK_STATE_VERTICAL},
};

const gchar* NodeName(AtkObject* object) {
  AccessInfo info;
  Node* node = Live(object, &info);
  if (node == nullptr) return nullptr;
  node->Strings->Name = internal::ToUtf8(info.name);
  return node->Strings->Name.c_str();
}

const gchar* NodeDescription(AtkObject* object) {
  AccessInfo info;
  Node* node = Live(object, &info);
  if (node == nullptr) return nullptr;
  node->Strings->Description = internal::ToUtf8(info.description);
  return node->Strings->Description.c_str();
}

AtkRole NodeRole(AtkObject* object) {
  AccessInfo info;
  return Live(object, &info) != nullptr ? RoleOf(info) : ATK_ROLE_INVALID;
}

AtkObject* NodeParent(AtkObject* object) {
  Node* node = Live(object);
  const AccessProvider* p = Provider();
  if (node == nullptr || p->Parent == nullptr) return nullptr;
  // The provider answers 0 for a node directly below the canvas, and ObjectFor turns 0 into the
  // canvas's own accessible, which joins the node tree to GTK's. ATK expects a borrowed parent, so
  // no reference is added.
  return ObjectFor(node->Canvas, p->Parent(node->Canvas, node->Id));
}

gint NodeChildCount(AtkObject* object) {
  Node* node = Live(object);
  if (node == nullptr || Provider()->ChildCount == nullptr) return 0;
  return std::max(0, Provider()->ChildCount(node->Canvas, node->Id));
}

AtkObject* NodeRefChild(AtkObject* object, gint index) {
  Node* node = Live(object);
  if (node == nullptr || Provider()->Child == nullptr || index < 0) return nullptr;
  AccessId child = Provider()->Child(node->Canvas, node->Id, index);
  return child != 0 ? RefObject(node->Canvas, child) : nullptr;
}

gint NodeIndexInParent(AtkObject* object) {
  Node* node = Live(object);
  if (node == nullptr || Provider()->IndexInParent == nullptr) return -1;
  return Provider()->IndexInParent(node->Canvas, node->Id);
}

// Tables and lists may hold any number of children: clients are told to
// ask for them rather than keep them, and hear of rows by their number.
bool ManagesDescendants(AccessRole role) {
  return role == AccessRole::Table || role == AccessRole::TreeTable || role == AccessRole::List;
}

AtkStateSet* NodeStates(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  AccessInfo info;
  if (Live(object, &info) == nullptr) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  for (const StateMap& map : kStates) {
    if (info.states & map.Bit) atk_state_set_add_state(set, map.State);
  }
  // A node that can expand and is not expanded counts as collapsed; one that cannot expand is
  // neither expanded nor collapsed.
  if ((info.states & kAccessExpandable) && !(info.states & kAccessExpanded)) {
    atk_state_set_add_state(set, ATK_STATE_COLLAPSED);
  }
  if (ManagesDescendants(info.role)) atk_state_set_add_state(set, ATK_STATE_MANAGES_DESCENDANTS);
  return set;
}

GObjectClass* nodeParentClass = nullptr;

void NodeFinalize(GObject* object) {
  // GObject knows nothing of the C++ strings, so they are deleted by hand before the parent's
  // finalize releases what AtkObject holds.
  delete reinterpret_cast<Node*>(object)->Strings;
  nodeParentClass->finalize(object);
}

void NodeClassInit(gpointer klass, gpointer) {
  // This runs for the base type alone; NodeType registers the derived types without a class init,
  // and they inherit these pointers. If it ran for a derived type too, nodeParentClass would
  // become the node base class and NodeFinalize would call itself without end.
  nodeParentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
  G_OBJECT_CLASS(klass)->finalize = NodeFinalize;
  auto* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = NodeName;
  atk->get_description = NodeDescription;
  atk->get_role = NodeRole;
  atk->get_parent = NodeParent;
  atk->get_n_children = NodeChildCount;
  atk->ref_child = NodeRefChild;
  atk->get_index_in_parent = NodeIndexInParent;
  atk->ref_state_set = NodeStates;
}

void NodeInit(GTypeInstance* instance, gpointer) {
  Node* node = reinterpret_cast<Node*>(instance);
  // The base type's instance init also runs for objects of derived types, once for each, so every
  // node gets one NodeStrings.
  node->Strings = new NodeStrings;
  node->Parent.layer = ATK_LAYER_WIDGET;
}

// ---------------------------------------------------------------- AtkComponent

void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = G_MININT;
  AccessInfo info;
  Node* node = Live(component, &info);
  // The G_MININT values set above stay in place when the node is dead or the canvas has no window,
  // so a client can tell a failed request from a real position.
  if (node == nullptr) return;
  int ox = 0, oy = 0;
  // The parent's position is subtracted in window coordinates. With the canvas at (10, 20) in the
  // window, the parent at (15, 30) and the node at canvas pixel (8, 14), the offset is (-5, -10)
  // and the result (3, 4).
  if (coords == ATK_XY_PARENT) {
    AtkObject* parent = NodeParent(ATK_OBJECT(component));
    int px = 0, py = 0, pw = 0, ph = 0;
    if (parent != nullptr && ATK_IS_COMPONENT(parent)) {
      // Asked through the interface because the parent may be the canvas's own accessible, which
      // is not a Node.
      atk_component_get_extents(ATK_COMPONENT(parent), &px, &py, &pw, &ph, ATK_XY_WINDOW);
    }
    if (!Origin(node->Canvas, ATK_XY_WINDOW, &ox, &oy)) return;
    ox -= px;
    oy -= py;
  } else if (!Origin(node->Canvas, coords, &ox, &oy)) {
    return;
  }
  *x = info.x + ox;
  *y = info.y + oy;
  *width = info.width;
  *height = info.height;
}

AtkObject* NodeAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
  Node* node = Live(component);
  int cx = 0, cy = 0;
  if (node == nullptr || !ToCanvas(node->Canvas, x, y, coords, &cx, &cy)) return nullptr;
  return RefChildAt(node->Canvas, node->Id, cx, cy);
}

gboolean NodeGrabFocus(AtkComponent* component) {
  Node* node = Live(component);
  if (node == nullptr || Provider()->GrabFocus == nullptr) return FALSE;
  // The canvas widget has to hold GTK's focus first; otherwise key presses would go to another
  // widget while the provider shows this node as focused.
  if (GtkWidget* area = AreaOf(node->Canvas)) gtk_widget_grab_focus(area);
  return Provider()->GrabFocus(node->Canvas, node->Id);
}

AtkLayer NodeLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

void ComponentInit(gpointer iface, gpointer) {
  auto* component = static_cast<AtkComponentIface*>(iface);
  component->get_extents = NodeExtents;
  component->ref_accessible_at_point = NodeAtPoint;
  component->grab_focus = NodeGrabFocus;
  component->get_layer = NodeLayer;
}

// ---------------------------------------------------------------- AtkAction

gint ActionCount(AtkAction* action) {
  Node* node = Live(action);
  return node != nullptr ? std::max(0, Provider()->ActionCount(node->Canvas, node->Id)) : 0;
}

gboolean DoAction(AtkAction* action, gint index) {
  Node* node = Live(action);
  return node != nullptr && Provider()->DoAction(node->Canvas, node->Id, index);
}

const gchar* ActionName(AtkAction* action, gint index) {
  Node* node = Live(action);
  if (node == nullptr || Provider()->ActionName == nullptr) return nullptr;
  // Tested before the map is touched, so asking for indices out of range does not add entries to
  // ActionNames.
  if (index < 0 || index >= Provider()->ActionCount(node->Canvas, node->Id)) return nullptr;
  std::string& name = node->Strings->ActionNames[index];
  name = internal::ToUtf8(Provider()->ActionName(node->Canvas, node->Id, index));
  return name.c_str();
}

void ActionInit(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->get_n_actions = ActionCount;
  action->do_action = DoAction;
  action->get_name = ActionName;
  // The provider has one name for an action, which serves as both the plain and the localized one.
  action->get_localized_name = ActionName;
}

// ---------------------------------------------------------------- AtkText

std::u16string TextOf(Node* node) { return Provider()->Text(node->Canvas, node->Id); }

gchar* GetText(AtkText* text, gint start, gint end) {
  Node* node = Live(text);
  if (node == nullptr) return nullptr;
  std::u16string content = TextOf(node);
  int from = CharsToUnits(content, start);
  // An end of -1 means the end of the text. An end before the start is raised to the start, which
  // gives an empty string instead of a negative length.
  int to = std::max(from, CharsToUnits(content, end));
  return Dup(std::u16string_view(content).substr(from, to - from));
}

gint CharacterCount(AtkText* text) {
  Node* node = Live(text);
  return node != nullptr ? CharCount(TextOf(node)) : 0;
}

gunichar CharacterAt(AtkText* text, gint offset) {
  Node* node = Live(text);
  if (node == nullptr || offset < 0) return 0;
  std::u16string content = TextOf(node);
  int at = CharsToUnits(content, offset);
  if (at >= static_cast<int>(content.size())) return 0;
  char16_t unit = content[at];
  if (IsHigh(unit) && at + 1 < static_cast<int>(content.size())) {
    // Joins the two halves of a surrogate pair. For 0xD83D and 0xDE00 the high half gives 0x3D <<
    // 10 = 0xF400 and the low half 0x200; with 0x10000 added the character is 0x1F600.
    return 0x10000 + ((gunichar{unit} - 0xD800) << 10) + (gunichar{content[at + 1]} - 0xDC00);
  }
  return unit;
}

gint CaretOffset(AtkText* text) {
  Node* node = Live(text);
  if (node == nullptr || Provider()->CaretOffset == nullptr) return -1;
  int units = Provider()->CaretOffset(node->Canvas, node->Id);
  // A negative answer is passed on as -1 before converting, because UnitsToChars would clamp it to
  // 0, which is a real caret position.
  return units < 0 ? -1 : UnitsToChars(TextOf(node), units);
}

gboolean SetCaretOffset(AtkText* text, gint offset) {
  Node* node = Live(text);
  if (node == nullptr || Provider()->SetCaretOffset == nullptr) return FALSE;
  return Provider()->SetCaretOffset(node->Canvas, node->Id, CharsToUnits(TextOf(node), offset));
}

gint SelectionCount(AtkText* text) {
  Node* node = Live(text);
  int start = 0, end = 0;
  if (node == nullptr || Provider()->Selection == nullptr) return 0;
  // A selection whose start equals its end is no more than a caret, so it counts as none.
  return Provider()->Selection(node->Canvas, node->Id, &start, &end) && start != end ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint nth, gint* startOut, gint* endOut) {
  *startOut = *endOut = 0;
  Node* node = Live(text);
  int start = 0, end = 0;
  if (node == nullptr || nth != 0 || Provider()->Selection == nullptr ||
      !Provider()->Selection(node->Canvas, node->Id, &start, &end)) {
    return nullptr;
  }
  std::u16string content = TextOf(node);
  // Clamping keeps substr in range when the provider's selection reaches past its text, and
  // holding the end at or after the start rules out a negative length.
  start = std::clamp(start, 0, static_cast<int>(content.size()));
  end = std::clamp(end, start, static_cast<int>(content.size()));
  *startOut = UnitsToChars(content, start);
  *endOut = UnitsToChars(content, end);
  return Dup(std::u16string_view(content).substr(start, end - start));
}

gboolean SetSelection(AtkText* text, gint nth, gint start, gint end) {
  Node* node = Live(text);
  if (node == nullptr || nth != 0 || Provider()->SetSelection == nullptr) return FALSE;
  std::u16string content = TextOf(node);
  // Both ends go through CharsToUnits, so a client can pass 0 and -1 to select the whole text.
  return Provider()->SetSelection(node->Canvas, node->Id, CharsToUnits(content, start), CharsToUnits(content, end));
}

// A node has one selection here, number 0, so adding a selection is the same as setting that one.
gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

gboolean RemoveSelection(AtkText* text, gint nth) {
  Node* node = Live(text);
  if (node == nullptr || nth != 0 || Provider()->SetSelection == nullptr) return FALSE;
  // Removing the selection means setting an empty one at the caret. The caret goes back in the
  // UTF-16 units it came in, so nothing is converted. Without a caret the empty selection is put
  // at 0.
  int caret = Provider()->CaretOffset != nullptr ? Provider()->CaretOffset(node->Canvas, node->Id) : 0;
  return Provider()->SetSelection(node->Canvas, node->Id, std::max(caret, 0), std::max(caret, 0));
}

void CharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  Node* node = Live(text);
  int ox = 0, oy = 0;
  // The provider writes canvas pixels straight into the results, and the origin is added to them
  // afterwards. The origin is looked up first, so if there is none the provider is not asked and
  // the four results stay 0.
  if (node == nullptr || Provider()->CharacterExtents == nullptr ||
      !Origin(node->Canvas, coords == ATK_XY_WINDOW ? ATK_XY_WINDOW : ATK_XY_SCREEN, &ox, &oy) ||
      !Provider()->CharacterExtents(node->Canvas, node->Id, CharsToUnits(TextOf(node), offset), x, y, width,
                                    height)) {
    return;
  }
  *x += ox;
  *y += oy;
}

gint OffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords) {
  Node* node = Live(text);
  int cx = 0, cy = 0;
  if (node == nullptr || Provider()->OffsetAt == nullptr || !ToCanvas(node->Canvas, x, y, coords, &cx, &cy)) return -1;
  int units = Provider()->OffsetAt(node->Canvas, node->Id, cx, cy);
  return units < 0 ? -1 : UnitsToChars(TextOf(node), units);
}

// Surrogate halves count as word units because g_unichar_isalnum cannot judge half a character.
// Both halves of a pair are then treated alike, so a word boundary does not fall between them.
bool IsWordUnit(char16_t unit) { return g_unichar_isalnum(unit) || unit == u'_' || (unit >= 0xD800 && unit < 0xE000); }

// The range of one unit of text around a UTF-16 offset: a line runs up to
// and with its line break, a word up to the next word's start.
void Granule(const std::u16string& text, int at, AtkTextGranularity granularity, int* start, int* end) {
  const int size = static_cast<int>(text.size());
  at = std::clamp(at, 0, size);
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      *start = at;
      *end = at < size ? at + (IsHigh(text[at]) && at + 1 < size ? 2 : 1) : at;
      return;
    case ATK_TEXT_GRANULARITY_WORD: {
      // In "one two", offset 3 is the space: the start moves back to 0, and the end runs over the
      // word and the gap to 4, giving "one ". Offset 5 gives 4 to 7. A gap before the first word
      // has no word to join and becomes a range of its own.
      int s = at;
      // In the gap after a word, the word is the one before it.
      if (s == size || !IsWordUnit(text[s])) {
        while (s > 0 && !IsWordUnit(text[s - 1])) --s;
      }
      while (s > 0 && IsWordUnit(text[s - 1])) --s;
      int e = s;
      while (e < size && IsWordUnit(text[e])) ++e;
      while (e < size && !IsWordUnit(text[e])) ++e;
      *start = s;
      *end = e;
      return;
    }
    // Serves lines, and also sentences and paragraphs, which have no rule of their own. In "ab", a
    // line break and "cd", offset 1 gives 0 to 3 with the break included, and offset 5, the end of
    // the text, gives 3 to 5.
    default: {
      int s = at;
      while (s > 0 && text[s - 1] != u'\n') --s;
      int e = at;
      while (e < size && text[e] != u'\n') ++e;
      if (e < size) ++e;
      *start = s;
      *end = e;
      return;
    }
  }
}

gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* startOut, gint* endOut) {
  *startOut = *endOut = -1;
  Node* node = Live(text);
  if (node == nullptr) return nullptr;
  std::u16string content = TextOf(node);
  int start = 0, end = 0;
  // The range is found and cut in UTF-16 units, and just the two offsets handed back are turned
  // into characters. The -1 set above remains if the node is dead.
  Granule(content, CharsToUnits(content, offset), granularity, &start, &end);
  *startOut = UnitsToChars(content, start);
  *endOut = UnitsToChars(content, end);
  return Dup(std::u16string_view(content).substr(start, end - start));
}

gchar* TextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  // Answers ATK's older boundary call through StringAt. Both word boundaries give the same range,
  // from the start of one word to the start of the next, and the boundaries not named below are
  // answered as lines.
  AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_LINE;
  if (boundary == ATK_TEXT_BOUNDARY_CHAR) granularity = ATK_TEXT_GRANULARITY_CHAR;
  if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END) {
    granularity = ATK_TEXT_GRANULARITY_WORD;
  }
  return StringAt(text, offset, granularity, start, end);
}

void TextInit(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = GetText;
  text->get_character_count = CharacterCount;
  text->get_character_at_offset = CharacterAt;
  text->get_caret_offset = CaretOffset;
  text->set_caret_offset = SetCaretOffset;
  text->get_n_selections = SelectionCount;
  text->get_selection = GetSelection;
  text->set_selection = SetSelection;
  text->add_selection = AddSelection;
  text->remove_selection = RemoveSelection;
  text->get_character_extents = CharacterExtents;
  text->get_offset_at_point = OffsetAtPoint;
  text->get_string_at_offset = StringAt;
  text->get_text_at_offset = TextAtOffset;
}

// ---------------------------------------------------------------- AtkEditableText

void DeleteText(AtkEditableText* editable, gint start, gint end) {
  Node* node = Live(editable);
  if (node == nullptr || Provider()->DeleteText == nullptr) return;
  std::u16string content = TextOf(node);
  int from = CharsToUnits(content, start);
  int to = CharsToUnits(content, end);
  // Empty and reversed ranges end here, so the provider sees from < to. This also spares
  // SetTextContents a delete on a text that is already empty.
  if (to > from) Provider()->DeleteText(node->Canvas, node->Id, from, to);
}

void InsertText(AtkEditableText* editable, const gchar* string, gint length, gint* position) {
  Node* node = Live(editable);
  if (node == nullptr || Provider()->InsertText == nullptr || string == nullptr || position == nullptr) return;
  // The length counts bytes, not characters, and a negative one means that the string runs to its
  // terminating zero.
  std::string utf8 = length < 0 ? std::string(string) : std::string(string, static_cast<std::size_t>(length));
  // Bytes that are not valid UTF-8, for instance because the length cuts a character in two, end
  // the call before the provider is reached and leave the position as it was.
  if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) return;
  std::u16string inserted = internal::ToUtf16(utf8);
  std::u16string content = TextOf(node);
  // The position moves behind the inserted text when the provider accepts it, and it moves by
  // characters: an 'a' and a surrogate pair are three units but advance it by 2.
  if (Provider()->InsertText(node->Canvas, node->Id, CharsToUnits(content, *position), inserted)) {
    *position += CharCount(inserted);
  }
}

// A range of characters as UTF-16 units of the node's text, for the
// provider's clipboard calls; false when the node or the call is gone.
bool Units(Node* node, gint start, gint end, int* from, int* to) {
  if (node == nullptr) return false;
  const std::u16string content = TextOf(node);
  *from = CharsToUnits(content, start);
  *to = CharsToUnits(content, end);
  // An empty or reversed range also gives false, so such a copy or cut does not reach the
  // provider.
  return *to > *from;
}

void CopyText(AtkEditableText* editable, gint start, gint end) {
  Node* node = Live(editable);
  int from = 0, to = 0;
  if (Provider()->CopyText != nullptr && Units(node, start, end, &from, &to)) {
    Provider()->CopyText(node->Canvas, node->Id, from, to);
  }
}

void CutText(AtkEditableText* editable, gint start, gint end) {
  Node* node = Live(editable);
  int from = 0, to = 0;
  if (Provider()->CutText != nullptr && Units(node, start, end, &from, &to)) {
    Provider()->CutText(node->Canvas, node->Id, from, to);
  }
}

void PasteText(AtkEditableText* editable, gint position) {
  Node* node = Live(editable);
  if (node == nullptr || Provider()->PasteText == nullptr) return;
  Provider()->PasteText(node->Canvas, node->Id, CharsToUnits(TextOf(node), position));
}

void SetTextContents(AtkEditableText* editable, const gchar* string) {
  // Replacing the contents takes two edits at the provider: a delete from 0 to the end, which -1
  // stands for, and an insert at 0.
  DeleteText(editable, 0, -1);
  gint position = 0;
  InsertText(editable, string, -1, &position);
}

void EditableTextInit(gpointer iface, gpointer) {
  auto* editable = static_cast<AtkEditableTextIface*>(iface);
  editable->set_text_contents = SetTextContents;
  editable->insert_text = InsertText;
  editable->delete_text = DeleteText;
  editable->copy_text = CopyText;
  editable->cut_text = CutText;
  editable->paste_text = PasteText;
}

// ---------------------------------------------------------------- AtkValue

struct Values {
  double Current = 0, Minimum = 0, Maximum = 0, Step = 0;
};

// One provider call fetches all four numbers and each reader below picks its own. Values read by
// separate calls may therefore come from different moments.
bool ValuesOf(gpointer object, Values* values) {
  Node* node = Live(object);
  return node != nullptr &&
         Provider()->Value(node->Canvas, node->Id, &values->Current, &values->Minimum, &values->Maximum, &values->Step);
}

void SetDouble(GValue* value, double number) {
  // g_value_init expects a zeroed GValue and gives it its type. When ValuesOf fails, the callers
  // skip this and leave the GValue as they received it.
  g_value_init(value, G_TYPE_DOUBLE);
  g_value_set_double(value, number);
}

void CurrentValue(AtkValue* value, GValue* out) {
  Values v;
  if (ValuesOf(value, &v)) SetDouble(out, v.Current);
}
void MinimumValue(AtkValue* value, GValue* out) {
  Values v;
  if (ValuesOf(value, &v)) SetDouble(out, v.Minimum);
}
void MaximumValue(AtkValue* value, GValue* out) {
  Values v;
  if (ValuesOf(value, &v)) SetDouble(out, v.Maximum);
}
void MinimumIncrement(AtkValue* value, GValue* out) {
  Values v;
  if (ValuesOf(value, &v)) SetDouble(out, v.Step);
}

void ValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  Values v;
  // For a dead node the zeros that Values starts with remain, so the client reads 0 as the current
  // value. The text is set to nullptr in any case, as the provider has no wording for a value.
  ValuesOf(value, &v);
  if (current != nullptr) *current = v.Current;
  if (text != nullptr) *text = nullptr;
}

AtkRange* Range(AtkValue* value) {
  Values v;
  // The new range belongs to the client; a node without values gives nullptr.
  return ValuesOf(value, &v) ? atk_range_new(v.Minimum, v.Maximum, nullptr) : nullptr;
}

gdouble Increment(AtkValue* value) {
  Values v;
  return ValuesOf(value, &v) ? v.Step : 0;
}

void SetValue(AtkValue* value, const gdouble number) {
  Node* node = Live(value);
  // ATK's newer setter returns nothing, so a refusal by the provider ends here; SetCurrentValue
  // passes it on.
  if (node != nullptr && Provider()->SetValue != nullptr) Provider()->SetValue(node->Canvas, node->Id, number);
}

gboolean SetCurrentValue(AtkValue* value, const GValue* number) {
  Node* node = Live(value);
  // g_value_get_double requires a GValue of exactly this kind, so one holding an integer is
  // refused instead of converted.
  if (node == nullptr || Provider()->SetValue == nullptr || !G_VALUE_HOLDS(number, G_TYPE_DOUBLE)) return FALSE;
  return Provider()->SetValue(node->Canvas, node->Id, g_value_get_double(number));
}

void ValueInit(gpointer iface, gpointer) {
  auto* value = static_cast<AtkValueIface*>(iface);
  // Both generations of the interface are filled in: the GValue functions, which ATK marks as
  // deprecated, and the newer ones with plain doubles. The macros silence the warnings for the
  // older set.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  value->get_current_value = CurrentValue;
  value->get_minimum_value = MinimumValue;
  value->get_maximum_value = MaximumValue;
  value->get_minimum_increment = MinimumIncrement;
  value->set_current_value = SetCurrentValue;
  G_GNUC_END_IGNORE_DEPRECATIONS
  value->get_value_and_text = ValueAndText;
  value->get_range = Range;
  value->get_increment = Increment;
  value->set_value = SetValue;
}

// ---------------------------------------------------------------- AtkTable

int Columns(Node* node) { return std::max(0, Provider()->ColumnCount(node->Canvas, node->Id)); }

AtkObject* TableRefAt(AtkTable* table, gint row, gint column) {
  Node* node = Live(table);
  if (node == nullptr || Provider()->CellAt == nullptr || row < 0 || column < 0) return nullptr;
  AccessId cell = Provider()->CellAt(node->Canvas, node->Id, row, column);
  return cell != 0 ? RefObject(node->Canvas, cell) : nullptr;
}

gint TableRows(AtkTable* table) {
  Node* node = Live(table);
  return node != nullptr ? std::max(0, Provider()->RowCount(node->Canvas, node->Id)) : 0;
}

gint TableColumns(AtkTable* table) {
  Node* node = Live(table);
  return node != nullptr ? Columns(node) : 0;
}

// Cells are numbered row by row.
gint TableIndexAt(AtkTable* table, gint row, gint column) {
  Node* node = Live(table);
  if (node == nullptr || row < 0 || column < 0) return -1;
  // With 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9. Going back, 9 / 4 is row 2 and 9 % 4 is
  // column 1. The number comes from the column count alone, so no cell has to be made.
  return row * Columns(node) + column;
}

gint TableRowAtIndex(AtkTable* table, gint index) {
  Node* node = Live(table);
  int columns = node != nullptr ? Columns(node) : 0;
  // Without columns there is nothing to divide by, so -1 answers for a dead table, for one without
  // columns and for a negative index.
  return columns > 0 && index >= 0 ? index / columns : -1;
}

gint TableColumnAtIndex(AtkTable* table, gint index) {
  Node* node = Live(table);
  int columns = node != nullptr ? Columns(node) : 0;
  return columns > 0 && index >= 0 ? index % columns : -1;
}

gint One(AtkTable*, gint, gint) { return 1; }

AtkObject* TableColumnHeader(AtkTable* table, gint column) {
  Node* node = Live(table);
  if (node == nullptr || Provider()->ColumnHeader == nullptr || column < 0) return nullptr;
  AccessId header = Provider()->ColumnHeader(node->Canvas, node->Id, column);
  // ATK takes the header as borrowed, while ref_at has to hand over a reference; hence ObjectFor
  // here and RefObject in TableRefAt.
  return header != 0 ? ObjectFor(node->Canvas, header) : nullptr;
}

// The selectable child that stands for a row: the row node when cells sit
// in rows, else the row's first cell.
AccessId RowChild(Node* table, int row) {
  const AccessProvider& p = *Provider();
  if (p.CellAt == nullptr || p.Parent == nullptr) return 0;
  AccessId cell = p.CellAt(table->Canvas, table->Id, row, 0);
  if (cell == 0) return 0;
  AccessId up = p.Parent(table->Canvas, cell);
  // If the cell's parent is not the table, that parent is taken for the row node. Otherwise cells
  // hang directly below the table and the first one stands for its row.
  return up != table->Id ? up : cell;
}

// The row a selected child stands for; -1 if none.
int RowOf(Node* table, AccessId child) {
  const AccessProvider& p = *Provider();
  int row = -1, column = -1;
  if (p.CellPosition == nullptr) return -1;
  // Reads the two layouts of RowChild backwards: the child is tried as a cell first, and if it has
  // no position of its own, its first child is asked, which fits a row node holding cells.
  if (p.CellPosition(table->Canvas, child, &row, &column)) return row;
  if (p.ChildCount != nullptr && p.Child != nullptr && p.ChildCount(table->Canvas, child) > 0 &&
      p.CellPosition(table->Canvas, p.Child(table->Canvas, child, 0), &row, &column)) {
    return row;
  }
  return -1;
}

// ATK names rows by number, but the provider's selection calls want a child index, and the two
// need not agree. The row is therefore taken to the child that stands for it and then to that
// child's index; -1 means there is none.
int RowIndexInTable(Node* table, int row) {
  AccessId child = RowChild(table, row);
  return child != 0 && Provider()->IndexInParent != nullptr ? Provider()->IndexInParent(table->Canvas, child) : -1;
}

gboolean IsRowSelected(AtkTable* table, gint row) {
  Node* node = Live(table);
  if (node == nullptr || Provider()->IsChildSelected == nullptr) return FALSE;
  int index = RowIndexInTable(node, row);
  return index >= 0 && Provider()->IsChildSelected(node->Canvas, node->Id, index);
}

// Selection goes by whole rows, so the column plays no part in the answer.
gboolean IsCellSelected(AtkTable* table, gint row, gint) { return IsRowSelected(table, row); }

gint SelectedRows(AtkTable* table, gint** selected) {
  if (selected != nullptr) *selected = nullptr;
  Node* node = Live(table);
  const AccessProvider& p = *Provider();
  if (node == nullptr || p.SelectedCount == nullptr || p.SelectedChild == nullptr) return 0;
  std::vector<gint> rows;
  const int count = p.SelectedCount(node->Canvas, node->Id);
  for (int i = 0; i < count; ++i) {
    // Selected children that stand for no row are left out. The number returned is thus the length
    // of the array and can be smaller than the provider's count.
    int row = RowOf(node, p.SelectedChild(node->Canvas, node->Id, i));
    if (row >= 0) rows.push_back(row);
  }
  // The client frees the array with g_free, so it has to be a GLib copy and not the vector's own
  // memory. With no rows it stays nullptr. A client that wants just the count may pass a null
  // pointer.
  if (selected != nullptr && !rows.empty()) {
    *selected = static_cast<gint*>(g_memdup2(rows.data(), rows.size() * sizeof(gint)));
  }
  return static_cast<gint>(rows.size());
}

gint NoColumns(AtkTable*, gint** selected) {
  if (selected != nullptr) *selected = nullptr;
  return 0;
}

gboolean AddRowSelection(AtkTable* table, gint row) {
  Node* node = Live(table);
  if (node == nullptr || Provider()->SelectChild == nullptr) return FALSE;
  int index = RowIndexInTable(node, row);
  return index >= 0 && Provider()->SelectChild(node->Canvas, node->Id, index);
}

gboolean RemoveRowSelection(AtkTable* table, gint row) {
  Node* node = Live(table);
  if (node == nullptr || Provider()->DeselectChild == nullptr) return FALSE;
  int index = RowIndexInTable(node, row);
  return index >= 0 && Provider()->DeselectChild(node->Canvas, node->Id, index);
}

void TableInit(gpointer iface, gpointer) {
  auto* table = static_cast<AtkTableIface*>(iface);
  table->ref_at = TableRefAt;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  table->get_index_at = TableIndexAt;
  table->get_row_at_index = TableRowAtIndex;
  table->get_column_at_index = TableColumnAtIndex;
  G_GNUC_END_IGNORE_DEPRECATIONS
  table->get_n_rows = TableRows;
  table->get_n_columns = TableColumns;
  table->get_row_extent_at = One;
  table->get_column_extent_at = One;
  table->get_column_header = TableColumnHeader;
  table->get_selected_rows = SelectedRows;
  table->get_selected_columns = NoColumns;
  table->is_row_selected = IsRowSelected;
  table->is_selected = IsCellSelected;
  table->add_row_selection = AddRowSelection;
  table->remove_row_selection = RemoveRowSelection;
}

// ---------------------------------------------------------------- AtkTableCell

gboolean CellPosition(AtkTableCell* cell, gint* row, gint* column) {
  Node* node = Live(cell);
  int r = -1, c = -1;
  // Read into locals first, so the client's variables keep their values on failure. Either pointer
  // may be null.
  if (node == nullptr || !Provider()->CellPosition(node->Canvas, node->Id, &r, &c)) return FALSE;
  if (row != nullptr) *row = r;
  if (column != nullptr) *column = c;
  return TRUE;
}

gint CellSpan(AtkTableCell*) { return 1; }

gboolean CellRowColumnSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan, gint* columnSpan) {
  // Written before the position is known, so the spans read 1 even when the call returns FALSE.
  if (rowSpan != nullptr) *rowSpan = 1;
  if (columnSpan != nullptr) *columnSpan = 1;
  return CellPosition(cell, row, column);
}

// The table a cell belongs to: the nearest ancestor with the table role.
AccessId TableOfCell(Node* node) {
  const AccessProvider& p = *Provider();
  AccessInfo info;
  // The climb passes through a row node if there is one. Its limit of 1000 steps ends it should
  // the provider's parents form a cycle, and a cell without a table above it gives 0.
  AccessId id = p.Parent != nullptr ? p.Parent(node->Canvas, node->Id) : 0;
  for (int depth = 0; id != 0 && depth < 1000; ++depth) {
    if (Describe(node->Canvas, id, &info) &&
        (info.role == AccessRole::Table || info.role == AccessRole::TreeTable)) {
      return id;
    }
    id = p.Parent(node->Canvas, id);
  }
  return 0;
}

AtkObject* CellTable(AtkTableCell* cell) {
  Node* node = Live(cell);
  AccessId table = node != nullptr ? TableOfCell(node) : 0;
  return table != 0 ? RefObject(node->Canvas, table) : nullptr;
}

GPtrArray* CellColumnHeaders(AtkTableCell* cell) {
  // An empty array, not nullptr, answers for a dead cell or a column without a header. The array
  // unrefs its entries when it is freed, so each entry needs a reference of its own, which
  // RefObject adds.
  GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
  Node* node = Live(cell);
  int row = -1, column = -1;
  if (node == nullptr || Provider()->ColumnHeader == nullptr ||
      !Provider()->CellPosition(node->Canvas, node->Id, &row, &column)) {
    return headers;
  }
  AccessId table = TableOfCell(node);
  AccessId header = table != 0 ? Provider()->ColumnHeader(node->Canvas, table, column) : 0;
  if (AtkObject* object = header != 0 ? RefObject(node->Canvas, header) : nullptr) g_ptr_array_add(headers, object);
  return headers;
}

GPtrArray* NoHeaders(AtkTableCell*) { return g_ptr_array_new_with_free_func(g_object_unref); }

void TableCellInit(gpointer iface, gpointer) {
  auto* cell = static_cast<AtkTableCellIface*>(iface);
  cell->get_position = CellPosition;
  cell->get_row_span = CellSpan;
  cell->get_column_span = CellSpan;
  cell->get_row_column_span = CellRowColumnSpan;
  cell->get_table = CellTable;
  cell->get_column_header_cells = CellColumnHeaders;
  cell->get_row_header_cells = NoHeaders;
}

// ---------------------------------------------------------------- AtkSelection

gboolean SelectionAdd(AtkSelection* selection, gint index) {
  Node* node = Live(selection);
  return node != nullptr && Provider()->SelectChild != nullptr && Provider()->SelectChild(node->Canvas, node->Id, index);
}

gboolean SelectionClear(AtkSelection* selection) {
  Node* node = Live(selection);
  return node != nullptr && Provider()->ClearSelection != nullptr &&
         Provider()->ClearSelection(node->Canvas, node->Id);
}

// Here nth counts the selected children and not all of them: 0 is the first selected child,
// wherever it stands in its parent.
AtkObject* SelectionRef(AtkSelection* selection, gint nth) {
  Node* node = Live(selection);
  if (node == nullptr || Provider()->SelectedChild == nullptr || nth < 0) return nullptr;
  AccessId child = Provider()->SelectedChild(node->Canvas, node->Id, nth);
  return child != 0 ? RefObject(node->Canvas, child) : nullptr;
}

gint SelectionCountOf(AtkSelection* selection) {
  Node* node = Live(selection);
  return node != nullptr && Provider()->SelectedCount != nullptr
             ? std::max(0, Provider()->SelectedCount(node->Canvas, node->Id))
             : 0;
}

gboolean SelectionIsSelected(AtkSelection* selection, gint index) {
  Node* node = Live(selection);
  return node != nullptr && Provider()->IsChildSelected != nullptr &&
         Provider()->IsChildSelected(node->Canvas, node->Id, index);
}

// ATK names the selected child to drop by its place among the selected.
gboolean SelectionRemove(AtkSelection* selection, gint nth) {
  Node* node = Live(selection);
  const AccessProvider& p = *Provider();
  if (node == nullptr || p.SelectedChild == nullptr || p.DeselectChild == nullptr || p.IndexInParent == nullptr) {
    return FALSE;
  }
  // With children 2 and 5 selected, nth 1 finds the child at index 5, and DeselectChild gets 5.
  // Passing nth straight on would address the child at index 1.
  AccessId child = p.SelectedChild(node->Canvas, node->Id, nth);
  int index = child != 0 ? p.IndexInParent(node->Canvas, child) : -1;
  return index >= 0 && p.DeselectChild(node->Canvas, node->Id, index);
}

void SelectionInit(gpointer iface, gpointer) {
  auto* selection = static_cast<AtkSelectionIface*>(iface);
  selection->add_selection = SelectionAdd;
  selection->clear_selection = SelectionClear;
  selection->ref_selection = SelectionRef;
  selection->get_selection_count = SelectionCountOf;
  selection->is_child_selected = SelectionIsSelected;
  selection->remove_selection = SelectionRemove;
}

// ---------------------------------------------------------------- the types

GType NodeBaseType() {
  // A type name can be registered once in a process, so the result is kept for later calls.
  static GType type = 0;
  if (type == 0) {
    const GTypeInfo info = {sizeof(NodeClass), nullptr, nullptr, NodeClassInit, nullptr, nullptr,
                            sizeof(Node), 0, NodeInit, nullptr};
    type = g_type_register_static(ATK_TYPE_OBJECT, "QuillboxAccessNode", &info, GTypeFlags{});
    const GInterfaceInfo component = {ComponentInit, nullptr, nullptr};
    // Added to the base type, so the derived types inherit AtkComponent and the table in NodeType
    // needs no entry for it.
    g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
  }
  return type;
}

GType NodeType(unsigned interfaces) {
  // The set of interfaces is itself the index, and 0 marks a type not registered yet. Types are
  // registered on first need, so combinations that no node calls for are not created.
  static GType types[kInterfaceSets] = {};
  if (interfaces == 0) return NodeBaseType();
  if (types[interfaces] != 0) return types[interfaces];
  const GTypeInfo info = {sizeof(NodeClass), nullptr, nullptr, nullptr, nullptr, nullptr, sizeof(Node), 0, nullptr,
                          nullptr};
  // Names have to differ, so the set becomes part of them: a node with actions and text has the
  // set 1 + 2 = 3 and the type QuillboxAccessNode3.
  const std::string name = "QuillboxAccessNode" + std::to_string(interfaces);
  GType type = g_type_register_static(NodeBaseType(), name.c_str(), &info, GTypeFlags{});
  struct {
    unsigned Bit;
    GType Interface;
    GInterfaceInitFunc Init;
  } const table[] = {
      {kAction, ATK_TYPE_ACTION, ActionInit},
      {kText, ATK_TYPE_TEXT, TextInit},
      {kEditableText, ATK_TYPE_EDITABLE_TEXT, EditableTextInit},
      {kValue, ATK_TYPE_VALUE, ValueInit},
      {kTable, ATK_TYPE_TABLE, TableInit},
      {kTableCell, ATK_TYPE_TABLE_CELL, TableCellInit},
      {kSelection, ATK_TYPE_SELECTION, SelectionInit},
  };
  for (const auto& entry : table) {
    if (!(interfaces & entry.Bit)) continue;
    const GInterfaceInfo iface = {entry.Init, nullptr, nullptr};
    // The interfaces go on before the type is returned, and so before an object of it can exist;
    // GObject does not accept new ones once the class has been set up.
    g_type_add_interface_static(type, entry.Interface, &iface);
  }
  types[interfaces] = type;
  return type;
}

// ---------------------------------------------------------------- events

// A removed child's object goes defunct and the cache lets go of it;
// whether it had one.
bool ForgetChild(int canvas, AccessId child) {
  // Id 0 has to be filtered out, because ObjectFor would answer it with the canvas's own
  // accessible, which this cache does not own. The lookup makes no object, so a child that no
  // client reached gives false.
  AtkObject* removed = child != 0 ? ObjectFor(canvas, child, false) : nullptr;
  if (removed == nullptr) return false;
  MakeDefunct(removed);
  Caches()[canvas].Nodes.erase(child);
  // Passes on the reference that the erased entry held, so the object stays valid until the idle
  // call.
  Release(removed);
  return true;
}

void EmitChildChange(int canvas, AccessId id, AtkObject* object, AccessEvent event, int index, AccessId child) {
  if (event == AccessEvent::ChildAdded) {
    const AccessProvider* p = Provider();
    // The provider may report a child that has no id yet. Asking for the child at that index lets
    // it choose one, so that the signal can carry an object.
    if (child == 0 && p != nullptr && p->Child != nullptr) child = p->Child(canvas, id, index);
    AtkObject* added = child != 0 ? ObjectFor(canvas, child) : nullptr;
    g_signal_emit_by_name(object, "children-changed::add", index, added);
  } else {
    AtkObject* removed = child != 0 ? ObjectFor(canvas, child, false) : nullptr;
    // Sent before ForgetChild, so that handlers still find the object unmarked. A child without an
    // object is reported as nullptr, with just its index to go by.
    g_signal_emit_by_name(object, "children-changed::remove", index, removed);
    ForgetChild(canvas, child);
  }
}

void Emit(int canvas, AccessId id, AccessEvent event, int a, int b, AccessId child, const std::u16string& text) {
  if (event == AccessEvent::TitleChanged) return;  // the GTK window's accessible reports its title itself
  auto cacheIt = Caches().find(canvas);
  // Without a cache the canvas has no node objects, so there is nobody to tell. A focus change
  // goes on because it makes the object it needs, and id 0 because the canvas's accessible is kept
  // by GTK and not in the cache.
  if (cacheIt == Caches().end() && event != AccessEvent::FocusChanged && id != 0) return;
  if (event == AccessEvent::FocusChanged) {
    CanvasAccess& cache = Caches()[canvas];
    // Looked up without making: if the node that had the focus is no longer in the cache, there is
    // no object that would have to lose the state.
    if (AtkObject* old = cache.Focused != 0 ? ObjectFor(canvas, cache.Focused, false) : nullptr) {
      atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
    }
    // Recorded before the return for id 0. Otherwise the next focus change would take the state
    // off the old node a second time.
    cache.Focused = id;
    if (id == 0) return;
    // Unlike the other events on a node, this one makes the object if need be, because a screen
    // reader follows the focus to places it has not walked to.
    if (AtkObject* now = ObjectFor(canvas, id)) {
      atk_object_notify_state_change(now, ATK_STATE_FOCUSED, TRUE);
      G_GNUC_BEGIN_IGNORE_DEPRECATIONS
      atk_focus_tracker_notify(now);
      G_GNUC_END_IGNORE_DEPRECATIONS
    }
    return;
  }
  // Nobody can have heard of a node that has no object yet.
  AtkObject* object = ObjectFor(canvas, id, false);
  if (object == nullptr) return;
  switch (event) {
    case AccessEvent::StateChanged:
      // The event carries a single bit, hence the test for equality. The loop does not stop at a
      // match, since kAccessEnabled has to report two ATK states.
      for (const StateMap& map : kStates) {
        if (static_cast<std::uint32_t>(a) == map.Bit) atk_object_notify_state_change(object, map.State, b != 0);
      }
      // The derived state moves the other way: a node that opens reports expanded as on and
      // collapsed as off.
      if (static_cast<std::uint32_t>(a) == kAccessExpanded) atk_object_notify_state_change(object, ATK_STATE_COLLAPSED, b == 0);
      break;
    case AccessEvent::NameChanged: g_object_notify(G_OBJECT(object), "accessible-name"); break;
    case AccessEvent::DescriptionChanged: g_object_notify(G_OBJECT(object), "accessible-description"); break;
    case AccessEvent::TextInserted:
    case AccessEvent::TextRemoved: {
      // The canvas's own accessible is not a Node, so Live gives nullptr and a text event for id 0
      // sends nothing.
      Node* node = Live(object);
      if (node == nullptr || Provider()->Text == nullptr) break;
      // The text before the offset is the same before and after the change.
      const int at = UnitsToChars(TextOf(node), a);
      // The length is counted from the text itself, because ATK wants characters while b holds
      // UTF-16 units.
      g_signal_emit_by_name(object, event == AccessEvent::TextInserted ? "text-insert" : "text-remove", at,
                            CharCount(text), internal::ToUtf8(text).c_str());
      break;
    }
    case AccessEvent::CaretMoved: {
      Node* node = Live(object);
      if (node != nullptr && Provider()->Text != nullptr) {
        g_signal_emit_by_name(object, "text-caret-moved", UnitsToChars(TextOf(node), a));
      }
      break;
    }
    case AccessEvent::TextSelectionChanged: g_signal_emit_by_name(object, "text-selection-changed"); break;
    case AccessEvent::ValueChanged: g_object_notify(G_OBJECT(object), "accessible-value"); break;
    case AccessEvent::ChildAdded:
    case AccessEvent::ChildRemoved: {
      AccessInfo info;
      // The canvas and ordinary containers name the child in the signal. The test for id 0 stands
      // first, so the provider is not asked about the root.
      if (id == 0 || !Describe(canvas, id, &info) || !ManagesDescendants(info.role)) {
        EmitChildChange(canvas, id, object, event, a, child);
        break;
      }
      // AT-SPI's bridge would make an object of every child named in
      // children-changed (100,000 for a table filled at once); rows are
      // told by number instead, and the rest is asked for when wanted.
      if (event == AccessEvent::ChildRemoved) ForgetChild(canvas, child);
      // A list has no AtkTable interface, so a change among its entries sends no signal from here.
      if (ATK_IS_TABLE(object)) {
        g_signal_emit_by_name(object, event == AccessEvent::ChildAdded ? "row-inserted" : "row-deleted", a, 1);
      }
      break;
    }
    case AccessEvent::ChildrenReordered:
      // As a tree view tells a sort: the same objects, in a new order.
      if (ATK_IS_TABLE(object)) g_signal_emit_by_name(object, "row-reordered");
      g_signal_emit_by_name(object, "visible-data-changed");
      break;
    case AccessEvent::SelectionChanged: g_signal_emit_by_name(object, "selection-changed"); break;
    case AccessEvent::BoundsChanged: {
      AtkRectangle bounds = {0, 0, 0, 0};
      // Asked through the interface, so one call serves nodes and the canvas's own accessible
      // alike.
      if (ATK_IS_COMPONENT(object)) {
        atk_component_get_extents(ATK_COMPONENT(object), &bounds.x, &bounds.y, &bounds.width, &bounds.height,
                                  ATK_XY_SCREEN);
      }
      g_signal_emit_by_name(object, "bounds-changed", &bounds);
      break;
    }
    default: break;
  }
}

// An assistive technology walks below the canvas: from now on the
// provider keeps its tree and tells us what changes. The canvas's own
// accessible is no sign of one: GTK makes it at start-up for its focus
// tracking, with no assistive technology and no D-Bus at all.
void Wanted() {
  if (!AccessWanted()) RequestAccess();
  // Emit is installed nowhere else in this code, so no change is passed on before a client takes a
  // first step below the canvas. Each further step comes through here again and sets the same
  // hook.
  internal::SetAccessNotifyHook(Emit);
}

// ---------------------------------------------------------------- the canvas's accessible

struct CanvasAccessible {
  GtkWidgetAccessible Parent;
};

struct CanvasAccessibleClass {
  GtkWidgetAccessibleClass Parent;
};

// Kept for CanvasName, which falls back on GTK's own answer when the provider has no name for the
// canvas.
AtkObjectClass* canvasParentClass = nullptr;

int CanvasOf(gpointer accessible) {
  GtkWidget* area = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  // A client may hold the accessible after its widget is destroyed, and GTK then returns no
  // widget. The answer 0 is what Providing takes for no canvas.
  return area != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(area), "quillbox-canvas")) : 0;
}

bool Providing(int canvas) { return canvas != 0 && Provider() != nullptr && Provider()->Describe != nullptr; }

gint CanvasChildCount(AtkObject* accessible) {
  int canvas = CanvasOf(accessible);
  if (!Providing(canvas) || Provider()->ChildCount == nullptr) return 0;
  // Comes before the question, because the provider need not keep a tree until one has been
  // requested.
  Wanted();
  return std::max(0, Provider()->ChildCount(canvas, 0));
}

AtkObject* CanvasRefChild(AtkObject* accessible, gint index) {
  int canvas = CanvasOf(accessible);
  if (!Providing(canvas) || Provider()->Child == nullptr || index < 0) return nullptr;
  Wanted();
  AccessId child = Provider()->Child(canvas, 0, index);
  return child != 0 ? RefObject(canvas, child) : nullptr;
}

const gchar* CanvasName(AtkObject* accessible) {
  int canvas = CanvasOf(accessible);
  AccessInfo info;
  // Wanted is left out on purpose of the walk: a question about the canvas's name does not go
  // below the canvas, so it leaves the provider's tree unrequested.
  if (Providing(canvas) && Describe(canvas, 0, &info) && !info.name.empty()) {
    // The type adds no fields to GTK's accessible, so the string is attached as object data and
    // deleted together with the object. The pointer returned holds until the next call replaces
    // the text.
    auto* name = static_cast<std::string*>(g_object_get_data(G_OBJECT(accessible), "quillbox-name"));
    if (name == nullptr) {
      name = new std::string;
      g_object_set_data_full(G_OBJECT(accessible), "quillbox-name", name,
                             [](gpointer data) { delete static_cast<std::string*>(data); });
    }
    *name = internal::ToUtf8(info.name);
    return name->c_str();
  }
  return canvasParentClass->get_name(accessible);
}

AtkRole CanvasRole(AtkObject*) { return ATK_ROLE_PANEL; }

AtkObject* CanvasAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
  int canvas = CanvasOf(component);
  int cx = 0, cy = 0;
  if (!Providing(canvas) || !ToCanvas(canvas, x, y, coords, &cx, &cy)) return nullptr;
  Wanted();
  // Parent 0 makes the climb stop at the node directly below the canvas; the client goes deeper by
  // asking that object in turn.
  return RefChildAt(canvas, 0, cx, cy);
}

void CanvasAccessibleClassInit(gpointer klass, gpointer) {
  canvasParentClass = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  auto* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = CanvasChildCount;
  atk->ref_child = CanvasRefChild;
  atk->get_name = CanvasName;
  atk->get_role = CanvasRole;
}

void CanvasComponentInit(gpointer iface, gpointer) {
  // When a derived type adds an interface its parent already has, GObject starts from a copy of
  // the parent's functions. Extents, focus and the rest therefore stay GTK's, and just this one is
  // replaced.
  static_cast<AtkComponentIface*>(iface)->ref_accessible_at_point = CanvasAtPoint;
}

GType CanvasAccessibleType() {
  static GType type = 0;
  if (type == 0) {
    GTypeQuery parent;
    // The type adds no fields, so it takes the sizes of its parent, which GObject knows at run
    // time.
    g_type_query(GTK_TYPE_WIDGET_ACCESSIBLE, &parent);
    const GTypeInfo info = {static_cast<guint16>(parent.class_size), nullptr, nullptr, CanvasAccessibleClassInit,
                            nullptr, nullptr, static_cast<guint16>(parent.instance_size), 0, nullptr, nullptr};
    type = g_type_register_static(GTK_TYPE_WIDGET_ACCESSIBLE, "QuillboxCanvasAccessible", &info, GTypeFlags{});
    const GInterfaceInfo component = {CanvasComponentInit, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
  }
  return type;
}

void CanvasAreaClassInit(gpointer klass, gpointer) {
  // GTK sets the accessible type per widget class. This is why canvases have a class of their own:
  // other drawing areas in the program keep GTK's accessible.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), CanvasAccessibleType());
}

}  // namespace

GtkWidget* NewCanvasArea(int canvas) {
  static GType type = 0;
  if (type == 0) {
    GTypeQuery parent;
    g_type_query(GTK_TYPE_DRAWING_AREA, &parent);
    const GTypeInfo info = {static_cast<guint16>(parent.class_size), nullptr, nullptr, CanvasAreaClassInit,
                            nullptr, nullptr, static_cast<guint16>(parent.instance_size), 0, nullptr, nullptr};
    type = g_type_register_static(GTK_TYPE_DRAWING_AREA, "QuillboxCanvasArea", &info, GTypeFlags{});
  }
  auto* area = static_cast<GtkWidget*>(g_object_new(type, nullptr));
  // CanvasOf reads this number back from the widget, so it is set before the widget is handed out.
  // A canvas number of 0 would read as no canvas.
  g_object_set_data(G_OBJECT(area), "quillbox-canvas", GINT_TO_POINTER(canvas));
  // Like other new GTK widgets it carries a floating reference, which the container it is added to
  // takes over.
  return area;
}

void ForgetCanvasAccess(int canvas) {
  auto it = Caches().find(canvas);
  if (it == Caches().end()) return;
  for (auto& [id, object] : it->second.Nodes) {
    // Clients hear that each object is defunct, and those holding a reference may keep it. The
    // cache's references go to Release, so erasing the entry afterwards drops just the pointers.
    MakeDefunct(object);
    Release(object);
  }
  Caches().erase(it);
}

}  // namespace quillbox::platform::gtk

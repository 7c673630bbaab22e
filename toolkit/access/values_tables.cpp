// Values of track bars, spinners and progress bars, and the table
// interface: rows, columns, cells and column headers.
#include <algorithm>

#include "toolkit/access/interfaces.h"
#include "toolkit/core/attributes.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/items.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/input/events.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit::access {

namespace {

UIGadget* Valued(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  if (node.Kind != NodeKind::Gadget) return nullptr;
  const std::int32_t type = node.Gadget->Type;
  const bool valued = type == UI_GadgetType_TrackBar || type == UI_GadgetType_ProgressBar || type == UI_GadgetType_Spinner;
  return valued ? node.Gadget : nullptr;
}

UIGadget* Table(int canvas, AccessId id) {
  const Node node = Resolve(canvas, id);
  return node.Kind == NodeKind::Gadget && node.Gadget->Type == UI_GadgetType_Table ? node.Gadget : nullptr;
}

// Hidden or disabled on any ancestor counts as well, so the walk goes up to the gadget whose
// Parent is -1. A parent without a record also ends it.
bool Operable(const UIGadget& gadget) {
  for (const UIGadget* g = &gadget; g; g = g->Parent == -1 ? nullptr : _UI_GadgetRecord(g->Parent)) {
    if (g->Hidden || g->Disabled) return false;
  }
  return true;
}

}  // namespace

bool Value(int canvas, AccessId id, double* current, double* minimum, double* maximum, double* step) {
  // Scroll bars are handled first because Valued accepts gadget nodes only, and a bar's node
  // carries the scroll area with the direction in Column.
  if (const Node bar = Resolve(canvas, id); bar.Kind == NodeKind::ScrollBar) {
    const UIScrollGeometry g = _UI_LayoutScrollArea(*bar.Gadget);
    const bool vertical = bar.Column == 1;
    const double visible = vertical ? g.VisibleHeight : g.VisibleWidth;
    const double inner = vertical ? bar.Gadget->Content->InnerHeight : bar.Gadget->Content->InnerWidth;
    if (current) *current = vertical ? bar.Gadget->Extra->PositionY : bar.Gadget->Extra->PositionX;
    if (minimum) *minimum = 0;
    // The furthest position is what does not fit: an inner size of 500 with 200 visible gives 300.
    // Content smaller than the view would give a negative limit, so it is held at 0.
    if (maximum) *maximum = std::max(0.0, inner - visible);
    if (step) *step = 1;
    return true;
  }
  UIGadget* gadget = Valued(canvas, id);
  if (!gadget) return false;
  if (current) *current = gadget->Value;
  if (minimum) *minimum = gadget->Extra->Min;
  if (maximum) *maximum = gadget->Extra->Max;
  // A step of 0 matches SetValue, which refuses progress bars.
  if (step) *step = gadget->Type == UI_GadgetType_ProgressBar ? 0 : 1;
  return true;
}

bool SetValue(int canvas, AccessId id, double value) {
  // A scroll bar scrolls as its thumb does when dragged there.
  if (const Node bar = Resolve(canvas, id); bar.Kind == NodeKind::ScrollBar) {
    if (!Operable(*bar.Gadget)) return false;
    UI_SetGadgetAttribute(_UI_GadgetHandle(*bar.Gadget), bar.Column == 1 ? UI_Attribute_PositionY : UI_Attribute_PositionX,
                          value);
    _UI_InvalidateGadget(*bar.Gadget, false);
    _UI_AccessSync();
    return true;
  }
  UIGadget* gadget = Valued(canvas, id);
  // A progress bar shows the program's progress; nobody else moves it.
  if (!gadget || gadget->Type == UI_GadgetType_ProgressBar || !Operable(*gadget)) return false;
  // The stored value is compared before and after the call, not with the one asked for, so Change
  // is posted only when something moved. Setting a spinner to 10 when it is at 10 posts nothing.
  const double before = gadget->Value;
  UI_SetGadgetState(_UI_GadgetHandle(*gadget), value);
  _UI_InvalidateGadget(*gadget, false);
  if (gadget->Value != before) _UI_PostGadgetEvent(*gadget, UI_EventType_Change);
  _UI_AccessSync();
  return true;
}

// Counts by the items code; an id that names no table gives 0.
int RowCount(int canvas, AccessId id) {
  UIGadget* table = Table(canvas, id);
  return table ? UI_CountGadgetItems(_UI_GadgetHandle(*table)) : 0;
}

int ColumnCount(int canvas, AccessId id) {
  UIGadget* table = Table(canvas, id);
  return table ? static_cast<int>(table->Extra->Columns.size()) : 0;
}

// The column is checked for being negative before the cast to an unsigned type, which would turn
// -1 into a huge number. The row is left to RowAt, and a null record gives id 0.
AccessId CellAt(int canvas, AccessId id, int row, int column) {
  UIGadget* table = Table(canvas, id);
  if (!table || column < 0 || static_cast<std::size_t>(column) >= table->Extra->Columns.size()) return 0;
  // Whatever else a table holds is no row and has no cells.
  UIGadget* record = RowAt(*table, row);
  return record && TableOfRow(*record) ? CellId(*record, column) : 0;
}

AccessId ColumnHeader(int canvas, AccessId id, int column) {
  UIGadget* table = Table(canvas, id);
  if (!table || column < 0 || static_cast<std::size_t>(column) >= table->Extra->Columns.size()) return 0;
  // While the titles are switched off, a valid column gets 0 too, so no client is sent to a header
  // that is not drawn.
  return table->Extra->ShowColumnTitles ? HeaderId(*table, column) : 0;
}

// For a cell the node's gadget is its row. The row's index is looked up only when the caller wants
// it, and either output may be null.
bool CellPosition(int canvas, AccessId id, int* row, int* column) {
  const Node node = Resolve(canvas, id);
  if (node.Kind != NodeKind::Cell) return false;
  if (row) *row = RowIndex(*node.Gadget);
  if (column) *column = node.Column;
  return true;
}

}  // namespace quillbox::toolkit::access

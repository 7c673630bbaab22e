/*
 * Marks gadgets for repainting and changes their visual state. Marks climb from the changed gadget
 * along the Parent handles, ending at the root or where a handle finds no record; Dirty asks for
 * the gadget itself to be repainted, ChildDirty for something below it. State changes travel down
 * through Children.
 */
#include "toolkit/core/redraw_marks.h"

#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"

namespace quillbox::toolkit {

namespace {

// Repainting these draws their whole content, so a changed descendant
// needs them repainted, not merely descended into.
bool RedrawsWhole(const UIGadget& parent, const UIGadget& child) {
  return parent.Type == UI_GadgetType_Item || parent.Type == UI_GadgetType_ScrollArea ||
         parent.Type == UI_GadgetType_Table ||
         (child.Type == UI_GadgetType_Panel && child.Extra->PanelMode == UI_PanelMode_Collapsible);
}

}  // namespace

void _UI_InvalidateGadget(UIGadget& gadget, bool descendant) {
  UIGadget* current = &gadget;
  for (;;) {
    if (descendant) {
      current->ChildDirty = 1;
    } else {
      current->Dirty = 1;
    }
    if (current->Parent == -1) return;
    UIGadget* parent = _UI_GadgetRecord(current->Parent);
    if (!parent) return;
    // Decided afresh at each step: a changed table cell makes itself, its row and the table Dirty,
    // but a plain parent above the table ChildDirty.
    descendant = !RedrawsWhole(*parent, *current);
    current = parent;
  }
}

void _UI_InvalidateGadget(std::int32_t gadget, bool descendant) {
  if (UIGadget* record = _UI_Gadget(gadget)) _UI_InvalidateGadget(*record, descendant);
}

void _UI_SetGadgetVisualState(UIGadget& gadget, std::int32_t state, bool force, bool recursive) {
  if (state != gadget.VisualState || force) {
    _UI_InvalidateGadget(gadget, false);
    // Entering or leaving Disabled takes the whole subtree along, as the children are called with
    // `force` and `recursive` set.
    if (state == UI_VisualState_Disabled || gadget.VisualState == UI_VisualState_Disabled || gadget.Extra->Compound ||
        recursive) {
      // An editable text rests in its own state, not in the normal one.
      if (gadget.Editable && state == UI_VisualState_Normal) state = UI_VisualState_Editable;
      for (UIGadget& child : gadget.Children) _UI_SetGadgetVisualState(child, state, true, true);
    }
  }
  if (gadget.Parent != -1) {
    UIGadget* parent = _UI_GadgetRecord(gadget.Parent);
    if (parent && parent->Parent != -1) parent->ChildDirty = 1;
  }
  // Stored last, because the tests above need the old state.
  gadget.VisualState = state;
}

void _UI_SetGadgetVisualState(std::int32_t gadget, std::int32_t state, bool force, bool recursive) {
  if (UIGadget* record = _UI_Gadget(gadget)) _UI_SetGadgetVisualState(*record, state, force, recursive);
}

}  // namespace quillbox::toolkit

#include <cstdint>
#include <vector>

#include "toolkit/core/constants.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/table_rows.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/theme_assignment.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

std::int64_t paintedGadgets = 0;

// A gadget whose theme cannot be found (it has no window) still gets a
// context, drawn with an all-zero theme rather than through a null pointer.
UITheme& NoTheme() {
  static UITheme none;
  none = UITheme{};
  return none;
}

// A hidden subtree keeps no marks, so a later pass does not descend into it
// for nothing. Only marked gadgets are walked.
void ClearMarkedSubtree(UIGadget& top) {
  std::vector<UIGadget*> pending{&top};
  while (!pending.empty()) {
    UIGadget* gadget = pending.back();
    pending.pop_back();
    gadget->Dirty = 0;
    gadget->ChildDirty = 0;
    for (UIGadget& child : gadget->Children) {
      if (child.Dirty != 0 || child.ChildDirty != 0) pending.push_back(&child);
    }
  }
}

}  // namespace

std::int64_t _UI_PaintedGadgetCount() { return paintedGadgets; }

RGBA _UI_ParentBackground(const UIGadget& gadget) {
  const UIGadget* current = &gadget;
  // Walks up instead of recursing: deep trees must not grow the stack.
  for (;;) {
    if (current->Parent == -1) {
      const UIWindow* window = _UI_Window(current->Window);
      return window ? window->Theme.Window.Background : 0;
    }
    UIGadget* parent = _UI_GadgetRecord(current->Parent);
    if (!parent) return 0;
    if (parent->Content->DrawBackground != 0) {
      UITheme* theme = _UI_GadgetDrawingTheme(*parent);
      return theme ? _UI_ThemeStyle(*theme, parent->VisualState).Background : 0;
    }
    current = parent;
  }
}

UIDrawContext _UI_GadgetDrawContext(UIGadget& gadget) {
  UIDrawContext c;
  c.X = _UI_AbsoluteX(gadget);
  c.Y = _UI_AbsoluteY(gadget);
  c.W = gadget.DrawWidth;
  c.H = gadget.DrawHeight;
  c.Pad = gadget.Content->Margin;
  c.Theme = _UI_GadgetDrawingTheme(gadget);
  if (!c.Theme) c.Theme = &NoTheme();
  c.Style = &_UI_ThemeStyle(*c.Theme, gadget.VisualState);
  if (gadget.Content->DrawBackground != 0) {
    c.Background = c.Style->Background;
  } else {
    const RGBA band = _UI_DrawnRowBand(gadget);
    c.Background = band != 0 ? band : _UI_ParentBackground(gadget);
  }
  c.Draw = gadget.Hidden == 0 && (gadget.Dirty != 0 || gadget.ChildDirty != 0);
  c.Full = gadget.Dirty != 0;
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  c.Alpha = (handle != 0 && UIState.DragSource == handle && gadget.Extra->DragMode != 1) ? 127 : 255;
  return c;
}

void _UI_DrawGadget(UIGadget& gadget) {
  // Unmarked gadgets are passed over without computing anything, so a
  // redraw costs what is marked, not what the window holds.
  if (gadget.Dirty == 0 && gadget.ChildDirty == 0) return;
  if (gadget.Hidden != 0) {
    ClearMarkedSubtree(gadget);
    return;
  }
  const UIDrawContext c = _UI_GadgetDrawContext(gadget);
  if (c.Draw && c.Full) ++paintedGadgets;
  if (c.Draw) {
    switch (gadget.Type) {
      case UI_GadgetType_Button: _UI_PaintButton(gadget, c); break;
      case UI_GadgetType_CheckBox: _UI_PaintCheckBox(gadget, c); break;
      case UI_GadgetType_ComboBox: _UI_PaintComboBox(gadget, c); break;
      case UI_GadgetType_Grid:
      case UI_GadgetType_HBox:
      case UI_GadgetType_VBox: _UI_PaintBox(gadget, c); break;
      case UI_GadgetType_Image: _UI_PaintImage(gadget, c); break;
      case UI_GadgetType_Panel: _UI_PaintPanel(gadget, c); break;
      case UI_GadgetType_ProgressBar: _UI_PaintProgressBar(gadget, c); break;
      case UI_GadgetType_ScrollArea: _UI_PaintScrollArea(gadget, c); break;
      case UI_GadgetType_Table: _UI_PaintTable(gadget, c); break;
      case UI_GadgetType_Text: _UI_PaintText(gadget, c); break;
      case UI_GadgetType_TrackBar: _UI_PaintTrackBar(gadget, c); break;
      case UI_GadgetType_Tree: _UI_PaintTreeCell(gadget, c); break;
      default: break;  // Empty, Item (drawn by its owner) and unknown types
    }
  }
  gadget.Dirty = 0;
  gadget.ChildDirty = 0;
}

void _UI_DrawChild(const UIGadget& container, UIGadget& child) {
  if (child.Dirty == 0) child.Dirty = container.Dirty;
  _UI_DrawGadget(child);
}

}  // namespace quillbox::toolkit

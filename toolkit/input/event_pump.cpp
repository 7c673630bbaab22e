#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/platform.h"
#include "toolkit/access/access.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/drags.h"
#include "toolkit/input/events.h"
#include "toolkit/input/focus.h"
#include "toolkit/input/input_method.h"
#include "toolkit/input/pointer.h"
#include "toolkit/input/text_editing.h"

namespace quillbox::toolkit {

namespace {

std::int64_t clockBase = 0;

bool IsNone(std::int32_t handle) { return handle <= 0; }

bool IsEditableText(const UIGadget& gadget) { return gadget.Type == UI_GadgetType_Text && gadget.Editable != 0; }

// Step 6 of the pump for one button: its click and double-click flags and
// the time of its last release.
void CountClick(std::uint8_t down, std::uint8_t wasDown, std::uint8_t& click, std::uint8_t& doubleClick,
                std::int64_t& lastClick, std::int64_t now) {
  click = 0;
  doubleClick = 0;
  if (down || !wasDown) return;
  click = 1;
  // The clock never reads 0, so 0 is "no release yet": the first click of
  // a run is never the second half of a double click.
  if (lastClick != 0 && now < lastClick + UIState.DoubleClickTime) doubleClick = 1;
  lastClick = now;
}

void SetButtons(std::int32_t type) {
  switch (type) {
    case platform::kCanvasLeftButtonDown: UIState.LeftDown = 1; break;
    case platform::kCanvasLeftButtonUp: UIState.LeftDown = 0; break;
    case platform::kCanvasRightButtonDown: UIState.RightDown = 1; break;
    case platform::kCanvasRightButtonUp: UIState.RightDown = 0; break;
    case platform::kCanvasMiddleButtonDown: UIState.MiddleDown = 1; break;
    case platform::kCanvasMiddleButtonUp: UIState.MiddleDown = 0; break;
    default: break;
  }
}

bool HoverFiltered(const UIGadget& gadget) {
  if (gadget.Disabled || gadget.Hidden) return true;
  switch (gadget.Type) {
    case UI_GadgetType_Empty:
    case UI_GadgetType_BarChart: return true;
    case UI_GadgetType_HBox:
    case UI_GadgetType_VBox:
    case UI_GadgetType_Grid: return gadget.Extra->Compound == 0;
    default: return false;
  }
}

void ResetTableHover(UIGadget& table) {
  const UIGadgetExtra& marks = _UI_Extra(table);
  if (marks.HoverColumn == -1 && marks.ResizeColumn == -1 && marks.HoverRow == -1 && marks.ResizeRow == -1) return;
  UIGadgetExtra& extra = _UI_EditExtra(table);
  extra.HoverColumn = extra.ResizeColumn = extra.HoverRow = extra.ResizeRow = -1;
  _UI_InvalidateGadget(table, false);
}

// Whether `gadget` is `table` or lies inside it.
bool InTable(const UIGadget* gadget, const UIGadget& table) {
  while (gadget) {
    if (gadget == &table) return true;
    if (gadget->Parent == -1) return false;
    gadget = _UI_GadgetRecord(gadget->Parent);
  }
  return false;
}

// What the gadget the pointer left gives up. A table keeps the hover the
// walk just gave it when the pointer only moved on within that table.
void LeaveGadget(UIGadget& gadget, const UIGadget* hover) {
  _UI_PostGadgetEvent(gadget, UI_EventType_MouseLeave);
  const bool editable = IsEditableText(gadget);
  const std::int32_t state = editable ? UI_VisualState_Editable : UI_VisualState_Normal;
  if (gadget.VisualState != state && gadget.VisualState != UI_VisualState_Disabled) {
    _UI_SetGadgetVisualState(gadget, state, false, false);
  }
  if (gadget.Editable) UIState.Cursor = UI_Cursor_Default;
  if (gadget.Type == UI_GadgetType_Table) {
    if (!InTable(hover, gadget)) {
      ResetTableHover(gadget);
      UIState.Cursor = UI_Cursor_Default;
    }
  } else if (UIGadget* row = _UI_EnclosingRow(gadget)) {
    row->RowHover = 0;
    UIGadget* table = _UI_GadgetRecord(row->Parent);
    if (table && !InTable(hover, *table)) ResetTableHover(*table);
  }
}

void ProcessCanvasEvent(UIWindow& window, std::int32_t number, const platform::Event& event) {
  const std::int32_t canvas = window.Canvas;
  UIState.ActiveWindow = number;
  const std::int64_t now = _UI_Now();

  UIState.PrevMouseX = UIState.MouseX;
  UIState.PrevMouseY = UIState.MouseY;
  UIState.PrevLeftDown = UIState.LeftDown;
  UIState.PrevRightDown = UIState.RightDown;
  UIState.PrevMiddleDown = UIState.MiddleDown;

  // A pointer that left the canvas is nowhere on it: -1, which the drag
  // image and the drop-down list read as "outside".
  if (event.Type == platform::kCanvasMouseLeave) {
    UIState.MouseX = -1;
    UIState.MouseY = -1;
  } else {
    UIState.MouseX = platform::CanvasMouseX(canvas);
    UIState.MouseY = platform::CanvasMouseY(canvas);
  }
  UIState.Wheel = platform::CanvasWheel(canvas);
  UIState.MouseDeltaX = UIState.MouseX - UIState.PrevMouseX;
  UIState.MouseDeltaY = UIState.MouseY - UIState.PrevMouseY;

  SetButtons(event.Type);

  switch (event.Type) {
    case platform::kCanvasMouseMove:
    case platform::kCanvasLeftButtonDown:
    case platform::kCanvasLeftButtonUp:
    case platform::kCanvasRightButtonDown:
    case platform::kCanvasRightButtonUp:
    case platform::kCanvasMiddleButtonDown:
    case platform::kCanvasMiddleButtonUp:
    case platform::kCanvasMouseWheel:
      // Pointer events carry the modifiers too: a Control pressed while
      // another window had the keyboard still makes a Control+click.
      _UI_SetModifiers(platform::CanvasModifiers(canvas));
      break;
    case platform::kCanvasKeyDown:
      if (_UI_KeyTakenByInputMethod(canvas)) _UI_SetModifiers(platform::CanvasModifiers(canvas));
      else _UI_ProcessKeyDown(platform::CanvasKey(canvas), platform::CanvasModifiers(canvas));
      break;
    case platform::kCanvasKeyUp: _UI_ProcessKeyUp(platform::CanvasKey(canvas), platform::CanvasModifiers(canvas)); break;
    case platform::kCanvasInput: _UI_ProcessTypedChar(platform::CanvasInput(canvas)); break;
    case platform::kCanvasText: _UI_ProcessCommittedText(platform::CanvasText(canvas)); break;
    case platform::kCanvasPreedit: _UI_ProcessPreedit(platform::CanvasText(canvas), platform::CanvasTextCursor(canvas)); break;
    default: break;
  }

  CountClick(UIState.LeftDown, UIState.PrevLeftDown, UIState.LeftClick, UIState.LeftDoubleClick,
             UIState.LastLeftClick, now);
  CountClick(UIState.RightDown, UIState.PrevRightDown, UIState.RightClick, UIState.RightDoubleClick,
             UIState.LastRightClick, now);
  CountClick(UIState.MiddleDown, UIState.PrevMiddleDown, UIState.MiddleClick, UIState.MiddleDoubleClick,
             UIState.LastMiddleClick, now);

  const bool moved = UIState.MouseDeltaX != 0 || UIState.MouseDeltaY != 0;
  const bool anyDown = UIState.LeftDown || UIState.RightDown || UIState.MiddleDown;
  if (moved || anyDown) _UI_CloseTooltip();

  if (UIState.ThumbDrag && !UIState.LeftDown) _UI_EndThumbDrag();
  if (UIState.TrackPageGadget != 0 && !UIState.LeftDown) _UI_EndTrackPaging();

  const bool keyboard = event.Type == platform::kCanvasKeyDown || event.Type == platform::kCanvasKeyUp ||
                        event.Type == platform::kCanvasInput;
  if (UIState.PopupOpen && UIState.PopupWindow == number) {
    // Keys drive the list themselves: the entry they chose stays chosen
    // wherever the pointer rests.
    if (!keyboard) _UI_ProcessComboList();
    UIState.HoverGadget = -1;
    UIState.PrevHoverGadget = -1;
  } else {
    UIState.PrevHoverGadget = UIState.HoverGadget;
    UIState.HoverGadget = -1;
    UIState.ClipX = 0;
    UIState.ClipY = 0;
    UIState.ClipWidth = window.Width;
    UIState.ClipHeight = window.Height;
    _UI_ProcessGadgetPointer(window.Root);

    if (UIGadget* hover = _UI_GadgetRecord(UIState.HoverGadget); hover && HoverFiltered(*hover)) {
      UIState.HoverGadget = -1;
    }
    // The walk may have freed what it pointed at (a gadget removed by a
    // sort, say): nothing dangling is kept.
    if (!IsNone(UIState.HoverGadget) && !_UI_GadgetRecord(UIState.HoverGadget)) UIState.HoverGadget = -1;

    if (moved || UIState.DragActive) UIState.DragMoved = 1;
    if (UIState.DragActive && UIState.LeftClick) _UI_EndDragDrop();

    const bool released = UIState.LeftClick || UIState.RightClick || UIState.MiddleClick;
    if (!IsNone(UIState.PressedGadget) && released) UIState.PressedGadget = -1;
    if (IsNone(UIState.PressedGadget) && !IsNone(UIState.HoverGadget) && _UI_ButtonWentDown()) {
      UIState.PressedGadget = UIState.HoverGadget;
    }

    UIGadget* hover = _UI_GadgetRecord(UIState.HoverGadget);
    if (hover && UIState.Wheel != 0) _UI_PostGadgetEvent(*hover, UI_EventType_MouseWheel);
    if (hover) {
      if (UIState.HoverStartTime == 0) UIState.HoverStartTime = now;
      if (UIState.HoverGadget != UIState.PrevHoverGadget) {
        _UI_PostGadgetEvent(*hover, UI_EventType_MouseEnter);
        // Over a table the walk chose the shape: resize arrows on an edge.
        if (hover->Type != UI_GadgetType_Table) {
          UIState.Cursor = IsEditableText(*hover) ? UI_Cursor_Text : UI_Cursor_Default;
        }
        _UI_InvalidateGadget(*hover, false);
      }
    }
    if (!IsNone(UIState.PrevHoverGadget) && UIState.PrevHoverGadget != UIState.HoverGadget) {
      _UI_CloseTooltip();
      if (UIGadget* left = _UI_GadgetRecord(UIState.PrevHoverGadget)) LeaveGadget(*left, hover);
      // The timer just stopped belongs to the gadget left; the one entered
      // with the same event starts resting now.
      if (hover) UIState.HoverStartTime = now;
    }
  }

  // What the pointer's walk folded away, sorted or freed no longer holds
  // the focus (keys leave it where it can be).
  if (!keyboard) _UI_CheckFocus();
  platform::SetCanvasCursor(canvas, UIState.Cursor);
  _UI_SyncTextInput(false);
}

}  // namespace

void UI_WindowEvent() {
  if (UIState.Windows.empty()) {
    platform::Shutdown();
    std::exit(0);
  }
  // What the last event or the program changed reaches assistive
  // technologies before the next event is taken.
  _UI_AccessSync();
  const platform::Event event = platform::TakeEvent();
  // The program may have disabled, hidden or freed the focus gadget since
  // the last event; the walk and the keys then start from where it can be.
  // Checked on every poll, so that no poll leaves the focus on a gadget
  // that cannot hold it, whether an event came or not.
  _UI_CheckFocus();
  UIState.Event = event.Code;
  UIState.EventGadget = event.Object;
  UIState.EventWindow = event.Window;
  UIState.EventType = event.Type;
  UIState.EventMenu = 0;
  UIState.EventData = event.Data;
  if (event.Code == platform::kEventNone || !platform::IsWindow(event.Window)) return;
  UIWindow* window = _UI_Window(event.Window);
  if (!window) return;
  if (event.Code == platform::kEventCanvas && event.Object == window->Canvas) {
    ProcessCanvasEvent(*window, event.Window, event);
  }
}

void _UI_PostGadgetEvent(const UIGadget& gadget, std::int32_t type, std::int32_t data) {
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  if (handle == 0) return;
  platform::PostEvent(UI_Event_Gadget, gadget.Window, _UI_GadgetNumber(handle), type, data);
}

void _UI_StartClock() { clockBase = platform::Milliseconds(); }

std::int64_t _UI_Now() { return std::max<std::int64_t>(platform::Milliseconds() - clockBase + 1, 1); }

}  // namespace quillbox::toolkit

// The event pump: platform events in, toolkit state and toolkit events out.
// The application polls UI_WindowEvent and, whenever it leaves Event 0,
// calls _UI_UpdateWindows before it sleeps.
//
// Every gadget field of UIState (HoverGadget, PrevHoverGadget,
// PressedGadget, LastTarget, FocusGadget, ThumbDragGadget, DragSource,
// PopupGadget) holds a record handle, never an application number: records
// resolve through _UI_GadgetRecord, and a record that was freed resolves to
// nothing. Only the events posted to the application name gadgets by number.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Event code of every toolkit gadget event, and the event types.
constexpr std::int32_t UI_Event_Gadget = 65536;
constexpr std::int32_t UI_EventType_LeftClick = 0x40000;
constexpr std::int32_t UI_EventType_LeftDoubleClick = 0x40001;
constexpr std::int32_t UI_EventType_RightClick = 0x40002;
constexpr std::int32_t UI_EventType_RightDoubleClick = 0x40003;
constexpr std::int32_t UI_EventType_MiddleClick = 0x40004;
constexpr std::int32_t UI_EventType_MiddleDoubleClick = 0x40005;
constexpr std::int32_t UI_EventType_MouseWheel = 0x40006;
constexpr std::int32_t UI_EventType_MouseEnter = 0x40007;
constexpr std::int32_t UI_EventType_MouseLeave = 0x40008;
constexpr std::int32_t UI_EventType_Change = 0x40009;
constexpr std::int32_t UI_EventType_Drop = 0x4000b;

// Pointer shapes of UIState::Cursor.
constexpr std::int32_t UI_Cursor_Default = 0;
constexpr std::int32_t UI_Cursor_Text = 2;
constexpr std::int32_t UI_Cursor_LeftRight = 7;
constexpr std::int32_t UI_Cursor_UpDown = 8;

// Takes one event without waiting and leaves it in UIState (Event 0 when
// the queue was empty); canvas events update pointer, keyboard, focus and
// gadget state on the way. With no toolkit window left the program ends
// (exit status 0) after the platform's teardown.
void UI_WindowEvent();

// What the application calls whenever the queue is empty: thumb drags
// advance, marked windows are redrawn, tooltips open and close.
void _UI_UpdateWindows();
// Milliseconds until the idle work needs another turn without any event,
// or -1 when only an event can change anything: an active thumb drag or
// drag-and-drop follows the pointer every 10 ms; a tooltip is due to open
// or to close. What the application waits for after _UI_UpdateWindows.
std::int32_t _UI_IdleTimeout();

// Posts a toolkit event for the gadget, addressed by its number.
void _UI_PostGadgetEvent(const UIGadget& gadget, std::int32_t type, std::int32_t data = 0);

// The toolkit's clock in milliseconds: never 0, which the tooltip timer
// reads as stopped, and independent of how long the machine has been up.
// 64 bits, so that it never runs out however long the program runs.
std::int64_t _UI_Now();
// Starts that clock (toolkit start-up).
void _UI_StartClock();

// Closes the tooltip popup, if one is open, and stops the hover timer.
void _UI_CloseTooltip();

// Ends the keyboard focus: the caret and selection are reset; with
// `notify`, an edited text posts its Change event first.
void _UI_DropFocus(bool notify);

// Window callbacks the window constructor binds: the canvas and root
// follow the new inner size and the window is drawn again at once; a move
// is remembered.
void _UI_WindowResized(int window);
void _UI_WindowMoved(int window);

}  // namespace quillbox::toolkit

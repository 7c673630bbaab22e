// The toolkit's one global state: last event, pointer, keyboard, focus,
// drag, popup and tooltip state, and the window and gadget-number maps.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Handles are gadget handles: -1 means none unless noted.
struct UIToolkitState {
  std::uint8_t Quit = 0;
  std::int32_t Event = 0;
  std::int32_t EventGadget = 0;
  std::int32_t EventWindow = 0;
  std::int32_t EventType = 0;
  std::int32_t EventMenu = 0;
  std::int32_t EventData = 0;
  std::int32_t CurrentWindow = 0;
  std::int32_t LastTarget = 0;
  std::int32_t Cursor = 0;
  std::int32_t MouseX = 0;
  std::int32_t MouseY = 0;
  std::int32_t Wheel = 0;
  std::int32_t MouseDeltaX = 0;
  std::int32_t MouseDeltaY = 0;
  std::uint8_t LeftDown = 0;
  std::uint8_t RightDown = 0;
  std::uint8_t MiddleDown = 0;
  std::int32_t DesktopMouseX = 0;
  std::int32_t DesktopMouseY = 0;
  std::int32_t PrevMouseX = 0;
  std::int32_t PrevMouseY = 0;
  std::uint8_t PrevLeftDown = 0;
  std::uint8_t PrevRightDown = 0;
  std::uint8_t PrevMiddleDown = 0;
  std::int32_t PrevDesktopMouseX = 0;
  std::int32_t PrevDesktopMouseY = 0;
  std::uint8_t LeftClick = 0;
  std::uint8_t RightClick = 0;
  std::uint8_t MiddleClick = 0;
  std::uint8_t LeftDoubleClick = 0;
  std::uint8_t RightDoubleClick = 0;
  std::uint8_t MiddleDoubleClick = 0;
  std::int64_t LastLeftClick = 0;
  std::int64_t LastRightClick = 0;
  std::int64_t LastMiddleClick = 0;
  std::uint8_t Control = 0;
  std::uint8_t Shift = 0;
  std::uint8_t Alt = 0;
  std::int32_t HoverGadget = 0;
  std::int32_t PrevHoverGadget = 0;
  std::int32_t PressedGadget = 0;
  std::int32_t ActiveWindow = 0;
  std::int32_t DoubleClickTime = 0;
  std::uint8_t ThumbDrag = 0;
  std::int32_t ThumbDragGadget = 0;
  std::uint8_t ThumbDragVertical = 0;
  std::int32_t ThumbDragColumn = 0;
  std::int32_t ThumbDragRow = 0;
  std::uint8_t DragActive = 0;
  std::int32_t DragSource = 0;
  std::int32_t DragImage = 0;
  std::int32_t DragGrabX = 0;
  std::int32_t DragGrabY = 0;
  std::uint8_t DragMoved = 0;
  std::uint8_t PopupOpen = 0;
  std::int32_t PopupWindow = 0;
  std::uint8_t PopupThumbDrag = 0;
  std::int32_t PopupStartValue = 0;
  std::int32_t PopupGadget = 0;
  std::int64_t HoverStartTime = 0;  // 0: timer stopped
  std::int32_t TooltipDelay = 0;
  std::int32_t TooltipDuration = 0;  // 0: until the pointer moves
  std::int64_t TooltipOpenTime = 0;
  std::int32_t TooltipWindow = 0;
  std::int32_t DebugLevel = 0;   // 0 silent, 1 message box, 2 message box then exit
  // Make a table row's cells as it is added instead of when first needed
  // (toolkit/core/row_cells.h): the same table either way, which tests prove.
  std::uint8_t EagerRowCells = 0;
  std::int32_t FocusGadget = 0;  // 0 for none; any gadget that takes the focus
  std::uint8_t FocusVisible = 0;  // the focus ring is shown (after keyboard use)
  // A key holding the focus gadget pressed (Space or Return on a button):
  // the gadget and the key, 0 for none.
  std::int32_t KeyPressedGadget = 0;
  std::int32_t KeyPressedKey = 0;
  std::int32_t CaretColumn = 0;
  std::int32_t CaretLine = 0;
  std::int32_t CaretX = 0;
  std::int32_t CaretY = 0;
  std::int32_t CaretHeight = 0;
  std::int32_t AnchorColumn = 0;
  std::int32_t AnchorLine = 0;
  // An input method's composition, shown at the caret of the edited text
  // and not yet part of it; its cursor in UTF-16 units. The text and canvas
  // the platform takes typed text for (0: none), and the caret it was told.
  std::u16string Preedit;
  std::int32_t PreeditCursor = 0;
  std::int32_t TextInputGadget = 0;
  std::int32_t TextInputCanvas = 0;
  std::int32_t TextInputLine = 0;
  std::int32_t TextInputColumn = 0;
  std::int32_t ClipX = 0;
  std::int32_t ClipY = 0;
  std::int32_t ClipWidth = 0;
  std::int32_t ClipHeight = 0;
  // Paging by a held press in a scroll bar's track: the ScrollArea (0 for
  // none), its bar, the direction (-1 back, 1 forward) and when the next
  // page is due.
  std::int32_t TrackPageGadget = 0;
  std::uint8_t TrackPageVertical = 0;
  std::int32_t TrackPageSide = 0;
  std::int64_t TrackPageNext = 0;
  // Keyed by window number. Map nodes never move, so root gadgets keep
  // their addresses while windows come and go.
  std::map<std::int32_t, UIWindow> Windows;
  // Gadget number -> record handle of the newest gadget created with it.
  std::map<std::int32_t, std::int32_t> GadgetNumbers;
};

extern UIToolkitState UIState;

// The icon font, loaded at start-up ("FontAwesome" 12); 0 when it failed.
extern std::int32_t IconFont;

}  // namespace quillbox::toolkit

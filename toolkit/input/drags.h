// The continuous interactions that a press starts and a release ends:
// thumb drags (scroll bars, table edges, track bars), drag-and-drop of
// gadgets and rows, and the open list of a combo box; also wheel scrolling
// of scroll areas and the tooltip timer.
#pragma once

#include <cstdint>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Starts a thumb drag of `gadget` (a ScrollArea, Text, Table or TrackBar).
// For a table, `vertical` picks a row edge (`index` the row) over a column
// edge (`index` the column).
void _UI_StartThumbDrag(UIGadget& gadget, bool vertical, std::int32_t index = 0);
// Follows the desktop pointer since the previous update.
void _UI_ThumbDragStep();
// Ends an active thumb drag (the left button went up).
void _UI_EndThumbDrag();

// A press in a ScrollArea's or a Text's track beside the thumb pages
// toward the pointer and keeps paging while the button is held; false
// (nothing done) when the press is on the thumb. The step repeats it when
// due; the end comes with the release.
bool _UI_PressScrollTrack(UIGadget& area, bool vertical);
void _UI_TrackPageStep();
void _UI_EndTrackPaging();

// One wheel event over a ScrollArea whose content is taller than it.
void _UI_WheelScroll(UIGadget& area);

// Drag-and-drop of a gadget or row: the start snapshots it, the end posts
// the drop for a target that accepts the source's type.
void _UI_StartDragDrop(UIGadget& source);
void _UI_EndDragDrop();

// Canvas events while a combo box's list is open in their window.
void _UI_ProcessComboList();
// Opens the list of `box` / closes whatever list is open.
void _UI_OpenComboList(UIGadget& box);
void _UI_CloseComboList();
// A click on a check-box list's summary mark: every entry ticked, or none
// when all were; posts the box's Change.
void _UI_ToggleAllEntries(UIGadget& box);

// Opens the tooltip when the pointer has rested long enough, closes it when
// its time is over.
void _UI_TooltipStep();

}  // namespace quillbox::toolkit

// Editing a focused Text in place: the caret and the selection (UIState's
// Caret and Anchor fields), word stops, deleting, inserting, copying and
// scrolling to the caret, and the keys that drive them.
//
// A line's Chars end with the line feed that separates it from the next
// line. The caret never stands after that line feed: a line's caret columns
// run from 0 to its length without the line break, and the break itself is
// what joining and splitting lines remove and add. Characters outside the
// Basic Multilingual Plane are surrogate pairs of two Chars; no caret
// position, deletion or selection ever falls between the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/records.h"
#include "toolkit/core/text_lines.h"

namespace quillbox::toolkit {

// The caret at pointer position x, y (canvas pixels) of a Text.
void _UI_PlaceCaret(UIGadget& gadget, std::int32_t x, std::int32_t y);
// Selects the word around the caret.
void _UI_SelectWord(UIGadget& gadget);
// Caret columns of Control+Right and Control+Left.
std::int32_t _UI_NextWordStop(const UIGadget& gadget);
std::int32_t _UI_PrevWordStop(const UIGadget& gadget);
// Removes the selected characters; caret and anchor go to where they began.
void _UI_DeleteSelection(UIGadget& gadget);
// The selection, lines joined by carriage return and line feed.
std::u16string _UI_SelectedText(const UIGadget& gadget);
// Inserts at the caret; a line feed, a carriage return or both together
// break the line (and are dropped in a single-line text).
void _UI_InsertText(UIGadget& gadget, std::u16string_view text);
// Caret moves of the arrow keys (`word`: with Control), and the deleting
// and line-breaking keys; each respects line ends and surrogate pairs.
void _UI_CaretRight(UIGadget& gadget, bool word);
void _UI_CaretLeft(UIGadget& gadget, bool word);
void _UI_DeleteBackward(UIGadget& gadget);
void _UI_DeleteForward(UIGadget& gadget);
void _UI_BreakLine(UIGadget& gadget);
void _UI_SelectAll(UIGadget& gadget);
// Scrolls the text so that the caret's line and character are visible.
void _UI_ScrollToCaret(UIGadget& gadget);

// Keyboard events of a canvas: modifier bookkeeping always, editing only
// while a Text has the focus.
void _UI_ProcessKeyDown(std::int32_t key, std::int32_t modifiers);
// Control, Shift and Alt from a canvas event's modifier bits.
void _UI_SetModifiers(std::int32_t modifiers);
void _UI_ProcessKeyUp(std::int32_t key, std::int32_t modifiers);
void _UI_ProcessTypedChar(char16_t character);

// Brings caret and anchor back inside the focused text (after its lines
// changed under them) and off the middle of a surrogate pair.
void _UI_ClampCaret(UIGadget& gadget);

}  // namespace quillbox::toolkit

// Reading and changing one gadget after it was created: its state value,
// text, name, tooltip, application data, enabled state, and the colours,
// styles and fonts of its own theme. None of these posts an event. A gadget
// that does not resolve is reported and the operation returns 0 without
// changing anything; the setters return 1 otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Arguments with this value leave their field unchanged (colour, style and
// percent setters).
constexpr std::int32_t UI_Unchanged = -65535;
constexpr double UI_UnchangedReal = -65535.0;

// State mask: which blocks of the gadget's own theme a setter writes. The
// Tooltip and Window blocks are never written.
constexpr std::int32_t UI_State_All = 1;  // the five gadget blocks
constexpr std::int32_t UI_State_Normal = 2;
constexpr std::int32_t UI_State_MouseOver = 4;
constexpr std::int32_t UI_State_Clicked = 8;
constexpr std::int32_t UI_State_Disabled = 16;
constexpr std::int32_t UI_State_Editable = 32;

// Stores `value` in Value. A ProgressBar or TrackBar clamps it to Min .. Max
// first. A table marks row `value` (rounded) as the one selected and unmarks
// every other row; a negative value selects none, and one not below the row
// count is reported and selects none, though Value is still stored (and 0
// returned).
std::int32_t UI_SetGadgetState(std::int32_t gadget, double value);
double UI_GetGadgetState(std::int32_t gadget);
// A ComboBox selects its first entry whose Text equals `text` (and changes
// nothing, returning 0, when there is none); any other gadget takes it as its
// Text.
std::int32_t UI_SetGadgetText(std::int32_t gadget, std::u16string_view text);
// A gadget's Text; for a Text gadget what the user edited it to, for a
// ComboBox the selected entry's text (empty for none).
std::u16string UI_GetGadgetText(std::int32_t gadget);
std::int32_t UI_SetGadgetName(std::int32_t gadget, std::u16string_view name);
std::int32_t UI_SetGadgetTooltip(std::int32_t gadget, std::u16string_view title, std::u16string_view text);
std::int32_t UI_SetGadgetData(std::int32_t gadget, std::int32_t data);
std::int32_t UI_GetGadgetData(std::int32_t gadget);
// state 0 enables, anything else disables; the whole subtree follows.
std::int32_t UI_DisableGadget(std::int32_t gadget, std::int32_t state);
void _UI_DisableGadgetTree(UIGadget& gadget, std::int32_t state);

// Colours are RGBA values (theme.h); a negative int32 is taken as its bit
// pattern. Selection, selectedText and cursor go to the Editable block only,
// and only when the mask has bit 32 or bit 1. Any colour given switches the
// gadget to its own theme (ThemeMode 2), even when the mask selects nothing.
std::int32_t UI_SetGadgetColors(std::int32_t gadget, std::int32_t mask, std::int64_t background,
                                std::int64_t foreground, std::int64_t text, std::int64_t selection = UI_Unchanged,
                                std::int64_t selectedText = UI_Unchanged, std::int64_t cursor = UI_Unchanged);
std::int32_t UI_SetGadgetStyles(std::int32_t gadget, std::int32_t mask, std::int32_t frame, std::int32_t strokeStyle,
                                std::int32_t fillStyle);
std::int32_t UI_SetGadgetColorPercents(std::int32_t gadget, std::int32_t mask, double light, double dark);
std::int32_t UI_SetGadgetCornerRadius(std::int32_t gadget, double radius);
// Each selected block loads a font of its own (its previous one is freed);
// there is no "unchanged" value here.
std::int32_t UI_SetGadgetFont(std::int32_t gadget, std::u16string_view name, std::int32_t size,
                              std::int32_t effect, std::int32_t mask);

// The gadget's record, nullptr after reporting "<operation>(): Gadget not
// initialized".
UIGadget* _UI_GadgetOrReport(std::u16string_view operation, std::int32_t gadget);

// The gadget blocks of `theme` that `mask` selects, each once, in the order
// Normal, MouseOver, Clicked, Disabled, Editable.
std::vector<UIThemeStyle*> _UI_ThemeBlocksByMask(UITheme& theme, std::int32_t mask);

}  // namespace quillbox::toolkit

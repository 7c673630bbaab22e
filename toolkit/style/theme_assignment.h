// Which theme copy a window or gadget draws with.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Copies the registry theme into the window's Theme (not every field: see
// the .cpp). Always returns 0.
std::int32_t UI_SetWindowTheme(std::int32_t window, std::u16string_view name);

// The theme a gadget inherits: its window's for a root gadget, its own with
// ThemeMode 2, else what its parent's ThemeMode points to. nullptr for none.
UITheme* _UI_GetGadgetTheme(std::int32_t gadget);
UITheme* _UI_GetGadgetTheme(UIGadget& gadget);

// The theme a gadget is drawn with, by its own ThemeMode: 0 its window's,
// 1 _UI_GetGadgetTheme, 2 its own. nullptr for none.
UITheme* _UI_GadgetDrawingTheme(UIGadget& gadget);

}  // namespace quillbox::toolkit

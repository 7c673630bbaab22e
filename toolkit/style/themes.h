// The theme registry and the built-in theme "Default".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "toolkit/style/theme.h"

namespace quillbox::toolkit {

// Name -> theme; names compare exactly. Entries live until the program ends.
extern std::map<std::u16string, UITheme, std::less<>> Themes;

// The registry entry for the name, created all zero when the name is new.
// Defining a theme: fetch it, set Name and the blocks, then UI_LoadThemeFonts.
UITheme& UI_DefineTheme(std::u16string_view name);
// The registry entry, nullptr when the name is not defined.
UITheme* _UI_FindTheme(std::u16string_view name);
// Loads each block's Font from its FontName, FontSize and FontEffect; blocks
// without a FontName keep Font 0, and so does a font that fails to load.
void UI_LoadThemeFonts(UITheme& theme);
// Defines "Default" and loads its fonts.
void _UI_BuildDefaultTheme();

// The block for a visual state: 0 Normal, 1 MouseOver, 2 Clicked,
// 3 Disabled, 4 Editable; Normal for any other value.
UIThemeStyle& _UI_ThemeStyle(UITheme& theme, std::int32_t visualState);

}  // namespace quillbox::toolkit

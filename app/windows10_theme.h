// The application theme "Windows 10": blue gadgets on a dark window.
#pragma once

#include "toolkit/style/theme.h"

namespace quillbox::app {

inline constexpr char16_t kWindows10ThemeName[] = u"Windows 10";

// Defines (or redefines) "Windows 10" in the theme registry and loads its
// fonts. Called once at start-up, before the main window is built.
void DefineWindows10Theme();

// The five gadget blocks of "Windows 10" by visual state (0 Normal ..
// 4 Editable); the colour buttons copy them into their own themes.
toolkit::UIThemeStyle Windows10GadgetStyle(int visualState);

}  // namespace quillbox::app

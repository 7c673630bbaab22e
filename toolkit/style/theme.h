// A named theme: one style block per visual state of a gadget, one for
// tooltips and one for the window background. The registry holds the
// originals; windows and gadgets embed copies that share the fonts.
#pragma once

#include <cstdint>
#include <string>

namespace quillbox::toolkit {

// red | green << 8 | blue << 16 | alpha << 24
using RGBA = std::uint32_t;

constexpr RGBA MakeRGBA(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  return red | green << 8 | blue << 16 | alpha << 24;
}

struct UIThemeStyle {
  RGBA Background = 0;
  RGBA Foreground = 0;
  RGBA Text = 0;
  RGBA Selection = 0;     // read from the Editable block only
  RGBA SelectedText = 0;  // read from the Editable block only
  RGBA Cursor = 0;        // read from the Editable block only
  std::int32_t StrokeStyle = 0;
  std::int32_t FillStyle = 0;
  std::int32_t Frame = 0;
  double LightColorPercent = 0;
  double DarkColorPercent = 0;
  std::int32_t Font = 0;  // platform font handle; 0 when none was loaded
  std::u16string FontName;
  std::int32_t FontSize = 0;  // points; also a length (bar heights are FontSize * 1.5)
  std::int32_t FontEffect = 0;

  friend bool operator==(const UIThemeStyle&, const UIThemeStyle&) = default;
};

struct UITheme {
  std::u16string Name;
  UIThemeStyle Normal;     // visual state 0
  UIThemeStyle MouseOver;  // visual state 1
  UIThemeStyle Clicked;    // visual state 2
  UIThemeStyle Disabled;   // visual state 3
  UIThemeStyle Editable;   // visual state 4
  UIThemeStyle Tooltip;
  UIThemeStyle Window;
  std::int32_t CornerRadius = 0;
  // The keyboard focus ring; 0 draws it in the text colour of the focused
  // gadget's block, which every theme keeps readable on that gadget.
  RGBA FocusRing = 0;

  friend bool operator==(const UITheme&, const UITheme&) = default;
};

}  // namespace quillbox::toolkit

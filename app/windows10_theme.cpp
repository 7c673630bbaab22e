/*
 * Builds the theme's look from constants: Block fills one style from a few colours and a frame,
 * Windows10GadgetStyle picks the colours for a visual state, and DefineWindows10Theme puts five of
 * these into the toolkit's registry together with a tooltip and a window style. The fonts are
 * loaded last, once the blocks name them.
 */
#include "app/windows10_theme.h"

#include "toolkit/core/constants.h"
#include "toolkit/style/themes.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;
using tk::MakeRGBA;

namespace {

constexpr std::int32_t kRoundJoins = 64;
constexpr double kShadePercent = 20.0;
constexpr char16_t kFontName[] = u"Segoe UI";
constexpr std::int32_t kFontSize = 12;

// Light and dark shade get the same percentage. Without a font the three font fields keep the
// defaults of UIThemeStyle, as in the window's block.
tk::UIThemeStyle Block(tk::RGBA background, tk::RGBA foreground, tk::RGBA text, std::int32_t strokeStyle,
                       std::int32_t frame, double shadePercent, bool withFont = true) {
  tk::UIThemeStyle block;
  block.Background = background;
  block.Foreground = foreground;
  block.Text = text;
  block.StrokeStyle = strokeStyle;
  block.FillStyle = tk::UI_FillStyle_Solid;
  block.Frame = frame;
  block.LightColorPercent = shadePercent;
  block.DarkColorPercent = shadePercent;
  if (withFont) {
    block.FontName = kFontName;
    block.FontSize = kFontSize;
    block.FontEffect = 0;
  }
  return block;
}

}  // namespace

tk::UIThemeStyle Windows10GadgetStyle(int visualState) {
  const tk::RGBA blue = MakeRGBA(0, 120, 215, 255);
  const tk::RGBA lighterBlue = MakeRGBA(10, 130, 225, 255);
  const tk::RGBA paleBlue = MakeRGBA(127, 187, 235, 255);
  const tk::RGBA greyBlue = MakeRGBA(66, 105, 165, 255);
  const tk::RGBA light = MakeRGBA(237, 238, 238, 255);
  switch (visualState) {
    // Mouse over and clicked share one look, the only one here with a simple frame.
    case 1:
    case 2: return Block(lighterBlue, paleBlue, light, kRoundJoins, tk::UI_Frame_Simple, kShadePercent);
    case 3: return Block(greyBlue, greyBlue, light, kRoundJoins, tk::UI_Frame_None, kShadePercent);
    case 4: {
      // Only the editable state sets colours for selection, selected text and cursor.
      tk::UIThemeStyle block = Block(MakeRGBA(230, 230, 230, 255), greyBlue, MakeRGBA(19, 25, 30, 255), kRoundJoins,
                                     tk::UI_Frame_None, kShadePercent);
      block.Selection = MakeRGBA(0, 0, 255, 255);
      block.SelectedText = MakeRGBA(255, 255, 255, 255);
      block.Cursor = MakeRGBA(255, 0, 0, 255);
      return block;
    }
    // State 0, and with it any number outside 1 to 4, gets the normal look.
    default: return Block(blue, lighterBlue, light, kRoundJoins, tk::UI_Frame_None, kShadePercent);
  }
}

void DefineWindows10Theme() {
  const tk::RGBA light = MakeRGBA(237, 238, 238, 255);
  tk::UITheme& theme = tk::UI_DefineTheme(kWindows10ThemeName);
  // `theme` refers to the registry's entry, so this clears what an earlier definition left; name
  // and blocks must be set after it.
  theme = tk::UITheme{};
  theme.Name = kWindows10ThemeName;
  theme.CornerRadius = 0;
  theme.Normal = Windows10GadgetStyle(0);
  theme.MouseOver = Windows10GadgetStyle(1);
  theme.Clicked = Windows10GadgetStyle(2);
  theme.Disabled = Windows10GadgetStyle(3);
  theme.Editable = Windows10GadgetStyle(4);
  theme.Tooltip = Block(MakeRGBA(43, 43, 43, 255), MakeRGBA(118, 118, 118, 255), light, 0, tk::UI_Frame_None, 0);
  theme.Window = Block(MakeRGBA(19, 25, 30, 255), MakeRGBA(42, 48, 54, 255), light, 0, tk::UI_Frame_None, 0,
                       /*withFont=*/false);
  tk::UI_LoadThemeFonts(theme);
}

}  // namespace quillbox::app

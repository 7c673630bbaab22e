/*
 * Keeps the named themes and builds the one called "Default". Themes are made or fetched by
 * UI_DefineTheme, filled in by the caller and completed by UI_LoadThemeFonts, which turns font
 * names into handles. Loading comes last because it reads the names, sizes and effects set before.
 */
#include "toolkit/style/themes.h"

#include "platform/platform.h"
#include "toolkit/core/constants.h"

namespace quillbox::toolkit {

// std::less<> allows lookup by string_view without building a string. Map entries do not move when
// others are added, so references and pointers to a theme stay valid.
std::map<std::u16string, UITheme, std::less<>> Themes;

UITheme& UI_DefineTheme(std::u16string_view name) {
  auto it = Themes.find(name);
  // An existing theme is returned with its present contents, not reset, so fields a caller does
  // not set again keep their old values.
  if (it == Themes.end()) it = Themes.emplace(std::u16string(name), UITheme{}).first;
  return it->second;
}

UITheme* _UI_FindTheme(std::u16string_view name) {
  auto it = Themes.find(name);
  return it == Themes.end() ? nullptr : &it->second;
}

void UI_LoadThemeFonts(UITheme& theme) {
  for (UIThemeStyle* block : {&theme.Normal, &theme.MouseOver, &theme.Clicked, &theme.Disabled, &theme.Editable,
                              &theme.Tooltip, &theme.Window}) {
    // A block with no font name is passed over and keeps whatever Font it has.
    if (block->FontName.empty()) continue;
    block->Font = platform::LoadFont(block->FontName, block->FontSize, block->FontEffect);
  }
}

namespace {

// Selection, cursor and font fields stay at their zero or empty defaults, so callers set them
// after assigning the block.
UIThemeStyle Block(RGBA background, RGBA foreground, RGBA text, std::int32_t strokeStyle, std::int32_t frame,
                   double shadePercent) {
  UIThemeStyle block;
  block.Background = background;
  block.Foreground = foreground;
  block.Text = text;
  block.StrokeStyle = strokeStyle;
  block.FillStyle = UI_FillStyle_CircularGradient;
  block.Frame = frame;
  block.LightColorPercent = shadePercent;
  block.DarkColorPercent = shadePercent;
  return block;
}

}  // namespace

void _UI_BuildDefaultTheme() {
  constexpr std::int32_t kRoundCorners = 64;
  const RGBA white = MakeRGBA(255, 255, 255, 255);
  const RGBA black = MakeRGBA(0, 0, 0, 255);
  const RGBA light = MakeRGBA(237, 238, 238, 255);

  UITheme& theme = UI_DefineTheme(u"Default");
  theme.CornerRadius = 0;
  theme.Name = u"Default";
  theme.Normal = Block(MakeRGBA(65, 170, 170, 255), MakeRGBA(165, 225, 225, 255), white, kRoundCorners,
                       UI_Frame_None, 20.0);
  theme.MouseOver = Block(MakeRGBA(165, 225, 225, 255), MakeRGBA(195, 240, 240, 255), black, kRoundCorners,
                          UI_Frame_Simple, 20.0);
  theme.Clicked = Block(MakeRGBA(195, 240, 240, 255), MakeRGBA(165, 225, 225, 255), black, kRoundCorners,
                        UI_Frame_Simple, 20.0);
  theme.Disabled = Block(MakeRGBA(66, 105, 165, 255), MakeRGBA(66, 105, 165, 255), white, kRoundCorners,
                         UI_Frame_None, 20.0);
  theme.Editable = Block(MakeRGBA(230, 230, 230, 255), MakeRGBA(230, 230, 230, 255), black, kRoundCorners,
                         UI_Frame_None, 20.0);
  // These must follow the assignment of the Editable block, which replaces the whole block and
  // would clear them. Alpha 128 of 255 is about half opaque.
  theme.Editable.Selection = MakeRGBA(0, 0, 255, 128);
  theme.Editable.SelectedText = MakeRGBA(255, 255, 255, 128);
  theme.Editable.Cursor = MakeRGBA(255, 0, 0, 128);
  theme.Tooltip = Block(MakeRGBA(43, 43, 43, 255), MakeRGBA(118, 118, 118, 255), light, 0, UI_Frame_None, 0);
  theme.Window = Block(MakeRGBA(60, 70, 75, 255), MakeRGBA(42, 48, 54, 255), light, 0, UI_Frame_None, 0);

  // Window is not in this list: its FontName stays empty, so the loading below skips it and its
  // Font stays 0.
  for (UIThemeStyle* block :
       {&theme.Normal, &theme.MouseOver, &theme.Clicked, &theme.Disabled, &theme.Editable, &theme.Tooltip}) {
    block->FontName = u"Segoe UI";
    block->FontSize = 12;
    block->FontEffect = 0;
  }
  UI_LoadThemeFonts(theme);
}

// Returns a reference into `theme` itself, so a change made through it alters that theme.
UIThemeStyle& _UI_ThemeStyle(UITheme& theme, std::int32_t visualState) {
  switch (visualState) {
    case UI_VisualState_MouseOver: return theme.MouseOver;
    case UI_VisualState_Pressed: return theme.Clicked;
    case UI_VisualState_Disabled: return theme.Disabled;
    case UI_VisualState_Editable: return theme.Editable;
    default: return theme.Normal;
  }
}

}  // namespace quillbox::toolkit

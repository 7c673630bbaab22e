/*
 * Gives windows their own copy of a registry theme and finds the copy a gadget draws with.
 * UI_SetWindowTheme fills the theme embedded in the window record; the lookups return pointers
 * into window or gadget records, not into the registry. _UI_GadgetDrawingTheme starts from the
 * gadget's own ThemeMode and hands inherited themes to _UI_GetGadgetTheme, which climbs the
 * parents.
 */
#include "toolkit/style/theme_assignment.h"

#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

namespace {

constexpr std::int32_t kWindowTheme = 0;
constexpr std::int32_t kInheritedTheme = 1;
constexpr std::int32_t kOwnTheme = 2;

// Font is copied as a handle, so both blocks then refer to the same loaded font.
void CopyLook(const UIThemeStyle& from, UIThemeStyle& to) {
  to.Background = from.Background;
  to.Foreground = from.Foreground;
  to.Text = from.Text;
  to.FillStyle = from.FillStyle;
  to.Font = from.Font;
  to.FontName = from.FontName;
  to.FontSize = from.FontSize;
  to.FontEffect = from.FontEffect;
}

void CopyGadgetBlock(const UIThemeStyle& from, UIThemeStyle& to) {
  CopyLook(from, to);
  to.StrokeStyle = from.StrokeStyle;
  to.Frame = from.Frame;
  to.LightColorPercent = from.LightColorPercent;
  to.DarkColorPercent = from.DarkColorPercent;
}

UITheme* WindowTheme(const UIGadget& gadget) {
  UIWindow* window = _UI_Window(gadget.Window);
  return window ? &window->Theme : nullptr;
}

}  // namespace

std::int32_t UI_SetWindowTheme(std::int32_t window, std::u16string_view name) {
  UIWindow* record = _UI_Window(window);
  if (!record) {
    _UI_ReportError(u"UI_SetWindowTheme", u"Window not initialized");
    return 0;
  }
  // Both lookups come before the first write, so a failed call leaves the window's theme as it
  // was.
  const UITheme* theme = _UI_FindTheme(name);
  if (!theme) {
    std::u16string problem = u"Theme '";
    problem += name;
    problem += u"' not defined";
    _UI_ReportError(u"UI_SetWindowTheme", problem);
    return 0;
  }

  // Selection, SelectedText and Cursor are read from Editable only, so only
  // Editable takes them; tooltip and window blocks keep their stroke, frame
  // and shades.
  UITheme& copy = record->Theme;
  copy.Name = theme->Name;
  copy.CornerRadius = theme->CornerRadius;
  CopyGadgetBlock(theme->Normal, copy.Normal);
  CopyGadgetBlock(theme->MouseOver, copy.MouseOver);
  CopyGadgetBlock(theme->Clicked, copy.Clicked);
  CopyGadgetBlock(theme->Disabled, copy.Disabled);
  copy.Editable = theme->Editable;
  CopyLook(theme->Tooltip, copy.Tooltip);
  CopyLook(theme->Window, copy.Window);
  return 0;
}

UITheme* _UI_GetGadgetTheme(UIGadget& gadget) {
  // Tested before ThemeMode: a root gadget gets its window's theme here even with a theme of its
  // own, unlike in _UI_GadgetDrawingTheme.
  if (gadget.Parent == -1) return WindowTheme(gadget);
  if (gadget.ThemeMode == kOwnTheme) return &_UI_EditOwnTheme(gadget);
  UIGadget* parent = _UI_GadgetRecord(gadget.Parent);
  if (!parent) return nullptr;
  switch (parent->ThemeMode) {
    case kOwnTheme: return &_UI_EditOwnTheme(*parent);
    // Repeats the search one level up. If gadget and parent both inherit and the grandparent has
    // its own theme, the second round returns the grandparent's. The climb ends at a root gadget
    // at the latest.
    case kInheritedTheme: return _UI_GetGadgetTheme(*parent);
    case kWindowTheme: return WindowTheme(*parent);
    default: return nullptr;
  }
}

UITheme* _UI_GetGadgetTheme(std::int32_t gadget) {
  UIGadget* record = _UI_Gadget(gadget);
  return record ? _UI_GetGadgetTheme(*record) : nullptr;
}

UITheme* _UI_GadgetDrawingTheme(UIGadget& gadget) {
  switch (gadget.ThemeMode) {
    case kWindowTheme: return WindowTheme(gadget);
    case kInheritedTheme: return _UI_GetGadgetTheme(gadget);
    case kOwnTheme: return &_UI_EditOwnTheme(gadget);
    default: return nullptr;
  }
}

}  // namespace quillbox::toolkit

/*
 * Checks themes in three places: the registry of named themes, the copy that a window holds, and
 * the choice of theme for a gadget. UI_SetWindowTheme copies selected fields from a registry entry
 * into the window, and which fields depends on the block. After that the two are independent.
 * Gadgets hold a ThemeMode, and the search climbs through their parents until it reaches a theme
 * of its own or the window's.
 */
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using ThemesTest = ToolkitTest;

// Expected values for one block of the default theme. The member pointer lets a single loop reach
// the blocks, shade stands for both the light and the dark percentage, and font tells whether the
// block has a font at all.
struct DefaultBlock {
  const char* name;
  UIThemeStyle UITheme::*block;
  RGBA background, foreground, text;
  std::int32_t strokeStyle, frame;
  double shade;
  bool font;
};

TEST_F(ThemesTest, DefaultThemeHasItsColoursAndFonts) {
  const UITheme* theme = _UI_FindTheme(u"Default");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->Name, u"Default");
  EXPECT_EQ(theme->CornerRadius, 0);
  const RGBA white = MakeRGBA(255, 255, 255, 255), black = MakeRGBA(0, 0, 0, 255);
  const RGBA light = MakeRGBA(237, 238, 238, 255);
  const std::vector<DefaultBlock> blocks = {
      {"Normal", &UITheme::Normal, MakeRGBA(65, 170, 170, 255), MakeRGBA(165, 225, 225, 255), white, 64, 0, 20, true},
      {"MouseOver", &UITheme::MouseOver, MakeRGBA(165, 225, 225, 255), MakeRGBA(195, 240, 240, 255), black, 64, 1, 20,
       true},
      {"Clicked", &UITheme::Clicked, MakeRGBA(195, 240, 240, 255), MakeRGBA(165, 225, 225, 255), black, 64, 1, 20,
       true},
      {"Disabled", &UITheme::Disabled, MakeRGBA(66, 105, 165, 255), MakeRGBA(66, 105, 165, 255), white, 64, 0, 20,
       true},
      {"Editable", &UITheme::Editable, MakeRGBA(230, 230, 230, 255), MakeRGBA(230, 230, 230, 255), black, 64, 0, 20,
       true},
      {"Tooltip", &UITheme::Tooltip, MakeRGBA(43, 43, 43, 255), MakeRGBA(118, 118, 118, 255), light, 0, 0, 0, true},
      {"Window", &UITheme::Window, MakeRGBA(60, 70, 75, 255), MakeRGBA(42, 48, 54, 255), light, 0, 0, 0, false},
  };
  for (const DefaultBlock& b : blocks) {
    SCOPED_TRACE(b.name);
    const UIThemeStyle& s = theme->*b.block;
    EXPECT_EQ(s.Background, b.background);
    EXPECT_EQ(s.Foreground, b.foreground);
    EXPECT_EQ(s.Text, b.text);
    EXPECT_EQ(s.StrokeStyle, b.strokeStyle);
    EXPECT_EQ(s.FillStyle, UI_FillStyle_CircularGradient);
    EXPECT_EQ(s.Frame, b.frame);
    EXPECT_EQ(s.LightColorPercent, b.shade);
    EXPECT_EQ(s.DarkColorPercent, b.shade);
    // Editable has editing colours of its own, checked after the loop. In the other blocks the
    // three colours must be 0, and their bitwise OR is 0 only if each of them is.
    if (b.block != &UITheme::Editable) {
      EXPECT_EQ(s.Selection | s.SelectedText | s.Cursor, 0u);
    }
    EXPECT_EQ(s.FontName, b.font ? u"Segoe UI" : u"");
    EXPECT_EQ(s.FontSize, b.font ? 12 : 0);
    EXPECT_EQ(s.FontEffect, 0);
    EXPECT_EQ(platform::IsFont(s.Font), b.font);
  }
  EXPECT_EQ(theme->Editable.Selection, MakeRGBA(0, 0, 255, 128));
  EXPECT_EQ(theme->Editable.SelectedText, MakeRGBA(255, 255, 255, 128));
  EXPECT_EQ(theme->Editable.Cursor, MakeRGBA(255, 0, 0, 128));
}

TEST_F(ThemesTest, DefiningANewNameCreatesAZeroEntryAndNamesAreExact) {
  UITheme& fresh = UI_DefineTheme(u"Fresh");
  // The comparison includes Name, so defining a theme does not fill it in; the caller has to.
  EXPECT_EQ(fresh, UITheme{});
  fresh.CornerRadius = 4;
  // The same address must come back, so a reference taken earlier still edits the registered
  // theme.
  EXPECT_EQ(&UI_DefineTheme(u"Fresh"), &fresh) << "fetching again gives the same entry";
  EXPECT_EQ(_UI_FindTheme(u"fresh"), nullptr);
  EXPECT_EQ(_UI_FindTheme(u"default"), nullptr);
}

// Every field of a block set to a value that tells where it came from.
UIThemeStyle Marked(std::uint32_t base) {
  // Marked(200) runs from Background 201 to FontEffect 214, with "C" as the font name; Marked(100)
  // gives 101 to 114 and "B". The ranges do not overlap, so a value shows which block it was
  // copied from. A field added to UIThemeStyle needs a mark here too, or the copy test cannot
  // notice it.
  UIThemeStyle s;
  s.Background = base + 1;
  s.Foreground = base + 2;
  s.Text = base + 3;
  s.Selection = base + 4;
  s.SelectedText = base + 5;
  s.Cursor = base + 6;
  s.StrokeStyle = static_cast<std::int32_t>(base + 7);
  s.FillStyle = static_cast<std::int32_t>(base + 8);
  s.Frame = static_cast<std::int32_t>(base + 9);
  s.LightColorPercent = base + 10;
  s.DarkColorPercent = base + 11;
  s.Font = static_cast<std::int32_t>(base + 12);
  s.FontName = std::u16string(1, static_cast<char16_t>(u'A' + base / 100));
  s.FontSize = static_cast<std::int32_t>(base + 13);
  s.FontEffect = static_cast<std::int32_t>(base + 14);
  return s;
}

TEST_F(ThemesTest, WindowThemeCopiesTheListedFieldsAndKeepsTheOthers) {
  OpenRoot();
  UITheme& copy = _UI_Window(0)->Theme;
  for (UIThemeStyle UITheme::*block : {&UITheme::Normal, &UITheme::MouseOver, &UITheme::Clicked,
                                       &UITheme::Disabled, &UITheme::Editable, &UITheme::Tooltip,
                                       &UITheme::Window}) {
    // The window's blocks start with 100-values and the registry's get 200-values, so a field that
    // is not copied keeps a value starting with 1.
    copy.*block = Marked(100);
  }
  UITheme& custom = UI_DefineTheme(u"Custom");
  custom.Name = u"Custom";
  custom.CornerRadius = 6;
  for (UIThemeStyle UITheme::*block : {&UITheme::Normal, &UITheme::MouseOver, &UITheme::Clicked,
                                       &UITheme::Disabled, &UITheme::Editable, &UITheme::Tooltip,
                                       &UITheme::Window}) {
    custom.*block = Marked(200);
  }

  EXPECT_EQ(UI_SetWindowTheme(0, u"Custom"), 0);
  EXPECT_EQ(copy.Name, u"Custom");
  EXPECT_EQ(copy.CornerRadius, 6);

  // For the four gadget states, the selection and cursor colours stay at the window's 104 to 106
  // while the rest is taken over.
  UIThemeStyle gadgetBlock = Marked(200);  // copied but for the editing colours
  gadgetBlock.Selection = 104;
  gadgetBlock.SelectedText = 105;
  gadgetBlock.Cursor = 106;
  // Tooltip and Window keep more of their own: the editing colours, StrokeStyle 107, Frame 109 and
  // the two percentages 110 and 111.
  UIThemeStyle backgroundBlock = Marked(100);  // colours, fill and font only
  backgroundBlock.Background = 201;
  backgroundBlock.Foreground = 202;
  backgroundBlock.Text = 203;
  backgroundBlock.FillStyle = 208;
  backgroundBlock.Font = 212;
  backgroundBlock.FontName = u"C";
  backgroundBlock.FontSize = 213;
  backgroundBlock.FontEffect = 214;
  EXPECT_EQ(copy.Normal, gadgetBlock);
  EXPECT_EQ(copy.MouseOver, gadgetBlock);
  EXPECT_EQ(copy.Clicked, gadgetBlock);
  EXPECT_EQ(copy.Disabled, gadgetBlock);
  // Editable is the one block that is copied whole.
  EXPECT_EQ(copy.Editable, Marked(200));
  EXPECT_EQ(copy.Tooltip, backgroundBlock);
  EXPECT_EQ(copy.Window, backgroundBlock);

  custom.Normal.Background = 1;
  EXPECT_EQ(copy.Normal.Background, 201u) << "a copy does not follow the registry";
}

TEST_F(ThemesTest, UnknownThemeLeavesTheWindowCopyAlone) {
  OpenRoot();
  // Held by value, since a reference would change together with the window's theme and the
  // comparison could not fail.
  const UITheme before = _UI_Window(0)->Theme;
  // Names are matched by exact case, so "default" does not find "Default".
  UI_SetWindowTheme(0, u"default");
  EXPECT_EQ(LastError(), u"ERROR: UI_SetWindowTheme(): Theme 'default' not defined");
  EXPECT_EQ(_UI_Window(0)->Theme, before);
}

TEST_F(ThemesTest, GadgetThemeFollowsThemeModes) {
  const std::int32_t root = OpenRoot();
  UITheme* windowTheme = &_UI_Window(0)->Theme;
  const std::int32_t owner = UI_VBox(-1, root, 0, 0);
  // Mode 2 gives a gadget its own theme, mode 1 passes the search on to the parent, and 7 is a
  // value without a meaning.
  Record(owner).ThemeMode = 2;
  const std::int32_t plainChild = UI_Button(-1, owner, 0, 0, u"", 0);
  const std::int32_t inheriting = UI_HBox(-1, owner, 0, 0);
  Record(inheriting).ThemeMode = 1;
  const std::int32_t grandchild = UI_Button(-1, inheriting, 0, 0, u"", 0);
  const std::int32_t windowChain = UI_HBox(-1, root, 0, 0);
  Record(windowChain).ThemeMode = 1;
  const std::int32_t windowChainChild = UI_Button(-1, windowChain, 0, 0, u"", 0);
  Record(windowChainChild).ThemeMode = 1;
  const std::int32_t odd = UI_HBox(-1, root, 0, 0);
  Record(odd).ThemeMode = 7;
  const std::int32_t oddChild = UI_Button(-1, odd, 0, 0, u"", 0);

  EXPECT_EQ(_UI_GetGadgetTheme(root), windowTheme);
  // Addresses are compared, so the search must return the owner's theme object itself and not an
  // equal copy.
  EXPECT_EQ(_UI_GetGadgetTheme(owner), &_UI_EditOwnTheme(Record(owner)));
  EXPECT_EQ(_UI_GetGadgetTheme(plainChild), &_UI_EditOwnTheme(Record(owner)));
  EXPECT_EQ(_UI_GadgetDrawingTheme(Record(plainChild)), windowTheme) << "drawn with mode 0: the window's";
  // The search climbs two levels: the box in mode 1 hands it on, and the owner in mode 2 ends it.
  EXPECT_EQ(_UI_GetGadgetTheme(grandchild), &_UI_EditOwnTheme(Record(owner)));
  EXPECT_EQ(_UI_GetGadgetTheme(windowChainChild), windowTheme);
  EXPECT_EQ(_UI_GadgetDrawingTheme(Record(windowChainChild)), windowTheme);
  // An unknown mode on the way up gives null, as handle 0 does, so callers must check the result
  // before using it.
  EXPECT_EQ(_UI_GetGadgetTheme(oddChild), nullptr);
  EXPECT_EQ(_UI_GetGadgetTheme(0), nullptr);
}

}  // namespace
}  // namespace quillbox::toolkit::testing

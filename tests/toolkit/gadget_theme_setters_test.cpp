/*
 * Checks the calls that give a gadget its own theme: colours, styles, colour percents, corner
 * radius and font. Most calls take a mask that picks style blocks and values that may be marked as
 * unchanged. The first test seeds a button's own theme with distinct numbers, calls a setter and
 * compares the whole theme with a copy edited by hand, so a write to a wrong block or field shows.
 * The font tests also follow ownership: a block has its own font handle, which is freed when a new
 * font takes its place.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using GadgetThemeSettersTest = ToolkitTest;

// These are the five blocks a gadget mask can reach. Tooltip and Window are left out because the
// setters must not touch them, even with mask bit 1.
constexpr UIThemeStyle UITheme::* kGadgetBlocks[] = {&UITheme::Normal, &UITheme::MouseOver, &UITheme::Clicked,
                                                    &UITheme::Disabled, &UITheme::Editable};

// A theme in which every field of every block holds a value of its own, so
// that a field written by mistake shows.
UITheme Distinct() {
  UITheme theme;
  theme.Name = u"Own";
  theme.CornerRadius = 9;
  // The counter runs on across blocks: Normal takes 1 to 11, MouseOver starts at 12, and Window
  // ends at 77. The font fields keep their defaults.
  std::uint32_t n = 1;
  for (UIThemeStyle UITheme::* member : {&UITheme::Normal, &UITheme::MouseOver, &UITheme::Clicked,
                                         &UITheme::Disabled, &UITheme::Editable, &UITheme::Tooltip,
                                         &UITheme::Window}) {
    UIThemeStyle& b = theme.*member;
    b.Background = n++;
    b.Foreground = n++;
    b.Text = n++;
    b.Selection = n++;
    b.SelectedText = n++;
    b.Cursor = n++;
    b.StrokeStyle = static_cast<std::int32_t>(n++);
    b.FillStyle = static_cast<std::int32_t>(n++);
    b.Frame = static_cast<std::int32_t>(n++);
    b.LightColorPercent = n++;
    b.DarkColorPercent = n++;
  }
  return theme;
}

// One setter call with its expected effect. The expect function edits a fresh Distinct() theme, so
// an empty function means that no field may change.
struct SetterCase {
  const char* label;
  std::function<std::int32_t(std::int32_t gadget)> call;
  std::int32_t themeMode;  // after the call, from 0
  std::function<void(UITheme&)> expect;  // applied to Distinct()
};

// Applies one edit to several blocks of a theme, which are named by member pointers.
void ForBlocks(UITheme& theme, std::initializer_list<UIThemeStyle UITheme::*> blocks,
               const std::function<void(UIThemeStyle&)>& edit) {
  for (UIThemeStyle UITheme::* block : blocks) edit(theme.*block);
}

TEST_F(GadgetThemeSettersTest, SettersWriteOnlyTheSelectedFieldsOfTheSelectedBlocks) {
  const RGBA c = MakeRGBA(200, 100, 50, 255);
  // Passing k leaves an integer field as it is; kr does the same for the percents, which are real
  // numbers.
  const std::int32_t k = UI_Unchanged;
  const double kr = UI_UnchangedReal;
  // This deduces an initializer_list whose elements live as long as the variable itself. The
  // lambdas below capture it by reference, which holds because they run before the test returns.
  const auto all = {&UITheme::Normal, &UITheme::MouseOver, &UITheme::Clicked, &UITheme::Disabled,
                    &UITheme::Editable};
  // Mask bit 1 stands for all five blocks, then 2 is Normal, 4 MouseOver, 8 Clicked, 16 Disabled
  // and 32 Editable. Bit 1 wins over others, so 1|2 still means all. Masks 0 and 64 pick no block,
  // yet ThemeMode becomes 2 because a value was given; if every value is unchanged, it stays 0.
  // Selection, selected text and cursor colours exist for Editable alone, so a cursor colour with
  // mask 4 writes nothing.
  const std::vector<SetterCase> cases = {
      {"colours: mask 1, background only", [&](std::int32_t g) { return UI_SetGadgetColors(g, 1, c, k, k); }, 2,
       [&](UITheme& t) { ForBlocks(t, all, [&](UIThemeStyle& b) { b.Background = c; }); }},
      {"colours: mask 4, cursor only", [&](std::int32_t g) { return UI_SetGadgetColors(g, 4, k, k, k, k, k, 77); },
       2, [](UITheme&) {}},
      {"colours: mask 0, background", [&](std::int32_t g) { return UI_SetGadgetColors(g, 0, c, k, k); }, 2,
       [](UITheme&) {}},
      {"colours: unknown mask bit", [&](std::int32_t g) { return UI_SetGadgetColors(g, 64, c, c, c, c, c, c); }, 2,
       [](UITheme&) {}},
      {"colours: nothing given", [&](std::int32_t g) { return UI_SetGadgetColors(g, 1, k, k, k, k, k, k); }, 0,
       [](UITheme&) {}},
      {"colours: mask 2|8, three colours",
       [&](std::int32_t g) { return UI_SetGadgetColors(g, 2 | 8, 11, 12, 13, 14, 15, 16); }, 2,
       [](UITheme& t) {
         // Six colours are passed, but 14, 15 and 16 are dropped here because neither selected
         // block is Editable.
         ForBlocks(t, {&UITheme::Normal, &UITheme::Clicked}, [](UIThemeStyle& b) {
           b.Background = 11;
           b.Foreground = 12;
           b.Text = 13;
         });
       }},
      {"colours: mask 32, editing colours",
       [&](std::int32_t g) { return UI_SetGadgetColors(g, 32, k, k, 13, 14, 15, 16); }, 2,
       [](UITheme& t) {
         // Background and Foreground were passed as unchanged, so they keep their seeded numbers
         // while the other four are replaced.
         t.Editable.Text = 13;
         t.Editable.Selection = 14;
         t.Editable.SelectedText = 15;
         t.Editable.Cursor = 16;
       }},
      {"colours: mask 1, cursor only", [&](std::int32_t g) { return UI_SetGadgetColors(g, 1, k, k, k, k, k, 16); },
       2, [](UITheme& t) { t.Editable.Cursor = 16; }},
      {"colours: negative int32 is the bit pattern",
       [&](std::int32_t g) { return UI_SetGadgetColors(g, 2, -1, k, k); }, 2,
       [](UITheme& t) { t.Normal.Background = 0xFFFFFFFFu; }},
      {"styles: mask 16, frame and fill", [&](std::int32_t g) { return UI_SetGadgetStyles(g, 16, 2, k, 1); }, 2,
       [](UITheme& t) {
         // The arguments come in the order frame, stroke, fill. Stroke is k, so StrokeStyle keeps
         // its seeded number.
         t.Disabled.Frame = 2;
         t.Disabled.FillStyle = 1;
       }},
      {"styles: mask 1|2, stroke", [&](std::int32_t g) { return UI_SetGadgetStyles(g, 1 | 2, k, 64, k); }, 2,
       [&](UITheme& t) { ForBlocks(t, all, [](UIThemeStyle& b) { b.StrokeStyle = 64; }); }},
      {"styles: nothing given", [&](std::int32_t g) { return UI_SetGadgetStyles(g, 1, k, k, k); }, 0,
       [](UITheme&) {}},
      {"percents: mask 4|16, light only", [&](std::int32_t g) { return UI_SetGadgetColorPercents(g, 4 | 16, 30, kr); },
       2,
       [](UITheme& t) { ForBlocks(t, {&UITheme::MouseOver, &UITheme::Disabled}, [](UIThemeStyle& b) { b.LightColorPercent = 30; }); }},
      {"percents: mask 1, both", [&](std::int32_t g) { return UI_SetGadgetColorPercents(g, 1, 20, 20.5); }, 2,
       [&](UITheme& t) {
         // Percents are not rounded: 20.5 arrives as it was given, unlike the corner radius.
         ForBlocks(t, all, [](UIThemeStyle& b) {
           b.LightColorPercent = 20;
           b.DarkColorPercent = 20.5;
         });
       }},
      {"percents: nothing given", [&](std::int32_t g) { return UI_SetGadgetColorPercents(g, 1, kr, kr); }, 0,
       [](UITheme&) {}},
      {"corner radius rounds halves to even", [](std::int32_t g) { return UI_SetGadgetCornerRadius(g, 4.5); }, 2,
       [](UITheme& t) { t.CornerRadius = 4; }},
      {"corner radius 5.6", [](std::int32_t g) { return UI_SetGadgetCornerRadius(g, 5.6); }, 2,
       [](UITheme& t) { t.CornerRadius = 6; }},
  };
  const std::int32_t root = OpenRoot();
  const std::int32_t box = UI_VBox(-1, root, 0, 0);
  for (const SetterCase& s : cases) {
    SCOPED_TRACE(s.label);
    // A new button for each case starts with ThemeMode 0. A shared one would still be at 2 from an
    // earlier case and hide a setter that failed to switch it.
    const std::int32_t button = UI_Button(-1, box, 0, 0, u"", 0);
    // Seeding must not change ThemeMode, since the cases that give no value expect to find it
    // still at 0.
    _UI_EditOwnTheme(Record(button)) = Distinct();
    ClearMarks(Record(root));

    EXPECT_EQ(s.call(button), 1);
    UITheme expected = Distinct();
    s.expect(expected);
    // Comparing the complete theme also covers Tooltip, Window, Name and the fields that no case
    // mentions.
    EXPECT_TRUE(_UI_OwnTheme(Record(button)) == expected);
    EXPECT_EQ(Record(button).ThemeMode, s.themeMode);
    EXPECT_EQ(Record(button).Dirty, 1) << "marked even when nothing was written";
    EXPECT_EQ(Record(box).ChildDirty, 1);
  }
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(GadgetThemeSettersTest, FontIsLoadedPerSelectedBlockAndReplacesThePreviousOne) {
  const std::int32_t root = OpenRoot();
  const std::int32_t button = UI_Button(5, root, 0, 0, u"", 0);
  UIGadget& g = Record(button);
  // This is a copy taken before the font calls, for comparison at the end of the test.
  const UITheme windowTheme = _UI_Window(0)->Theme;
  ClearMarks(Record(root));

  EXPECT_EQ(UI_SetGadgetFont(5, u"Sans", 14, platform::kFontBold, 1 | 2), 1);
  EXPECT_EQ(g.ThemeMode, 2);
  EXPECT_EQ(g.Dirty, 1);
  // A set drops duplicates, so five entries prove five different handles. Blocks sharing a handle
  // would lose their font when one of them got a new one.
  std::set<std::int32_t> fonts;
  for (UIThemeStyle UITheme::* block : kGadgetBlocks) {
    const UIThemeStyle& b = _UI_OwnTheme(g).*block;
    EXPECT_EQ(b.FontName, u"Sans");
    EXPECT_EQ(b.FontSize, 14);
    EXPECT_EQ(b.FontEffect, platform::kFontBold);
    EXPECT_TRUE(platform::IsFont(b.Font));
    fonts.insert(b.Font);
  }
  EXPECT_EQ(fonts.size(), 5u) << "each block owns its font";
  EXPECT_EQ(_UI_OwnTheme(g).Tooltip, UIThemeStyle{});
  EXPECT_EQ(_UI_OwnTheme(g).Window, UIThemeStyle{});

  // Again for two blocks: their old fonts are freed, the other blocks keep theirs.
  const std::int32_t oldNormal = _UI_OwnTheme(g).Normal.Font;
  const std::int32_t oldEditable = _UI_OwnTheme(g).Editable.Font;
  // Clicked is outside the mask of the next call and acts as the control: its handle and name must
  // survive.
  const std::int32_t keptClicked = _UI_OwnTheme(g).Clicked.Font;
  UI_SetGadgetFont(button, u"Serif", 9, 0, 2 | 32);
  // The freed handles must stay dead after the new fonts are loaded, so this would also fail if a
  // new font took over an old number.
  EXPECT_FALSE(platform::IsFont(oldNormal));
  EXPECT_FALSE(platform::IsFont(oldEditable));
  EXPECT_TRUE(platform::IsFont(_UI_OwnTheme(g).Normal.Font));
  EXPECT_EQ(_UI_OwnTheme(g).Editable.FontName, u"Serif");
  EXPECT_EQ(_UI_OwnTheme(g).Editable.FontSize, 9);
  EXPECT_EQ(_UI_OwnTheme(g).Clicked.Font, keptClicked);
  EXPECT_EQ(_UI_OwnTheme(g).Clicked.FontName, u"Sans");

  // A font that cannot be loaded leaves 0, with the old one still freed.
  const std::int32_t oldMouseOver = _UI_OwnTheme(g).MouseOver.Font;
  // Size 0 cannot be loaded. The requested size is still written to the block, so FontSize 0 goes
  // together with handle 0.
  UI_SetGadgetFont(button, u"Sans", 0, 0, 4);
  EXPECT_EQ(_UI_OwnTheme(g).MouseOver.Font, 0);
  EXPECT_EQ(_UI_OwnTheme(g).MouseOver.FontSize, 0);
  EXPECT_FALSE(platform::IsFont(oldMouseOver));

  // The window's theme and its shared fonts are untouched.
  EXPECT_TRUE(_UI_Window(0)->Theme == windowTheme);
  EXPECT_TRUE(platform::IsFont(windowTheme.Normal.Font));
  EXPECT_TRUE(_UI_ErrorLog().empty());
}

TEST_F(GadgetThemeSettersTest, FontWithAnEmptyMaskStillSwitchesToTheOwnTheme) {
  const std::int32_t button = UI_Button(-1, OpenRoot(), 0, 0, u"", 0);
  // A mask of 0 selects no block, so no font is loaded and the own theme stays at its defaults,
  // but the gadget now draws from that theme instead of the window's.
  UI_SetGadgetFont(button, u"Sans", 12, 0, 0);
  EXPECT_EQ(Record(button).ThemeMode, 2);
  EXPECT_TRUE(_UI_OwnTheme(Record(button)) == UITheme{});
}

}  // namespace
}  // namespace quillbox::toolkit::testing

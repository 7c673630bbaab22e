#include "toolkit/render/state_highlight.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace quillbox::toolkit {

namespace {

// Sum of the red, green and blue differences below which two colours pass
// for one: a shade step such as "Windows 10"'s blue and lighter blue (30).
constexpr int kDistinctSum = 96;

int Channel(RGBA color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// The first candidate that stands out from the background and leaves the
// cells' text readable on it; the first that stands out at all otherwise.
RGBA Pick(std::initializer_list<RGBA> candidates, RGBA background, RGBA text) {
  RGBA fallback = 0;
  for (RGBA candidate : candidates) {
    if ((candidate >> 24) == 0) continue;  // not set in this theme
    if (!_UI_DistinctColors(candidate, background)) continue;
    if (_UI_DistinctColors(candidate, text)) return candidate;
    if (fallback == 0) fallback = candidate;
  }
  if (fallback != 0) return fallback;
  // Nothing in the theme stands out: the text colour itself, faded to a
  // third over the background, does.
  RGBA mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int value = (2 * Channel(background, shift) + Channel(text, shift)) / 3;
    mixed |= static_cast<RGBA>(value) << shift;
  }
  return mixed;
}

}  // namespace

bool _UI_DistinctColors(RGBA a, RGBA b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) sum += std::abs(Channel(a, shift) - Channel(b, shift));
  return sum > kDistinctSum;
}

RGBA _UI_RowHighlight(const UITheme& theme, RGBA background, int state) {
  const UIThemeStyle& rest = theme.Normal;
  if (state == 2) {
    if (_UI_DistinctColors(theme.Clicked.Text, rest.Text)) return 0;
    return Pick({theme.Editable.Selection, theme.Clicked.Background, theme.Clicked.Foreground}, background,
                theme.Clicked.Text);
  }
  if (state == 1) {
    if (_UI_DistinctColors(theme.MouseOver.Text, rest.Text)) return 0;
    return Pick({theme.MouseOver.Background, theme.MouseOver.Foreground}, background, theme.MouseOver.Text);
  }
  return 0;
}

}  // namespace quillbox::toolkit

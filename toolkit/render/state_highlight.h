// Colours that make a state visible whatever the theme: the band behind a
// selected or hovered table row, and the keyboard focus ring. A theme whose
// blocks already tell the state apart keeps its own look.
#pragma once

#include "toolkit/style/theme.h"

namespace quillbox::toolkit {

// Whether two colours are told apart at a glance (their red, green and blue
// differ by more than anti-aliased edges and neighbouring shades do).
bool _UI_DistinctColors(RGBA a, RGBA b);

// The band behind the cells of a row in `state` (1 hovered, 2 selected) of
// a table drawn over `background`, or 0 when the theme's block for that
// state already shows its cells in another text colour than at rest.
RGBA _UI_RowHighlight(const UITheme& theme, RGBA background, int state);

}  // namespace quillbox::toolkit

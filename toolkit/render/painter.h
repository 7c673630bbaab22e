// The small drawing operations every gadget is made of: shades of a colour,
// rounded-box outlines, the three fill styles, the frames of a style block
// and the icons. They draw on the current platform drawing target in canvas
// pixels; callers pass absolute positions.
#pragma once

#include <cstdint>

#include "toolkit/style/theme.h"

namespace quillbox::toolkit {

// Corner bits of a rounded box.
constexpr std::int32_t UI_Corner_TopLeft = 1;
constexpr std::int32_t UI_Corner_TopRight = 2;
constexpr std::int32_t UI_Corner_BottomLeft = 4;
constexpr std::int32_t UI_Corner_BottomRight = 8;
constexpr std::int32_t UI_Corner_All = 15;
constexpr std::int32_t UI_Corner_Bottom = 12;

// Red, green and blue moved by percent of 255, clamped, rounded half to
// even; alpha kept. A percent of 0 or less returns the colour unchanged.
RGBA _UI_LighterColor(RGBA color, double percent);
RGBA _UI_DarkerColor(RGBA color, double percent);
// Bounds given the wrong way round are exchanged first.
double _UI_Clamp(double value, double lower, double upper);

// Appends a closed box outline, traced clockwise from (x + r, y); corners
// whose bit is set are quarter circles. The radius is limited to half the
// width and height and to at least 0. Draws nothing.
void _UI_AddRoundedBoxPath(double x, double y, double w, double h, double radius, std::int32_t corners);
// Fill styles 0 solid, 1 linear gradient, 2 circular gradient; any other
// value draws nothing.
void _UI_FillBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t fillStyle, RGBA color,
                 std::int32_t radius, std::int32_t corners, std::int32_t alpha);
// The block's Frame: 1 simple, 2 raised, 3 sunken; anything else nothing.
void _UI_DrawFrame(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t radius,
                   const UIThemeStyle& style);
// Codes 1 to 29 are built-in shapes (UI_Icon_*); any other code is drawn as
// that character of the icon font, shrunk until it fits the box.
void _UI_DrawIcon(double x, double y, double w, double h, std::int32_t code, RGBA color);

}  // namespace quillbox::toolkit

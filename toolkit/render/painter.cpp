// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/painter.h"

namespace quillbox::toolkit {

RGBA _UI_LighterColor(RGBA color, double) { return color; }
RGBA _UI_DarkerColor(RGBA color, double) { return color; }
double _UI_Clamp(double value, double, double) { return value; }
void _UI_AddRoundedBoxPath(double, double, double, double, double, std::int32_t) {}
void _UI_FillBox(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, RGBA, std::int32_t, std::int32_t, std::int32_t) {}
void _UI_DrawFrame(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const UIThemeStyle&) {}
void _UI_DrawIcon(double, double, double, double, std::int32_t, RGBA) {}

}  // namespace quillbox::toolkit

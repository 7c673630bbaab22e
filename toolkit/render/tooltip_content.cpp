// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

std::int32_t _UI_DrawTooltipContent(std::int32_t, const UIGadget&, std::int32_t) { return 0; }

}  // namespace quillbox::toolkit

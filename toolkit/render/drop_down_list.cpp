// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

void _UI_DrawDropDownList(UIGadget&) {}

}  // namespace quillbox::toolkit

// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

void _UI_PaintTreeCell(UIGadget&, const UIDrawContext&) {}

}  // namespace quillbox::toolkit

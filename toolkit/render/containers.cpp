// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

void _UI_PaintPanel(UIGadget&, const UIDrawContext&) {}
void _UI_PaintBox(UIGadget&, const UIDrawContext&) {}
void _UI_PaintScrollArea(UIGadget&, const UIDrawContext&) {}

}  // namespace quillbox::toolkit

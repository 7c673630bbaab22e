// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

void _UI_PaintButton(UIGadget&, const UIDrawContext&) {}
void _UI_PaintText(UIGadget&, const UIDrawContext&) {}
void _UI_PaintImage(UIGadget&, const UIDrawContext&) {}
void _UI_PaintCheckBox(UIGadget&, const UIDrawContext&) {}

}  // namespace quillbox::toolkit

// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

void _UI_PaintProgressBar(UIGadget&, const UIDrawContext&) {}
void _UI_PaintTrackBar(UIGadget&, const UIDrawContext&) {}
void _UI_PaintComboBox(UIGadget&, const UIDrawContext&) {}

}  // namespace quillbox::toolkit

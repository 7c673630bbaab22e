// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/renderer.h"

namespace quillbox::toolkit {

void _UI_PaintTable(UIGadget&, const UIDrawContext&) {}
std::int32_t _UI_NextSiblingRow(const UIGadget&) { return -1; }

}  // namespace quillbox::toolkit

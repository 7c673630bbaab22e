// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/text_drawing.h"

namespace quillbox::toolkit {

void _UI_BuildTextLineChars(UITextLine&, UIGadget&) {}
std::int32_t _UI_DrawTextGadget(UIGadget&) { return 0; }

}  // namespace quillbox::toolkit

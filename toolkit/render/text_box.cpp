// Placeholder until this file is written.
#include <cstdint>
#include <string_view>
#include "toolkit/render/text_drawing.h"

namespace quillbox::toolkit {

std::int32_t _UI_DrawTextBox(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::u16string_view, std::int32_t, std::int32_t, RGBA, std::int32_t, std::int32_t) { return 0; }

}  // namespace quillbox::toolkit

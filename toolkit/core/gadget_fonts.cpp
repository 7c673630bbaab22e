#include "platform/platform.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/redraw_marks.h"

namespace quillbox::toolkit {

namespace {

constexpr std::int32_t kOwnTheme = 2;

}  // namespace

std::int32_t UI_SetGadgetFont(std::int32_t gadget, std::u16string_view name, std::int32_t size,
                              std::int32_t effect, std::int32_t mask) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetFont", gadget);
  if (!record) return 0;
  record->ThemeMode = kOwnTheme;
  // Each block owns the font it loads here (nothing else writes fonts into a
  // gadget's own theme), so freeing the previous one cannot pull a font from
  // under a window theme or another gadget.
  for (UIThemeStyle* block : _UI_ThemeBlocksByMask(_UI_EditOwnTheme(*record), mask)) {
    block->FontName = name;
    block->FontSize = size;
    block->FontEffect = effect;
    if (block->Font != 0) platform::FreeFont(block->Font);
    block->Font = platform::LoadFont(name, size, effect);
  }
  _UI_InvalidateGadget(*record, false);
  return 1;
}

}  // namespace quillbox::toolkit

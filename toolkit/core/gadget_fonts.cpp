#include "platform/platform.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"

namespace quillbox::toolkit {

std::int32_t UI_SetGadgetFont(std::int32_t gadget, std::u16string_view name, std::int32_t size,
                              std::int32_t effect, std::int32_t mask) {
  const std::int32_t handle = _UI_GadgetFromNumber(gadget);
  UIGadget* record = handle > 0 ? _UI_GadgetRecord(handle) : nullptr;
  if (!record) {
    _UI_ReportError(u"UI_SetGadgetFont", u"Gadget not initialized");
    return 0;
  }
  record->ThemeMode = 2;
  // Each block owns the font it loads here (nothing else writes fonts into a
  // gadget's own theme), so freeing the previous one cannot pull a font from
  // under a window theme or another gadget.
  for (UIThemeStyle* block : _UI_ThemeBlocksByMask(record->Theme, mask)) {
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

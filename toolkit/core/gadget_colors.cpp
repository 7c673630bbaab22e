/*
 * Changes the look of a single gadget by writing into its own theme. The mask-based setters look
 * up the gadget, fetch its theme for editing, pick the state blocks and pass each value to Write,
 * which skips those meaning "unchanged"; the corner radius is written to the theme directly. Each
 * setter then marks the gadget for redraw and returns 1, or returns 0 early when the gadget is not
 * found.
 */
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/gadget_state.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/rounding.h"

namespace quillbox::toolkit {

namespace {

constexpr std::int32_t kOwnTheme = 2;

// Writes `value` into `field` of each block unless it means "unchanged"; any
// value given switches the gadget to its own theme.
template <typename Value, typename Field, typename Stored>
void Write(UIGadget& gadget, const std::vector<UIThemeStyle*>& blocks, Value value, Value unchanged,
           Field UIThemeStyle::* field, Stored stored) {
  // Tested before ThemeMode is touched, so a call with nothing but unchanged values does not
  // switch the theme mode. A real value switches it even when blocks is empty.
  if (value == unchanged) return;
  gadget.ThemeMode = kOwnTheme;
  for (UIThemeStyle* block : blocks) block->*field = stored;
}

// The marker is compared with the full 64-bit argument; the narrowed RGBA is used just for
// storing.
void WriteColor(UIGadget& gadget, const std::vector<UIThemeStyle*>& blocks, std::int64_t color,
                RGBA UIThemeStyle::* field) {
  Write(gadget, blocks, color, static_cast<std::int64_t>(UI_Unchanged), field, static_cast<RGBA>(color));
}

void WriteInt(UIGadget& gadget, const std::vector<UIThemeStyle*>& blocks, std::int32_t value,
              std::int32_t UIThemeStyle::* field) {
  Write(gadget, blocks, value, UI_Unchanged, field, value);
}

// The comparison is exact, so callers have to pass UI_UnchangedReal itself; a value merely close
// to it is stored as a percentage.
void WriteReal(UIGadget& gadget, const std::vector<UIThemeStyle*>& blocks, double value,
               double UIThemeStyle::* field) {
  Write(gadget, blocks, value, UI_UnchangedReal, field, value);
}

}  // namespace

std::int32_t UI_SetGadgetColors(std::int32_t gadget, std::int32_t mask, std::int64_t background,
                                std::int64_t foreground, std::int64_t text, std::int64_t selection,
                                std::int64_t selectedText, std::int64_t cursor) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetColors", gadget);
  if (!record) return 0;
  const std::vector<UIThemeStyle*> blocks = _UI_ThemeBlocksByMask(_UI_EditOwnTheme(*record), mask);
  WriteColor(*record, blocks, background, &UIThemeStyle::Background);
  WriteColor(*record, blocks, foreground, &UIThemeStyle::Foreground);
  WriteColor(*record, blocks, text, &UIThemeStyle::Text);

  // Only the Editable block's selection and cursor colours are ever read.
  std::vector<UIThemeStyle*> editable;
  // Without the All or Editable bit this list stays empty, and the three colours below are stored
  // in no block.
  if (mask & (UI_State_All | UI_State_Editable)) editable.push_back(&_UI_EditOwnTheme(*record).Editable);
  WriteColor(*record, editable, selection, &UIThemeStyle::Selection);
  WriteColor(*record, editable, selectedText, &UIThemeStyle::SelectedText);
  WriteColor(*record, editable, cursor, &UIThemeStyle::Cursor);
  _UI_InvalidateGadget(*record, false);
  return 1;
}

std::int32_t UI_SetGadgetStyles(std::int32_t gadget, std::int32_t mask, std::int32_t frame, std::int32_t strokeStyle,
                                std::int32_t fillStyle) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetStyles", gadget);
  if (!record) return 0;
  const std::vector<UIThemeStyle*> blocks = _UI_ThemeBlocksByMask(_UI_EditOwnTheme(*record), mask);
  WriteInt(*record, blocks, frame, &UIThemeStyle::Frame);
  WriteInt(*record, blocks, strokeStyle, &UIThemeStyle::StrokeStyle);
  WriteInt(*record, blocks, fillStyle, &UIThemeStyle::FillStyle);
  _UI_InvalidateGadget(*record, false);
  return 1;
}

std::int32_t UI_SetGadgetColorPercents(std::int32_t gadget, std::int32_t mask, double light, double dark) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetColorPercents", gadget);
  if (!record) return 0;
  const std::vector<UIThemeStyle*> blocks = _UI_ThemeBlocksByMask(_UI_EditOwnTheme(*record), mask);
  WriteReal(*record, blocks, light, &UIThemeStyle::LightColorPercent);
  WriteReal(*record, blocks, dark, &UIThemeStyle::DarkColorPercent);
  _UI_InvalidateGadget(*record, false);
  return 1;
}

std::int32_t UI_SetGadgetCornerRadius(std::int32_t gadget, double radius) {
  UIGadget* record = _UI_GadgetOrReport(u"UI_SetGadgetCornerRadius", gadget);
  if (!record) return 0;
  // The radius belongs to the theme as a whole, not to a state block, so there is no mask. There
  // is no "unchanged" value either: each successful call switches the gadget to its own theme.
  record->ThemeMode = kOwnTheme;
  // Stored as an integer, so 4.6 becomes 5.
  _UI_EditOwnTheme(*record).CornerRadius = _UI_RoundToInt32(radius);
  _UI_InvalidateGadget(*record, false);
  return 1;
}

}  // namespace quillbox::toolkit

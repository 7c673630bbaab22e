/*
 * Draws a gadget's tooltip onto a canvas, an optional title band above optional text, and returns
 * the height used, or 0 if nothing could be drawn. Colours and font come from the Tooltip style of
 * the gadget's window, and a running height places the text below the title.
 */
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

// Tall enough for any tooltip; the popup is cut to what was drawn.
constexpr std::int32_t kTooltipCanvasHeight = 1080;

}  // namespace

std::int32_t _UI_DrawTooltipContent(std::int32_t canvas, const UIGadget& gadget, std::int32_t popupWidth) {
  const UIWindow* window = _UI_Window(gadget.Window);
  // The window is looked up first, so a missing one leaves no drawing open, and StopDrawing is
  // owed only past this line.
  if (!window || !platform::StartDrawing(canvas)) return 0;
  const UIThemeStyle& tip = window->Theme.Tooltip;
  const std::int32_t s = tip.FontSize;
  const std::int32_t titleHeight = _UI_RoundToInt32(s * 1.5);

  _UI_FillBox(0, 0, platform::CanvasWidth(canvas), platform::CanvasHeight(canvas), tip.FillStyle, tip.Background, 0,
              UI_Corner_All, 255);
  std::int64_t height = 0;
  if (!_UI_Extra(gadget).TooltipTitle.empty()) {
    _UI_FillBox(0, 0, popupWidth, titleHeight, tip.FillStyle, tip.Foreground, 0, UI_Corner_All, 255);
    _UI_DrawTextBox(0, 0, popupWidth, titleHeight, _UI_Extra(gadget).TooltipTitle,
                    UI_Align_HorizontalCenter | UI_Align_VerticalCenter, UI_TextMode_WordWrap, tip.Text, tip.Font, s);
    height = titleHeight;
  }
  if (!_UI_Extra(gadget).TooltipText.empty()) {
    const std::int32_t used =
        _UI_DrawTextBox(0, layout::Narrow(height + 2), popupWidth, _UI_RoundToInt32(kTooltipCanvasHeight - s * 1.5),
                        _UI_Extra(gadget).TooltipText, UI_Align_Left | UI_Align_Top, UI_TextMode_WordWrap, tip.Text, tip.Font, s);
    // The 4 stands for 2 pixels above the text and 2 below: at FontSize 12 a title takes 18, the
    // text starts at 20, and 30 used pixels give 18 + 34 = 52.
    height += std::int64_t{used} + 4;
  }
  platform::StopDrawing();
  return layout::Narrow(height);
}

}  // namespace quillbox::toolkit

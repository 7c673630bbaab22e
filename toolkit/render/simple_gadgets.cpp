/*
 * Paints buttons, texts, images and check boxes from the draw context prepared for each gadget.
 * All four routines follow one order within a saved platform state: background, then image or
 * icon, then text, and the frame last so that nothing covers it. They return at once unless the
 * gadget's own pixels are due. Colours and fonts come from the style block in the context, which a
 * toggled button replaces with the Clicked block.
 */
#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/rounding.h"
#include "toolkit/render/image_placement.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/text_drawing.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;

// The clip lasts until the platform state is restored, so callers save the state first.
void ClipToBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  platform::ResetPath();
  platform::AddPathBox(x, y, w, h);
  platform::ClipPath();
}

// The button's icon takes the whole box, or its largest square in fit
// mode, scaled and placed like an image.
void DrawButtonIcon(const UIGadget& button, const UIDrawContext& c, RGBA color) {
  double iconWidth = c.W;
  double iconHeight = c.H;
  // In fit mode an 80 by 24 button gives a 24 by 24 square, and a Scale of 0.5 then makes it 12 by
  // 12.
  if (button.Content->ImageMode == UI_ImageMode_SizeFit) iconWidth = iconHeight = std::min(c.W, c.H);
  const std::int32_t iw = _UI_RoundToInt32(iconWidth * button.Content->Scale);
  const std::int32_t ih = _UI_RoundToInt32(iconHeight * button.Content->Scale);
  const UIBox box = _UI_AlignedBox(c.X, c.Y, c.W, c.H, iw, ih, button.Content->ImageAlign);
  _UI_DrawIcon(box.X, box.Y, box.Width, box.Height, button.Content->Icon, color);
}

}  // namespace

void _UI_PaintButton(UIGadget& gadget, const UIDrawContext& c) {
  if (!c.Draw || !c.Full) return;
  // A toggled button looks pressed whatever the pointer does; its
  // background follows the pressed block too.
  const bool toggled = gadget.Value != 0;
  const UIThemeStyle& style = toggled ? c.Theme->Clicked : *c.Style;
  // With DrawBackground off, even a toggled button keeps the background from the context, which is
  // the parent's.
  const RGBA background = toggled && gadget.Content->DrawBackground != 0 ? style.Background : c.Background;
  const std::int32_t radius = c.Theme->CornerRadius;

  platform::SaveState();
  _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, background, radius, UI_Corner_All, c.Alpha);
  if (platform::IsImage(gadget.Content->Image)) {
    // This inner save ends the clip before the icon, text and frame are drawn.
    platform::SaveState();
    ClipToBox(c.X, c.Y, c.W, c.H);
    _UI_DrawImage(c.X, c.Y, c.W, c.H, gadget.Content->Image, gadget.Content->ImageAlign, gadget.Content->ImageMode);
    platform::RestoreState();
  }
  if (gadget.Content->Icon != 0) DrawButtonIcon(gadget, c, style.Text);
  // The 64-bit margin makes the sums below 64-bit too, so extreme positions cannot overflow before
  // Narrow. A width of 100 with margin 8 leaves 84 for the text.
  const std::int64_t pad = c.Pad;
  _UI_DrawTextBox(Narrow(c.X + pad), Narrow(c.Y + pad), Narrow(c.W - 2 * pad), Narrow(c.H - 2 * pad), gadget.Text,
                  gadget.Content->TextAlign, gadget.Content->TextMode, style.Text, style.Font, style.FontSize);
  _UI_DrawFrame(c.X, c.Y, c.W, c.H, radius, style);
  platform::RestoreState();
}

void _UI_PaintText(UIGadget& gadget, const UIDrawContext& c) {
  // A Text has no children, so there is nothing to do unless it is Dirty.
  if (!c.Draw || !c.Full) return;
  const UIThemeStyle& style = *c.Style;
  const std::int32_t radius = c.Theme->CornerRadius;

  platform::SaveState();
  if (gadget.Editable != 0) {
    // An input field is always filled and outlined, so it is seen as one.
    _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, style.Background, radius, UI_Corner_All, 255);
    platform::ResetPath();
    platform::AddPathBox(c.X, c.Y, c.W, c.H);
    platform::SetColor(style.Foreground);
    platform::StrokePath(1.0);
  } else {
    _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, c.Background, radius, UI_Corner_All, 255);
  }
  _UI_DrawTextGadget(gadget);
  _UI_DrawFrame(c.X, c.Y, c.W, c.H, radius, style);
  platform::RestoreState();
}

void _UI_PaintImage(UIGadget& gadget, const UIDrawContext& c) {
  if (!c.Draw || !c.Full) return;
  const UIThemeStyle& style = *c.Style;
  const std::int32_t radius = c.Theme->CornerRadius;

  platform::SaveState();
  _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, c.Background, radius, UI_Corner_All, 255);
  if (platform::IsImage(gadget.Content->Image)) {
    platform::SaveState();
    ClipToBox(c.X, c.Y, c.W, c.H);
    // Scale changes the area the image is placed in, not the clip: at 0.5 a 200 by 100 gadget
    // places it in the top left 100 by 50, and above 1 the excess is cut off at the gadget's edge.
    _UI_DrawImage(c.X, c.Y, _UI_RoundToInt32(c.W * gadget.Content->Scale), _UI_RoundToInt32(gadget.Content->Scale * c.H), gadget.Content->Image,
                  gadget.Content->ImageAlign, gadget.Content->ImageMode);
    platform::RestoreState();
  }
  _UI_DrawTextBox(c.X, c.Y, c.W, c.H, gadget.Text, gadget.Content->TextAlign, gadget.Content->TextMode, style.Text, style.Font,
                  style.FontSize);
  _UI_DrawFrame(c.X, c.Y, c.W, c.H, radius, style);
  platform::RestoreState();
}

void _UI_PaintCheckBox(UIGadget& gadget, const UIDrawContext& c) {
  if (!c.Draw || !c.Full) return;
  const UIThemeStyle& style = *c.Style;
  const std::int32_t radius = c.Theme->CornerRadius;
  const std::int32_t icon = gadget.Value != 0 ? gadget.Content->IconActive : gadget.Content->Icon;
  // The font size is also the icon's side, so the mark grows with the label.
  const std::int32_t s = style.FontSize;
  const std::int64_t pad = c.Pad;

  platform::SaveState();
  _UI_FillBox(c.X, c.Y, c.W, c.H, style.FillStyle, c.Background, radius, UI_Corner_All, 255);
  if (icon != 0) {
    // Centred vertically: with H 30 and s 12 the icon starts 9 pixels down.
    _UI_DrawIcon(static_cast<double>(c.X) + c.Pad, c.Y + c.H / 2.0 - s / 2.0, s, s, icon, style.Text);
  }
  // The label starts after the icon with a margin on both sides of it: s 12 and margin 4 put it 20
  // pixels in and take 20 from its width. That space is kept even when the icon code is 0.
  _UI_DrawTextBox(Narrow(std::int64_t{c.X} + s + 2 * pad), c.Y, Narrow(std::int64_t{c.W} - s - 2 * pad), c.H, gadget.Text,
                  gadget.Content->TextAlign, gadget.Content->TextMode, style.Text, style.Font, s);
  _UI_DrawFrame(c.X, c.Y, c.W, c.H, radius, style);
  platform::RestoreState();
}

}  // namespace quillbox::toolkit

// The export switches and the page colours.
#include "app/commands.h"
#include "app/main_window.h"
#include "platform/platform.h"
#include "toolkit/core/rounding.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

namespace {

// Finds the field through its address, so that SwitchCommand can write any of the switches with
// one statement. The pointer leads into `project` itself; a gadget that is no export switch gives
// null.
std::int8_t* SwitchOf(Project& project, std::int32_t checkBox) {
  switch (checkBox) {
    case CheckBox_WriteTOC: return &project.WriteTOC;
    case CheckBox_WriteProcedures: return &project.WriteProcedures;
    case CheckBox_WriteEnumerations: return &project.WriteEnumerations;
    case CheckBox_WriteStructures: return &project.WriteStructures;
    default: return nullptr;
  }
}

// One pointer serves ColorCommand twice: to hand the present colour to the dialog and to store the
// new one.
RGBA* ColorOf(Project& project, std::int32_t button) {
  switch (button) {
    case Button_BGColor: return &project.BGColor;
    case Button_TextColor: return &project.TextColor;
    case Button_LinkColor: return &project.LinkColor;
    case Button_LinkVisitedColor: return &project.LinkVisitedColor;
    case Button_LinkActiveColor: return &project.LinkActiveColor;
    case Button_ParameterBGColor: return &project.ParameterBGColor;
    case Button_ParameterTextColor: return &project.ParameterTextColor;
    case Button_EnumerationBGColor: return &project.EnumerationBGColor;
    case Button_EnumerationTextColor: return &project.EnumerationTextColor;
    case Button_Attribute_BGColor: return &project.AttributeBGColor;
    case Button_Attribute_TextColor: return &project.AttributeTextColor;
    default: return nullptr;
  }
}

}  // namespace

// The gadget's state is rounded to a whole number before it is narrowed to the eight bits of the
// field; a null field leaves the project alone.
void SwitchCommand(Session& session, std::int32_t checkBox) {
  if (std::int8_t* value = SwitchOf(session.Current, checkBox)) {
    *value = static_cast<std::int8_t>(tk::_UI_RoundToInt32(tk::UI_GetGadgetState(checkBox)));
  }
}

void ColorCommand(Session& session, std::int32_t colorButton) {
  RGBA* color = ColorOf(session.Current, colorButton);
  if (!color) return;
  // Titled by the button that opened it: eleven dialogs look alike.
  const std::int64_t chosen = platform::ColorDialog(*color, tk::UI_GetGadgetText(colorButton));
  // The sign is tested in 64 bits, before the narrowing to RGBA: a negative answer is no colour
  // and keeps the old one.
  if (chosen >= 0) *color = static_cast<RGBA>(chosen);
  RefreshMainWindow(session.Current);
}

}  // namespace quillbox::app

/*
 * Puts the toolkit into its starting state. Registries and shared state are emptied first, because
 * those resets would wipe the theme, language and timing values set after them; the clock and
 * access layer start last, on finished state.
 */
#include "toolkit/startup.h"

#include "platform/platform.h"
#include "toolkit/access/access.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/hooks.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/input/events.h"
#include "toolkit/input/freed_gadgets.h"
#include "toolkit/style/themes.h"

namespace quillbox::toolkit {

void UI_InitToolkit() {
  _UI_ResetGadgetHandles();
  UIState = UIToolkitState{};
  Themes.clear();
  LanguageTexts.clear();
  _UI_ClearErrorLog();

  _UI_BuildDefaultTheme();
  IconFont = platform::LoadFont(u"FontAwesome", 12, 0);
  CurrentLanguage = u"Original";

  UIState.DebugLevel = 1;
  UIState.TooltipDelay = 1000;
  UIState.TooltipDuration = 0;
  UIState.DoubleClickTime = platform::DoubleClickTime();
  // Set by hand to -1, meaning none; fields not named here keep what UIToolkitState{} gave them.
  UIState.HoverGadget = -1;
  UIState.PrevHoverGadget = -1;
  UIState.PressedGadget = -1;
  UIState.TooltipWindow = -1;
  UICoreHooks.GadgetsFreed = _UI_ForgetGadgets;
  UICoreHooks.WindowResized = _UI_WindowResized;
  UICoreHooks.WindowMoved = _UI_WindowMoved;
  _UI_StartClock();
  _UI_StartAccess();
}

}  // namespace quillbox::toolkit

// What the toolkit fuzzers start every input from: the headless platform and
// a fresh toolkit whose errors go only to the log, so that no input depends
// on an earlier one. Any dialog is a fault, and goes to `unexpected`.
#pragma once

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::fuzz {

// Answers whether the platform started.
inline bool StartHeadlessToolkit(platform::headless::UnexpectedDialogHandler unexpected) {
  if (!platform::Init(platform::Backend::Headless)) return false;
  platform::headless::SetUnexpectedDialogHandler(unexpected);
  toolkit::UI_InitToolkit();
  toolkit::UIState.DebugLevel = 0;
  // Circular gradients are most of the drawing time; only pressed gadgets,
  // which are few and small, keep theirs.
  toolkit::UITheme& theme = *toolkit::_UI_FindTheme(u"Default");
  for (toolkit::UIThemeStyle* block : {&theme.Normal, &theme.MouseOver, &theme.Disabled, &theme.Editable,
                                       &theme.Window}) {
    block->FillStyle = toolkit::UI_FillStyle_Solid;
  }
  return true;
}

}  // namespace quillbox::fuzz

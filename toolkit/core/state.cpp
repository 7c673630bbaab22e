/*
 * Defines the toolkit's shared state, icon font handle and hooks once.
 */
#include "toolkit/core/state.h"

#include "toolkit/core/hooks.h"

namespace quillbox::toolkit {

UIToolkitState UIState;
std::int32_t IconFont = 0;
UIHooks UICoreHooks;

}  // namespace quillbox::toolkit

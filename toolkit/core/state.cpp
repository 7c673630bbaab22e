#include "toolkit/core/state.h"

namespace quillbox::toolkit {

UIToolkitState UIState;
std::int32_t IconFont = 0;

}  // namespace quillbox::toolkit

// Toolkit start-up, where the layers are joined: the records' hooks into
// input are set here. Run it once the platform is initialised and before
// any other toolkit call; running it again starts the toolkit afresh
// (windows, gadgets, numbers, themes and translations forgotten).
#pragma once

namespace quillbox::toolkit {

// Creates the registries, builds "Default", loads the icon font, sets the
// language "Original", DebugLevel 1 and the timing values.
void UI_InitToolkit();

}  // namespace quillbox::toolkit

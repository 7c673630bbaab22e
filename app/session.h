// What the program keeps for its whole run: the one project, the files the
// user last chose for it, and which project entry each row of the file
// table shows.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "docengine/project.h"

namespace quillbox::app {

struct Session {
  Project Current;
  // The project file the project was loaded from or last saved to; empty for
  // a new project. It names the window and is never overwritten by a page.
  std::u16string ProjectPath;
  std::u16string OutputPath;  // the page last written
  // The project file's text when the project was last loaded, saved or
  // started new: the project has unsaved changes while it differs.
  std::string SavedText;
  // A row's item data is a 32-bit key, so rows name their entries by id.
  std::map<std::int32_t, IncludeFile*> RowEntries;
  std::int32_t NextRowId = 1;
};

}  // namespace quillbox::app

// Whether a file looks like a project file before it replaces the project
// the user has: the loader itself takes any file (a picture loads as a
// project with every switch off), so the first lines are looked at first.
#pragma once

#include <string>
#include <string_view>

namespace quillbox {

// What shows that `head`, the start of a file, is not a project file (for
// example "line 1 is not a number"), or empty when it looks like one: each
// of the first 18 lines holds a number as the loader reads it, and there is
// no NUL byte. `whole` says that `head` is the whole file; otherwise lines
// that begin beyond it are not judged.
std::string NotAProjectReason(std::string_view head, bool whole);

// The same for the file at `path`, of which the first kilobytes are read.
// Empty too when the file cannot be read: loading it says why.
std::string NotAProjectFileReason(const std::string& path);

}  // namespace quillbox

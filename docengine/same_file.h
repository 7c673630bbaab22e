// Whether writing a page would overwrite one of the files it is made from.
// Paths are compared as files, not as spellings: links, "./" and relative
// paths that reach the same file count as the same.
#pragma once

#include <string>
#include <string_view>

#include "docengine/project.h"

namespace quillbox {

// Whether both paths name one existing file (same device and inode).
bool IsSameFile(const std::string& a, const std::string& b);

// The input that a page written to `outputPath` would overwrite: a source
// file of the project, or `projectPath` (the project file; may be empty).
// Empty when the output is none of them.
std::u16string InputAtOutput(const Project& project, std::u16string_view projectPath, const std::string& outputPath);

}  // namespace quillbox

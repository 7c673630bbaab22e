// Where a project's paths lead. To the system a path is bytes; in memory it
// is UTF-16 like every text, with each byte that is not part of valid UTF-8
// held as the lone surrogate U+DC00 + byte (UTF-8 never gives a lone
// surrogate), so a path that is not UTF-8 keeps its bytes and still shows
// readably, with the replacement character. A relative path in a project
// file is relative to the project file's folder.
#pragma once

#include <string>
#include <string_view>

#include "docengine/project.h"

namespace quillbox {

// A path's bytes as text, losslessly.
std::u16string PathFromBytes(std::string_view bytes);
// The bytes of a path held as text: the inverse of PathFromBytes; any other
// lone surrogate becomes U+FFFD, as in every text.
std::string PathBytes(std::u16string_view path);

bool IsAbsolutePath(std::string_view path);
// The folder that holds `file`, as spelled: "" for a bare name.
std::string FolderOf(std::string_view file);
// `path` as reached from `folder`: an absolute or empty path as it is, a
// relative one joined to the folder.
std::string ResolvePath(std::string_view folder, std::string_view path);

// The bytes to open for a source file of the project.
std::string SourceFilePath(const IncludeFile& file);

// Before the project is written to a project file in `folder`: each relative
// path that does not reach its file from there is rewritten relative to
// `folder` (absolute when no relative path can say it). A relative path that
// already reaches its file, and every absolute path, stays as it is.
void RebaseRelativePaths(Project& project, std::string_view folder);

}  // namespace quillbox

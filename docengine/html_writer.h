// Builds the HTML page from the documentation of every file, in list order:
// the first file gives the title block, chapters of the same name are one,
// and the page has the project's options and colours.
#pragma once

#include <string>
#include <string_view>

#include "docengine/page_extras.h"
#include "docengine/project.h"

namespace quillbox {

// Writes the page to `path`, replacing an existing file only when the whole
// page was written. Returns false, with the system's reason in `reason` when
// given, if it could not be written. A project without files gives the page of
// one undocumented file with an empty path. Without `extras` it is the plain
// page.
bool WriteDocumentation(const Project& project, const std::string& path, std::string* reason = nullptr,
                        const PageExtras& extras = {});

// Six upper-case hex digits: red, green, blue.
std::string ColorToHex(RGBA color);
// The name a procedure is listed and linked by: its syntax up to "(" and "()".
std::u16string ProcName(std::u16string_view syntax);
// The final component of a path, after the last "\" or "/".
std::u16string_view FileName(std::u16string_view path);

}  // namespace quillbox

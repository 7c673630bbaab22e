// The documentation of a project as JSON, for tools: the project's options and
// colours and, per file in project order, everything the scan found, each
// file's records in their own order. data/quillbox-doc.schema.json describes
// it; "format" changes only when a reader would have to.
#pragma once

#include <string>
#include <string_view>

#include "docengine/project.h"

namespace quillbox {

inline constexpr int kJsonFormat = 1;

// Writes the JSON of the scanned project to `path` through a temporary file
// renamed over it at the end, or to standard output when `path` is "-". It
// is written as it is made, a buffer at a time. Returns false, with the
// system's reason in `reason` when given, if it could not be written.
bool WriteDocumentationJson(const Project& project, const std::string& path, std::string* reason = nullptr);

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 (and
// encoded halves of character pairs) become U+FFFD, so the output is always
// valid UTF-8 and valid JSON.
void AppendJsonString(std::string& out, std::string_view text);
// The same without the quotes.
void AppendJsonChars(std::string& out, std::string_view text);

}  // namespace quillbox

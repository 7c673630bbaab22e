// The documentation engine's first implementation, kept to compare the
// current engine with: the same pages must come out of both.
#pragma once

#include <string>
#include <vector>

#include "docengine/line_reader.h"
#include "docengine/project.h"
#include "tests/docengine/reference/reference_model.h"

namespace quillbox::reference {

// Scans every line the reader delivers into `entry`.
void ReferenceScan(FileDoc& entry, LineReader& reader);

// The page of files already scanned, with the project's options and colours.
std::string ReferencePage(const Project& project, std::vector<FileDoc> files);

// Scans the project's files (one that cannot be opened adds nothing) and
// returns the page.
std::string ReferenceExport(const Project& project);

}  // namespace quillbox::reference

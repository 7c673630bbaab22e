// Reads one source file and records its blocks (procedures, structures,
// enumerations) and the ";@" documentation tags in its comment lines.
#pragma once

#include <string>
#include <string_view>

#include "docengine/line_reader.h"
#include "docengine/project.h"

namespace quillbox {

inline constexpr char16_t kScanErrorTitle[] = u"Import Include";

// Scans the file at entry.Path into the entry's documentation. Returns false,
// leaving the entry untouched and the system's reason in `reason` when given,
// when the file cannot be opened; the caller tells the user with
// ScanErrorMessage.
bool ScanIncludeFile(IncludeFile& entry, std::string* reason = nullptr);

// The same scan over text already in memory (UTF-8).
void ScanIncludeText(IncludeFile& entry, std::string_view utf8);

// Scans every line the reader delivers.
void ScanLines(IncludeFile& entry, LineReader& reader);

std::u16string ScanErrorMessage(std::u16string_view path);

}  // namespace quillbox

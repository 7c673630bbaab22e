// Reads one source file and records its blocks (procedures, structures,
// enumerations) and the ";@" documentation tags in its comment lines.
#pragma once

#include <string>
#include <string_view>

#include "docengine/line_reader.h"
#include "docengine/project.h"

namespace quillbox {

struct FileDiagnostics;

inline constexpr char16_t kScanErrorTitle[] = u"Import Include";

// Scans the file at entry.Path into the project's documentation, replacing
// what the entry held. Returns false, leaving the entry untouched and the
// system's reason in `reason` when given, when the file cannot be opened; the
// caller tells the user with ScanErrorMessage. The reader given is reused
// from file to file, so its buffer grows once. What the scan notices goes to
// `diagnostics` when given (diagnostics.h); it changes nothing recorded.
bool ScanIncludeFile(Project& project, IncludeFile& entry, LineReader& reader, std::string* reason = nullptr,
                     FileDiagnostics* diagnostics = nullptr);
bool ScanIncludeFile(Project& project, IncludeFile& entry, std::string* reason = nullptr);
// The same into a store of its own, which another thread may be filling the
// project's store meanwhile; see AppendStore.
bool ScanIncludeFile(DocStore& store, IncludeFile& entry, LineReader& reader, std::string* reason,
                     FileDiagnostics* diagnostics = nullptr);

// The same scan over text already in memory (UTF-8).
void ScanIncludeText(Project& project, IncludeFile& entry, std::string_view utf8,
                     FileDiagnostics* diagnostics = nullptr);

// Scans every line the reader delivers.
void ScanLines(Project& project, IncludeFile& entry, LineReader& reader, FileDiagnostics* diagnostics = nullptr);

std::u16string ScanErrorMessage(std::u16string_view path);

}  // namespace quillbox

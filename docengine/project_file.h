// The project file: one value per line, the options and colours first, then
// ten reserved lines, then one source path per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "docengine/project.h"

namespace quillbox {

// Replaces the file at `path` only when the whole project was written.
// Returns false, with the system's reason in `reason` when given, otherwise.
bool SaveProjectFile(const Project& project, const std::string& path, std::string* reason = nullptr);

// The file's whole text, as SaveProjectFile writes it.
std::string ProjectFileText(const Project& project);

// Reads the file into `project`, which the caller has reset with NewProject.
// Relative source paths are relative to the file's folder (IncludeFile's
// Location says where they lead); paths keep their bytes (project_paths.h).
// Returns false when the file cannot be opened (the project is left alone) or
// a read error cut it short.
bool LoadProjectFile(Project& project, const std::string& path, std::string* reason = nullptr);

// The same reading over text in memory (UTF-8); relative paths stay
// relative to the working directory.
void LoadProjectText(Project& project, std::string_view utf8);

// The project file's number format: leading spaces and tabs, an optional sign,
// then "$" and hex digits, "%" and binary digits, or decimal digits, up to the
// first character that does not fit; no digits read as 0. Wraps at 64 bits.
std::int64_t ReadInteger(std::u16string_view line);

}  // namespace quillbox

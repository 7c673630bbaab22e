// The one project the user edits: its source files, export switches, table of
// contents layout and page colours.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "docengine/doc_store.h"

namespace quillbox {

// red | green << 8 | blue << 16 | alpha << 24; project colours use alpha 0.
using RGBA = std::uint32_t;

constexpr RGBA RGB(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | green << 8 | blue << 16;
}

// A source file and, once scanned, where its documentation lies in the
// project's store.
struct IncludeFile {
  std::u16string Path;  // as chosen or as read from the project file
  // Where the file is when Path is relative to a project file's folder
  // rather than to the working directory (project_paths.h); else empty.
  std::string Location;
  TextRef Title;
  TextRef Author;
  TextRef Version;
  Lines Description;
  Range Procedures;
  Range Enumerations;
  Range Chapters;  // in order of first use, each name once
  Range Structures;
  // The file began with a UTF-16 byte-order mark: it is read as UTF-8 all the
  // same, and gives next to nothing, which the user should be told.
  bool Utf16 = false;
};

struct Project {
  // A list, so that an entry stays at its address while others come and go:
  // the file table's rows refer to their entries.
  std::list<IncludeFile> Files;
  RGBA BGColor = RGB(220, 220, 255);
  RGBA TextColor = RGB(0, 0, 0);
  RGBA LinkColor = RGB(0, 0, 200);
  RGBA LinkVisitedColor = RGB(0, 0, 255);
  RGBA LinkActiveColor = RGB(20, 20, 255);
  RGBA ParameterBGColor = RGB(120, 120, 255);
  RGBA ParameterTextColor = RGB(0, 0, 0);
  RGBA AttributeBGColor = RGB(200, 200, 120);
  RGBA AttributeTextColor = RGB(0, 0, 0);
  RGBA EnumerationBGColor = RGB(120, 255, 120);
  RGBA EnumerationTextColor = RGB(0, 0, 0);
  std::int8_t WriteEnumerations = 1;
  std::int8_t WriteProcedures = 1;
  std::int8_t WriteStructures = 1;
  std::int8_t ReservedFlag1 = 1;
  std::int8_t ReservedFlag2 = 1;
  std::int8_t WriteTOC = 1;
  std::int8_t TocColumns = 5;
  DocStore Docs;  // the documentation of every file, filled by the scan
};

void NewProject(Project& project);
IncludeFile& AddIncludeFile(Project& project, std::u16string_view path);
void RemoveIncludeFile(Project& project, const IncludeFile& entry);
// Positions are 0-based; positions outside the list change nothing.
void SwapIncludeFiles(Project& project, std::size_t i, std::size_t j);
// Empties the entry's documentation, keeping where the file is.
void ForgetDocumentation(IncludeFile& file);
// Empties every entry's documentation, its file-level texts included, and
// gives the store's memory back, so that an export reflects the source files
// as they are now.
void ClearDocumentation(Project& project);

}  // namespace quillbox

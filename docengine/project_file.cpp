/*
 * Reads and writes the project file. Both directions walk the same table of member pointers,
 * kFields, so the order of the values is set in one place; reserved lines and source paths follow.
 * Loading stores each value in the project as its line is read, while saving builds the whole text
 * first and then hands it to the atomic writer.
 */
#include "docengine/project_file.h"

#include <cerrno>
#include <cstring>
#include <variant>

#include "docengine/atomic_file.h"
#include "docengine/line_reader.h"
#include "docengine/project_paths.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

using Field = std::variant<std::int8_t Project::*, RGBA Project::*>;

// The first eighteen lines, in file order.
constexpr Field kFields[] = {
    &Project::WriteTOC,           &Project::ReservedFlag1,      &Project::WriteEnumerations,
    &Project::WriteProcedures,    &Project::WriteStructures,    &Project::ReservedFlag2,
    &Project::TocColumns,         &Project::BGColor,            &Project::TextColor,
    &Project::LinkColor,          &Project::LinkVisitedColor,   &Project::LinkActiveColor,
    &Project::ParameterBGColor,   &Project::ParameterTextColor, &Project::EnumerationBGColor,
    &Project::EnumerationTextColor, &Project::AttributeBGColor, &Project::AttributeTextColor,
};

// These lines are skipped on loading and written empty, so what they held is not carried over.
constexpr int kReservedLines = 10;

// A digit too large for the base gives -1 and so ends the number: "a" in decimal, "2" in binary.
int DigitValue(char16_t c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9') v = c - u'0';
  else if (c >= u'a' && c <= u'f') v = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F') v = c - u'A' + 10;
  return v < base ? v : -1;
}

// `folder` holds the project file; relative paths are relative to it.
void ReadLines(Project& project, LineReader& reader, std::string_view folder) {
  bool first = true;
  for (const Field& field : kFields) {
    const bool read = ReadLine(reader);
    // Some editors begin a UTF-8 file with a byte-order mark; it is no part
    // of the first value, which would otherwise read as 0.
    if (read && first && !reader.Line.empty() && reader.Line[0] == u'\uFEFF') reader.Line.erase(0, 1);
    first = false;
    // Past the end of the file the value is 0, so a short file sets the remaining fields to 0
    // instead of leaving their defaults.
    const std::int64_t value = read ? ReadInteger(reader.Line) : 0;
    // For an 8-bit field 300 becomes 44, and -1 in a colour becomes 0xFFFFFFFF.
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(project.*member)>;
          // Keep the low bits, as the field's width allows.
          project.*member = static_cast<T>(static_cast<std::make_unsigned_t<T>>(value));
        },
        field);
  }
  for (int i = 0; i < kReservedLines; ++i) ReadLine(reader);
  // A path keeps its bytes, whatever they are.
  while (ReadRawLine(reader)) {
    IncludeFile& file = AddIncludeFile(project, PathFromBytes(reader.Bytes));
    // With the project file in "/proj", the line "src/a.inc" keeps that Path and gets the Location
    // "/proj/src/a.inc".
    if (!folder.empty() && !reader.Bytes.empty() && !IsAbsolutePath(reader.Bytes)) {
      file.Location = ResolvePath(folder, reader.Bytes);
    }
  }
}

}  // namespace

std::int64_t ReadInteger(std::u16string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == u'+' || line[i] == u'-')) negative = line[i++] == u'-';
  int base = 10;
  if (i < line.size() && line[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < line.size() && line[i] == u'%') {
    base = 2;
    ++i;
  }
  // Unsigned, so that too many digits wrap around instead of overflowing a signed type, which
  // would be undefined. "-$10" gathers 16 here and is negated below to -16.
  std::uint64_t value = 0;
  for (int d; i < line.size() && (d = DigitValue(line[i], base)) >= 0; ++i) {
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
  }
  if (negative) value = ~value + 1;
  return static_cast<std::int64_t>(value);
}

void LoadProjectText(Project& project, std::string_view utf8) {
  LineReader reader;
  OpenLineReader(reader, utf8);
  ReadLines(project, reader, {});
}

bool LoadProjectFile(Project& project, const std::string& path, std::string* reason) {
  LineReader reader;
  if (!OpenLineReader(reader, path)) {
    if (reason) *reason = OpenErrorText(errno);
    return false;
  }
  ReadLines(project, reader, FolderOf(path));
  CloseLineReader(reader);
  // A read error ends the lines early, so it is looked for afterwards; by then the project already
  // holds what was read.
  if (reader.Error != 0) {
    if (reason) *reason = std::strerror(reader.Error);
    return false;
  }
  return true;
}

std::string ProjectFileText(const Project& project) {
  std::string text;
  for (const Field& field : kFields) {
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(project.*member)>;
          // Colours are written as signed 32-bit numbers: the default background is 16768220, and
          // 0xFFFFFFFF would be "-1", which the loader turns back into the same bits.
          text += std::to_string(static_cast<std::make_signed_t<T>>(project.*member));
        },
        field);
    text += "\r\n";
  }
  for (int i = 0; i < kReservedLines; ++i) text += "\r\n";
  for (const IncludeFile& file : project.Files) {
    text += PathBytes(file.Path);
    text += "\r\n";
  }
  return text;
}

bool SaveProjectFile(const Project& project, const std::string& path, std::string* reason) {
  const std::string text = ProjectFileText(project);
  AtomicFile file;
  // Writing and committing are skipped when the start fails. The comma drops WriteAtomic's own
  // result, so the commit alone decides success.
  const bool ok = BeginAtomicWrite(file, path) && (WriteAtomic(file, text), CommitAtomicWrite(file));
  if (!ok && reason) *reason = AtomicFileErrorText(file);
  return ok;
}

}  // namespace quillbox

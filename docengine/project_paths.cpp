/*
 * Converts paths between the system's bytes and UTF-16 text, and works out which file a project's
 * relative path means. PathFromBytes and PathBytes undo each other, so a path can be held as text
 * and still open the same file. SourceFilePath prefers an entry's Location to its Path, and
 * RebaseRelativePaths sets both when the project moves to another folder.
 */
#include "docengine/project_paths.h"

#include <glib.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "docengine/same_file.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;  // stands for byte 0x80; bytes below are always ASCII
constexpr char16_t kLastEscape = 0xDCFF;

bool IsEscape(std::u16string_view path, std::size_t i) {
  // After a high surrogate the unit is half of a pair, not a byte: U+10080 is D800 DC80.
  return path[i] >= kFirstEscape && path[i] <= kLastEscape && (i == 0 || path[i - 1] < 0xD800 || path[i - 1] > 0xDBFF);
}

}  // namespace

std::u16string PathFromBytes(std::string_view bytes) {
  // GLib refuses NUL bytes, which are ASCII all the same: the slow way then.
  if (g_utf8_validate_len(bytes.data(), bytes.size(), nullptr)) return Utf8ToUtf16(bytes);
  std::u16string path;
  path.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    if (s[i] < 0x80) {
      path += static_cast<char16_t>(s[i++]);
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(s, n, i);
    if (!sequence.Valid) {
      // Only one byte is consumed, and decoding resumes at the next. Byte 0xE9 becomes 0xDCE9,
      // whose low eight bits PathBytes writes back.
      path += static_cast<char16_t>(0xDC00 + s[i++]);
      continue;
    }
    char16_t units[2];
    path.append(units, PutUtf16(sequence.CodePoint, units));
    i += sequence.Length;
  }
  return path;
}

std::string PathBytes(std::u16string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  std::size_t from = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!IsEscape(path, i)) continue;
    AppendUtf16AsUtf8(path.substr(from, i - from), bytes);
    bytes += static_cast<char>(path[i] & 0xFF);
    from = i + 1;
  }
  AppendUtf16AsUtf8(path.substr(from), bytes);
  return bytes;
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string FolderOf(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string_view::npos) return {};
  // For "/a" the folder is "/", not empty, as empty means a bare name.
  return std::string(file.substr(0, slash == 0 ? 1 : slash));
}

std::string ResolvePath(std::string_view folder, std::string_view path) {
  if (folder.empty() || path.empty() || IsAbsolutePath(path)) return std::string(path);
  std::string joined(folder);
  if (joined.back() != '/') joined += '/';
  joined += path;
  return joined;
}

std::string SourceFilePath(const IncludeFile& file) {
  return file.Location.empty() ? PathBytes(file.Path) : file.Location;
}

void RebaseRelativePaths(Project& project, std::string_view folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path base = fs::absolute(fs::path(folder.empty() ? std::string(".") : std::string(folder)), error).lexically_normal();
  if (error) return;
  for (IncludeFile& file : project.Files) {
    const std::string path = PathBytes(file.Path);
    if (path.empty() || IsAbsolutePath(path)) continue;
    // Must be worked out before Location and Path are overwritten below.
    const std::string where = SourceFilePath(file);
    const std::string fromFolder = ResolvePath(folder, path);
    if (fromFolder == where) continue;
    const fs::path target = fs::absolute(fs::path(where), error).lexically_normal();
    if (error) continue;
    // Links may make two spellings one folder.
    if ((base / path).lexically_normal() == target || IsSameFile(fromFolder, where)) continue;
    const fs::path relative = target.lexically_relative(base);
    // Location keeps leading to the file, since the new Path counts from `folder`. For the folder
    // "/a/b" and the file "/a/src/x.inc" the Path becomes "../src/x.inc".
    file.Location = where;
    file.Path = PathFromBytes(relative.empty() ? target.native() : relative.native());
  }
}

}  // namespace quillbox

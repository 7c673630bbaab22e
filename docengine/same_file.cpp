/*
 * Asks the file system whether an output path already names the project file or one of the
 * project's source files, and returns the path of the first input that matches.
 */
#include "docengine/same_file.h"

#include <sys/stat.h>

#include "docengine/project_paths.h"

namespace quillbox {

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // A path that stat fails on matches nothing, not even itself.
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::u16string InputAtOutput(const Project& project, std::u16string_view projectPath, const std::string& outputPath) {
  struct stat output {};
  // A page that does not exist yet cannot be any input.
  if (::stat(outputPath.c_str(), &output) != 0) return {};
  // An empty project path skips this check, leaving just the source files.
  if (!projectPath.empty() && IsSameFile(PathBytes(projectPath), outputPath)) return std::u16string(projectPath);
  for (const IncludeFile& file : project.Files) {
    if (IsSameFile(SourceFilePath(file), outputPath)) return file.Path;
  }
  return {};
}

}  // namespace quillbox

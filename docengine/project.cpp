#include "docengine/project.h"

#include <iterator>
#include <utility>

namespace quillbox {

void NewProject(Project& project) { project = Project{}; }

IncludeFile& AddIncludeFile(Project& project, std::u16string_view path) {
  IncludeFile& entry = project.Files.emplace_back();
  entry.Path = path;
  return entry;
}

void RemoveIncludeFile(Project& project, const IncludeFile& entry) {
  for (auto it = project.Files.begin(); it != project.Files.end(); ++it) {
    if (&*it == &entry) {
      project.Files.erase(it);
      return;
    }
  }
}

void SwapIncludeFiles(Project& project, std::size_t i, std::size_t j) {
  const std::size_t n = project.Files.size();
  if (i >= n || j >= n || i == j) return;
  // The splices below need a before b; with b just before a they would do nothing.
  if (i > j) std::swap(i, j);
  auto a = std::next(project.Files.begin(), static_cast<std::ptrdiff_t>(i));
  auto b = std::next(project.Files.begin(), static_cast<std::ptrdiff_t>(j));
  // Swap positions, not contents, so each row keeps referring to its entry.
  auto afterB = std::next(b);
  project.Files.splice(a, project.Files, b);
  project.Files.splice(afterB, project.Files, a);
}

void ForgetDocumentation(IncludeFile& file) {
  std::u16string path = std::move(file.Path);
  std::string location = std::move(file.Location);
  file = IncludeFile{};
  file.Path = std::move(path);
  file.Location = std::move(location);
}

void ClearDocumentation(Project& project) {
  for (IncludeFile& file : project.Files) ForgetDocumentation(file);
  project.Docs = DocStore{};
}

}  // namespace quillbox

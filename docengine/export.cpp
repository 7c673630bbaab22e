#include "docengine/export.h"

#include <sys/stat.h>

#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "docengine/html_writer.h"
#include "docengine/project_paths.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"

namespace quillbox {

namespace {

void ShiftFile(IncludeFile& file, const StoreOffsets& at) {
  for (TextRef* text : {&file.Title, &file.Author, &file.Version}) text->Chunk += at.Chunks;
  Shift(file.Description, at.Pieces);
  file.Procedures.First += at.Procedures;
  file.Enumerations.First += at.Enumerations;
  file.Chapters.First += at.Chapters;
  file.Structures.First += at.Structures;
}

// Sources of this many bytes fill several blocks of each store.
constexpr std::uint64_t kLargeExport = std::uint64_t{8} << 20;

// What the sources hold together, as far as they can be looked at.
std::uint64_t SourceBytes(const std::vector<IncludeFile*>& files) {
  std::uint64_t total = 0;
  for (const IncludeFile* file : files) {
    struct stat st {};
    if (::stat(SourceFilePath(*file).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      total += static_cast<std::uint64_t>(st.st_size);
    }
  }
  return total;
}

struct ScanOutcome {
  bool Opened = false;
  std::string Reason;
};

// The files not yet scanned are [Front, Back): one thread takes them from the
// front, the other from the back, so both are busy until they meet however
// the sizes fall.
struct Claims {
  std::mutex Lock;
  std::size_t Front = 0;
  std::size_t Back = 0;
};

enum class From { Front, Back };

// After a failure, neither thread takes another file.
void StopClaims(Claims& claims) {
  const std::lock_guard lock(claims.Lock);
  claims.Back = claims.Front;
}

void ScanFiles(DocStore& store, const std::vector<IncludeFile*>& files, Claims& claims, From from,
               std::vector<ScanOutcome>& outcomes, ProjectDiagnostics* diagnostics) {
  LineReader reader;
  for (;;) {
    std::size_t i = 0;
    {
      const std::lock_guard lock(claims.Lock);
      if (claims.Front >= claims.Back) return;
      i = from == From::Front ? claims.Front++ : --claims.Back;
    }
    FileDiagnostics* d = diagnostics ? &diagnostics->Files[i] : nullptr;
    if (d) d->Blocks = &diagnostics->Blocks[from == From::Front ? 0 : 1];
    outcomes[i].Opened = ScanIncludeFile(store, *files[i], reader, &outcomes[i].Reason, d);
  }
}

}  // namespace

bool ExportDocumentation(Project& project, const std::string& outputPath,
                         const UnopenedFileHandler& onUnopened, std::string* reason,
                         ProjectDiagnostics* diagnostics, const PageExtras& extras) {
  ClearDocumentation(project);
  // Nothing asked for costs nothing.
  if (diagnostics && diagnostics->Kinds == 0 && !diagnostics->CountCoverage) diagnostics = nullptr;
  if (diagnostics) PrepareDiagnostics(*diagnostics, project);
  std::vector<IncludeFile*> files;
  for (IncludeFile& file : project.Files) files.push_back(&file);
  std::vector<ScanOutcome> outcomes(files.size());
  const bool large = SourceBytes(files) >= kLargeExport;
  if (large) ExpectLargeStore(project.Docs);
  // What the checks keep grows with the sources, as the store does.
  if (diagnostics && large) {
    for (RecordBlocks& blocks : diagnostics->Blocks) blocks.LargeFromStart = true;
  }

  // Files are scanned on two cores, each into a store of its own; the
  // second store then joins the project's without being copied. Its files
  // are the last ones, scanned from the end back: a file's records are one
  // range wherever it stands in its store.
  Claims claims;
  claims.Back = files.size();
  DocStore second;
  if (large) ExpectLargeStore(second);
  std::exception_ptr failure;
  std::thread worker;
  if (files.size() > 1) {
    try {
      worker = std::thread([&] {
        try {
          ScanFiles(second, files, claims, From::Back, outcomes, diagnostics);
        } catch (...) {
          failure = std::current_exception();
          StopClaims(claims);
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: this one does it all.
    }
  }
  try {
    ScanFiles(project.Docs, files, claims, From::Front, outcomes, diagnostics);
  } catch (...) {
    StopClaims(claims);
    if (worker.joinable()) worker.join();
    throw;
  }
  if (worker.joinable()) {
    worker.join();
    if (failure) std::rethrow_exception(failure);
    const StoreOffsets at = AppendStore(project.Docs, std::move(second));
    for (std::size_t i = claims.Back; i < files.size(); ++i) ShiftFile(*files[i], at);
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!outcomes[i].Opened && onUnopened) onUnopened(*files[i], outcomes[i].Reason);
  }
  if (!diagnostics) return WriteDocumentation(project, outputPath, reason, extras);
  // The checks over the whole project only read it, as the writer does: they
  // run on the second core while the page is written.
  const auto check = [&] {
    CheckProject(project, outputPath, *diagnostics);
    if (diagnostics->Checked) diagnostics->Checked(*diagnostics);
  };
  std::exception_ptr checkFailure;
  std::thread checker;
  try {
    checker = std::thread([&] {
      try {
        check();
      } catch (...) {
        checkFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    check();
  }
  bool written = false;
  try {
    written = WriteDocumentation(project, outputPath, reason, extras);
  } catch (...) {
    if (checker.joinable()) checker.join();
    throw;
  }
  if (checker.joinable()) checker.join();
  if (checkFailure) std::rethrow_exception(checkFailure);
  return written;
}

}  // namespace quillbox

// Writes a file through a temporary file in the target's folder that is
// renamed over the target at the end, so a failed or interrupted write never
// destroys what was there before. The temporary file is anonymous until the
// commit where the file system allows, so a killed program leaves nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "docengine/early_flush.h"

namespace quillbox {

struct AtomicFile {
  int Fd = -1;
  std::string TargetPath;
  std::string TempPath;
  int Error = 0;  // errno of the first failure, 0 while all went well
  bool Anonymous = false;  // an O_TMPFILE file, named only at the commit
  bool Named = false;      // TempPath exists in the folder and must go on failure
  std::unique_ptr<EarlyFlush> Flush;  // set for a file flushed as it is written
};

// Creates the temporary file; false with file.Error set when it cannot.
bool BeginAtomicWrite(AtomicFile& file, const std::string& path);
// For a large file: flushes what is written on a thread of its own as the
// writing goes on. Without a thread to be had, the file is flushed at the end.
void FlushWhileWriting(AtomicFile& file);
// Failures are remembered and reported by CommitAtomicWrite.
void WriteAtomic(AtomicFile& file, std::string_view bytes);
// Flushes, renames over the target and returns whether everything succeeded;
// on failure the temporary file is removed and the target left as it was.
bool CommitAtomicWrite(AtomicFile& file);
void AbortAtomicWrite(AtomicFile& file);

// The system's text for file.Error.
std::string AtomicFileErrorText(const AtomicFile& file);

}  // namespace quillbox

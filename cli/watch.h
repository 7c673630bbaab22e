// quillbox-export --watch: export, then export again whenever the project file
// or a source changes, until interrupted.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace quillbox {

// One export. It returns the exit status an export alone would have, fills
// `inputs` with the files it was made from (the project file first, if any),
// even when it fails, and `warnings` with how many warnings it printed.
using WatchedExport = std::function<int(std::vector<std::string>& inputs, std::size_t& warnings)>;

// Runs `run`, then waits without using the processor for a change to one of
// its inputs, and runs it again half a second after a change at most; changes
// that come together give one export. Each export prints one line to `out`.
// Files are watched through their folders, so a file deleted and made again,
// or replaced by a rename as editors save, is still watched. Returns 0 when
// interrupted (Control+C, or SIGTERM), 2 when watching cannot be set up.
int WatchAndExport(const WatchedExport& run, std::ostream& out, std::ostream& err);

}  // namespace quillbox

// A seeded generator of PureBasic sources with ";@" documentation tags, for
// benchmarks. The same options give the same bytes with every standard
// library: the engine is mt19937_64 (fully specified) and every draw from it
// is reduced by hand rather than through std:: distributions (which are not).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillbox::bench {

struct CorpusOptions {
  std::uint64_t Seed = 1;
  std::uint64_t Bytes = 50'000'000;  // whole corpus, spread evenly over the files
  std::size_t Files = 500;
};

struct CorpusFile {
  std::string Name;  // "0012_canvas.pbi": sorting by name keeps the corpus order
  std::string Text;
};

// File `index` of the corpus. It depends only on the seed, the index and the
// per-file size, so the first files of a larger corpus with the same per-file
// size are the same files. A file holds exactly its share of the bytes unless
// the share is smaller than its header.
CorpusFile GenerateCorpusFile(const CorpusOptions& options, std::size_t index);

// Writes every file into `folder`, creating it if needed, and returns the
// paths in corpus order. Throws std::runtime_error when a file cannot be
// written.
std::vector<std::string> WriteCorpus(const CorpusOptions& options, const std::string& folder);

// A whole non-negative decimal number, as the benchmark programs take them.
bool ParseNumber(const char* text, std::uint64_t& value);

}  // namespace quillbox::bench

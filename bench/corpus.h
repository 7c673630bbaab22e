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

// What the files look like. Each shape costs an exporter differently, so a
// benchmark that uses only one can hide a slow path.
enum class CorpusShape {
  // The original mix: blocks of every kind, a tag every seven lines or so;
  // the page is about 0.6 times the sources.
  Current,
  // Modules as people write them: mostly code and comments, a tag every ten
  // lines or so, short files.
  Modules,
  // Short procedures carrying many tags each (parameters, attributes, events,
  // links, code and description lines): the page is larger than the sources.
  TagDense,
};

struct CorpusOptions {
  std::uint64_t Seed = 1;
  std::uint64_t Bytes = 50'000'000;  // whole corpus, spread evenly over the files
  std::size_t Files = 500;
  CorpusShape Shape = CorpusShape::Current;
};

// The shape's usual size: Current and TagDense 500 files of 100 kB, Modules
// 800 files of 25 kB.
CorpusOptions DefaultCorpus(CorpusShape shape, std::uint64_t seed = 1);

// "current", "modules", "tag-dense".
const char* ShapeName(CorpusShape shape);
bool ParseShape(const char* name, CorpusShape& shape);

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

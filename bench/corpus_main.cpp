// quillbox-corpus: writes the benchmark corpus into a folder.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "bench/corpus.h"

namespace {

// Returns 2 so that main can return the call directly; a corpus that cannot be written ends with 1
// instead.
int Usage() {
  std::cerr << "usage: quillbox-corpus [--shape current|modules|tag-dense] [--seed N] [--bytes B] [--files F] --out DIR\n"
               "  defaults: --shape current --seed 1 --bytes 50000000 --files 500\n"
               "            (modules: --bytes 20000000 --files 800)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  quillbox::bench::CorpusOptions options;
  quillbox::bench::CorpusShape shape = quillbox::bench::CorpusShape::Current;
  // Kept apart from `options` until the loop ends, so that --bytes or --files may stand before
  // --shape and still override that shape's defaults.
  std::optional<std::uint64_t> bytes;  // the shape's own unless given
  std::optional<std::size_t> files;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Every option takes a value, so a last argument without one is refused here, and argv[i + 1]
    // exists in all the branches below.
    if (i + 1 >= argc) return Usage();
    std::uint64_t number = 0;
    if (arg == "--out") {
      out = argv[++i];
    } else if (arg == "--shape" && quillbox::bench::ParseShape(argv[i + 1], shape)) {
      ++i;
    } else if (arg == "--seed" && quillbox::bench::ParseNumber(argv[i + 1], number)) {
      options.Seed = number;
      ++i;
    } else if (arg == "--bytes" && quillbox::bench::ParseNumber(argv[i + 1], number)) {
      bytes = number;
      ++i;
    } else if (arg == "--files" && quillbox::bench::ParseNumber(argv[i + 1], number) && number > 0) {
      files = static_cast<std::size_t>(number);
      ++i;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  // Replaces the whole struct, hence the seed passed through and the overrides applied afterwards.
  // An override leaves the other default alone: --shape modules --files 100 keeps 20,000,000
  // bytes, so each file grows from 25 kB to 200 kB.
  options = quillbox::bench::DefaultCorpus(shape, options.Seed);
  if (bytes) options.Bytes = *bytes;
  if (files) options.Files = *files;
  try {
    const auto paths = quillbox::bench::WriteCorpus(options, out);
    std::uintmax_t total = 0;
    // Measured on disk rather than taken from the options; file_size throws on failure, which the
    // handler below reports.
    for (const auto& path : paths) total += std::filesystem::file_size(path);
    std::cout << paths.size() << " files, " << total << " bytes in " << out << "\n";
  } catch (const std::exception& e) {
    std::cerr << "quillbox-corpus: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// quillbox-corpus: writes the benchmark corpus into a folder.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/corpus.h"

namespace {

int Usage() {
  std::cerr << "usage: quillbox-corpus [--seed N] [--bytes B] [--files F] --out DIR\n"
               "  defaults: --seed 1 --bytes 50000000 --files 500\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  quillbox::bench::CorpusOptions options;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    std::uint64_t number = 0;
    if (arg == "--out") {
      out = argv[++i];
    } else if (arg == "--seed" && quillbox::bench::ParseNumber(argv[i + 1], number)) {
      options.Seed = number;
      ++i;
    } else if (arg == "--bytes" && quillbox::bench::ParseNumber(argv[i + 1], number)) {
      options.Bytes = number;
      ++i;
    } else if (arg == "--files" && quillbox::bench::ParseNumber(argv[i + 1], number) && number > 0) {
      options.Files = static_cast<std::size_t>(number);
      ++i;
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();
  try {
    const auto paths = quillbox::bench::WriteCorpus(options, out);
    std::uintmax_t total = 0;
    for (const auto& path : paths) total += std::filesystem::file_size(path);
    std::cout << paths.size() << " files, " << total << " bytes in " << out << "\n";
  } catch (const std::exception& e) {
    std::cerr << "quillbox-corpus: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

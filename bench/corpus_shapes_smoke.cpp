// Checks what the export benchmark's shapes promise: each is reproducible and
// exactly sized, modules are mostly code with a tag every ten lines or so,
// and tag-dense sources are mostly tags.
#include <cstdio>
#include <string>

#include "bench/corpus.h"

namespace {

using quillbox::bench::CorpusOptions;
using quillbox::bench::CorpusShape;

int failures = 0;

// Counts a failure and carries on, so one run reports every broken promise; main turns the count
// into the exit status.
void Expect(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    ++failures;
  }
}

struct Counts {
  std::size_t Bytes = 0, Lines = 0, Tags = 0, Comments = 0;
};

// Generates each file in memory and sorts its lines into tags, other comments and the rest. Only
// the first non-blank character decides, so a comment after code on the same line leaves that line
// in the rest.
Counts Count(const CorpusOptions& options) {
  Counts c;
  for (std::size_t i = 0; i < options.Files; ++i) {
    const std::string text = quillbox::bench::GenerateCorpusFile(options, i).Text;
    c.Bytes += text.size();
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      // A last line without a line end still counts; start then passes the size and ends the loop.
      if (end == std::string::npos) end = text.size();
      // The search stops at a line feed, so an empty line gives first == end and counts as neither
      // tag nor comment.
      const std::size_t first = text.find_first_not_of(" \t", start);
      if (first < end && text[first] == ';') ++(text.compare(first, 2, ";@") == 0 ? c.Tags : c.Comments);
      ++c.Lines;
      start = end + 1;
    }
  }
  return c;
}

}  // namespace

int main() {
  for (const CorpusShape shape : {CorpusShape::Modules, CorpusShape::TagDense}) {
    const std::string name = quillbox::bench::ShapeName(shape);
    CorpusOptions options = quillbox::bench::DefaultCorpus(shape, 5);
    // Keeps the shape's file size with only 12 files: for modules 25,000 * 12 + 7 = 300,007 bytes.
    // The 7 do not divide evenly, so the exact size check also covers the remainder.
    options.Bytes = options.Bytes / options.Files * 12 + 7;
    options.Files = 12;
    CorpusOptions otherSeed = options;
    otherSeed.Seed = 6;
    const auto file = quillbox::bench::GenerateCorpusFile(options, 3);
    Expect(quillbox::bench::GenerateCorpusFile(options, 3).Text == file.Text, name + ": the same seed gives the same file");
    Expect(quillbox::bench::GenerateCorpusFile(otherSeed, 3).Text != file.Text, name + ": another seed gives another file");
    // Starts as a shape the loop never tests, so a parse that succeeds without setting it is
    // caught.
    CorpusShape parsed = CorpusShape::Current;
    Expect(quillbox::bench::ParseShape(name.c_str(), parsed) && parsed == shape, name + ": its name reads back");

    const Counts c = Count(options);
    Expect(c.Bytes == options.Bytes, name + ": the corpus has exactly the bytes asked for");
    // Without any tags this is infinite and fails the upper bound below.
    const double linesPerTag = static_cast<double>(c.Lines) / static_cast<double>(c.Tags);
    if (shape == CorpusShape::Modules) {
      Expect(linesPerTag > 8 && linesPerTag < 14, name + ": a tag every ten lines or so");
      // Code here means every line that is neither kind of comment, blank lines included.
      Expect(c.Lines - c.Tags - c.Comments > c.Lines / 2, name + ": mostly code");
    } else {
      Expect(c.Tags > c.Lines / 2, name + ": mostly tags");
    }
    std::printf("%s: %zu bytes, %zu lines, a tag every %.1f lines\n", name.c_str(), c.Bytes, c.Lines, linesPerTag);
  }
  return failures == 0 ? 0 : 1;
}

// Checks the properties the benchmark figures rely on: the corpus is
// reproducible, sized as asked, and holds blocks and tags the scanner records.
#include <cstdio>
#include <string>

#include "bench/corpus.h"
#include "docengine/project.h"
#include "docengine/tag_scanner.h"

namespace {

int failures = 0;

void Expect(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  using quillbox::bench::CorpusOptions;
  using quillbox::bench::GenerateCorpusFile;

  // Seed, bytes, files: 1,200,011 bytes over 30 files is 40,000 each with 11 left over, so the
  // total below also proves that the remainder is handed out.
  const CorpusOptions options{7, 30 * 40'000 + 11, 30};
  const CorpusOptions fewer{7, 3 * 40'001, 3};  // the same share as the first files above
  const CorpusOptions otherSeed{8, options.Bytes, options.Files};

  std::size_t total = 0;
  std::size_t procedures = 0, parameters = 0, constants = 0, structures = 0, chapters = 0, named = 0;
  bool crlf = false, lf = false, nonAscii = false;
  for (std::size_t i = 0; i < options.Files; ++i) {
    const auto file = GenerateCorpusFile(options, i);
    total += file.Text.size();
    if (i < 3) {
      // Three files are enough here, and `fewer` has no more than that.
      const auto again = GenerateCorpusFile(options, i);
      Expect(again.Text == file.Text && again.Name == file.Name, "the same seed gives the same file");
      Expect(GenerateCorpusFile(otherSeed, i).Text != file.Text, "another seed gives another file");
      const auto few = GenerateCorpusFile(fewer, i);
      Expect(few.Text == file.Text && few.Name == file.Name, "a file does not depend on the number of files");
    }
    // Looks at the byte before each line feed to tell the two line ends apart; p > 0 guards a text
    // that starts with a line feed.
    for (std::size_t p = file.Text.find('\n'); p != std::string::npos; p = file.Text.find('\n', p + 1)) {
      (p > 0 && file.Text[p - 1] == '\r' ? crlf : lf) = true;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and never
    // pass the comparison.
    for (const char c : file.Text) nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;

    // A fresh project for each file keeps the store down to that file's records. The loops below
    // walk the whole store, so a shared project would count earlier files again in each round.
    quillbox::Project project;
    quillbox::IncludeFile& entry = quillbox::AddIncludeFile(project, u"corpus.pb");
    quillbox::ScanIncludeText(project, entry, file.Text);
    const quillbox::DocStore& store = project.Docs;
    procedures += entry.Procedures.Count;
    for (std::uint32_t p = 0; p < store.Procedures.Size; ++p) parameters += store.Procedures[p].Parameters.Count;
    for (std::uint32_t e = 0; e < store.Enumerations.Size; ++e) {
      constants += store.Enumerations[e].Constants.Count;
      // Counted apart from the constants, since an enumeration may have no name.
      named += store.Enumerations[e].Name.Empty() ? 0 : 1;
    }
    structures += entry.Structures.Count;
    chapters += entry.Chapters.Count;
  }
  // Holds only because each file's share is larger than its header; a smaller share would not be
  // met exactly.
  Expect(total == options.Bytes, "the corpus has exactly the bytes asked for");
  Expect(crlf && lf, "both CR LF and LF line ends occur");
  Expect(nonAscii, "some non-ASCII text occurs");
  // More than 300 procedures, an average above ten a file, and more than one parameter each on
  // average.
  Expect(procedures > 30 * 10 && parameters > procedures, "procedures with parameters are recorded");
  Expect(constants > 0 && named > 0, "named enumerations with constants are recorded");
  Expect(structures > 0 && chapters > 0, "structures and chapters are recorded");

  if (failures == 0) {
    std::printf("corpus smoke test passed: %zu bytes, %zu procedures, %zu constants\n", total, procedures, constants);
  }
  return failures == 0 ? 0 : 1;
}

// What an export tells the author about their sources: tags unknown or
// ignored where they stand, links that lead nowhere, parameters that do not
// exist, blocks started or left open by mistake, anchors taken twice, images
// that are not there, and what is left undocumented. The scanner reports
// what it met while reading each line once; the checks that need the whole
// project run after the scan. Nothing here changes what is recorded or the
// page.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "docengine/block_memory.h"

#include "docengine/declaration_parameters.h"
#include "docengine/landmarks.h"
#include "docengine/project.h"

namespace quillbox {

enum class DiagnosticKind : std::uint8_t {
  UnknownTag,
  IgnoredTag,
  BrokenLink,
  UnknownParameter,
  BlockStart,
  UnclosedBlock,
  DuplicateAnchor,
  MissingImage,
  Undocumented,
};
inline constexpr unsigned kDiagnosticKindCount = 9;

// A set of kinds, one bit each.
using DiagnosticSet = std::uint32_t;
constexpr DiagnosticSet Only(DiagnosticKind kind) { return DiagnosticSet{1} << static_cast<unsigned>(kind); }
inline constexpr DiagnosticSet kAllDiagnostics = (DiagnosticSet{1} << kDiagnosticKindCount) - 1;
// What is on unless asked otherwise: everything but what is undocumented.
inline constexpr DiagnosticSet kDefaultDiagnostics = kAllDiagnostics & ~Only(DiagnosticKind::Undocumented);

// The kind's short name on the command line: "unknown-tag", "broken-link", ...
std::string_view DiagnosticName(DiagnosticKind kind);
bool DiagnosticFromName(std::string_view name, DiagnosticKind& kind);

struct Diagnostic {
  std::uint32_t Line = 0;    // 1-based
  std::uint32_t Column = 0;  // 1-based, in characters as an editor shows them
  DiagnosticKind Kind = DiagnosticKind::UnknownTag;
  std::string_view Message;  // kept as long as the ProjectDiagnostics it is in
};

// Documented items out of all, for one file or a whole project.
struct CoverageCounts {
  std::uint32_t Procedures = 0, DocumentedProcedures = 0;
  std::uint32_t Parameters = 0, DocumentedParameters = 0;
  std::uint32_t Structures = 0, DocumentedStructures = 0;
  std::uint32_t Enumerations = 0, DocumentedEnumerations = 0;
  CoverageCounts& operator+=(const CoverageCounts& other);
};

// Where a block starts or a tag's value begins.
struct Place {
  std::uint32_t Line = 0;
  std::uint32_t Column = 0;
};

// Memory for what a scan keeps for later: one for each core that scans.
using RecordBlocks = BlockMemory;

// `bytes` (at most a large page) at an address aligned for any record.
void* TakeBytes(RecordBlocks& blocks, std::size_t bytes);
// A copy of `text` that lives as long as the blocks.
std::string_view KeepText(RecordBlocks& blocks, std::string_view text);

// A list of records in segments of 8, 16, 32, ... up to 4096 records from
// RecordBlocks: a short list takes little, a long one is never copied.
template <typename T>
class BlockList {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  std::uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::uint32_t i) { return At(i); }
  const T& operator[](std::uint32_t i) const { return const_cast<BlockList*>(this)->At(i); }
  T& back() { return At(size_ - 1); }
  void push_back(RecordBlocks& blocks, const T& record) {
    if (room_ == 0) [[unlikely]] Grow(blocks);
    *next_++ = record;
    --room_;
    ++size_;
  }

 private:
  static constexpr std::uint32_t kFirst = 8, kDoublings = 9, kLast = kFirst << kDoublings;  // 4096
  static constexpr std::uint32_t kGrown = kFirst * ((1u << kDoublings) - 1);  // records before the first full segment
  static constexpr std::uint32_t kFirstTable = 4;  // segments: up to 120 records
  static std::uint32_t Capacity(std::size_t segment) {
    return segment < kDoublings ? kFirst << segment : kLast;
  }
  static std::pair<std::size_t, std::uint32_t> Locate(std::uint32_t i) {
    if (i >= kGrown) return {kDoublings + (i - kGrown) / kLast, (i - kGrown) % kLast};
    const std::size_t segment = std::bit_width(i / kFirst + 1) - 1;
    return {segment, i - kFirst * ((1u << segment) - 1)};
  }
  // The next segment, when the last is full: where the list's size says, as
  // Locate finds it. The table of segments is in the blocks too, made anew
  // twice as long when full: a list costs no allocation of its own.
  [[gnu::noinline]] void Grow(RecordBlocks& blocks) {
    const std::size_t segment = size_ == 0 ? 0 : Locate(size_ - 1).first + 1;
    if (segment == 0 || (segment >= kFirstTable && std::has_single_bit(segment))) {
      const std::size_t length = segment == 0 ? kFirstTable : 2 * segment;
      T** table = static_cast<T**>(TakeBytes(blocks, length * sizeof(T*)));
      for (std::size_t k = 0; k < segment; ++k) table[k] = table_[k];
      table_ = table;
    }
    next_ = static_cast<T*>(TakeBytes(blocks, Capacity(segment) * sizeof(T)));
    room_ = Capacity(segment);
    table_[segment] = next_;
  }
  T& At(std::uint32_t i) {
    const auto [segment, offset] = Locate(i);
    return table_[segment][offset];
  }
  // Small, as every file has a few: 24 bytes.
  T** table_ = nullptr;
  T* next_ = nullptr;  // where the next record goes, in the last segment
  std::uint32_t size_ = 0;
  std::uint32_t room_ = 0;  // records the last segment still has room for
};

// A link or image tag, kept for the checks over the whole project. Its
// value is the one the scanner recorded (a link's target, an image's
// address): the file's links and images are kept in the order the scanner
// recorded them, so a tag's place in its list finds its record. Only a
// link's kind is kept here.
struct TagUse {
  std::uint32_t Line = 0;
  std::uint32_t Column = 0;        // the value's first character
  std::uint32_t TargetColumn = 0;  // a link's target
  // A link's kind, with its space: none (0), one of the few nearly every
  // link is written with (diagnostics.cpp), or another kept in the file's
  // LinkKinds, in order. A number: links are many.
  std::uint32_t Kind = 0;
};

// The scan's notes on the current procedure: its declaration line, kept
// until a tag needs it read, and once read the parameters it declares (as
// slices of the kept line). Apart from the file's other findings, as only
// the scan needs them: a project of many files then stays small.
struct ProcedureNotes {
  // Its ';@param' tags are checked after the scan, against the declaration
  // as the store keeps it (the procedure's syntax, which then holds the
  // declaration's parameter list unchanged): nothing kept or read now.
  bool Deferred = false;
  bool Pending = false;  // kept, not read yet
  bool Known = false;    // read, and its parameter list closes on the line
  bool Wide = false;     // kept in Units rather than Bytes
  std::size_t Keyword = 0;
  std::string Bytes;
  std::u16string Units;
  Declaration Parsed;
  std::vector<bool> Documented;  // for each parameter, when coverage or -Wundocumented asks
};

// What the scan of one file noticed.
struct FileDiagnostics {
  DiagnosticSet Kinds = 0;
  bool CountCoverage = false;
  BlockList<Diagnostic> Found;
  std::unique_ptr<std::vector<std::string>> LongMessages;  // those too long to copy into the blocks
  CoverageCounts Coverage;

  // Where the scan keeps what follows: the blocks of its core, or the
  // file's own when it was given none.
  RecordBlocks* Blocks = nullptr;
  std::unique_ptr<RecordBlocks> OwnBlocks;

  // For the checks over the whole project: where each block starts, in the
  // order of the file's records, and its link and image tags.
  BlockList<Place> Procedures, Enumerations, Structures;
  BlockList<TagUse> Links, Images;
  BlockList<std::string_view> LinkKinds;
  // When the ';@param' tags are checked after the scan: where each one's
  // value is, in the order of the file's parameter records, as its line
  // after its procedure's start (bits 8 and up) and its column (bits 0 to
  // 7); 0 for one checked during the scan. Small: tags are many.
  BlockList<std::uint32_t> ParameterTags;

  // The scan's own state: where the blocks open began and, from the first
  // procedure to the end of the file's scan, the current one's notes.
  std::array<Place, 3> OpenAt{};  // enumeration, structure, procedure
  std::unique_ptr<ProcedureNotes> Notes;
};

// The diagnostics of one export: which kinds are on and, per file of the
// project in order, what was found.
struct ProjectDiagnostics {
  DiagnosticSet Kinds = kDefaultDiagnostics;
  bool CountCoverage = false;
  std::vector<FileDiagnostics> Files;
  std::array<RecordBlocks, 2> Blocks;  // one for each core that scans
  // Called once everything is found, on the thread that ran the checks over
  // the project, which may be while the page is still being written: what
  // reports the findings then costs the user no wait. Not called when the
  // scan or the checks failed.
  std::function<void(const ProjectDiagnostics&)> Checked;
};

// One FileDiagnostics per file of the project, empty, with the kinds on.
void PrepareDiagnostics(ProjectDiagnostics& diagnostics, const Project& project);

// After every file was scanned: links, anchors and images, which need the
// whole project and the page's place.
void CheckProject(const Project& project, const std::string& pagePath, ProjectDiagnostics& diagnostics);

struct LocatedDiagnostic {
  const IncludeFile* File = nullptr;
  const Diagnostic* Found = nullptr;
};

// Every diagnostic, in file (project order) and line order, each once.
std::vector<LocatedDiagnostic> SortedDiagnostics(const Project& project, const ProjectDiagnostics& diagnostics);
// The same, handed to `visit` one by one with no more than one file's held
// at a time: for printing thousands while the page is written.
void VisitSortedDiagnostics(const Project& project, const ProjectDiagnostics& diagnostics,
                            const std::function<void(const LocatedDiagnostic&)>& visit);

// "path:line:column: warning: message [-Wkind]", as compilers write them.
std::string CompilerForm(const LocatedDiagnostic& diagnostic);
void AppendCompilerForm(const LocatedDiagnostic& diagnostic, std::string& out);
// The same with the file's path given, as SourceFilePath gives it.
void AppendCompilerForm(const LocatedDiagnostic& diagnostic, std::string_view path, std::string& out);

CoverageCounts TotalCoverage(const ProjectDiagnostics& diagnostics);

// ---- for the scanner --------------------------------------------------

enum : unsigned { kInEnumeration = 0, kInStructure = 1, kInProcedure = 2 };
constexpr unsigned BlockBit(unsigned kind) { return 1u << kind; }
enum : unsigned { kReadByEnumeration = 1, kReadByStructure = 2, kReadByProcedure = 4, kReadAtFileLevel = 8 };

// What the scanner did with a line that could change anything.
struct LineFacts {
  std::uint32_t Line = 0;
  // Sets of blocks, bit k for kind k (kInEnumeration, ...): plain masks, as
  // every line that matters is tested for a change.
  unsigned WasIn = 0;    // blocks open before the line
  unsigned Started = 0;  // blocks the line started
  unsigned IsIn = 0;     // blocks open after it
  unsigned ReadBy = 0;            // the steps that read its tag
  std::u16string_view Matched;    // the keyword a rule took the tag by, if one did
};

template <typename Char>
void NoteLineFully(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                   const DocStore& store);

// The checks of a ';@param', ';@link' or ';@image' tag read as written, on a
// line that starts and ends no block: all NoteLineFully would do for it.
template <typename Char>
void NoteParameterTag(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                      const DocStore& store);
template <typename Char>
void NoteLinkTag(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                 bool image);
// Whether the line's "Structure" (the scanner's landmark) is one the checks
// look at: not one after a space (in text, or a block's start), at the
// line's start or ending a structure. Many lines of text hold the word.
template <typename Char>
inline bool StructureToLookAt(std::basic_string_view<Char> line, const Landmarks& m) {
  return m.Structure != Landmarks::npos && m.Structure != 0 && !m.EndStructure && line[m.Structure - 1] != Char{' '};
}

// A line that starts or ends a block, or holds "Structure": what
// NoteLineFully would do, with the lines nearly every block starts and ends
// with passed over or sent straight to their check.
template <typename Char>
void NoteBlockLine(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m, const LineFacts& facts,
                   const DocStore& store);

// Most lines are tags read as written inside a block that goes on: those of
// no kind the checks keep are passed over here, without a call, and those
// of a kind they keep go straight to their check.
template <typename Char>
[[gnu::always_inline]] inline void NoteLine(FileDiagnostics& d, std::basic_string_view<Char> line, const Landmarks& m,
                                            const LineFacts& facts, const DocStore& store) {
  const bool blockChanges = ((facts.WasIn ^ facts.IsIn) | facts.Started) != 0;
  if (blockChanges || m.Structure != Landmarks::npos) [[unlikely]] {
    if (blockChanges || StructureToLookAt(line, m)) return NoteBlockLine(d, line, m, facts, store);
  }
  if (m.Tag == Landmarks::npos) return;
  const std::u16string_view matched = facts.Matched;
  if (!matched.empty()) {
    const char16_t first = matched[0];
    if (first == u' ') return;  // the text tag, always read as written
    const std::size_t after = m.Tag + 2 + matched.size();
    if (after >= line.size() || !IsNameChar(line[after])) {
      // Of the scanner's keywords only "param", "link" and "image" begin so.
      if (first == u'p') {
        NoteParameterTag(d, line, m, facts, store);
      } else if (first == u'l' || first == u'i') {
        NoteLinkTag(d, line, m, facts, first == u'i');
      }
      return;
    }
  }
  NoteLineFully(d, line, m, facts, store);
}

// At the end of the file: the blocks still open, bit BlockBit(kind) of
// `open` for each kind.
void NoteEnd(FileDiagnostics& d, std::uint32_t lines, unsigned open, const DocStore& store);

}  // namespace quillbox

// Where the documentation of a project's sources lives between the scan and
// the page: texts as UTF-8 in an append-only arena, every record small and of
// fixed size, and lists that grow in segments, so that nothing is ever moved
// or copied once stored and a whole scan is a handful of allocations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "docengine/block_memory.h"
#include "docengine/byte_buffer.h"

namespace quillbox {

inline constexpr std::uint32_t kNoRecord = UINT32_MAX;

// A text in the arena: chunk, offset in it and length.
struct TextRef {
  std::uint32_t Chunk = 0;
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
  bool Empty() const { return Length == 0; }
};

// A text of several pieces, chained through the store's Pieces: a
// description's lines, or the name an enumeration collects from its tags.
struct Lines {
  std::uint32_t First = kNoRecord;
  std::uint32_t Last = kNoRecord;
  bool Empty() const { return First == kNoRecord; }
};

struct Piece {
  TextRef Text;
  std::uint32_t Next = kNoRecord;
};

// Records [First, First + Count) of one of the store's lists.
struct Range {
  std::uint32_t First = 0;
  std::uint32_t Count = 0;
};

struct ParameterRecord {
  TextRef Name;
  TextRef Description;
};

struct AttributeRecord {
  TextRef Name;
  TextRef Access;
  TextRef Description;
};

enum class LinkKind : std::uint8_t { Ignored, Anchor, External };

struct LinkRecord {
  TextRef Target;
  LinkKind Kind = LinkKind::Ignored;
};

struct ConstantRecord {
  TextRef Name;
  TextRef Comment;
};

struct ChapterRecord {
  TextRef Name;
  Lines Description;
  // A name can begin with a lone second half of a character pair, which the
  // text shows as the replacement character: the unit, or 0.
  std::uint16_t HalfPair = 0;
};

// Chapter: index into Chapters, or kNoRecord for the unnamed chapter.
struct ProcedureRecord {
  TextRef Syntax;
  TextRef Author;
  TextRef Version;
  TextRef Return;
  Lines Description;
  Lines Example;
  std::uint32_t Chapter = kNoRecord;
  Range Images;
  Range Links;
  Range Parameters;
  Range Attributes;
  Range Events;
  std::uint32_t Line = 0;  // of the source, from 1, where the block starts
};

// An enumeration or a structure; structures never have constants.
struct BlockRecord {
  Lines Name;  // pieces joined without a separator
  Lines Description;
  std::uint32_t Chapter = kNoRecord;
  Range Constants;
  std::uint32_t Line = 0;  // of the source, from 1, where the block starts
};

// Segments of 4096 records: a record never moves once added, and at most one
// segment a list is partly used. The store owns the segments' memory.
template <typename T>
struct RecordList {
  static_assert(std::is_trivially_destructible_v<T>);
  static constexpr unsigned kShift = 12;
  static constexpr std::uint32_t kMask = (1u << kShift) - 1;

  std::vector<char*> Segments;
  std::uint32_t Size = 0;

  T& operator[](std::uint32_t i) { return std::launder(reinterpret_cast<T*>(Segments[i >> kShift]))[i & kMask]; }
  const T& operator[](std::uint32_t i) const {
    return std::launder(reinterpret_cast<const T*>(Segments[i >> kShift]))[i & kMask];
  }
};

// Where texts are appended: a chunk, if there is one yet, and how much of it
// is taken.
struct TextCursor {
  std::uint32_t Chunk = kNoRecord;
  std::size_t Used = 0;
  std::size_t Capacity = 0;
  bool Small = false;  // chunks of small size, never in large pages
};

struct TextArena {
  std::vector<ByteBuffer> Chunks;
  bool LargeFromStart = false;  // see ExpectLargeStore
  TextCursor Main;
  // The names the table of contents lists (a procedure's syntax, an
  // enumeration's name) go to chunks of their own: listing them all then
  // reads one stream instead of missing the cache once for each.
  TextCursor Names{kNoRecord, 0, 0, true};
};

// Moved, never copied: a copy would double a large export's memory.
struct DocStore {
  DocStore() = default;
  DocStore(DocStore&&) = default;
  DocStore& operator=(DocStore&&) = default;
  DocStore(const DocStore&) = delete;
  DocStore& operator=(const DocStore&) = delete;

  TextArena Text;
  // Memory of the record lists: segments share large pages, taken from front
  // to back, so that filling them faults rarely. LargeFromStart: see
  // ExpectLargeStore.
  BlockMemory Segments;
  RecordList<Piece> Pieces;
  RecordList<ProcedureRecord> Procedures;
  RecordList<BlockRecord> Enumerations;
  RecordList<BlockRecord> Structures;
  RecordList<ChapterRecord> Chapters;
  RecordList<ParameterRecord> Parameters;
  RecordList<AttributeRecord> Attributes;
  RecordList<LinkRecord> Links;
  RecordList<ConstantRecord> Constants;
  RecordList<TextRef> Images;
  RecordList<TextRef> Events;
};

// A store's first blocks come in small pages, so that a small project is not
// given megabytes it never uses; a store about to take many megabytes has
// large pages from the first block on, which fault once instead of 512 times.
void ExpectLargeStore(DocStore& store);

// The record at the list's end, value-initialised.
template <typename T>
T& AddRecord(DocStore& store, RecordList<T>& list);

// A copy of `bytes` in the arena, behind the texts of `cursor`.
TextRef AddText(TextArena& arena, TextCursor& cursor, std::string_view bytes);
inline TextRef AddText(TextArena& arena, std::string_view bytes) { return AddText(arena, arena.Main, bytes); }
// Room for up to `most` bytes behind the texts of `cursor`, to be written and
// then kept with CommitText.
char* TextRoom(TextArena& arena, TextCursor& cursor, std::size_t most);
TextRef CommitText(TextCursor& cursor, std::size_t used);
// Makes `buffer` a chunk of its own and returns the text at [at, at + length)
// in it: a long text is kept where it was read instead of copied.
TextRef AdoptText(TextArena& arena, ByteBuffer buffer, const char* at, std::size_t length);

inline std::string_view TextOf(const DocStore& store, TextRef text) {
  if (text.Length == 0) return {};
  return {store.Text.Chunks[text.Chunk].get() + text.Offset, text.Length};
}

// Where the texts and records of a store appended to another begin there.
struct StoreOffsets {
  std::uint32_t Chunks = 0;
  std::uint32_t Pieces = 0;
  std::uint32_t Procedures = 0;
  std::uint32_t Enumerations = 0;
  std::uint32_t Structures = 0;
  std::uint32_t Chapters = 0;
  std::uint32_t Parameters = 0;
  std::uint32_t Attributes = 0;
  std::uint32_t Links = 0;
  std::uint32_t Constants = 0;
  std::uint32_t Images = 0;
  std::uint32_t Events = 0;
};

// Moves every text and record of `from` behind those of `to`, without copying
// them: `from`'s memory changes owner and each list continues at its next
// whole segment. The references between `from`'s records are shifted to
// match; the caller shifts its own with the offsets returned.
StoreOffsets AppendStore(DocStore& to, DocStore&& from);

inline void Shift(std::uint32_t& index, std::uint32_t by) {
  if (index != kNoRecord) index += by;
}
inline void Shift(Lines& lines, std::uint32_t by) {
  Shift(lines.First, by);
  Shift(lines.Last, by);
}

// What chapters are matched by: the name, and a name that began with half a
// pair is told apart by that unit from the others and from the replacement
// character itself.
std::string ChapterKey(std::string_view name, std::uint16_t halfPair);

// Adds a piece to the end of `lines`.
void AppendPiece(DocStore& store, Lines& lines, TextRef text);

}  // namespace quillbox

/*
 * Holds the texts and records of a scan in memory that stays where it is, and joins two such
 * stores into one. Texts go through a cursor: TextRoom finds space, the caller writes there, and
 * CommitText turns the bytes into a TextRef; AddText does all three. Records sit in segments of
 * 4096 and refer to each other by index rather than by pointer, so AppendStore can take over
 * another store's memory and only has to add offsets. Sizes and indices that no longer fit in 32
 * bits end in std::bad_alloc.
 */
#include "docengine/doc_store.h"

#include <cstring>
#include <limits>
#include <new>

namespace quillbox {

namespace {

// Large enough that chunk ends and their waste do not count, small enough
// that a small project stays small.
constexpr std::size_t kChunkBytes = kLargePage;
// Names are few: a large page of them would mostly be zeroed for nothing.
constexpr std::size_t kSmallChunkBytes = std::size_t{256} << 10;
constexpr std::size_t kMostText = std::numeric_limits<std::uint32_t>::max();

// The bound keeps every chunk index below kNoRecord, the value with which a cursor says it has no
// chunk yet.
std::uint32_t AddChunk(TextArena& arena, ByteBuffer chunk) {
  if (arena.Chunks.size() >= kNoRecord) throw std::bad_alloc();
  arena.Chunks.push_back(std::move(chunk));
  return static_cast<std::uint32_t>(arena.Chunks.size() - 1);
}

}  // namespace

// For texts the flag matters only at the main cursor's first chunk, as later ones ask for large
// pages anyway, so this has to run before the first text is added.
void ExpectLargeStore(DocStore& store) { store.Segments.LargeFromStart = store.Text.LargeFromStart = true; }

template <typename T>
T& AddRecord(DocStore& store, RecordList<T>& list) {
  static_assert((std::size_t{1} << RecordList<T>::kShift) * sizeof(T) <= kLargePage);
  if (list.Size == kNoRecord) throw std::bad_alloc();
  // Size is a multiple of 4096 exactly when the last segment is full or there is none. AppendList
  // keeps this true by starting at a whole segment.
  if ((list.Size & RecordList<T>::kMask) == 0) {
    const std::size_t bytes = (std::size_t{1} << RecordList<T>::kShift) * sizeof(T);
    list.Segments.push_back(TakeFromBlocks(store.Segments, RoundUpTo(bytes, 16)));
  }
  char* slot = list.Segments.back() + (list.Size & RecordList<T>::kMask) * sizeof(T);
  ++list.Size;
  // The slot is raw memory: constructing the record here gives its links their kNoRecord defaults.
  return *new (slot) T{};
}

// The template's body is visible only here, so each record type needs its line for other sources
// to link. BlockRecord serves enumerations and structures, TextRef images and events.
template Piece& AddRecord(DocStore&, RecordList<Piece>&);
template ProcedureRecord& AddRecord(DocStore&, RecordList<ProcedureRecord>&);
template BlockRecord& AddRecord(DocStore&, RecordList<BlockRecord>&);
template ChapterRecord& AddRecord(DocStore&, RecordList<ChapterRecord>&);
template ParameterRecord& AddRecord(DocStore&, RecordList<ParameterRecord>&);
template AttributeRecord& AddRecord(DocStore&, RecordList<AttributeRecord>&);
template LinkRecord& AddRecord(DocStore&, RecordList<LinkRecord>&);
template ConstantRecord& AddRecord(DocStore&, RecordList<ConstantRecord>&);
template TextRef& AddRecord(DocStore&, RecordList<TextRef>&);

char* TextRoom(TextArena& arena, TextCursor& cursor, std::size_t most) {
  if (most > kMostText) throw std::bad_alloc();
  // A cursor without a chunk holds kNoRecord, which is never below the chunk count. What is left
  // of a chunk that is too short stays unused: with 250 of 256 KiB taken, a request for 10 KiB
  // opens a new chunk and leaves 6 KiB behind.
  if (cursor.Chunk >= arena.Chunks.size() || cursor.Capacity - cursor.Used < most) {
    const std::size_t standard = cursor.Small ? kSmallChunkBytes : kChunkBytes;
    const std::size_t capacity = most > standard ? most : standard;
    ByteBuffer chunk;
    if (capacity == kChunkBytes) {
      chunk = AllocateLarge(capacity, arena.LargeFromStart || cursor.Chunk != kNoRecord);
    } else {
      ResizeBytes(chunk, capacity);
    }
    cursor.Chunk = AddChunk(arena, std::move(chunk));
    cursor.Used = 0;
    cursor.Capacity = capacity;
  }
  return arena.Chunks[cursor.Chunk].get() + cursor.Used;
}

// `used` must not exceed what TextRoom was asked for, and the commit must come before the cursor's
// next TextRoom, which would otherwise hand out the same bytes again.
TextRef CommitText(TextCursor& cursor, std::size_t used) {
  if (used == 0) return {};
  const TextRef text{cursor.Chunk, static_cast<std::uint32_t>(cursor.Used), static_cast<std::uint32_t>(used)};
  cursor.Used += used;
  return text;
}

TextRef AddText(TextArena& arena, TextCursor& cursor, std::string_view bytes) {
  // Returning early keeps an empty text from opening a chunk.
  if (bytes.empty()) return {};
  std::memcpy(TextRoom(arena, cursor, bytes.size()), bytes.data(), bytes.size());
  return CommitText(cursor, bytes.size());
}

TextRef AdoptText(TextArena& arena, ByteBuffer buffer, const char* at, std::size_t length) {
  if (length > kMostText) throw std::bad_alloc();
  // Taken before the buffer is moved away; `at` must point into it. The cursors stay as they are,
  // so later texts go on filling their own chunks.
  const std::size_t offset = static_cast<std::size_t>(at - buffer.get());
  if (offset > kMostText) throw std::bad_alloc();
  const std::uint32_t chunk = AddChunk(arena, std::move(buffer));
  return {chunk, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
}

// The prefix is three bytes, high byte first: 0xDE01 gives FF DE 01 and then the name. The low
// byte can be zero, so the key must be handled by its length.
std::string ChapterKey(std::string_view name, std::uint16_t halfPair) {
  std::string key;
  // 0xFF never occurs in UTF-8.
  if (halfPair != 0) key = {'\xFF', static_cast<char>(halfPair >> 8), static_cast<char>(halfPair & 0xFF)};
  key.append(name);
  return key;
}

namespace {

// Appends `from`'s segments to `to` at its next segment boundary and returns
// the index the first of them has there.
template <typename T>
std::uint32_t AppendList(RecordList<T>& to, RecordList<T>&& from) {
  // With 5000 records in two segments, the appended ones start at 2 * 4096 = 8192; indices 5000 to
  // 8191 belong to no record.
  const std::uint64_t at = std::uint64_t{to.Segments.size()} << RecordList<T>::kShift;
  if (at + from.Size >= kNoRecord) throw std::bad_alloc();
  to.Segments.insert(to.Segments.end(), from.Segments.begin(), from.Segments.end());
  to.Size = static_cast<std::uint32_t>(at + from.Size);
  from = RecordList<T>{};
  return static_cast<std::uint32_t>(at);
}

// Calls shift on each record of the list.
template <typename T, typename F>
void EachRecord(RecordList<T>& list, F shift) {
  for (std::uint32_t i = 0; i < list.Size; ++i) shift(list[i]);
}

}  // namespace

// The order matters: the offsets are read before any list of `to` grows, and AppendList must
// arrive at the same numbers, since the references are shifted by them beforehand.
StoreOffsets AppendStore(DocStore& to, DocStore&& from) {
  if (to.Text.Chunks.size() + from.Text.Chunks.size() >= kNoRecord) throw std::bad_alloc();
  StoreOffsets at;
  at.Chunks = static_cast<std::uint32_t>(to.Text.Chunks.size());
  // Empty texts are shifted too, which does no harm, as TextOf looks at the length first.
  const auto text = [&](TextRef& t) { t.Chunk += at.Chunks; };
  // Each list continues at its next whole segment.
  const auto segmentsAt = [](const auto& list) {
    return static_cast<std::uint32_t>(std::uint64_t{list.Segments.size()} << RecordList<Piece>::kShift);
  };
  at.Pieces = segmentsAt(to.Pieces);
  at.Procedures = segmentsAt(to.Procedures);
  at.Enumerations = segmentsAt(to.Enumerations);
  at.Structures = segmentsAt(to.Structures);
  at.Chapters = segmentsAt(to.Chapters);
  at.Parameters = segmentsAt(to.Parameters);
  at.Attributes = segmentsAt(to.Attributes);
  at.Links = segmentsAt(to.Links);
  at.Constants = segmentsAt(to.Constants);
  at.Images = segmentsAt(to.Images);
  at.Events = segmentsAt(to.Events);

  // `from`'s references are shifted while its lists are still its own.
  EachRecord(from.Pieces, [&](Piece& p) {
    text(p.Text);
    Shift(p.Next, at.Pieces);
  });
  EachRecord(from.Procedures, [&](ProcedureRecord& p) {
    for (TextRef* t : {&p.Syntax, &p.Author, &p.Version, &p.Return}) text(*t);
    Shift(p.Description, at.Pieces);
    Shift(p.Example, at.Pieces);
    Shift(p.Chapter, at.Chapters);
    // Only First moves: the records of a range stay next to each other, so Count still holds.
    p.Images.First += at.Images;
    p.Links.First += at.Links;
    p.Parameters.First += at.Parameters;
    p.Attributes.First += at.Attributes;
    p.Events.First += at.Events;
  });
  const auto block = [&](BlockRecord& b) {
    Shift(b.Name, at.Pieces);
    Shift(b.Description, at.Pieces);
    Shift(b.Chapter, at.Chapters);
    b.Constants.First += at.Constants;
  };
  EachRecord(from.Enumerations, block);
  EachRecord(from.Structures, block);
  EachRecord(from.Chapters, [&](ChapterRecord& c) {
    text(c.Name);
    Shift(c.Description, at.Pieces);
  });
  EachRecord(from.Parameters, [&](ParameterRecord& p) {
    text(p.Name);
    text(p.Description);
  });
  EachRecord(from.Attributes, [&](AttributeRecord& a) {
    text(a.Name);
    text(a.Access);
    text(a.Description);
  });
  EachRecord(from.Links, [&](LinkRecord& l) { text(l.Target); });
  EachRecord(from.Constants, [&](ConstantRecord& c) {
    text(c.Name);
    text(c.Comment);
  });
  EachRecord(from.Images, text);
  EachRecord(from.Events, text);

  AppendList(to.Pieces, std::move(from.Pieces));
  AppendList(to.Procedures, std::move(from.Procedures));
  AppendList(to.Enumerations, std::move(from.Enumerations));
  AppendList(to.Structures, std::move(from.Structures));
  AppendList(to.Chapters, std::move(from.Chapters));
  AppendList(to.Parameters, std::move(from.Parameters));
  AppendList(to.Attributes, std::move(from.Attributes));
  AppendList(to.Links, std::move(from.Links));
  AppendList(to.Constants, std::move(from.Constants));
  AppendList(to.Images, std::move(from.Images));
  AppendList(to.Events, std::move(from.Events));

  for (ByteBuffer& chunk : from.Text.Chunks) to.Text.Chunks.push_back(std::move(chunk));
  if (!from.Segments.Blocks.empty()) {
    for (ByteBuffer& segment : from.Segments.Blocks) to.Segments.Blocks.push_back(std::move(segment));
    // The last block is now one of `from`'s, so its fill level has to come along; with no blocks
    // taken over, `to` keeps its own.
    to.Segments.Used = from.Segments.Used;
  }
  from = DocStore{};
  return at;
}

void AppendPiece(DocStore& store, Lines& lines, TextRef text) {
  // The new record's index is the size before it is added. Its Next starts as kNoRecord and so
  // ends the chain, whose pieces may lie apart when several texts grow in turn.
  const std::uint32_t index = store.Pieces.Size;
  AddRecord(store, store.Pieces).Text = text;
  if (lines.Empty()) {
    lines.First = index;
  } else {
    store.Pieces[lines.Last].Next = index;
  }
  lines.Last = index;
}

}  // namespace quillbox

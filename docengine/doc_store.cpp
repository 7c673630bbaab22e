#include "docengine/doc_store.h"

#include <cstring>
#include <limits>
#include <new>

namespace quillbox {

namespace {

// Large enough that chunk ends and their waste do not count, small enough
// that a small project stays small.
constexpr std::size_t kChunkBytes = kLargePage;
constexpr std::size_t kMostText = std::numeric_limits<std::uint32_t>::max();

std::uint32_t AddChunk(TextArena& arena, ByteBuffer chunk) {
  if (arena.Chunks.size() >= kNoRecord) throw std::bad_alloc();
  arena.Chunks.push_back(std::move(chunk));
  return static_cast<std::uint32_t>(arena.Chunks.size() - 1);
}

}  // namespace

namespace {

char* SegmentMemory(DocStore& store, std::size_t bytes) {
  bytes = (bytes + 15) & ~std::size_t{15};
  if (store.Segments.empty() || kLargePage - store.SegmentsUsed < bytes) {
    store.Segments.push_back(AllocateLarge(kLargePage));
    store.SegmentsUsed = 0;
  }
  char* memory = store.Segments.back().get() + store.SegmentsUsed;
  store.SegmentsUsed += bytes;
  return memory;
}

}  // namespace

template <typename T>
T& AddRecord(DocStore& store, RecordList<T>& list) {
  static_assert((std::size_t{1} << RecordList<T>::kShift) * sizeof(T) <= kLargePage);
  if (list.Size == kNoRecord) throw std::bad_alloc();
  if ((list.Size & RecordList<T>::kMask) == 0) {
    list.Segments.push_back(SegmentMemory(store, (std::size_t{1} << RecordList<T>::kShift) * sizeof(T)));
  }
  char* slot = list.Segments.back() + (list.Size & RecordList<T>::kMask) * sizeof(T);
  ++list.Size;
  return *new (slot) T{};
}

template Piece& AddRecord(DocStore&, RecordList<Piece>&);
template ProcedureRecord& AddRecord(DocStore&, RecordList<ProcedureRecord>&);
template BlockRecord& AddRecord(DocStore&, RecordList<BlockRecord>&);
template ChapterRecord& AddRecord(DocStore&, RecordList<ChapterRecord>&);
template ParameterRecord& AddRecord(DocStore&, RecordList<ParameterRecord>&);
template AttributeRecord& AddRecord(DocStore&, RecordList<AttributeRecord>&);
template LinkRecord& AddRecord(DocStore&, RecordList<LinkRecord>&);
template ConstantRecord& AddRecord(DocStore&, RecordList<ConstantRecord>&);
template TextRef& AddRecord(DocStore&, RecordList<TextRef>&);

char* TextRoom(TextArena& arena, std::size_t most) {
  if (most > kMostText) throw std::bad_alloc();
  if (arena.Current >= arena.Chunks.size() || arena.Capacity - arena.Used < most) {
    const std::size_t capacity = most > kChunkBytes ? most : kChunkBytes;
    ByteBuffer chunk;
    if (capacity == kChunkBytes) {
      chunk = AllocateLarge(capacity);
    } else {
      ResizeBytes(chunk, capacity);
    }
    arena.Current = AddChunk(arena, std::move(chunk));
    arena.Used = 0;
    arena.Capacity = capacity;
  }
  return arena.Chunks[arena.Current].get() + arena.Used;
}

TextRef CommitText(TextArena& arena, std::size_t used) {
  if (used == 0) return {};
  const TextRef text{arena.Current, static_cast<std::uint32_t>(arena.Used), static_cast<std::uint32_t>(used)};
  arena.Used += used;
  return text;
}

TextRef AddText(TextArena& arena, std::string_view bytes) {
  if (bytes.empty()) return {};
  std::memcpy(TextRoom(arena, bytes.size()), bytes.data(), bytes.size());
  return CommitText(arena, bytes.size());
}

TextRef AdoptText(TextArena& arena, ByteBuffer buffer, const char* at, std::size_t length) {
  if (length > kMostText) throw std::bad_alloc();
  const std::size_t offset = static_cast<std::size_t>(at - buffer.get());
  if (offset > kMostText) throw std::bad_alloc();
  const std::uint32_t chunk = AddChunk(arena, std::move(buffer));
  return {chunk, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
}

std::string ChapterKey(std::string_view name, std::uint16_t halfPair) {
  std::string key;
  // 0xFF never occurs in UTF-8.
  if (halfPair != 0) key = {'\xFF', static_cast<char>(halfPair >> 8), static_cast<char>(halfPair & 0xFF)};
  key.append(name);
  return key;
}

void AppendPiece(DocStore& store, Lines& lines, TextRef text) {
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

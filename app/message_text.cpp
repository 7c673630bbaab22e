/*
 * Shortens paths for display. MessagePath cuts the middle out of a long path and writes the whole
 * one to stderr; RowName keeps the last part.
 */
#include "app/message_text.h"

#include <cstdio>

#include "docengine/html_writer.h"
#include "docengine/project_paths.h"

namespace quillbox::app {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string MessagePath(std::u16string_view path) {
  if (path.size() <= kMessagePathLength) return std::u16string(path);
  std::size_t head = kMessagePathLength / 2;
  // One unit is set aside for the ellipsis. With a limit of 100 and a path of 120, head is 50 and
  // tail 71, which leaves 50 + 1 + 49.
  std::size_t tail = path.size() - (kMessagePathLength - head - 1);
  // No character is cut in two.
  if (IsHighSurrogate(path[head - 1])) --head;
  // Both corrections drop the half character, so the result never exceeds the limit.
  if (IsLowSurrogate(path[tail]) && IsHighSurrogate(path[tail - 1])) ++tail;
  const std::string whole = PathBytes(path);
  std::fputs("quillbox: the whole path: ", stderr);
  std::fwrite(whole.data(), 1, whole.size(), stderr);
  std::fputc('\n', stderr);
  std::u16string shortened(path.substr(0, head));
  shortened += u'\u2026';
  shortened += path.substr(tail);
  return shortened;
}

std::u16string_view RowName(std::u16string_view path) {
  std::size_t end = path.size();
  while (end > 1 && (path[end - 1] == u'/' || path[end - 1] == u'\\')) --end;
  // Trailing separators are gone, but a lone "/" is kept.
  return FileName(path.substr(0, end));
}

}  // namespace quillbox::app

// How paths appear in what the program shows: message boxes and the rows of
// the file table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbox::app {

// Longer paths are shortened in message boxes, which must stay readable.
inline constexpr std::size_t kMessagePathLength = 200;

// `path` as a message box names it: whole up to kMessagePathLength
// characters, else its beginning and its end around "…". The whole path of
// a shortened one goes to standard error, so that it is not lost.
std::u16string MessagePath(std::u16string_view path);

// A file table row's text: the file name of `path`, or for a path that ends
// in a separator (a folder), the folder's name.
std::u16string_view RowName(std::u16string_view path);

}  // namespace quillbox::app

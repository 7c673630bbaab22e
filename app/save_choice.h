// Choosing a file to write: the save dialog, the extension the file must
// have, and the user's word before a file is replaced.
#pragma once

#include <string>
#include <string_view>

namespace quillbox::app {

// `path` with `extension` (lower case) appended unless it already ends in
// it, in any case.
std::u16string WithExtension(std::u16string path, std::u16string_view extension);

// Asks for a file with the save dialog (`title`, `filter`) and appends
// `extension` when the name lacks it. The dialog confirmed replacing only
// the name as typed: when the extension makes it another name and a file of
// that name exists, a Yes/No box asks whether to replace it, and No opens
// the dialog again. Empty when the user cancelled.
std::u16string ChooseFileToWrite(std::u16string_view title, std::u16string_view filter, std::u16string_view extension);

}  // namespace quillbox::app

// Texts may start with a marker "*/key/*" followed by a default text; what is
// shown is the key's translation for CurrentLanguage, else its "Original"
// text, else the default text.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quillbox::toolkit {

extern std::u16string CurrentLanguage;
// key -> language -> translated text
extern std::map<std::u16string, std::map<std::u16string, std::u16string>> LanguageTexts;

std::u16string _UI_TranslateText(std::u16string_view text);
// "*/key/*" as it stands in the text, or the empty text when there is none.
std::u16string _UI_TextKeyMarker(std::u16string_view text);

}  // namespace quillbox::toolkit

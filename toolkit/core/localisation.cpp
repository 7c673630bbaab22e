#include "toolkit/core/localisation.h"

namespace quillbox::toolkit {

std::u16string CurrentLanguage;
std::map<std::u16string, std::map<std::u16string, std::u16string>> LanguageTexts;

namespace {

constexpr std::u16string_view kOpen = u"*/";
constexpr std::u16string_view kClose = u"/*";
constexpr std::u16string_view kOriginal = u"Original";

}  // namespace

std::u16string _UI_TranslateText(std::u16string_view text) {
  std::size_t open = text.find(kOpen);
  std::size_t close = text.find(kClose);
  if (open == std::u16string_view::npos || close == std::u16string_view::npos) return std::u16string(text);

  std::u16string key;
  if (close >= open + kOpen.size()) key = text.substr(open + kOpen.size(), close - open - kOpen.size());
  std::u16string result(text.substr(close + kClose.size()));

  auto entry = LanguageTexts.find(key);
  if (entry == LanguageTexts.end()) return result;
  const auto& translations = entry->second;
  auto original = translations.find(std::u16string(kOriginal));
  if (auto current = translations.find(CurrentLanguage); current != translations.end()) {
    result = current->second;
    // An empty translation gives way to a non-empty "Original"; failing that, it stays empty and
    // the default text is not used.
    if (result.empty() && original != translations.end() && !original->second.empty()) result = original->second;
  } else if (original != translations.end()) {
    result = original->second;
  }
  return result;
}

std::u16string _UI_TextKeyMarker(std::u16string_view text) {
  std::size_t open = text.find(kOpen);
  std::size_t close = text.find(kClose);
  // A "/*" before the "*/" opens no marker.
  if (open == std::u16string_view::npos || close == std::u16string_view::npos || close < open) {
    return {};
  }
  return std::u16string(text.substr(open, close + kClose.size() - open));
}

}  // namespace quillbox::toolkit

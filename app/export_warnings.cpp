/*
 * Turns what went wrong in an export into text for a message box. Both functions answer an empty
 * string for an empty list, and both name at most kShown items before counting the rest.
 */
#include "app/export_warnings.h"

#include "docengine/html_writer.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"

namespace quillbox::app {

namespace {

// A message box shows this many; the rest are counted.
constexpr std::size_t kShown = 5;

}  // namespace

std::u16string ExportWarningsMessage(const std::vector<LocatedDiagnostic>& warnings) {
  if (warnings.empty()) return {};
  const std::size_t n = warnings.size();
  std::u16string text = u"The page was written. Its sources gave " + Utf8ToUtf16(std::to_string(n)) +
                        (n == 1 ? u" warning:\n" : u" warnings:\n");
  for (std::size_t i = 0; i < n && i < kShown; ++i) {
    // Found and File are followed without a check, so each warning must point to a live diagnostic
    // and file.
    const Diagnostic& d = *warnings[i].Found;
    text += u"\n" + std::u16string(FileName(warnings[i].File->Path)) + u":" + Utf8ToUtf16(std::to_string(d.Line)) +
            u": " + Utf8ToUtf16(d.Message);
  }
  // Seven warnings give five lines and "and 2 more". The test also keeps the unsigned subtraction
  // from wrapping.
  if (n > kShown) text += u"\n\u2026 and " + Utf8ToUtf16(std::to_string(n - kShown)) + u" more";
  return text;
}

std::u16string UnopenedSourcesMessage(const std::vector<UnopenedSource>& sources) {
  if (sources.empty()) return {};
  if (sources.size() == 1) {
    return ScanErrorMessage(sources[0].Path) + u"\n" + Utf8ToUtf16(sources[0].Reason) + u".";
  }
  // At least two sources remain here, so "files" needs no singular form.
  const std::size_t n = sources.size();
  std::u16string text = u"Error: " + Utf8ToUtf16(std::to_string(n)) + u" files couldn't be opened:\n";
  for (std::size_t i = 0; i < n && i < kShown; ++i) {
    text += u"\n'" + sources[i].Path + u"': " + Utf8ToUtf16(sources[i].Reason) + u".";
  }
  if (n > kShown) text += u"\n\u2026 and " + Utf8ToUtf16(std::to_string(n - kShown)) + u" more";
  return text;
}

}  // namespace quillbox::app

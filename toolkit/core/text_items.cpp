#include <string>
#include <vector>

#include "toolkit/core/items_internal.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/text_lines.h"

namespace quillbox::toolkit::items {

// A Text's items are its lines, and its lines are always its Text split at
// line feeds: the new line goes into Text, so that it survives every later
// split. Lines are counted in the text as shown, so a localised text becomes
// that text plus the new line.
std::int32_t AddTextLine(UIGadget& gadget, std::int32_t position, std::u16string_view line) {
  _UI_SyncEditedText(gadget);
  const std::u16string text = _UI_TranslateText(gadget.Text);
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start < text.size();) {
    starts.push_back(start);
    const std::size_t feed = text.find(u'\n', start);
    start = feed == std::u16string::npos ? text.size() : feed + 1;
  }
  const std::size_t count = starts.size();
  if (position < -1 || (position >= 0 && static_cast<std::size_t>(position) > count)) {
    ReportInsertPosition(position, count);
    return 0;
  }

  std::u16string result;
  if (position == -1 || static_cast<std::size_t>(position) == count) {
    result = text;
    if (!result.empty() && result.back() != u'\n') result += u'\n';
    result += line;
  } else {
    const std::size_t at = starts[static_cast<std::size_t>(position)];
    result = text.substr(0, at);
    result += line;
    result += u'\n';
    result.append(text, at);
  }
  gadget.Text = std::move(result);
  _UI_SplitTextLines(gadget);
  return _UI_GadgetHandle(gadget);
}

}  // namespace quillbox::toolkit::items

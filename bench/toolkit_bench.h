// What the toolkit benchmarks share: a fresh toolkit on the headless
// platform, a table filled with file-name rows, and repaints timed together
// with the number of gadgets they painted.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench/measure.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::bench {

inline void StartHeadlessToolkit() {
  if (!platform::Init(platform::Backend::Headless)) throw std::runtime_error("headless platform failed to start");
  toolkit::UI_InitToolkit();
  toolkit::UIState.DebugLevel = 0;
}

// Appends `rows` rows "source_file_<n>.pbi" to a one-column table.
inline void AppendFileRows(std::int32_t table, std::int32_t rows) {
  std::u16string text = u"source_file_";
  const std::size_t stem = text.size();
  for (std::int32_t i = 0; i < rows; ++i) {
    text.resize(stem);
    for (char c : std::to_string(i)) text += static_cast<char16_t>(c);
    text += u".pbi";
    if (toolkit::UI_AddGadgetItem(table, -1, text) == 0) throw std::runtime_error("a row was refused");
  }
}

// Seconds per repaint, and gadgets painted per repaint.
struct RepaintCost : Timing {
  double Painted = 0;
};

inline void KeepBest(RepaintCost& best, const RepaintCost& cost) {
  KeepBest(static_cast<Timing&>(best), cost);
  best.Painted = cost.Painted;
}

// Runs `repaint(i)` for i from 0 to count - 1.
template <typename Repaint>
RepaintCost MeasureRepaints(int count, Repaint&& repaint) {
  const std::int64_t paintedBefore = toolkit::_UI_PaintedGadgetCount();
  RepaintCost cost;
  static_cast<Timing&>(cost) = Time(
      [&] {
        for (int i = 0; i < count; ++i) repaint(i);
      },
      count);
  cost.Painted = static_cast<double>(toolkit::_UI_PaintedGadgetCount() - paintedBefore) / count;
  return cost;
}

}  // namespace quillbox::bench

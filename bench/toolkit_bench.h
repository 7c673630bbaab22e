// What the toolkit benchmarks share: a fresh toolkit on the headless
// platform, a window whose gadgets keep their requested sizes, a table
// filled with file-name rows, the main loop's pass over waiting events, and
// repaints timed together with the number of gadgets they painted.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/measure.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::bench {

inline void StartHeadlessToolkit() {
  if (!platform::Init(platform::Backend::Headless)) throw std::runtime_error("headless platform failed to start");
  toolkit::UI_InitToolkit();
  toolkit::UIState.DebugLevel = 0;
}

// Opens window 0 (640 x 480) with a grid that keeps the sizes its gadgets
// ask for, and returns the grid.
inline std::int32_t OpenFixedGrid(std::u16string_view title) {
  const std::int32_t window = toolkit::UI_OpenWindow(0, 0, 0, 640, 480, title, 0);
  const std::int32_t grid = toolkit::UI_Grid(-1, toolkit::UI_WindowRootGadget(window), 0, 0, 1);
  toolkit::_UI_Gadget(grid)->Expand = toolkit::UI_Expand_No;
  return grid;
}

// The canvas of window 0, where injected events arrive.
inline int Canvas() { return toolkit::_UI_Window(0)->Canvas; }

// What a user's main loop does with what is waiting: every event taken
// (posted toolkit events come back as further events), then the idle step
// that redraws what changed.
inline void PumpEvents() {
  do {
    toolkit::UI_WindowEvent();
  } while (toolkit::UIState.Event != 0);
  toolkit::_UI_UpdateWindows();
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

// quillbox-bench-pointer: what one pointer move over a table costs the
// user: the event taken and processed (the walk to the gadget under the
// pointer, the toolkit events it posts, taken in turn) and the redraw it
// causes. Only the rows in view may be visited, so over a table of 100,000
// rows a move must cost about as much as over one of 100 rows in the same
// 400 x 300 ScrollArea. The pointer goes back and forth between two rows,
// so that the hovered row changes with every move; measured at the top of
// both tables and scrolled to their middle, each in a child process of its
// own, on the headless backend.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "bench/toolkit_bench.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace headless = quillbox::platform::headless;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-pointer";
constexpr std::int32_t kSmallRows = 100;
constexpr std::int32_t kLargeRows = 100'000;
constexpr double kRatioLimit = 2.0;  // at the top and in the middle of the table
constexpr int kMoves = 200;

struct Cost : bench::RepaintCost {
  std::int32_t FirstRow = 0;  // the first row in view
  std::int32_t Rows = 0;      // rows in view
};

// The pointer's two spots: the middle of the cells of two rows in view.
struct Spots {
  int X = 0;
  int Y[2] = {0, 0};
  std::int32_t Cell[2] = {0, 0};
};

const tk::UIGadget& Row(const tk::UIGadget& table, std::int32_t index) {
  return *std::next(table.Children.begin(), index);
}

Spots SpotsInView(std::int32_t table) {
  const tk::UIGadget& record = *tk::_UI_Gadget(table);
  Spots spots;
  spots.X = tk::_UI_AbsoluteX(table) + 100;
  for (int i = 0; i < 2; ++i) {
    const tk::UIGadget& row = Row(record, record.Extra->FirstVisibleRow + 2 + 2 * i);
    spots.Y[i] = tk::_UI_AbsoluteY(table) + row.DrawY + row.Height / 2;
    spots.Cell[i] = tk::_UI_GadgetHandle(row.Children.front());
  }
  return spots;
}

void MoveTo(const Spots& spots, int i) {
  headless::InjectMouseMove(bench::Canvas(), spots.X, spots.Y[i % 2]);
  bench::PumpEvents();
}

// Window 0 holds a ScrollArea of 400 x 300 with a one-column table of text
// rows, as the main window's file list is; `middle` scrolls the area to
// the middle of the table. Then the pointer moves back and forth.
Cost MoveOverTable(std::int32_t rows, bool middle, int reps) {
  bench::StartHeadlessToolkit();
  const std::int32_t area = tk::UI_ScrollArea(-1, bench::OpenFixedGrid(u"Pointer"), 400, 300);
  const std::int32_t table = tk::UI_Table(-1, area, 0, 0, 0);
  tk::UI_AddTableColumn(table, u"File", tk::UI_GadgetType_Text);
  tk::UI_SetTableColumnAttribute(table, 0, 5, 360);
  bench::AppendFileRows(table, rows);
  bench::PumpEvents();
  const tk::UIGadget& record = *tk::_UI_Gadget(table);
  if (middle) {
    tk::UI_SetGadgetAttribute(area, tk::UI_Attribute_PositionY, record.Height / 2);
    tk::_UI_Window(0)->Repaint = 1;
    bench::PumpEvents();
  }
  if (!tk::_UI_ErrorLog().empty()) throw std::runtime_error("building the table reported an error");
  if (record.Content->LastVisibleRow <= 0) throw std::runtime_error("the table was not drawn");
  if (middle && record.Extra->FirstVisibleRow < rows / 2 - 20) throw std::runtime_error("the table did not scroll");

  const Spots spots = SpotsInView(table);
  // Untimed: fonts and caches are warm, and every move hovers the other
  // row's cell.
  for (int i = 0; i < 4; ++i) {
    MoveTo(spots, i);
    if (tk::UIState.HoverGadget != spots.Cell[i % 2]) throw std::runtime_error("the move did not hover the cell");
  }
  Cost best;
  for (int rep = 0; rep < reps; ++rep) {
    bench::KeepBest(best, bench::MeasureRepaints(kMoves, [&](int i) { MoveTo(spots, i); }));
  }
  if (tk::UIState.HoverGadget != spots.Cell[(kMoves - 1) % 2]) throw std::runtime_error("the hover was lost");
  best.FirstRow = record.Extra->FirstVisibleRow;
  best.Rows = record.Content->LastVisibleRow - record.Extra->FirstVisibleRow + 1;
  platform::Shutdown();
  return best;
}

Cost MoveInChild(std::int32_t rows, bool middle, int reps) {
  return bench::InChild<Cost>(kProgram, [&] { return MoveOverTable(rows, middle, reps); });
}

int Usage() {
  std::cerr << "usage: quillbox-bench-pointer [--reps R] [--check]\n"
               "  Moves the pointer between two rows of a table of 100 and one of 100000 text rows in\n"
               "  a 400 x 300 ScrollArea, at the top of the tables and scrolled to their middle (best of\n"
               "  R rounds of 200 moves each, default 5), and prints the cost of a move (events taken\n"
               "  and redraw), the gadgets it painted and the ratio of the two sizes.\n"
               "  --check  exit 3 when a move over the larger table costs 2 times one over the smaller\n"
               "           or more, at the top or in the middle\n";
  return 2;
}

void Print(const char* where, std::int32_t rows, const Cost& cost) {
  std::printf("  %-6s %7d rows  %8.1f us wall  %8.1f us cpu per move  rows %d-%d in view  %4.1f gadgets painted\n",
              where, rows, cost.Wall * 1e6, cost.Cpu * 1e6, cost.FirstRow, cost.FirstRow + cost.Rows - 1,
              cost.Painted);
}

int Run(const bench::RunOptions& o) {
  const Cost smallTop = MoveInChild(kSmallRows, false, o.Reps);
  const Cost largeTop = MoveInChild(kLargeRows, false, o.Reps);
  const Cost smallMiddle = MoveInChild(kSmallRows, true, o.Reps);
  const Cost largeMiddle = MoveInChild(kLargeRows, true, o.Reps);
  const double topRatio = largeTop.Cpu / smallTop.Cpu;
  const double middleRatio = largeMiddle.Cpu / smallMiddle.Cpu;
  const bool topOk = topRatio < kRatioLimit;
  const bool middleOk = middleRatio < kRatioLimit;
  std::printf("Quillbox pointer benchmark: moves between two rows of a table in a 400 x 300 ScrollArea, headless, "
              "best of %d\n",
              o.Reps);
  Print("top", kSmallRows, smallTop);
  Print("top", kLargeRows, largeTop);
  Print("middle", kSmallRows, smallMiddle);
  Print("middle", kLargeRows, largeMiddle);
  std::printf("  top of the table: cost ratio %.2f cpu (%.2f wall) for 1000 x the rows; limit %.1f: %s\n", topRatio,
              largeTop.Wall / smallTop.Wall, kRatioLimit, topOk ? "ok" : "FAILED");
  std::printf("  middle of the table: cost ratio %.2f cpu (%.2f wall) for 1000 x the rows; limit %.1f: %s\n",
              middleRatio, largeMiddle.Wall / smallMiddle.Wall, kRatioLimit, middleOk ? "ok" : "FAILED");
  return o.Check && !(topOk && middleOk) ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quillbox::bench::RunMain(argc, argv, kProgram, 5, Usage, Run);
}

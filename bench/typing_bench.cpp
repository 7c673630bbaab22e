// quillbox-bench-typing: what one typed character costs the user in a
// multi-line editable text: the event taken and the character inserted at
// the caret, the toolkit events it posts, taken in turn, and the redraw.
// Only the lines in view may be drawn and only the caret's line measured
// again, so in a text of 100,000 lines a character must cost about as much
// as in one of 10 lines in the same 400 x 120 Text, which both fill. Two
// shapes: the caret inside a short line in the middle of the text, and at
// the end of a long line there (the view scrolled sideways). Each size and shape runs in a
// child process of its own, on the headless backend.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/toolkit_bench.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "toolkit/input/text_editing.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace headless = quillbox::platform::headless;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-typing";
constexpr std::int32_t kSmallLines = 10;
constexpr std::int32_t kLargeLines = 100'000;
constexpr std::int32_t kLongLine = 2'000;  // characters of the long line
constexpr double kRatioLimit = 3.0;
constexpr int kTyped = 50;  // characters per round; then taken back, untimed

struct Cost : bench::RepaintCost {
  std::int32_t FirstLine = 0;  // the first line in view
  std::int32_t Lines = 0;      // lines in view
};

// `lines` lines of some 60 characters; the middle one holds `middleLength`
// characters when that is given.
std::u16string Document(std::int32_t lines, std::int32_t middleLength) {
  std::u16string text;
  for (std::int32_t i = 0; i < lines; ++i) {
    std::string line = "Line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog";
    if (i == lines / 2 && middleLength > 0) {
      line.clear();
      while (static_cast<std::int32_t>(line.size()) < middleLength) line += "word ";
      line.resize(static_cast<std::size_t>(middleLength));
    }
    for (char c : line) text += static_cast<char16_t>(c);
    text += u'\n';
  }
  return text;
}

void Press(int key, int modifiers = 0) {
  headless::InjectKeyDown(bench::Canvas(), key, modifiers);
  headless::InjectKeyUp(bench::Canvas(), key, modifiers);
  bench::PumpEvents();
}

void Type(int i) {
  headless::InjectInput(bench::Canvas(), static_cast<char16_t>(u'a' + i % 26));
  bench::PumpEvents();
}

// Window 0 holds an editable multi-line Text of 400 x 120, which shows
// fewer lines than the small text has, so that both sizes draw as much. A
// press gives it the focus; the caret goes to the middle line (column 10,
// or its end with `longLine`) and the view follows it. Then characters are
// typed.
Cost TypeInText(std::int32_t lines, bool longLine, int reps) {
  bench::StartHeadlessToolkit();
  const std::int32_t text =
      tk::UI_Text(-1, bench::OpenFixedGrid(u"Typing"), 400, 120, Document(lines, longLine ? kLongLine : 0),
                  tk::UI_Align_Left | tk::UI_Align_Top, tk::UI_TextMode_MultiLine, 1);
  bench::PumpEvents();
  tk::UIGadget& record = *tk::_UI_Gadget(text);
  const int x = tk::_UI_AbsoluteX(text) + 50;
  const int y = tk::_UI_AbsoluteY(text) + 50;
  headless::InjectButtonDown(bench::Canvas(), 1, x, y);
  headless::InjectButtonUp(bench::Canvas(), 1, x, y);
  bench::PumpEvents();
  if (tk::UIState.FocusGadget != text) throw std::runtime_error("the text did not take the focus");
  tk::UIState.CaretLine = tk::UIState.AnchorLine = lines / 2;
  tk::UIState.CaretColumn = tk::UIState.AnchorColumn = longLine ? kLongLine : 10;
  // Twice: the first scroll judges the horizontal bar by the lines drawn
  // before the jump, which may leave the caret's line under it.
  for (int i = 0; i < 2; ++i) {
    tk::_UI_ScrollToCaret(record);
    bench::PumpEvents();
  }
  if (!tk::_UI_ErrorLog().empty()) throw std::runtime_error("building the text reported an error");
  if (record.Extra->FirstVisibleRow > lines / 2 || record.Content->LastVisibleRow < lines / 2) {
    throw std::runtime_error("the caret's line is not in view");
  }

  const std::int32_t column = tk::UIState.CaretColumn;
  // Every round types into a line of the same length: what it typed is
  // taken back with Backspace, untimed. The first round only warms up.
  auto round = [&] {
    const bench::RepaintCost cost = bench::MeasureRepaints(kTyped, Type);
    if (tk::UIState.CaretLine != lines / 2 || tk::UIState.CaretColumn != column + kTyped) {
      throw std::runtime_error("the typed characters did not land at the caret");
    }
    for (int i = 0; i < kTyped; ++i) Press(platform::kKeyBackspace);
    return cost;
  };
  round();
  Cost best;
  for (int rep = 0; rep < reps; ++rep) bench::KeepBest(best, round());
  if (static_cast<std::int32_t>(record.Content->TextLines.size()) != lines) throw std::runtime_error("lines were lost");
  best.FirstLine = record.Extra->FirstVisibleRow;
  if (record.Content->LastVisibleRow >= lines - 1) throw std::runtime_error("the text does not fill the view");
  best.Lines = record.Content->LastVisibleRow - record.Extra->FirstVisibleRow + 1;
  platform::Shutdown();
  return best;
}

Cost TypeInChild(std::int32_t lines, bool longLine, int reps) {
  return bench::InChild<Cost>(kProgram, [&] { return TypeInText(lines, longLine, reps); });
}

int Usage() {
  std::cerr << "usage: quillbox-bench-typing [--reps R] [--check]\n"
               "  Types into an editable multi-line Text of 400 x 120 holding 10 and 100000 lines, with\n"
               "  the caret in a short line in the middle of the text and at the end of a long one there\n"
               "  (best of R rounds of 50 characters each, default 5), and prints the cost of a character\n"
               "  (event taken, insertion and redraw), the gadgets it painted and the ratio of the sizes.\n"
               "  --check  exit 3 when a character in the larger text costs 3 times one in the smaller\n"
               "           or more, in either shape\n";
  return 2;
}

void Print(const char* shape, std::int32_t lines, const Cost& cost) {
  std::printf("  %-10s %7d lines  %8.1f us wall  %8.1f us cpu per character  lines %d-%d in view  %4.1f gadgets "
              "painted\n",
              shape, lines, cost.Wall * 1e6, cost.Cpu * 1e6, cost.FirstLine, cost.FirstLine + cost.Lines - 1,
              cost.Painted);
}

// Prints the ratio of the shape's two sizes and answers whether it is
// within the limit.
bool PrintRatio(const char* shape, const Cost& small, const Cost& large) {
  const double ratio = large.Cpu / small.Cpu;
  const bool ok = ratio < kRatioLimit;
  std::printf("  %s: cost ratio %.2f cpu (%.2f wall) for 10000 x the lines; limit %.1f: %s\n", shape, ratio,
              large.Wall / small.Wall, kRatioLimit, ok ? "ok" : "FAILED");
  return ok;
}

int Run(const bench::RunOptions& o) {
  const Cost smallShort = TypeInChild(kSmallLines, false, o.Reps);
  const Cost largeShort = TypeInChild(kLargeLines, false, o.Reps);
  const Cost smallLong = TypeInChild(kSmallLines, true, o.Reps);
  const Cost largeLong = TypeInChild(kLargeLines, true, o.Reps);
  std::printf("Quillbox typing benchmark: characters typed in the middle line of a 400 x 120 editable text, "
              "headless, best of %d\n",
              o.Reps);
  Print("short line", kSmallLines, smallShort);
  Print("short line", kLargeLines, largeShort);
  Print("long line", kSmallLines, smallLong);
  Print("long line", kLargeLines, largeLong);
  const bool shortOk = PrintRatio("inside a short line", smallShort, largeShort);
  const bool longOk = PrintRatio("at the end of a 2000-character line", smallLong, largeLong);
  return o.Check && !(shortOk && longOk) ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return quillbox::bench::RunMain(argc, argv, kProgram, 5, Usage, Run);
}

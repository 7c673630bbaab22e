// quillbox-bench-rows: what a one-column text table of many rows costs on a
// real display, against a plain GTK 3 tree view over a list store of the
// same rows measured in the same run. Each figure comes from a fresh child
// process: the time from creating the window to its first drawing, and the
// resident memory that building and showing the table added. Bytes per row
// are the difference between a large and a small table, so that what any
// window costs drops out. Needs a display: run it under
// tests/platform/with_xvfb.sh.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/measure.h"
#include "bench/toolkit_bench.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace {

namespace tk = quillbox::toolkit;
namespace platform = quillbox::platform;
namespace bench = quillbox::bench;

constexpr const char* kProgram = "quillbox-bench-rows";
constexpr std::int32_t kSmallRows = 1'000;
constexpr std::int32_t kLargeRows = 100'000;
// Against GTK's figures for the same rows.
constexpr double kMaxBytesRatio = 2.0;
constexpr double kMaxTimeRatio = 1.0;

// Both numbers in statm are counts of pages, the total size first and the resident part second;
// the first is read only to reach the second, which the page size turns into bytes.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) throw std::runtime_error("/proc/self/statm cannot be read");
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Crosses the pipe from the child as raw bytes, so it must stay trivially copyable; InChild
// refuses to compile otherwise.
struct Shown {
  double Seconds = 0;  // creating the window to its first drawing
  double Bytes = 0;    // resident memory added meanwhile
};

// Handles what is already queued and returns without waiting for more.
void RunPendingGtk() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string FileName(std::int32_t i) { return "source_file_" + std::to_string(i) + ".pbi"; }

// Connected after the default handler, so the flag is set once the view has drawn itself.
// Returning FALSE lets the signal go on.
gboolean NoteDrawn(GtkWidget*, cairo_t*, gpointer drawn) {
  *static_cast<bool*>(drawn) = true;
  return FALSE;
}

// Builds the GTK reference window and runs the main loop until its tree view has been drawn once.
// Only wall time is returned, since it also covers the waits for the display, which this process's
// CPU clock would miss.
Shown ShowGtk(std::int32_t rows) {
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("no display (run it under tests/platform/with_xvfb.sh)");
  RunPendingGtk();
  // Taken after GTK has started and its first events are handled, so that the library's own
  // startup is not charged to the table.
  const double before = ResidentBytes();
  bench::Timing timing = bench::Time([&] {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
    GtkTreeIter iter;
    for (std::int32_t i = 0; i < rows; ++i) {
      // Position -1 appends; the row is inserted with its text in column 0 in one call, and the
      // last -1 ends the list of columns.
      gtk_list_store_insert_with_values(store, &iter, -1, 0, FileName(i).c_str(), -1);
    }
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The view holds its own reference to the store, so dropping this one leaves the view as its
    // owner.
    g_object_unref(store);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "File", gtk_cell_renderer_text_new(), "text",
                                                0, nullptr);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_container_add(GTK_CONTAINER(window), scrolled);
    bool drawn = false;
    g_signal_connect_after(view, "draw", G_CALLBACK(NoteDrawn), &drawn);
    gtk_widget_show_all(window);
    while (!drawn) gtk_main_iteration_do(TRUE);
    // Waits until the display has processed the requests sent so far, so the measured time
    // includes them.
    gdk_display_sync(gdk_display_get_default());
  });
  return {timing.Wall, ResidentBytes() - before};
}

// The counterpart of ShowGtk, with the same window size, row count and order of steps: start the
// toolkit, take the baseline, then time everything from the window's creation to the display sync.
Shown ShowQuillbox(std::int32_t rows) {
  if (!platform::Init(platform::Backend::Gtk)) throw std::runtime_error("no display (run it under tests/platform/with_xvfb.sh)");
  tk::UI_InitToolkit();
  tk::UIState.DebugLevel = 0;
  RunPendingGtk();
  const double before = ResidentBytes();
  bench::Timing timing = bench::Time([&] {
    const std::int32_t window = tk::UI_OpenWindow(-1, 0, 0, 640, 480, u"Rows", 0);
    const std::int32_t area = tk::UI_ScrollArea(-1, tk::UI_WindowRootGadget(window), 0, 0);
    const std::int32_t table = tk::UI_Table(-1, area, 0, 0, 0);
    tk::UI_AddTableColumn(table, u"File", tk::UI_GadgetType_Text);
    bench::AppendFileRows(table, rows);
    // The count is noted after the rows are added; the loop then alternates event handling and
    // window updates until some gadget has been painted, which serves as the first drawing.
    const std::int64_t painted = tk::_UI_PaintedGadgetCount();
    while (tk::_UI_PaintedGadgetCount() == painted) {
      tk::UI_WindowEvent();
      tk::_UI_UpdateWindows();
    }
    // Lets GTK finish the events still queued before the sync, inside the timed part.
    RunPendingGtk();
    gdk_display_sync(gdk_display_get_default());
  });
  return {timing.Wall, ResidentBytes() - before};
}

// The best time and the smallest memory of `reps` fresh processes.
Shown Best(Shown (*show)(std::int32_t), std::int32_t rows, int reps) {
  // Starts above any real figure so the first round replaces both. The two minimums are
  // independent: the time may come from one process and the memory from another.
  Shown best{1e300, 1e300};
  for (int rep = 0; rep < reps; ++rep) {
    // The parent never initialises GTK itself, so each forked child opens its own display
    // connection and starts without widgets from earlier rounds.
    const Shown shown = bench::InChild<Shown>(kProgram, [&] { return show(rows); });
    if (shown.Seconds < best.Seconds) best.Seconds = shown.Seconds;
    if (shown.Bytes < best.Bytes) best.Bytes = shown.Bytes;
  }
  return best;
}

struct Figures {
  Shown Small;
  Shown Large;
  // The fixed cost of a window cancels out in the subtraction. With 10 MB for the small table and
  // 109 MB for the large one, 99 MB over 99,000 rows gives 1000 bytes per row.
  double BytesPerRow() const { return (Large.Bytes - Small.Bytes) / (kLargeRows - kSmallRows); }
};

Figures Measure(Shown (*show)(std::int32_t), int reps) {
  return {Best(show, kSmallRows, reps), Best(show, kLargeRows, reps)};
}

void Print(const char* name, const Figures& f) {
  std::printf("  %-12s %6d rows %7.3f s %7.1f MB | %6d rows %7.3f s %7.1f MB | %7.0f bytes per row\n", name,
              kSmallRows, f.Small.Seconds, f.Small.Bytes / 1e6, kLargeRows, f.Large.Seconds, f.Large.Bytes / 1e6,
              f.BytesPerRow());
}

int Usage() {
  std::cerr << "usage: quillbox-bench-rows [--reps R] [--check]\n"
               "  Builds and first draws a one-column text table of 1000 and of 100000 rows, in Quillbox and in a\n"
               "  GTK tree view, each in fresh processes (best of R, default 3), and prints the time, the memory\n"
               "  added and the bytes per row of each. Needs a display (tests/platform/with_xvfb.sh).\n"
               "  --check  exit 3 when a row costs more than 2 x GTK's bytes or the 100000-row table takes longer\n"
               "           than GTK's to build and draw\n";
  return 2;
}

// Measures GTK first and Quillbox second, then divides Quillbox's figures by GTK's, so a ratio
// below 1 means Quillbox is cheaper. Time is compared for the large table only; the small one
// serves the bytes per row.
int Run(const bench::RunOptions& o) {
  const Figures gtk = Measure(ShowGtk, o.Reps);
  const Figures quillbox = Measure(ShowQuillbox, o.Reps);
  const double bytesRatio = quillbox.BytesPerRow() / gtk.BytesPerRow();
  const double timeRatio = quillbox.Large.Seconds / gtk.Large.Seconds;
  // Both limits are inclusive: a ratio of exactly 2.0 in bytes or 1.0 in time still passes.
  const bool bytesOk = bytesRatio <= kMaxBytesRatio;
  const bool timeOk = timeRatio <= kMaxTimeRatio;
  std::printf("Quillbox rows benchmark: window created to first drawing, fresh processes, best of %d\n", o.Reps);
  Print("GtkTreeView", gtk);
  Print("Quillbox", quillbox);
  std::printf("  bytes per row %.2f x GTK's (limit %.1f): %s\n", bytesRatio, kMaxBytesRatio, bytesOk ? "ok" : "FAILED");
  std::printf("  %d rows shown in %.2f x GTK's time (limit %.1f): %s\n", kLargeRows, timeRatio, kMaxTimeRatio,
              timeOk ? "ok" : "FAILED");
  // A missed limit is always printed as FAILED, but it changes the exit status only under --check.
  return o.Check && !(bytesOk && timeOk) ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::RunMain(argc, argv, kProgram, 3, Usage, Run); }

/*
 * Makes synthetic PureBasic source files with documentation tags. The text is drawn from word
 * tables by a generator seeded from the corpus seed and the file's index, so one file can be made
 * without the others. Naming answers each file's seed and name; FileWriter writes a header, then
 * random blocks of the chosen shape until the size is reached, and fills the rest with comments.
 * Since each draw moves the generator on, adding, dropping or reordering one changes what follows
 * in the file. WriteCorpus stores the files on disk.
 */
#include "bench/corpus.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace quillbox::bench {

namespace {

using std::string;
using std::string_view;

// Scrambles a number so that inputs one apart give unrelated results. The arithmetic is unsigned
// and wraps at 64 bits. Constants and shifts must stay as they are, since every file's seed and
// name depend on them.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Every draw takes exactly one value from the engine, whatever its range, so the sequence depends
// on the number and order of calls. Below(n) needs n above zero, which is why the callers test a
// list for emptiness before they draw from it.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // Modulo bias is irrelevant for corpus shapes; what matters is that the
  // reduction is the same everywhere.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  // Both ends are included, and `low` may be negative: Between(-1, 2) takes Below(4), one of 0 to
  // 3, and answers -1, 0, 1 or 2. `high` must not be less than `low`.
  int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::size_t>(high - low + 1))); }
  bool Percent(std::size_t p) { return Below(100) < p; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(N)];
  }

 private:
  // The C++ standard fixes the output of mt19937_64 for a given seed, which it does not do for the
  // library's distributions.
  std::mt19937_64 engine_;
};

// The size must match the number of entries: with fewer entries the array still compiles and its
// tail holds empty words that Pick can draw, with more it does not compile. Entries are drawn by
// position, so inserting or moving one changes what a seed yields.
template <std::size_t N>
using Words = std::array<string_view, N>;

constexpr Words<60> kNouns = {
    "Window", "Gadget", "List",     "Tree",     "Canvas",   "Image",   "Font",     "File",      "Buffer",
    "Text",   "Color",  "Theme",    "Menu",     "Toolbar",  "Timer",   "Event",    "Cursor",    "Item",
    "Column", "Row",    "Cell",     "Header",   "Scroll",   "Button",  "Label",    "Panel",     "Splitter",
    "Popup",  "Tip",    "Drag",     "Clipboard", "Path",    "Style",   "Layout",   "Brush",     "Icon",
    "Frame",  "Record", "Handle",   "Node",     "Queue",    "Cache",   "Stream",   "Socket",    "Document",
    "Chart",  "Grid",   "Tab",      "Calendar", "Progress", "Track",   "Spin",     "Combo",     "Editor",
    "Selection", "Caret", "Region", "Shadow",   "Border",   "Gradient"};

constexpr Words<40> kVerbs = {"Get",     "Set",     "Add",    "Remove", "Create",  "Free",    "Draw",   "Update",
                              "Resize",  "Move",    "Find",   "Load",   "Save",    "Copy",    "Clear",  "Count",
                              "Select",  "Sort",    "Open",   "Close",  "Apply",   "Reset",   "Read",   "Write",
                              "Show",    "Hide",    "Enable", "Disable", "Insert", "Swap",    "Measure", "Refresh",
                              "Attach",  "Detach",  "Bind",   "Export", "Import",  "Validate", "Parse", "Format"};

constexpr Words<16> kSubjects = {"the gadget",   "this procedure", "the current item", "the caller",
                                 "the list",     "the window",     "each column",      "the theme",
                                 "the buffer",   "the image",      "an event",         "the timer",
                                 "the selected row", "the tooltip", "the structure",   "the drawing code"};

constexpr Words<20> kActions = {"returns", "draws",   "keeps",   "updates", "frees",   "stores",  "reads",
                                "writes",  "resizes", "moves",   "sorts",   "clears",  "counts",  "applies",
                                "ignores", "checks",  "copies",  "loads",   "redraws", "measures"};

constexpr Words<18> kObjects = {"the text of the item",    "its current size",        "all child gadgets",
                                "the visible area",        "the colour of the border", "every selected row",
                                "the cached font",         "the memory block",        "the scroll position",
                                "the last error",          "the default theme",       "the mouse position",
                                "the layout of the panel", "a copy of the string",    "the position of the caret",
                                "the image in memory",     "the <b>current</b> state", "the list of handles"};

// Each tail after the empty first one brings its own leading space or comma, so Sentence adds
// none; the empty one lets a sentence end after its object.
constexpr Words<16> kTails = {"",
                              " when the window is resized",
                              " before drawing",
                              " after the event loop",
                              " if the flag is set",
                              " in pixels",
                              " without redrawing",
                              " for every row",
                              " on the next redraw",
                              " unless the gadget is disabled",
                              " as soon as possible",
                              " (see the example below)",
                              " in points at 96 dpi",
                              " once per frame",
                              " and keeps the old value on failure",
                              ", so call it after the structure is filled"};

// Occasional non-ASCII text, from two-byte letters to a four-byte emoji that
// becomes a surrogate pair in UTF-16.
constexpr Words<12> kNonAscii = {"caf\xC3\xA9",
                                 "Gr\xC3\xB6\xC3\x9F" "e",
                                 "na\xC3\xAFve",
                                 "\xE2\x80\x93",
                                 "\xE2\x86\x92",
                                 "\xC2\xA9 2024",
                                 "10 \xC2\xB5s",
                                 "\xC2\xB1 1 px",
                                 "\xE2\x9C\x93",
                                 "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                 "\xF0\x9F\x99\x82",
                                 "\xCE\xA9"};

constexpr Words<12> kAuthors = {"Mira Kovac",     "Tomas Lindqvist", "Ines Vale",  "Ravi Okoro",
                                "Hanna Berg",     "Jules Marchand",  "Sofia Reyes", "Kenji Aoyama",
                                "Lena Novak",     "Piet de Wit",     "Bj\xC3\xB6rn Sand", "Zo\xC3\xAB Hart"};

// Chapter names that many files share, so chapters merge across files.
constexpr Words<24> kChapters = {"Basics", "Windows", "Gadgets",  "Drawing",      "Events", "Files",
                                 "Strings", "Memory", "Themes",   "Layout",       "Input",  "Tables",
                                 "Trees",   "Menus",  "Images",   "Fonts",        "Localisation", "Errors",
                                 "Clipboard", "Networking", "Timers", "Tooltips", "Scrolling", "Printing"};

// The forms ParamName has to cut down to a bare name: typed, with a default, a pointer without a
// type, and lists, arrays and maps.
constexpr Words<19> kParams = {"Gadget.i", "Window.i",  "Text.s",          "X.i",        "Y.i",
                               "Width.i",  "Height.i",  "Flags.i = 0",     "Color.l = $000000", "*Buffer",
                               "Size.i",   "Index.i",   "State.i",         "Value.d",    "Name.s",
                               "List Items.s()", "Array Cells.i(1)", "Map Options.s()", "Font.i = #PB_Default"};

constexpr Words<15> kVars = {"Result", "Count", "Index", "X",     "Y",    "Width", "Height", "Flags",
                             "Color",  "i",     "n",     "Size",  "Offset", "State", "Value"};

constexpr Words<14> kExprs = {"X + Width / 2",
                              "Bool(Flags & #PB_Window_Invisible)",
                              "RGB(220, 220, 255)",
                              "Len(Text$)",
                              "ListSize(Items())",
                              "Round(Value * 1.5, #PB_Round_Nearest)",
                              "PeekI(*Buffer + Offset)",
                              "GadgetWidth(Gadget)",
                              "Count - 1",
                              "$FF00FF",
                              "%1010",
                              "DesktopScaledX(Width)",
                              "ElapsedMilliseconds() - State",
                              "Mod(Index, 5)"};

constexpr Words<10> kConditions = {"X > Width",
                                   "Count = 0",
                                   "*Buffer = 0",
                                   "Flags & #PB_Canvas_Keyboard",
                                   "Text$ <> \"\"",
                                   "Index >= ListSize(Items())",
                                   "Not IsGadget(Gadget)",
                                   "State = #True And Count > 1",
                                   "Value < 0.5 Or Value > 1.5",
                                   "EventType() = #PB_EventType_LeftClick"};

constexpr Words<14> kCalls = {"SetGadgetText(Gadget, Text$)",
                              "DrawText(X, Y, Text$, Color)",
                              "Box(X, Y, Width, Height, RGBA(0, 0, 0, 128))",
                              "StartDrawing(CanvasOutput(Gadget))",
                              "StopDrawing()",
                              "FreeMemory(*Buffer)",
                              "AddElement(Items())",
                              "ResizeGadget(Gadget, #PB_Ignore, #PB_Ignore, Width, Height)",
                              "PostEvent(#PB_Event_Gadget, Window, Gadget, #PB_EventType_Change)",
                              "CopyMemory(*Source, *Buffer, Size)",
                              "SortList(Items(), #PB_Sort_Ascending)",
                              "ClearList(Items())",
                              "DrawingFont(FontID(Font))",
                              "BindGadgetEvent(Gadget, @OnResize())"};

constexpr Words<8> kEventTypes = {"#PB_EventType_Change",    "#PB_EventType_LeftClick", "#PB_EventType_RightClick",
                                  "#PB_EventType_Focus",     "#PB_EventType_LostFocus", "#PB_EventType_DragStart",
                                  "#PB_EventType_Resize",    "#PB_EventType_LeftDoubleClick"};

// ".i" stands twice, which doubles its chance.
constexpr Words<12> kFieldTypes = {".i", ".i", ".s", ".l", ".d", ".f", ".q", ".b", ".w", ".a", ".u", ".c"};

string Lower(string_view text) {
  string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

string Capitalised(string_view text) {
  string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// The text before a parameter's type or default: what a ;@param tag names.
string ParamName(string_view param) {
  // The leading word is cut with its space, then the type: "List Items.s()" gives "Items()" and
  // "Map Options.s()" gives "Options()".
  if (param.substr(0, 5) == "List " || param.substr(0, 4) == "Map ") {
    param.remove_prefix(param.find(' ') + 1);
    return string(param.substr(0, param.find('.'))) + "()";
  }
  if (param.substr(0, 6) == "Array ") {
    param.remove_prefix(6);
    return string(param.substr(0, param.find('.'))) + "()";
  }
  // Stops at the type's dot or at a space: "Flags.i = 0" gives "Flags". "*Buffer" has neither, so
  // find_first_of answers npos and the whole text stays.
  return string(param.substr(0, param.find_first_of(". ")));
}

enum class Endings { CrLf, Lf, Mixed };

// Every file's seed and name, so that a file can include an earlier one by
// its real name without generating it.
class Naming {
 public:
  // Counts the digits of the highest index, so that the numbers in the names of one corpus are
  // equally wide and sort in index order: 12345 files end at 12344, which is divided four times
  // and gives a width of 5. Smaller corpora get at least four digits.
  Naming(std::uint64_t seed, std::size_t files) : seed_(seed) {
    for (std::size_t n = files > 0 ? files - 1 : 0; n >= 10; n /= 10) ++width_;
    width_ = std::max<std::size_t>(4, width_);
  }
  // The index is mixed before it meets the seed: with a plain seed_ ^ index, index 2 of seed 1 and
  // index 1 of seed 2 would both start from 3.
  std::uint64_t FileSeed(std::size_t index) const { return SplitMix(seed_ ^ SplitMix(index)); }
  // Starts a generator of its own on every call, so the answer depends on seed and index alone.
  // FileName and the constructor of FileWriter must get the same noun for a file.
  string Noun(std::size_t index) const {
    Rng rng(FileSeed(index) ^ 0x6E6F756EULL);
    return string(rng.Pick(kNouns));
  }
  string FileName(std::size_t index) const {
    // A different constant than in Noun keeps the choice of the extension apart from the draw of
    // the noun.
    Rng rng(FileSeed(index) ^ 0x6E616D65ULL);
    string name = std::to_string(index);
    if (name.size() < width_) name.insert(0, width_ - name.size(), '0');
    // With noun "Tree", index 7 becomes "0007_tree.pbi", or "0007_tree.pb" for about one file in
    // five.
    return name + "_" + Lower(Noun(index)) + (rng.Percent(20) ? ".pb" : ".pbi");
  }

 private:
  std::uint64_t seed_;
  std::size_t width_ = 1;
};

// Builds one file. Blocks are generated as whole units so that the file can
// stop at a unit boundary and be padded to its exact size with comments.
class FileWriter {
 public:
  // Settles the traits that hold for the whole file before any text is written: line endings,
  // indentation and prefix_. The first two are the generator's first draws.
  FileWriter(const Naming& naming, std::size_t index, CorpusShape shape)
      : naming_(naming), rng_(naming.FileSeed(index)), index_(index), shape_(shape), noun_(naming.Noun(index)),
        name_(naming.FileName(index)) {
    const std::size_t endings = rng_.Below(100);
    endings_ = endings < 75 ? Endings::CrLf : endings < 90 ? Endings::Lf : Endings::Mixed;
    indentUnit_ = rng_.Percent(85) ? "  " : "\t";
    // Index 7 with noun "Tree" gives "Tree7". The index keeps names that begin with the prefix
    // apart from those of another file, even where both drew the same noun.
    prefix_ = noun_ + std::to_string(index);
  }

  const string& Name() const { return name_; }

  // Works once per writer, as the text is moved out at the end. The header is written whole
  // whatever the target, so the result has exactly `target` bytes when the header fits into them;
  // Pad makes up what the blocks leave.
  string Generate(std::size_t target) {
    Header();
    while (out_.size() < target) {
      const std::size_t before = out_.size();
      switch (shape_) {
        case CorpusShape::Current: Unit(); break;
        case CorpusShape::Modules: ModuleUnit(); break;
        case CorpusShape::TagDense: DenseUnit(); break;
      }
      // The block that overshot is removed whole, so none is cut in the middle. Its name stays in
      // the lists for links, which has no effect: only Pad writes after this, and its comments use
      // no names from them.
      if (out_.size() > target && before > 0) {
        out_.resize(before);
        break;
      }
    }
    Pad(target);
    return std::move(out_);
  }

 private:
  // ---- lines ----------------------------------------------------------

  string_view Eol() {
    switch (endings_) {
      case Endings::CrLf: return "\r\n";
      case Endings::Lf: return "\n";
      // The only kind that draws, once for each line ending; about 15 lines in 100 end in a bare
      // LF.
      case Endings::Mixed: return rng_.Percent(85) ? "\r\n" : "\n";
    }
    return "\r\n";
  }

  void Line(string_view text) {
    out_ += text;
    out_ += Eol();
  }

  void Line(int depth, string_view text) {
    for (int i = 0; i < depth; ++i) out_ += indentUnit_;
    Line(text);
  }

  void Tag(int depth, string_view keyword, string_view value) {
    // An empty keyword gives ";@ " and the value, which is how the callers write plain description
    // lines.
    string line = ";@";
    line += keyword;
    line += ' ';
    line += value;
    Line(depth, line);
  }

  // ---- text -----------------------------------------------------------

  string Sentence() {
    string s = Capitalised(rng_.Pick(kSubjects));
    s += ' ';
    s += rng_.Pick(kActions);
    s += ' ';
    s += rng_.Pick(kObjects);
    s += rng_.Pick(kTails);
    if (rng_.Percent(2)) {
      s += " (";
      s += rng_.Pick(kNonAscii);
      s += ')';
    }
    s += '.';
    return s;
  }

  string Paragraph() {
    string p = Sentence();
    // The two chances are independent: a second sentence in 40 of 100 cases, three more in 3 of
    // 100. A paragraph therefore has 1, 2, 4 or 5 sentences.
    if (rng_.Percent(40)) p += " " + Sentence();
    if (rng_.Percent(3)) p += " " + Sentence() + " " + Sentence() + " " + Sentence();
    return p;
  }

  string Comment() {
    // Without an @ after the semicolon this is an ordinary comment; Tag writes the documentation.
    string c = "; " + Sentence();
    if (rng_.Percent(4)) {
      c += ' ';
      c += rng_.Pick(kNonAscii);
    }
    return c;
  }

  string Word() { return string(rng_.Pick(kNouns)); }

  string ProcedureName() { return prefix_ + "_" + string(rng_.Pick(kVerbs)) + Word(); }

  string Version() {
    string v = std::to_string(rng_.Between(0, 5)) + "." + std::to_string(rng_.Between(0, 20));
    if (rng_.Percent(40)) v += "." + std::to_string(rng_.Between(0, 99));
    return v;
  }

  // ---- file parts -----------------------------------------------------

  void Header() {
    const string rule(76, '-');
    Line("; " + rule);
    Line(";   File     : " + name_);
    Line(";   Purpose  : " + noun_ + " helpers");
    Line(";   OS       : All");
    Line("; " + rule);
    if (rng_.Percent(90)) Tag(0, "title", noun_ + " library");
    if (rng_.Percent(80)) Tag(0, "author", rng_.Pick(kAuthors));
    if (rng_.Percent(80)) Tag(0, "version", Version());
    for (int i = rng_.Between(1, 6); i > 0; --i) Tag(0, "", Paragraph());
    Line("");
    if (rng_.Percent(60)) Line("EnableExplicit");
    // Only earlier files are drawn, so the includes form no cycle and file 0 has none. The count
    // is drawn for file 0 as well, and one file may be included twice.
    for (int i = rng_.Between(0, 3); i > 0 && index_ > 0; --i) {
      Line("XIncludeFile \"" + naming_.FileName(rng_.Below(index_)) + "\"");
    }
    Line("");
  }

  void Unit() {
    // Out of 100: 6 chapters, 54 procedures, 12 structures, 10 enumerations, 4 free descriptions
    // and 14 for Miscellany. After eight chapters their 6 fall through to the procedures, so long
    // files do not keep opening new ones.
    const std::size_t kind = rng_.Below(100);
    if (kind < 6 && chapters_ < 8) {
      Chapter();
    } else if (kind < 60) {
      Procedure();
    } else if (kind < 72) {
      Structure();
    } else if (kind < 82) {
      Enumeration();
    } else if (kind < 86) {
      for (int i = rng_.Between(1, 3); i > 0; --i) Tag(0, "", Paragraph());
      Line("");
    } else {
      Miscellany();
    }
  }

  void Chapter() {
    ++chapters_;
    // The other 30 in 100 are named after the file, as "Tree7 internals"; a second one in the same
    // file repeats that name.
    const string name = rng_.Percent(70) ? string(rng_.Pick(kChapters)) : prefix_ + " internals";
    Tag(0, "chapter", name);
    for (int i = rng_.Between(0, 3); i > 0; --i) Tag(0, "", Paragraph());
    Line("");
  }

  void Procedure() {
    if (rng_.Percent(30)) Line(Comment());
    string name;
    std::vector<string> params;
    bool returns = true;
    ProcedureHead(name, params, returns);

    const bool documented = rng_.Percent(85);
    if (documented) ProcedureTags(params, returns);
    Line(1, "Protected Result" + string(rng_.Pick(kFieldTypes)) + ", i.i, n.i, Text$");
    const int statements = rng_.Between(3, 14);
    // The statement before which one more description goes, or -1, which no `i` matches. For
    // undocumented procedures the && skips the draws altogether.
    const int middle = documented && rng_.Percent(15) ? rng_.Between(0, statements - 1) : -1;
    for (int i = 0; i < statements; ++i) {
      if (i == middle) Tag(1, "", Sentence());
      Statement(1);
    }
    if (returns) Line(1, "ProcedureReturn Result");
    Line("EndProcedure");
    Line("");
    // Stored after the body, so that links and calls drawn from this list go back to earlier
    // procedures of the file.
    procedures_.push_back(name);
  }

  // The declaration line, with its name and parameters for the tags.
  void ProcedureHead(string& name, std::vector<string>& params, bool& returns) {
    name = ProcedureName();
    const std::size_t variant = rng_.Below(100);
    string head = variant < 70 ? "Procedure" : variant < 80 ? "ProcedureC" : variant < 93 ? "ProcedureDLL" : "ProcedureCDLL";
    const std::size_t type = rng_.Below(100);
    returns = true;
    // 35 in 100 have no return type; `returns` then tells the callers to leave out the return tag
    // and the ProcedureReturn line.
    if (type < 35) {
      returns = false;
    } else {
      head += type < 60 ? ".i" : type < 75 ? ".s" : type < 83 ? ".l" : type < 88 ? ".d" : type < 92 ? ".f" : type < 96 ? ".q" : ".b";
    }
    std::array<std::size_t, 5> chosen{};
    // At most five, the number of slots in `chosen`; a wider range here needs a larger array.
    const int paramCount = rng_.Between(0, 5);
    params.clear();
    for (int i = 0; i < paramCount; ++i) {
      const std::size_t p = rng_.Below(kParams.size());
      bool dup = false;
      for (int j = 0; j < i; ++j) dup = dup || chosen[static_cast<std::size_t>(j)] == p;
      // A repeated draw is dropped and not replaced, so a procedure can have fewer parameters than
      // paramCount.
      if (dup) continue;
      chosen[params.size()] = p;
      params.emplace_back(kParams[p]);
    }
    string declaration = head + " " + name + "(";
    for (std::size_t i = 0; i < params.size(); ++i) declaration += (i > 0 ? ", " : "") + params[i];
    declaration += ")";
    const std::size_t trailer = rng_.Below(100);
    // Out of 100 declarations, 4 carry a plain comment and 2 a description tag on the same line.
    if (trailer < 4) {
      declaration += " ; " + Sentence();
    } else if (trailer < 6) {
      declaration += " ;@ " + Sentence();
    }
    Line(declaration);
  }

  // ---- the modules shape ----------------------------------------------

  // Code first: long bodies with comments between the statements, a short
  // description and some of the parameters documented, and many lines of
  // plain comments between the blocks.
  void ModuleUnit() {
    // Out of 100: 3 chapters, of which a file gets two at most, 57 procedures, 8 structures, 6
    // enumerations, 8 runs of plain comments and 18 for Miscellany.
    const std::size_t kind = rng_.Below(100);
    if (kind < 3 && chapters_ < 2) {
      Chapter();
    } else if (kind < 60) {
      ModuleProcedure();
    } else if (kind < 68) {
      Structure();
    } else if (kind < 74) {
      Enumeration();
    } else if (kind < 82) {
      for (int i = rng_.Between(2, 6); i > 0; --i) Line(Comment());
      Line("");
    } else {
      Miscellany();
    }
  }

  void ModuleProcedure() {
    // -1 and 0 both run the loop no times, so about half of the procedures have no comment above
    // them, and a quarter each have one or two.
    for (int i = rng_.Between(-1, 2); i > 0; --i) Line(Comment());
    string name;
    std::vector<string> params;
    bool returns = true;
    ProcedureHead(name, params, returns);
    if (rng_.Percent(85)) {
      Tag(1, "", rng_.Percent(70) ? Sentence() : Paragraph());
      if (rng_.Percent(40)) Tag(1, "", Sentence());
      for (const string& p : params) {
        if (rng_.Percent(70)) Tag(1, "param", ParamName(p) + " " + Sentence());
      }
      if (returns && rng_.Percent(60)) Tag(1, "return", Sentence());
      if (rng_.Percent(10) && !procedures_.empty()) {
        Tag(1, "link", "proc " + procedures_[rng_.Below(procedures_.size())] + "()");
      }
      if (rng_.Percent(8)) Tag(1, "code", SimpleStatement());
    }
    Line(1, "Protected Result" + string(rng_.Pick(kFieldTypes)) + ", i.i, n.i, Text$");
    for (int i = rng_.Between(3, 9); i > 0; --i) {
      if (rng_.Percent(20)) Line(1, Comment());
      Statement(1);
    }
    if (returns) Line(1, "ProcedureReturn Result");
    Line("EndProcedure");
    Line("");
    procedures_.push_back(name);
  }

  // ---- the tag-dense shape --------------------------------------------

  // Nearly all procedures, each a few lines of code under a dozen or more
  // tags of every kind the page shows.
  void DenseUnit() {
    // Out of 100: 2 chapters, 88 procedures, 5 enumerations and 5 structures. After the eighth
    // chapter their share goes to the procedures.
    const std::size_t kind = rng_.Below(100);
    if (kind < 2 && chapters_ < 8) {
      Chapter();
    } else if (kind < 90) {
      DenseProcedure();
    } else if (kind < 95) {
      Enumeration();
    } else {
      Structure();
    }
  }

  void DenseProcedure() {
    string name;
    std::vector<string> params;
    bool returns = true;
    ProcedureHead(name, params, returns);
    for (int i = rng_.Between(1, 3); i > 0; --i) Tag(1, "", Sentence());
    for (const string& p : params) Tag(1, "param", ParamName(p) + " " + Sentence());
    if (returns) Tag(1, "return", Sentence());
    for (int i = rng_.Between(1, 4); i > 0; --i) {
      const std::size_t kind = rng_.Below(100);
      // While a list is empty its share falls to the next branch: the first procedure of a file
      // cannot link to a procedure, and gets external links until an enumeration has been named.
      if (kind < 50 && !procedures_.empty()) {
        Tag(1, "link", "proc " + procedures_[rng_.Below(procedures_.size())] + "()");
      } else if (kind < 65 && !enumerations_.empty()) {
        Tag(1, "link", "enum " + enumerations_[rng_.Below(enumerations_.size())]);
      } else {
        Tag(1, "link", "ext https://docs.example.org/" + Lower(Word()) + ".html");
      }
    }
    for (int i = rng_.Between(1, 5); i > 0; --i) Tag(1, "code", SimpleStatement());
    for (int i = rng_.Between(1, 3); i > 0; --i) {
      const std::size_t access = rng_.Below(3);
      Tag(1, "attribute", "#" + prefix_ + "_Attr_" + Word() + " " + (access == 0 ? "R/W" : access == 1 ? "R" : "W") +
                              " " + Sentence());
    }
    for (int i = rng_.Between(1, 3); i > 0; --i) {
      Tag(1, "event", rng_.Percent(60) ? string(rng_.Pick(kEventTypes)) : "#" + prefix_ + "_Event_" + Word());
    }
    if (rng_.Percent(30)) Tag(1, "version", Version());
    if (rng_.Percent(20)) Tag(1, "author", rng_.Pick(kAuthors));
    for (int i = rng_.Between(2, 6); i > 0; --i) Line(1, SimpleStatement());
    if (returns) Line(1, "ProcedureReturn Result");
    Line("EndProcedure");
    Line("");
    procedures_.push_back(name);
  }

  void ProcedureTags(const std::vector<string>& params, bool returns) {
    for (int i = rng_.Between(1, 4); i > 0; --i) Tag(1, "", Paragraph());
    for (const string& p : params) {
      if (rng_.Percent(5)) {
        Tag(1, "param", ParamName(p));
      } else if (rng_.Percent(10)) {
        // The \\n puts a backslash and an n into the written text, so the tag stays on one line.
        Tag(1, "param", ParamName(p) + " " + Sentence() + "\\n" + Sentence());
      } else {
        Tag(1, "param", ParamName(p) + " " + Sentence());
      }
    }
    if (returns && rng_.Percent(75)) {
      const std::size_t r = rng_.Below(3);
      Tag(1, "return", r == 0 ? "#True on success, #False otherwise." : r == 1 ? "The new item's index, or -1 on error." : Sentence());
    }
    // Two of the five values, -1 and 0, give no link at all.
    for (int i = rng_.Between(-1, 3); i > 0; --i) {
      const std::size_t kind = rng_.Below(100);
      if (kind < 50 && !procedures_.empty()) {
        Tag(1, "link", "proc " + procedures_[rng_.Below(procedures_.size())] + "()");
      } else if (kind < 70 && !enumerations_.empty()) {
        Tag(1, "link", "enum " + enumerations_[rng_.Below(enumerations_.size())]);
      } else if (kind < 95) {
        Tag(1, "link", "ext https://docs.example.org/" + Lower(Word()) + ".html");
      } else {
        // This link has the keyword capitalised and a newly drawn name, so it need not lead to a
        // procedure of the file.
        Tag(1, "link", "Proc " + ProcedureName() + "()");
      }
    }
    if (rng_.Percent(30)) {
      Tag(1, "code", "Define Text$, Gadget = " + ProcedureName() + "(#PB_Any)");
      for (int i = rng_.Between(1, 4); i > 0; --i) Tag(1, "code", SimpleStatement());
    }
    if (rng_.Percent(10)) Tag(1, "image", "images/" + Lower(prefix_) + "_" + Lower(Word()) + ".png");
    if (rng_.Percent(15)) {
      for (int i = rng_.Between(1, 3); i > 0; --i) {
        const std::size_t access = rng_.Below(3);
        const string value = "#" + prefix_ + "_Attr_" + Word() + " " + (access == 0 ? "R/W" : access == 1 ? "R" : "W");
        Tag(1, "attribute", rng_.Percent(90) ? value + " " + Sentence() : value);
      }
    }
    if (rng_.Percent(15)) {
      for (int i = rng_.Between(1, 3); i > 0; --i) {
        Tag(1, "event", rng_.Percent(70) ? string(rng_.Pick(kEventTypes)) : "#" + prefix_ + "_Event_" + Word());
      }
    }
    if (rng_.Percent(10)) Tag(1, "author", rng_.Pick(kAuthors));
    if (rng_.Percent(15)) Tag(1, "version", Version());
    if (rng_.Percent(1)) Tag(1, "todo", Sentence());
  }

  string Var() { return string(rng_.Pick(kVars)); }

  // Makes one line of code without nesting. Some of the lines hold a semicolon inside a string,
  // where it begins no comment, or several statements joined by colons.
  string SimpleStatement() {
    switch (rng_.Below(16)) {
      case 0: return Var() + " = " + string(rng_.Pick(kExprs));
      case 1: return "Debug \"" + Sentence() + "\" + Str(" + Var() + ")";
      case 2: return string(rng_.Pick(kCalls));
      case 3: return "*Buffer = AllocateMemory(Size * SizeOf(Character))";
      case 4: return "If Not IsGadget(Gadget) : ProcedureReturn #False : EndIf";
      case 5: return Var() + " + 1";
      case 6: return "Text$ = ReplaceString(Text$, \";\", \", \")";
      case 7: return "Text$ = ~\"" + Word() + "\\t\" + Str(" + Var() + ") + ~\"\\n\"";
      // Below(0) would divide by zero, so until a procedure is stored this takes something from
      // kCalls instead.
      case 8: return procedures_.empty() ? string(rng_.Pick(kCalls)) : procedures_[rng_.Below(procedures_.size())] + "(Gadget)";
      case 9: return "Result = Bool(Count > 0 And Text$ <> \"\")";
      case 10: return "SetGadgetAttribute(Gadget, #PB_Canvas_Cursor, #PB_Cursor_Hand)";
      case 11: return "X = DesktopScaledX(X) : Y = DesktopScaledY(Y)";
      case 12: return "Text$ + Chr(10) + LSet(Str(" + Var() + "), 8, \" \")";
      case 13: return "Protected NewList " + Word() + "s.s()";
      case 14: return "LastElement(Items()) : DeleteElement(Items())";
      default: return "Debug \"Procedure \" + #PB_Compiler_Procedure + \" done; Count = \" + Str(Count)";
    }
  }

  void Statement(int depth) {
    // From depth 3 on only the first ten kinds are drawn, plain statements and comments, which
    // ends the recursion through Block. At lesser depths 8 of the 18 kinds open a nested block.
    const std::size_t kind = rng_.Below(depth < 3 ? 18 : 10);
    if (kind < 8) {
      string s = SimpleStatement();
      if (rng_.Percent(10)) s += "   ; " + Sentence();
      Line(depth, s);
    } else if (kind < 10) {
      Line(depth, Comment());
    } else if (kind < 12) {
      Line(depth, "If " + string(rng_.Pick(kConditions)));
      Block(depth + 1);
      if (rng_.Percent(30)) {
        Line(depth, "Else");
        Block(depth + 1);
      }
      Line(depth, "EndIf");
    } else if (kind < 14) {
      Line(depth, "For i = 0 To " + std::to_string(rng_.Between(1, 64)) + " - 1");
      Block(depth + 1);
      Line(depth, "Next");
    } else if (kind == 14) {
      Line(depth, "While " + string(rng_.Pick(kConditions)));
      Block(depth + 1);
      Line(depth, "Wend");
    } else if (kind == 15) {
      Line(depth, "ForEach Items()");
      Block(depth + 1);
      Line(depth, "Next");
    } else if (kind == 16) {
      Line(depth, "Select " + Var());
      for (int c = rng_.Between(1, 4); c > 0; --c) {
        Line(depth + 1, "Case " + std::to_string(rng_.Between(0, 9)));
        Block(depth + 2);
      }
      Line(depth + 1, "Default");
      Line(depth + 2, SimpleStatement());
      Line(depth, "EndSelect");
    } else {
      Line(depth, "Repeat");
      Block(depth + 1);
      Line(depth, "Until " + string(rng_.Pick(kConditions)));
    }
  }

  void Block(int depth) {
    for (int i = rng_.Between(1, 3); i > 0; --i) Statement(depth);
  }

  void Structure() {
    const string name = prefix_ + Word();
    string head = "Structure " + name;
    // Extends only a structure stored earlier in this file, since the block's own name is added at
    // the end.
    if (!structures_.empty() && rng_.Percent(30)) head += " Extends " + structures_[rng_.Below(structures_.size())];
    if (rng_.Percent(10)) head += "  ; " + Sentence();
    Line(head);
    if (rng_.Percent(60)) {
      for (int i = rng_.Between(1, 3); i > 0; --i) Tag(1, "", Paragraph());
    }
    for (int i = rng_.Between(2, 12); i > 0; --i) {
      // Out of 10: 6 plain typed fields, then one each for a pointer to the structure's own type,
      // an array, a list and a fixed-length string.
      const std::size_t kind = rng_.Below(10);
      string field;
      if (kind < 6) {
        field = Word() + string(rng_.Pick(kFieldTypes));
      } else if (kind == 6) {
        field = "*Next." + name;
      } else if (kind == 7) {
        field = "Array " + Word() + "s.i(" + std::to_string(rng_.Between(1, 16)) + ")";
      } else if (kind == 8) {
        field = "List " + Word() + "s.s()";
      } else {
        field = Word() + ".s{" + std::to_string(rng_.Between(8, 64)) + "}";
      }
      if (rng_.Percent(20)) field += (rng_.Percent(50) ? "    " : " ") + Comment();
      Line(1, field);
    }
    // Ends the block for the scanner too, since it contains "endstructure".
    if (rng_.Percent(8)) {
      Line(1, "StructureUnion");
      Line(2, "Long.l");
      Line(2, "Float.f");
      Line(1, "EndStructureUnion");
    }
    Line("EndStructure");
    Line("");
    structures_.push_back(name);
  }

  void Enumeration() {
    // One draw settles both the opening line and the ending of the name: below 20 it is
    // EnumerationBinary with "Flags", else Enumeration with "Kind". Of 100 blocks, 15 start at 1,
    // 15 at the first custom event value, 10 carry a name in the opening line, and 40 are a bare
    // Enumeration.
    const std::size_t kind = rng_.Below(100);
    string head = kind < 20 ? "EnumerationBinary" : "Enumeration";
    if (kind >= 20 && kind < 35) {
      head += " 1";
    } else if (kind >= 35 && kind < 50) {
      head += " #PB_Event_FirstCustomValue";
    } else if (kind >= 50 && kind < 60) {
      head += " " + prefix_ + "Gadget";
    }
    Line(head);
    const string name = prefix_ + Word() + (kind < 20 ? "Flags" : "Kind");
    // Out of 100: 80 have one name tag, 5 have the name cut over two, 15 have none.
    // "Tree7ListKind" has 13 characters and is cut after 6, into "Tree7L" and "istKind".
    const std::size_t naming = rng_.Below(100);
    if (naming < 80) {
      Tag(1, "name", name);
    } else if (naming < 85) {
      Tag(1, "name", name.substr(0, name.size() / 2));
      Tag(1, "name", name.substr(name.size() / 2));
    }
    for (int i = rng_.Between(0, 2); i > 0; --i) Tag(1, "", Paragraph());
    const string stem = "#" + prefix_ + "_" + Word() + "_";
    for (int i = rng_.Between(3, 25); i > 0; --i) {
      string constant = stem + Word();
      if (rng_.Percent(15)) constant += " = " + std::to_string(rng_.Between(0, 4096));
      if (rng_.Percent(60)) {
        // Fills up to 40 characters so that the comments line up; a constant of 40 or more gets
        // one space, as 45 characters become 46.
        constant.resize(std::max<std::size_t>(constant.size() + 1, 40), ' ');
        constant += "; " + Sentence();
      }
      Line(1, constant);
    }
    Line("EndEnumeration");
    Line("");
    // Without a name tag there is nothing to link to, so only the named ones are stored, whole
    // even when the name was cut in two.
    if (naming < 85) enumerations_.push_back(name);
  }

  void Miscellany() {
    // Six kinds of other top-level code, each as likely as the others; the blank line after the
    // switch closes whichever was written.
    switch (rng_.Below(6)) {
      case 0:
        for (int i = rng_.Between(1, 4); i > 0; --i) {
          Line("Global " + prefix_ + Word() + "Count.i = " + std::to_string(rng_.Between(0, 100)));
        }
        break;
      case 1:
        for (int i = rng_.Between(2, 6); i > 0; --i) Line("Declare.i " + ProcedureName() + "(Gadget.i, Flags.i = 0)");
        break;
      case 2:
        Line("Macro " + prefix_ + "_Min(a, b)");
        Line(1, "(Bool((a) < (b)) * (a) + Bool((a) >= (b)) * (b))");
        Line("EndMacro");
        break;
      case 3:
        Line("DataSection");
        Line(1, prefix_ + "_Strings:");
        Line(1, "Data.s \"Open\", \"Close\", \"" + string(rng_.Pick(kNonAscii)) + "\", \"Save as...\"");
        Line(1, "Data.i 1, 2, 3, 5, 8, 13");
        Line("EndDataSection");
        break;
      case 4: {
        const string rule(76, '-');
        Line("; " + rule);
        Line(Comment());
        Line("; Procedure " + ProcedureName() + "() was removed; kept for reference.");
        Line("; " + rule);
        break;
      }
      default:
        Line("CompilerIf #PB_Compiler_OS = #PB_OS_Windows");
        Line(1, "Global " + prefix_ + "_Dpi.d = 1.25");
        Line("CompilerElse");
        Line(1, "Global " + prefix_ + "_Dpi.d = 1.0");
        Line("CompilerEndIf");
        break;
    }
    Line("");
  }

  // Fills the file up to `target` with comment lines, the last one cut to fit.
  void Pad(std::size_t target) {
    while (out_.size() < target) {
      // Drawn once and kept, since under mixed endings a second call could answer another length
      // than the one counted here.
      string_view eol = Eol();
      const std::size_t left = target - out_.size();
      // No room for one character and the line ending: with CRLF, a rest of 1 or 2 bytes.
      if (left < eol.size() + 1) {
        out_.append(left, ' ');  // an unterminated last line of spaces
        break;
      }
      string line = Comment();
      if (line.size() + eol.size() > left) {
        // Cut at a character boundary, then fill with spaces to the exact size.
        std::size_t keep = left - eol.size();
        while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
        // With 20 bytes left and CRLF, 18 remain for the text. Where byte 18 lies inside a
        // character, `keep` has gone back to that character's first byte, and spaces take the
        // place of what was cut.
        line.resize(keep);
        line.resize(left - eol.size(), ' ');
      }
      out_ += line;
      out_ += eol;
    }
  }

  // Only a reference: the Naming must live as long as the writer.
  const Naming& naming_;
  Rng rng_;
  std::size_t index_;
  CorpusShape shape_;
  Endings endings_;
  string indentUnit_;
  string noun_;
  string prefix_;
  string name_;
  string out_;
  int chapters_ = 0;
  // Names of the blocks written before, from which links, calls and Extends are drawn.
  std::vector<string> procedures_;
  std::vector<string> enumerations_;
  std::vector<string> structures_;
};

}  // namespace

CorpusFile GenerateCorpusFile(const CorpusOptions& options, std::size_t index) {
  // Zero files count as one, which keeps the division and the remainder defined.
  const std::size_t files = std::max<std::size_t>(1, options.Files);
  // The remainder goes to the first files, one byte each: 10 bytes over 3 files give 4, 3 and 3,
  // so the shares add up to options.Bytes.
  const std::uint64_t share = options.Bytes / files + (index < options.Bytes % files ? 1 : 0);
  // The file count must be that of the whole corpus, as the width of the numbers in the names
  // depends on it.
  const Naming naming(options.Seed, files);
  FileWriter writer(naming, index, options.Shape);
  CorpusFile file;
  file.Text = writer.Generate(static_cast<std::size_t>(share));
  file.Name = writer.Name();
  return file;
}

// Holds one file's text at a time. The paths come back in index order; files that were already in
// the folder under other names stay.
std::vector<std::string> WriteCorpus(const CorpusOptions& options, const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < options.Files; ++i) {
    const CorpusFile file = GenerateCorpusFile(options, i);
    const std::string path = (std::filesystem::path(folder) / file.Name).string();
    // Binary mode, or a platform that translates line ends would change the endings and the exact
    // size.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.Text.data(), static_cast<std::streamsize>(file.Text.size()));
    out.close();
    // Tested after close, which writes out what is still buffered, so that a failure at that point
    // is noticed too. Files written before it stay.
    if (!out) throw std::runtime_error("cannot write " + path);
    paths.push_back(path);
  }
  return paths;
}

CorpusOptions DefaultCorpus(CorpusShape shape, std::uint64_t seed) {
  CorpusOptions options;
  options.Seed = seed;
  options.Shape = shape;
  // 800 files of 25,000 bytes each; the other shapes keep the defaults of CorpusOptions.
  if (shape == CorpusShape::Modules) {
    options.Files = 800;
    options.Bytes = 20'000'000;
  }
  return options;
}

const char* ShapeName(CorpusShape shape) {
  switch (shape) {
    case CorpusShape::Current: return "current";
    case CorpusShape::Modules: return "modules";
    case CorpusShape::TagDense: return "tag-dense";
  }
  return "current";
}

bool ParseShape(const char* name, CorpusShape& shape) {
  // A new shape must be added to this list and to ShapeName, or it cannot be chosen by name. The
  // comparison is exact, including case; an unknown name leaves `shape` as it was.
  for (const CorpusShape s : {CorpusShape::Current, CorpusShape::Modules, CorpusShape::TagDense}) {
    if (string_view(name) == ShapeName(s)) {
      shape = s;
      return true;
    }
  }
  return false;
}

bool ParseNumber(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so an older error would otherwise be
  // taken for one of this call.
  errno = 0;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  // In turn: overflow; no digits, as in an empty text; something after the number, as in "12k";
  // and a minus as the first character, which strtoull would accept and wrap, "-1" becoming the
  // largest value. `value` is written only past this test.
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return false;
  value = parsed;
  return true;
}

}  // namespace quillbox::bench

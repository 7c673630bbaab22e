// Any bytes, as a sequence of calls of the toolkit's operations (windows,
// gadget constructors, attributes, items and columns, state, text, colours,
// fonts and themes, freeing and re-creating), with live, stale, freed and
// made-up handles, gadget and window numbers and extreme numbers, then a
// layout and a full redraw: nothing may crash, hang or be undefined, a call
// naming a gadget or window that does not resolve must be reported, and the
// registry must never lead to a record outside the window trees. The
// accessible tree is walked between the calls and after them, and the ids
// of earlier walks asked about again (tests/fuzz/access_probe.h).
//
// Set QUILLBOX_API_FUZZ_TRACE=1 to print the calls as they are made, which is
// how a crashing input becomes a readable reproduction.
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/fuzz/access_probe.h"
#include "tests/fuzz/headless_toolkit.h"
#include "toolkit/toolkit.h"

namespace {

using namespace quillbox;
using namespace quillbox::toolkit;
namespace headless = quillbox::platform::headless;

// Bounds each input's work, so one input cannot run for seconds.
constexpr int kMaxOperations = 200;
// Pump fails once it has taken more than this many events without the queue running dry, so a
// handler that keeps queueing new events shows up as a failure with a message, not as a hang that
// has to time out.
constexpr int kMaxEventsPerPump = 20000;
// How often the accessible tree is walked between calls.
constexpr int kCallsBetweenAccessWalks = 16;
// Window sides stay at most this (or beyond what a canvas can be, which is
// refused), so that no input asks for gigabytes of pixels.
constexpr std::int32_t kMaxSide = 2000;

// The two ends of the 32-bit range go in as positions, sizes, handles and item indexes. Arithmetic
// on them overflows at the first step: kMin has no positive counterpart, and kMax + 1 does not
// fit.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// ---------------------------------------------------------------- failures and tracing

const bool tracing = std::getenv("QUILLBOX_API_FUZZ_TRACE") != nullptr;

// Ends the process with a trap, so the fuzzer records a crash and keeps the input. The format
// attribute has the compiler check the arguments against the format string, as it does for printf.
[[noreturn]] __attribute__((format(printf, 1, 2))) void Fail(const char* format, ...) {
  std::fprintf(stderr, "toolkit_api_fuzz: ");
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  __builtin_trap();
}

// Callers trace before they make the call, so when a call crashes, the last line printed names it
// with its arguments. The arguments are evaluated even when tracing is off, so turning it on does
// not change how an input is read.
__attribute__((format(printf, 1, 2))) void Trace(const char* format, ...) {
  if (!tracing) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

std::string Escaped(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      // Large enough for the backslash, the u, four hex digits and the terminator, seven bytes in
      // all; a 16-bit unit never needs a fifth digit.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  return out;
}

// Handed to StartHeadlessToolkit as the dialog handler. None of the calls made here is expected to
// open a dialog, so one that appears ends the run with its kind and text.
[[noreturn]] void UnexpectedDialog(const headless::DialogRecord& dialog) {
  Fail("a %s dialog opened: %s", dialog.Kind.c_str(), Escaped(dialog.Text).c_str());
}

// ---------------------------------------------------------------- reading the stream

struct Stream {
  // Points into the fuzzer's own buffer and owns nothing. Data and Size move together, one byte at
  // a time, in Byte.
  const std::uint8_t* Data;
  std::size_t Size;
  bool Empty() const { return Size == 0; }
  // Past the end this gives 0 and does not move, so a call whose arguments run out halfway is
  // still completed, with zeros. The readers built on it therefore need no length checks.
  std::uint8_t Byte() {
    if (Size == 0) return 0;
    --Size;
    return *Data++;
  }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  // The cast comes before the shift because a 16-bit value is promoted to signed int, where a
  // shift by 16 would reach the sign bit.
  std::uint32_t Long() { return Word() | static_cast<std::uint32_t>(Word()) << 16; }
  // The upper half has to be widened first, as shifting a 32-bit value by 32 is undefined.
  std::uint64_t Quad() { return Long() | static_cast<std::uint64_t>(Long()) << 32; }
  // One byte selects the entry, so a table may have up to 256 entries before some become
  // unreachable. Once the input is used up, the first entry is picked.
  template <typename T, std::size_t N>
  T Pick(const T (&table)[N]) {
    return table[Byte() % N];
  }
};

// What the sequence has made so far: every handle, number and image it was
// given, live or not, so that later calls can name stale ones.
struct Made {
  // Entries are added by Remember and stay when the gadget is freed; those left behind are the
  // stale handles that later calls draw.
  std::vector<std::int32_t> Gadgets;  // record handles
  // The same number may appear several times, because AnyNumber often repeats a small one.
  std::vector<std::int32_t> Numbers;  // gadget numbers given to constructors
  std::vector<std::int32_t> Windows;
  std::vector<std::int32_t> Images;
};
// Shared by the argument readers, the calls and CheckRegistry. It is emptied at the start of each
// input; leftovers would make a result depend on the inputs run before, and a crash could not be
// reproduced from its input alone.
Made made;

// An empty list gives the fallback without reading from the stream, which also avoids a remainder
// by zero. Otherwise two bytes choose the index, so lists longer than 256 entries are still
// covered.
template <typename T>
T FromList(Stream& in, const std::vector<T>& list, T otherwise) {
  return list.empty() ? otherwise : list[in.Word() % list.size()];
}

// One selector in four gives a small signed number, one in four any 32-bit pattern, and the other
// half an entry of the table. The bytes 0 and 0xFE, for example, give -2.
std::int32_t AnyInt(Stream& in) {
  static const std::int32_t special[] = {0,    1,    -1,   2,    3,          4,          5,         8,
                                         10,   16,   0x20, 0x40, 0x60,       100,        -100,      255,
                                         256,  1000, -1000, 65535, UI_Unchanged, 1 << 20, kMax,      kMin,
                                         kMax - 1, kMin + 1, 1 << 30, -(1 << 30)};
  switch (in.Byte() % 4) {
    case 0: return static_cast<std::int8_t>(in.Byte());
    case 1: return static_cast<std::int32_t>(in.Long());
    default: return in.Pick(special);
  }
}

// Gadget sizes: mostly ordinary, sometimes far beyond any canvas.
std::int32_t AnyLength(Stream& in) {
  // Zero is listed twice to make it more likely. A third of the selectors skip the table and take
  // a plain length from 0 to 255.
  static const std::int32_t special[] = {0, 0, 1, 5, 20, 24, 60, 100, 400, -1, -100, kMax, kMin, 1 << 24, 40000};
  return in.Byte() % 3 == 0 ? in.Byte() : in.Pick(special);
}

// Window sides, bounded by kMaxSide except for sizes no canvas can have.
std::int32_t AnySide(Stream& in) {
  // There is no branch for an arbitrary 32-bit value here, unlike in AnyInt: a side of 20000 could
  // be accepted and would cost hundreds of millions of pixels. The largest ordinary window is 2000
  // by 2000, four million pixels.
  static const std::int32_t special[] = {-1, 0, 1, 2, 50, 300, 480, 1000, kMaxSide, 32768, kMax, kMin};
  return in.Byte() % 3 == 0 ? in.Byte() : in.Pick(special);
}

double AnyReal(Stream& in) {
  // The two values ending in .5 lie just beyond the 32-bit integer range: 2147483647.5 still fits
  // when truncated but not when rounded up to 2147483648. Converting an infinity, a NaN or 1e300
  // to an integer is undefined, so an operation has to check its range before it converts.
  static const double special[] = {0.0,
                                   1.0,
                                   -1.0,
                                   0.5,
                                   1.5,
                                   2.5,
                                   -0.5,
                                   3.0,
                                   100.0,
                                   -100.0,
                                   1e9,
                                   -1e9,
                                   2147483647.5,
                                   -2147483648.5,
                                   4294967296.0,
                                   1e300,
                                   -1e300,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max(),
                                   -0.0,
                                   1e-9,
                                   UI_UnchangedReal};
  switch (in.Byte() % 5) {
    case 0: return static_cast<std::int8_t>(in.Byte());
    case 1: {
      const std::uint64_t bits = in.Quad();
      // Any 64 bits taken as a double, which also reaches NaNs with unusual bits and subnormal
      // numbers. memcpy is the defined way to do this; reading the integer through a double
      // pointer would break the aliasing rules.
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    // Quarter steps from -32 to 31.75, for fractions of ordinary size.
    case 2: return static_cast<std::int8_t>(in.Byte()) / 4.0;
    default: return in.Pick(special);
  }
}

// Colours travel as 64-bit numbers so that UI_Unchanged can be told from a colour. Half the
// selectors give a value from 0 to 0xFFFFFFFF; the table adds negative values and one just past 32
// bits.
std::int64_t AnyColor(Stream& in) {
  static const std::int64_t special[] = {UI_Unchanged, 0, 0xFFFFFFFF, 0xFF0000FF, -1, 0x7FFFFFFF, 0x100000000LL,
                                         std::numeric_limits<std::int64_t>::min()};
  if (in.Byte() % 2 == 0) return static_cast<std::int64_t>(in.Long());
  return in.Pick(special);
}

std::u16string AnyText(Stream& in) {
  // The entries cover the different line endings, characters outside the 16-bit range, lone
  // surrogates, numbers in several notations and text marked with a key. The keys greeting and
  // missing are also ones for which Call stores translations, so a marked text may or may not have
  // one.
  static const char16_t* const texts[] = {
      u"",
      u"a",
      u"OK",
      u"Two words",
      u"1\n2\n3\n4\n5\n6",
      u"A\r\nb\n\nc\r",
      u"tab\there",
      u"\U0001F600\U0001F680",
      u"\xD800 lone \xDC00",
      u"*/greeting/*Hello",
      u"*/missing/*",
      u"/* */ *//*",
      u"12.5",
      u"-7",
      u"1e308",
      u"nan",
      u"+Infinity",
      u"$FF",
      u"%101",
      u"a long caption that is wider than most gadgets are and that wraps several times over",
  };
  if (in.Byte() % 4 != 0) return texts[in.Byte() % std::size(texts)];
  std::u16string text;
  // At most 23 units. The check for the end matters because exhausted input reads as 0, which
  // would append a space for every remaining turn.
  for (int n = in.Byte() % 24; n > 0 && !in.Empty(); --n) {
    const std::uint8_t kind = in.Byte();
    switch (kind % 4) {
      // The first two cases take the character from the kind byte itself and use no further input.
      // A kind of 4 gives the fourth character after the space, a dollar sign; a kind of 5 gives
      // entry 5 of the short string, a slash. The last case reads two more bytes and can give any
      // unit, including zero and half a surrogate pair.
      case 0: text += static_cast<char16_t>(u' ' + kind % 95); break;
      case 1: text += u"\n\r\t */ab1-."[kind % 11]; break;
      default: text += static_cast<char16_t>(in.Word()); break;
    }
  }
  return text;
}

std::u16string AnyThemeName(Stream& in) {
  // DefineTheme and the call that sets a window's theme both draw from this short list, so the
  // same name is defined, redefined and looked up within one input, and may also be looked up
  // before it is defined. Two entries differ only in the case of the first letter.
  static const char16_t* const names[] = {u"Default", u"Fuzz", u"Other", u"", u"default"};
  return in.Pick(names);
}

// A gadget argument: a handle or number made before (live or not), a
// window's root, or a made-up one.
std::int32_t AnyGadget(Stream& in) {
  static const std::int32_t special[] = {0,
                                         -1,
                                         -2,
                                         kMin,
                                         kMax,
                                         UI_FirstRecordHandle,
                                         UI_FirstRecordHandle - 1,
                                         UI_FirstRecordHandle + 1,
                                         0x10000000 + 0x100000};
  switch (in.Byte() % 8) {
    case 0:
    case 1:
    case 2: {
      // The newest gadgets, most of the time.
      if (made.Gadgets.empty()) return 0;
      // Six times in eight one of the four newest gadgets is chosen, so that calls build on each
      // other; otherwise any gadget may come up. The remainder below keeps the distance within the
      // list: with ten gadgets a distance of 3 gives index 6, with two gadgets it wraps to 1 and
      // gives index 0.
      const std::size_t back = in.Byte() % 8 < 6 ? in.Byte() % 4 : in.Word();
      return made.Gadgets[made.Gadgets.size() - 1 - back % made.Gadgets.size()];
    }
    case 3: return FromList(in, made.Gadgets, 0);
    case 4: return FromList(in, made.Numbers, -1);
    case 5: {
      // The window number may be stale, so the lookup can give null; the argument is then 0.
      const UIWindow* window = _UI_Window(FromList(in, made.Windows, 0));
      return window ? _UI_GadgetHandle(window->Root) : 0;
    }
    case 6: return static_cast<std::int32_t>(in.Long());
    default: return in.Pick(special);
  }
}

// A gadget number for a constructor: none, a small one (often re-used), or
// one that is refused.
std::int32_t AnyNumber(Stream& in) {
  static const std::int32_t special[] = {-2, kMin, kMax, UI_FirstRecordHandle, UI_FirstRecordHandle - 1};
  switch (in.Byte() % 4) {
    case 0:
    case 1: return -1;
    // Sixteen numbers over as many as 200 calls repeat soon, so constructors are given numbers
    // that are already in use.
    case 2: return in.Byte() % 16;
    default: return in.Pick(special);
  }
}

std::int32_t AnyWindow(Stream& in) {
  static const std::int32_t special[] = {0, 1, 2, -1, -2, kMin, kMax, 1000000};
  // Half the time a window opened earlier, which may be closed by now. The small numbers in the
  // table are also the ones OpenWindow prefers, so they often hit an open window too.
  return in.Byte() % 2 == 0 ? FromList(in, made.Windows, 0) : in.Pick(special);
}

std::int32_t AnyImage(Stream& in) {
  static const std::int32_t special[] = {0, -1, 1, kMax, kMin, 0x20000001};
  // Freed images stay in the list, so an image that no longer exists can be named here.
  return in.Byte() % 2 == 0 ? FromList(in, made.Images, 0) : in.Pick(special);
}

std::int32_t AnyMask(Stream& in) {
  static const std::int32_t special[] = {UI_State_All,      UI_State_Normal,   UI_State_MouseOver, UI_State_Clicked,
                                         UI_State_Disabled, UI_State_Editable, 0,                  -1};
  // Half the selectors give any combination of the low six bits; the others take one named state,
  // no state or all bits set.
  return in.Byte() % 2 == 0 ? in.Byte() & 0x3F : in.Pick(special);
}

std::int32_t AnyCellType(Stream& in) {
  // Holds types that contain other gadgets, such as a tree or another table, and two numbers that
  // are meant as no type at all.
  static const std::int32_t types[] = {UI_GadgetType_Button, UI_GadgetType_CheckBox,    UI_GadgetType_ComboBox,
                                       UI_GadgetType_Image,  UI_GadgetType_ProgressBar, UI_GadgetType_Text,
                                       UI_GadgetType_TrackBar, UI_GadgetType_Tree,      UI_GadgetType_Table,
                                       -1,                   kMax};
  return in.Pick(types);
}

// ---------------------------------------------------------------- checks

// Whether a call naming the gadget must report it, and whether it did.
struct Expectation {
  // Has to be worked out before the call it describes: the call itself may free the gadget, close
  // the window or create something under the same number.
  bool MustReport = false;
  const char* Operation = "";
};

Expectation ForGadget(const char* operation, std::int32_t gadget) {
  // The lookup is _UI_Gadget, which is tried with record handles and gadget numbers alike, so
  // either may count as resolving.
  return {_UI_Gadget(gadget) == nullptr, operation};
}

Expectation ForWindow(const char* operation, std::int32_t window) {
  return {_UI_Window(window) == nullptr, operation};
}

// Checks one direction only. A call on a live gadget may still report something, for instance a
// bad attribute, and that is accepted. The log is cleared before each call; an old entry would
// otherwise satisfy this check.
void CheckReported(const Expectation& expectation) {
  if (expectation.MustReport && _UI_ErrorLog().empty()) {
    Fail("%s with a gadget or window that does not resolve reported nothing", expectation.Operation);
  }
}

void CollectLive(UIGadget& gadget, std::int32_t parent, std::unordered_set<std::int32_t>& live) {
  // Comparing addresses, not just testing that the handle is found, catches a registry entry that
  // still points at another record or at an old place of this one. The parent check then makes
  // sure that the upward link agrees with the tree being walked.
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  if (handle == 0 || _UI_GadgetRecord(handle) != &gadget) Fail("a gadget of type %d is not registered", gadget.Type);
  if (gadget.Parent != parent) Fail("gadget %d names parent %d, not %d", handle, gadget.Parent, parent);
  live.insert(handle);
  for (UIGadget& child : gadget.Children) CollectLive(child, handle, live);
}

// Every handle the sequence was given leads to a record in a window tree or
// to nothing, every number to a live record, and every gadget UIState names
// is alive.
void CheckRegistry() {
  std::unordered_set<std::int32_t> live;
  // The live set is complete before anything is compared with it. A root has no parent gadget and
  // must name -1.
  for (auto& [number, window] : UIState.Windows) CollectLive(window.Root, -1, live);
  for (const std::int32_t handle : made.Gadgets) {
    // A stale handle may lead to nothing. It may also lead to a gadget in a window, so a handle
    // given out a second time passes.
    if (_UI_GadgetRecord(handle) && !live.contains(handle)) Fail("handle %d leads to a record outside the windows", handle);
  }
  for (const auto& [number, handle] : UIState.GadgetNumbers) {
    // Stricter than the check on handles: an entry whose gadget is gone is itself a failure, so
    // freeing a gadget has to remove its number as well.
    if (!live.contains(handle)) Fail("number %d leads to %d, which is not alive", number, handle);
  }
  const struct {
    const char* Name;
    std::int32_t Handle;
  } fields[] = {
      {"HoverGadget", UIState.HoverGadget},         {"PrevHoverGadget", UIState.PrevHoverGadget},
      {"PressedGadget", UIState.PressedGadget},     {"LastTarget", UIState.LastTarget},
      {"FocusGadget", UIState.FocusGadget},         {"ThumbDragGadget", UIState.ThumbDragGadget},
      {"DragSource", UIState.DragSource},           {"PopupGadget", UIState.PopupGadget},
  };
  for (const auto& field : fields) {
    // Zero and negative values count as no gadget and are skipped. Anything else must be alive,
    // because later events act on these fields without the fuzzer naming the gadget again.
    if (field.Handle > 0 && !live.contains(field.Handle)) Fail("%s is %d, which is not alive", field.Name, field.Handle);
  }
}

// ---------------------------------------------------------------- events, layout and drawing

bool AnyWindowOpen() { return !UIState.Windows.empty(); }

// Takes every queued event, as the program's loop would; never with no
// toolkit window, where UI_WindowEvent ends the program.
void Pump() {
  // The test for an open window is repeated before each event, since handling one may close the
  // last window. The loop otherwise ends when UI_WindowEvent leaves Event at 0, which stands for
  // an empty queue.
  for (int events = 0; AnyWindowOpen(); ++events) {
    if (events > kMaxEventsPerPump) Fail("the event queue never empties");
    UI_WindowEvent();
    if (UIState.Event == 0) break;
  }
}

void Measure(UIGadget& gadget) {
  // The calculation is called directly for each gadget, parents before children, so it also runs
  // for gadgets that drawing might pass over.
  _UI_CalculateGadgetDimensions(gadget);
  for (UIGadget& child : gadget.Children) Measure(child);
}

// Every gadget measured, then every window drawn whole.
void LayoutAndRedraw() {
  for (auto& [number, window] : UIState.Windows) {
    Measure(window.Root);
    // Set before _UI_UpdateWindows so that a window is drawn even if the preceding calls left
    // nothing marked as changed.
    window.Repaint = 1;
  }
  _UI_UpdateWindows();
}

// A click, a drag, typing or time passing, so that hover, pressed, focus,
// a drag, a tooltip or an open list may point at a gadget that a later call
// frees.
void UseWindow(Stream& in) {
  const UIWindow* window = _UI_Window(FromList(in, made.Windows, 0));
  if (!window) return;
  // Copied because Pump may close the window and leave the pointer dangling. After a Pump the code
  // below uses this number and no longer touches the window record.
  const int canvas = window->Canvas;
  // The size test avoids a remainder by zero for a window without width. This reads the window
  // record, so it must be called before events are pumped.
  const auto x = [&] { return window->Width > 0 ? in.Word() % window->Width : 0; };
  const auto y = [&] { return window->Height > 0 ? in.Word() % window->Height : 0; };
  switch (in.Byte() % 4) {
    case 0:
    case 1: {
      const int button = 1 + in.Byte() % 3;
      const int fromX = x(), fromY = y();
      Trace("press %d at %d,%d", button, fromX, fromY);
      headless::InjectMouseMove(canvas, fromX, fromY);
      headless::InjectButtonDown(canvas, button, fromX, fromY);
      if (in.Byte() % 2) {
        // Both coordinates are taken before Pump, while the window record is certain to exist.
        const int toX = x(), toY = y();
        Trace("drag to %d,%d", toX, toY);
        // The press is handled and drawn before the pointer moves on, so the move arrives with the
        // button already down and can start or continue a drag.
        Pump();
        _UI_UpdateWindows();
        headless::InjectMouseMove(canvas, toX, toY);
      }
      // Half the time the button stays down when this call ends, so a later call can free the
      // pressed gadget or the source of a drag.
      if (in.Byte() % 2) headless::InjectButtonUp(canvas, button, fromX, fromY);
      break;
    }
    case 2: {
      static const int keys[] = {platform::kKeyBackspace, platform::kKeyDelete, platform::kKeyReturn,
                                 platform::kKeyLeft,      platform::kKeyDown,   platform::kKeyEnd};
      const std::u16string typed = AnyText(in);
      Trace("type \"%s\"", Escaped(typed).c_str());
      // Units are sent one by one, eight at most, so a character outside the 16-bit range arrives
      // as two separate inputs.
      for (const char16_t c : typed.substr(0, 8)) headless::InjectInput(canvas, c);
      const int key = in.Pick(keys);
      headless::InjectKeyDown(canvas, key);
      headless::InjectKeyUp(canvas, key);
      break;
    }
    default: {
      // Up to 5100 ms, in steps of 20. The headless clock is moved forward instead of waited for,
      // so delays such as that of a tooltip pass at no cost.
      const std::int64_t milliseconds = in.Byte() * 20;
      Trace("clock +%lld ms", static_cast<long long>(milliseconds));
      headless::AdvanceClock(milliseconds);
      break;
    }
  }
  // Common to the three kinds of use: the injected events are taken first, then the windows are
  // drawn in the state those events left.
  Pump();
  _UI_UpdateWindows();
}

// ---------------------------------------------------------------- the calls

void Remember(std::int32_t handle, std::int32_t number) {
  // A handle of 0 means that the constructor made nothing, so its number is not recorded either. A
  // number of -1 asks for none and is left out of the list.
  if (handle == 0) return;
  made.Gadgets.push_back(handle);
  if (number != -1) made.Numbers.push_back(number);
}

void Construct(Stream& in) {
  // Arguments are read into variables one after another because C++ does not fix the order in
  // which the arguments of a call are evaluated. With two reads inside one call, the same input
  // could mean different things under different compilers.
  const std::int32_t number = AnyNumber(in);
  const std::int32_t parent = AnyGadget(in);
  const std::int32_t width = AnyLength(in);
  const std::int32_t height = AnyLength(in);
  const std::uint8_t kind = in.Byte() % 15;
  Trace("construct %u number %d parent %d size %d x %d", kind, number, parent, width, height);
  // UI_Tree is held to a stricter rule: its parent must be found by _UI_GadgetRecord and must not
  // be 0. A parent that only _UI_Gadget resolves is fine for the other constructors, yet UI_Tree
  // has to report it.
  const Expectation expectation =
      kind == 13 ? Expectation{_UI_GadgetRecord(parent) == nullptr || parent == 0, "UI_Tree"} : ForGadget("a constructor", parent);
  std::int32_t handle = 0;
  switch (kind) {
    case 0: handle = UI_VBox(number, parent, width, height); break;
    case 1: handle = UI_HBox(number, parent, width, height); break;
    case 2: handle = UI_Grid(number, parent, width, height, AnyInt(in)); break;
    case 3: {
      const std::u16string text = AnyText(in);
      // Mostly one of 0, 1 and 2, with one selector in five giving any number. Such a mix recurs
      // below: mostly plausible values, so that calls get past the first checks, and now and then
      // an extreme one.
      const std::int32_t mode = in.Byte() % 5 == 0 ? AnyInt(in) : in.Byte() % 3;
      handle = UI_Panel(number, parent, width, height, text, mode, AnyInt(in));
      break;
    }
    case 4: handle = UI_ScrollArea(number, parent, width, height); break;
    case 5: handle = UI_Empty(number, parent, width, height); break;
    case 6: {
      const std::u16string text = AnyText(in);
      handle = UI_Button(number, parent, width, height, text, in.Byte() % 4);
      break;
    }
    case 7: handle = UI_CheckBox(number, parent, width, height, AnyText(in)); break;
    case 8: {
      const std::u16string text = AnyText(in);
      const std::int32_t align = AnyInt(in);
      const std::int32_t mode = in.Byte() % 4 == 0 ? AnyInt(in) : in.Byte() & 0x7F;
      handle = UI_Text(number, parent, width, height, text, align, mode, in.Byte() % 3);
      break;
    }
    case 9: {
      const std::int32_t image = AnyImage(in);
      const std::int32_t align = AnyInt(in);
      handle = UI_Image(number, parent, image, width, height, align, AnyInt(in));
      break;
    }
    case 10: {
      // The bounds are drawn independently, so they may be equal or reversed, and their distance
      // may not fit into 32 bits, as with kMin and kMax.
      const std::int32_t min = AnyInt(in);
      const std::int32_t max = AnyInt(in);
      const std::int32_t align = AnyInt(in);
      const std::int32_t icon = AnyInt(in);
      handle = UI_TrackBar(number, parent, width, height, min, max, align, icon, in.Byte() & 0x10);
      break;
    }
    case 11: {
      const std::u16string text = AnyText(in);
      const std::int32_t min = AnyInt(in);
      handle = UI_ProgressBar(number, parent, width, height, text, min, AnyInt(in));
      break;
    }
    case 12: {
      const std::u16string text = AnyText(in);
      handle = UI_ComboBox(number, parent, width, height, text, in.Byte() & 7);
      break;
    }
    case 13: handle = UI_Tree(number, parent, AnyInt(in)); break;
    default: handle = UI_Table(number, parent, width, height, in.Byte() % 4); break;
  }
  // The report is checked before the handle is recorded, and a constructor called with an
  // unresolved parent must have logged something.
  CheckReported(expectation);
  Remember(handle, number);
}

void OpenWindow(Stream& in) {
  // Two times in three the number is 0, 1 or 2, so windows are often opened under a number already
  // in use.
  const std::int32_t number = in.Byte() % 3 == 0 ? AnyWindow(in) : in.Byte() % 3;
  const std::int32_t x = AnyInt(in);
  const std::int32_t y = AnyInt(in);
  const std::int32_t width = AnySide(in);
  const std::int32_t height = AnySide(in);
  const std::int32_t flags = in.Byte();
  const std::int32_t parent = AnyWindow(in);
  Trace("open window %d at %d,%d size %d x %d flags %d parent %d", number, x, y, width, height, flags, parent);
  const std::int32_t opened = UI_OpenWindow(number, x, y, width, height, AnyText(in), flags, parent);
  // A result of -1 is the failure value, and the reason must then be in the log. This holds for
  // any cause, not just for a parent that does not resolve.
  if (opened == -1 && _UI_ErrorLog().empty()) Fail("a window that did not open was not reported");
  // The number the call gave back is kept, not the one asked for.
  if (opened != -1) made.Windows.push_back(opened);
}

void SetWindowAttribute(Stream& in) {
  static const std::int32_t attributes[] = {UI_Attribute_ScrollBarSize, UI_Attribute_WindowX,   UI_Attribute_WindowY,
                                            UI_Attribute_WindowWidth,   UI_Attribute_WindowHeight, UI_Attribute_MinWidth,
                                            UI_Attribute_MinHeight,     UI_Attribute_MaxWidth,  UI_Attribute_MaxHeight,
                                            UI_Attribute_TooltipWidth,  89,                     79,
                                            -1,                         kMax};
  const std::int32_t window = AnyWindow(in);
  const std::int32_t attribute = in.Pick(attributes);
  // Relies on the side attributes having consecutive numbers between these two constants. A new
  // side attribute outside that range would get values from AnyInt and could ask for a huge
  // canvas.
  const bool side = attribute >= UI_Attribute_WindowWidth && attribute <= UI_Attribute_MaxHeight;
  const std::int32_t value = side ? AnySide(in) : AnyInt(in);
  Trace("set window %d attribute %d to %d", window, attribute, value);
  const Expectation expectation = ForWindow("UI_SetWindowAttribute", window);
  UI_SetWindowAttribute(window, attribute, value);
  CheckReported(expectation);
}

void DefineTheme(Stream& in) {
  const std::u16string name = AnyThemeName(in);
  Trace("define theme \"%s\"", Escaped(name).c_str());
  UITheme& theme = UI_DefineTheme(name);
  theme.Name = name;
  theme.CornerRadius = AnyInt(in);
  for (UIThemeStyle* block : {&theme.Normal, &theme.MouseOver, &theme.Clicked, &theme.Disabled, &theme.Editable,
                              &theme.Tooltip, &theme.Window}) {
    // Half the blocks are skipped and keep what the theme already holds, so themes come out partly
    // filled.
    if (in.Byte() % 2) continue;
    block->Background = static_cast<RGBA>(AnyColor(in));
    block->Foreground = static_cast<RGBA>(AnyColor(in));
    block->Text = static_cast<RGBA>(AnyColor(in));
    block->FillStyle = in.Byte() % 4 == 0 ? AnyInt(in) : in.Byte() % 3;
    block->Frame = in.Byte() % 4 == 0 ? AnyInt(in) : in.Byte() % 4;
    block->StrokeStyle = AnyInt(in);
    // The percentages come straight from AnyReal and may be negative, infinite or NaN, so mixing
    // colours has to cope with such factors.
    block->LightColorPercent = AnyReal(in);
    block->DarkColorPercent = AnyReal(in);
    block->FontName = in.Byte() % 2 ? u"Sans" : u"";
    block->FontSize = in.Byte() % 2 ? in.Byte() % 40 : AnyInt(in);
    block->FontEffect = AnyInt(in);
  }
  // Comes last because the loop writes font names, sizes and effects straight into the blocks;
  // loading any earlier would use the old values.
  UI_LoadThemeFonts(theme);
}

// One byte picks the operation. Most cases then follow one order: read the arguments, trace, work
// out the expectation, call, check the report. Changing the order or weight of the cases, or the
// bytes a case reads, changes what saved inputs do. Constructors hold six of the 32 places so that
// there are gadgets for the others to act on.
void Call(Stream& in) {
  const std::uint8_t op = in.Byte();
  switch (op % 32) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: Construct(in); break;
    case 6: OpenWindow(in); break;
    case 7: {
      const std::int32_t gadget = AnyGadget(in);
      // Seven times in eight a number from 0 to 81, otherwise any integer.
      const std::int32_t attribute = in.Byte() % 8 == 0 ? AnyInt(in) : in.Byte() % 82;
      const double value = AnyReal(in);
      Trace("set gadget %d attribute %d to %g", gadget, attribute, value);
      const Expectation expectation = ForGadget("UI_SetGadgetAttribute", gadget);
      UI_SetGadgetAttribute(gadget, attribute, value);
      CheckReported(expectation);
      break;
    }
    case 8: SetWindowAttribute(in); break;
    case 9: {
      const std::int32_t window = AnyWindow(in);
      // Mostly a number from 78 to 91; the value read back is ignored, as the check concerns the
      // report alone.
      const std::int32_t attribute = in.Byte() % 4 == 0 ? AnyInt(in) : 78 + in.Byte() % 14;
      Trace("get window %d attribute %d", window, attribute);
      const Expectation expectation = ForWindow("UI_GetWindowAttribute", window);
      UI_GetWindowAttribute(window, attribute);
      CheckReported(expectation);
      break;
    }
    case 10: {
      const std::int32_t window = AnyWindow(in);
      const std::u16string title = AnyText(in);
      Trace("title of window %d", window);
      const Expectation expectation = ForWindow("UI_SetWindowTitle", window);
      UI_SetWindowTitle(window, title);
      CheckReported(expectation);
      break;
    }
    case 11: {
      const std::int32_t window = AnyWindow(in);
      const std::u16string name = AnyThemeName(in);
      Trace("theme \"%s\" for window %d", Escaped(name).c_str(), window);
      // Either a window or a theme that is not found makes a report necessary. Both are looked up
      // before the call, like the other expectations.
      const bool must = _UI_Window(window) == nullptr || _UI_FindTheme(name) == nullptr;
      UI_SetWindowTheme(window, name);
      CheckReported({must, "UI_SetWindowTheme"});
      break;
    }
    case 12: DefineTheme(in); break;
    case 13: {
      const std::int32_t gadget = AnyGadget(in);
      const double value = AnyReal(in);
      Trace("state of %d to %g", gadget, value);
      const Expectation expectation = ForGadget("UI_SetGadgetState", gadget);
      UI_SetGadgetState(gadget, value);
      CheckReported(expectation);
      break;
    }
    case 14: {
      const std::int32_t gadget = AnyGadget(in);
      const std::u16string text = AnyText(in);
      Trace("text of %d to \"%s\"", gadget, Escaped(text).c_str());
      const Expectation expectation = ForGadget("UI_SetGadgetText", gadget);
      UI_SetGadgetText(gadget, text);
      CheckReported(expectation);
      break;
    }
    case 15: {
      const std::int32_t gadget = AnyGadget(in);
      const std::uint8_t which = in.Byte() % 8;
      Trace("query %u of %d", which, gadget);
      Expectation expectation = ForGadget("a getter", gadget);
      switch (which) {
        case 0: UI_GetGadgetText(gadget); break;
        case 1: UI_GetGadgetState(gadget); break;
        case 2: UI_GetGadgetData(gadget); break;
        case 3: UI_CountGadgetItems(gadget); break;
        case 4: UI_GetGadgetItemPosition(gadget); break;
        case 5: UI_IsGadgetChildOfType(gadget, AnyInt(in)); break;
        case 6: UI_GetGadgetItemData(gadget, AnyInt(in)); break;
        default: {
          const std::int32_t window = AnyWindow(in);
          // This query names a window, so the expectation for the gadget is replaced.
          expectation = ForWindow("UI_WindowRootGadget", window);
          // A report is also due when the platform does not know the window, even if the toolkit
          // still has a record of it.
          if (!platform::IsWindow(window)) expectation.MustReport = true;
          UI_WindowRootGadget(window);
          break;
        }
      }
      CheckReported(expectation);
      break;
    }
    case 16: {
      const std::int32_t gadget = AnyGadget(in);
      const std::uint8_t which = in.Byte() % 5;
      Trace("set %u of %d", which, gadget);
      const Expectation expectation = ForGadget("a setter", gadget);
      switch (which) {
        case 0: UI_SetGadgetName(gadget, AnyText(in)); break;
        case 1: {
          const std::u16string title = AnyText(in);
          UI_SetGadgetTooltip(gadget, title, AnyText(in));
          break;
        }
        case 2: UI_SetGadgetData(gadget, AnyInt(in)); break;
        case 3: UI_DisableGadget(gadget, in.Byte() % 3 == 0 ? AnyInt(in) : in.Byte() % 2); break;
        default: {
          const std::int32_t position = AnyInt(in);
          UI_SetGadgetItemData(gadget, position, AnyInt(in));
          break;
        }
      }
      CheckReported(expectation);
      break;
    }
    case 17: {
      const std::int32_t gadget = AnyGadget(in);
      const std::int32_t mask = AnyMask(in);
      std::int64_t colors[6];
      // Read in a loop to fix their order; six reads written as arguments of one call could be
      // evaluated in any order.
      for (std::int64_t& color : colors) color = AnyColor(in);
      Trace("colours of %d mask %d", gadget, mask);
      const Expectation expectation = ForGadget("UI_SetGadgetColors", gadget);
      UI_SetGadgetColors(gadget, mask, colors[0], colors[1], colors[2], colors[3], colors[4], colors[5]);
      CheckReported(expectation);
      break;
    }
    case 18: {
      const std::int32_t gadget = AnyGadget(in);
      const std::int32_t mask = AnyMask(in);
      const std::uint8_t which = in.Byte() % 3;
      Trace("styles %u of %d mask %d", which, gadget, mask);
      const Expectation expectation = ForGadget("a style setter", gadget);
      if (which == 0) {
        const std::int32_t frame = in.Byte() % 2 ? in.Byte() % 5 : AnyInt(in);
        const std::int32_t stroke = AnyInt(in);
        UI_SetGadgetStyles(gadget, mask, frame, stroke, in.Byte() % 2 ? in.Byte() % 4 : AnyInt(in));
      } else if (which == 1) {
        const double light = AnyReal(in);
        UI_SetGadgetColorPercents(gadget, mask, light, AnyReal(in));
      } else {
        // The corner radius belongs to the whole gadget here: the mask was read and traced but is
        // not passed on.
        UI_SetGadgetCornerRadius(gadget, AnyReal(in));
      }
      CheckReported(expectation);
      break;
    }
    case 19: {
      const std::int32_t gadget = AnyGadget(in);
      const std::int32_t size = in.Byte() % 2 ? in.Byte() % 40 : AnyInt(in);
      const std::int32_t effect = AnyInt(in);
      const std::int32_t mask = AnyMask(in);
      Trace("font of %d size %d effect %d mask %d", gadget, size, effect, mask);
      const Expectation expectation = ForGadget("UI_SetGadgetFont", gadget);
      UI_SetGadgetFont(gadget, in.Byte() % 2 ? u"Sans" : u"No Such Face", size, effect, mask);
      CheckReported(expectation);
      break;
    }
    case 20:
    case 21: {
      const std::int32_t gadget = AnyGadget(in);
      const std::int32_t position = in.Byte() % 2 ? -1 : AnyInt(in);
      const std::u16string text = AnyText(in);
      const std::int32_t subLevel = in.Byte() % 2 ? in.Byte() % 4 : AnyInt(in);
      const std::int32_t mode = in.Byte() % 4 == 0 ? AnyInt(in) : in.Byte() % 3;
      Trace("add item to %d at %d level %d mode %d \"%s\"", gadget, position, subLevel, mode, Escaped(text).c_str());
      const Expectation expectation = ForGadget("UI_AddGadgetItem", gadget);
      const std::int32_t item = UI_AddGadgetItem(gadget, position, text, subLevel, mode);
      CheckReported(expectation);
      // A result equal to the target's own handle is no new gadget and is not recorded again.
      // Items are given no gadget number, hence the -1.
      if (item != 0 && item != _UI_GadgetFromNumber(gadget)) Remember(item, -1);
      break;
    }
    case 22: {
      const std::int32_t gadget = AnyGadget(in);
      // Half the time from -1 to 2, close to the start of a short list, including one position
      // before it.
      const std::int32_t position = in.Byte() % 2 ? in.Byte() % 4 - 1 : AnyInt(in);
      const bool clear = in.Byte() % 4 == 0;
      Trace("%s items of %d at %d", clear ? "clear" : "remove", gadget, position);
      const Expectation expectation = ForGadget("removing items", gadget);
      if (clear) {
        UI_ClearGadgetItems(gadget);
      } else {
        UI_RemoveGadgetItem(gadget, position);
      }
      CheckReported(expectation);
      break;
    }
    case 23: {
      const std::int32_t table = AnyGadget(in);
      const std::u16string title = AnyText(in);
      const std::int32_t type = AnyCellType(in);
      const std::int32_t flags = in.Byte() % 2 ? in.Byte() : AnyInt(in);
      Trace("column of type %d flags %d for %d", type, flags, table);
      const Expectation expectation = ForGadget("UI_AddTableColumn", table);
      UI_AddTableColumn(table, title, type, flags);
      CheckReported(expectation);
      break;
    }
    case 24: {
      static const std::int32_t attributes[] = {UI_Attribute_Width,    UI_Attribute_Sortable, UI_Attribute_Resizable,
                                                UI_Attribute_CellType, UI_Attribute_SortMode, 0};
      const std::int32_t table = AnyGadget(in);
      const std::int32_t column = in.Byte() % 2 ? in.Byte() % 4 - 1 : AnyInt(in);
      const std::int32_t attribute = in.Pick(attributes);
      // The extra byte is read only for the cell type, because the && stops early for other
      // attributes. Half of those values are then real or near-real types and the rest any
      // integer.
      const std::int32_t value = attribute == UI_Attribute_CellType && in.Byte() % 2 ? AnyCellType(in) : AnyInt(in);
      Trace("column %d of %d attribute %d to %d", column, table, attribute, value);
      const Expectation expectation = ForGadget("UI_SetTableColumnAttribute", table);
      UI_SetTableColumnAttribute(table, column, attribute, value);
      CheckReported(expectation);
      break;
    }
    case 25: {
      static const std::int32_t modes[] = {UI_Sort_Text, UI_Sort_Number, UI_Sort_Real, UI_Sort_WholeNumber, 0, -1};
      const std::int32_t table = AnyGadget(in);
      const std::int32_t column = in.Byte() % 2 ? in.Byte() % 4 : AnyInt(in);
      // One of -1, 0 and 1.
      const std::int32_t direction = in.Byte() % 3 - 1;
      const std::int32_t mode = in.Pick(modes);
      Trace("sort %d by column %d direction %d mode %d", table, column, direction, mode);
      const Expectation expectation = ForGadget("UI_SortTable", table);
      UI_SortTable(table, column, direction, mode);
      CheckReported(expectation);
      break;
    }
    case 26: {
      // The freed image stays in the list, so later calls can free it again or give it to a
      // gadget, and gadgets that already show it have to be drawn without it.
      if (in.Byte() % 3 == 0 && !made.Images.empty()) {
        const std::int32_t image = FromList(in, made.Images, 0);
        Trace("free image %d", image);
        platform::FreeImage(image);
      } else {
        // Sides run from 0 to 39, so an image may be asked for with no area. A result of 0 is no
        // image and is not recorded.
        const int width = in.Byte() % 40;
        const int height = in.Byte() % 40;
        const std::int32_t image = platform::CreateImage(width, height, static_cast<platform::RGBA>(in.Long()));
        Trace("image %d of %d x %d", image, width, height);
        if (image != 0) made.Images.push_back(image);
      }
      break;
    }
    case 27: {
      static const char16_t* const keys[] = {u"greeting", u"missing", u"", u" "};
      static const char16_t* const languages[] = {u"Original", u"Deutsch", u""};
      const std::u16string key = in.Pick(keys);
      const std::u16string language = in.Pick(languages);
      Trace("translation of \"%s\" in \"%s\"", Escaped(key).c_str(), Escaped(language).c_str());
      // The subscripts create the key and the language if they are new, so a translation can be
      // added or replaced while gadgets with marked texts exist.
      LanguageTexts[key][language] = AnyText(in);
      if (in.Byte() % 2) CurrentLanguage = in.Pick(languages);
      break;
    }
    case 28: UseWindow(in); break;
    case 29:
      Trace("layout and redraw");
      LayoutAndRedraw();
      Pump();
      break;
    case 30:
      // Only one in eight of these calls goes through, since starting again discards the gadgets
      // built so far and too many restarts would keep inputs shallow.
      if (in.Byte() % 8 != 0) break;
      // Starting afresh forgets every window and gadget; the platform's
      // windows stay, as they would for a program that did this.
      Trace("start the toolkit again");
      // The lists in made are kept on purpose of the stale-handle checks: handles from before the
      // restart are still drawn afterwards, and must then lead to nothing or to a gadget of a new
      // window.
      UI_InitToolkit();
      UIState.DebugLevel = 0;
      break;
    default: {
      Trace("events");
      Pump();
      break;
    }
  }
}

}  // namespace

// Each input draws whole windows: a small quarantine keeps the fresh memory
// that ASan hands out, and so the page faults, affordable.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
// fontconfig keeps its caches where LeakSanitizer cannot see them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs for each input and is paired with the Shutdown at the end, so the inputs do not share one
  // toolkit session.
  if (!fuzz::StartHeadlessToolkit(UnexpectedDialog)) Fail("the headless platform did not start");
  made = Made{};
  // A screen reader listens throughout: every pump tells it what changed.
  platform::RequestAccess();
  // Made anew for each input, so the ids it remembers never come from an earlier one.
  fuzz::AccessProbe probe;
  Stream in{data, size};
  // Ends after 200 calls or when the bytes run out, whichever comes first. A call that begins with
  // the last byte still runs, with zeros for its remaining arguments.
  for (int calls = 0; calls < kMaxOperations && !in.Empty(); ++calls) {
    // Must come before each call: CheckReported accepts any entry in the log as the report of the
    // call just made.
    _UI_ClearErrorLog();
    Call(in);
    // Checked after each single call, so a broken link is found right behind the call that caused
    // it and the trace ends there.
    CheckRegistry();
    // True for calls 15, 31, 47 and so on, which gives at most twelve walks within the 200 calls.
    if (calls % kCallsBetweenAccessWalks == kCallsBetweenAccessWalks - 1) {
      // The old ids are asked about before the new walk, when gadgets they stood for may have been
      // freed since.
      probe.AskRemembered();
      probe.Walk();
    }
  }
  Trace("final layout and redraw");
  LayoutAndRedraw();
  Pump();
  // Repeated because the events just pumped can change focus, hover or the windows themselves
  // after the last check in the loop.
  CheckRegistry();
  probe.AskRemembered();
  probe.Walk();
  // Last, because the checks and the walk above still read the windows. A failed check traps and
  // never gets here.
  platform::Shutdown();
  return 0;
}

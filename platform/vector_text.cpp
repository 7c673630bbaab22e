// Fonts and text over Pango. Faces resolve through fontconfig, so a face
// that is not installed falls back to an installed sans face.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/internal.h"

namespace quillbox::platform {
namespace {

constexpr int kFirstFont = 0x30000000;
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// The largest pixel size FreeType renders; a larger one fails inside the
// font libraries, which then leak what they had made for it.
constexpr double kMaxPixelSize = 65535;

struct FontRecord {
  PangoFontDescription* Desc = nullptr;
  double PixelSize = 0;  // the size it was loaded at
  int Flags = 0;
};

struct TextState {
  PangoContext* Context = nullptr;
  PangoLayout* Layout = nullptr;
  PangoAttrList* Underline = nullptr;
  PangoAttrList* StrikeOut = nullptr;
  PangoAttrList* Both = nullptr;
  FontRecord Fallback;  // for text drawn or measured before any font is selected
  std::map<int, FontRecord> Fonts;
  int NextFont = 0;
  int Selected = 0;
  double SelectedSize = 0;
  // The toolkit measures text one character at a time; short texts are
  // worth remembering. Font handles are never reused, so entries never go
  // stale.
  std::unordered_map<std::string, std::pair<double, double>> Measured;
};

TextState& Text() {
  static TextState state;
  return state;
}

PangoAttrList* AttributesWith(bool underline, bool strikeOut) {
  PangoAttrList* list = pango_attr_list_new();
  if (underline) pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (strikeOut) pango_attr_list_insert(list, pango_attr_strikethrough_new(TRUE));
  return list;
}

// The Pango objects outlive Shutdown: building them again costs a
// fontconfig scan.
void EnsurePango() {
  TextState& text = Text();
  if (text.Context != nullptr) return;
  text.Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(text.Context, 96);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Whole-pixel advances: the sum of characters measured one by one then
  // matches the width of the whole line.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(text.Context, options);
  cairo_font_options_destroy(options);
  text.Layout = pango_layout_new(text.Context);
  text.Underline = AttributesWith(true, false);
  text.StrikeOut = AttributesWith(false, true);
  text.Both = AttributesWith(true, true);
  text.Fallback.Desc = pango_font_description_from_string("sans-serif");
  text.Fallback.PixelSize = 12 * kPixelsPerPoint;
}

const FontRecord* FindFont(int font) {
  if (!internal::Global().Running) return nullptr;
  auto found = Text().Fonts.find(font);
  return found != Text().Fonts.end() ? &found->second : nullptr;
}

// Sets the layout up for `text` in a font at a pixel size; `width` > 0
// breaks lines there.
void Prepare(const FontRecord& font, double size, std::string_view utf8, double width) {
  TextState& text = Text();
  pango_font_description_set_absolute_size(font.Desc, std::min(size, kMaxPixelSize) * PANGO_SCALE);
  pango_layout_set_font_description(text.Layout, font.Desc);
  bool underline = (font.Flags & kFontUnderline) != 0;
  bool strikeOut = (font.Flags & kFontStrikeOut) != 0;
  pango_layout_set_attributes(text.Layout, underline && strikeOut ? text.Both
                                           : underline            ? text.Underline
                                           : strikeOut            ? text.StrikeOut
                                                                  : nullptr);
  // A whisker of slack so a line drawn at exactly its measured width is not
  // broken by rounding. Pango's widths are ints of 1/1024 pixel: a width
  // beyond them breaks no line that could be drawn.
  const double units = std::ceil(width * PANGO_SCALE) + 2;
  if (width > 0 && units <= std::numeric_limits<int>::max()) {
    pango_layout_set_width(text.Layout, static_cast<int>(units));
    pango_layout_set_wrap(text.Layout, PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(text.Layout, -1);
  }
  pango_layout_set_text(text.Layout, utf8.data(), static_cast<int>(utf8.size()));
}

std::pair<double, double> Measure(int font, double size, std::u16string_view text) {
  const FontRecord* record = FindFont(font);
  EnsurePango();
  if (record == nullptr) {
    record = &Text().Fallback;
    font = 0;
  }
  if (size <= 0 || !std::isfinite(size)) size = record->PixelSize;
  std::string key;
  if (text.size() <= 2) {
    key.resize(sizeof font + sizeof size + text.size() * sizeof(char16_t));
    std::memcpy(key.data(), &font, sizeof font);
    std::memcpy(key.data() + sizeof font, &size, sizeof size);
    std::memcpy(key.data() + sizeof font + sizeof size, text.data(), text.size() * sizeof(char16_t));
    auto found = Text().Measured.find(key);
    if (found != Text().Measured.end()) return found->second;
  }
  Prepare(*record, size, internal::ToUtf8(text), 0);
  PangoRectangle logical;
  pango_layout_get_extents(Text().Layout, nullptr, &logical);
  std::pair<double, double> result{static_cast<double>(logical.width) / PANGO_SCALE,
                                   static_cast<double>(logical.height) / PANGO_SCALE};
  if (!key.empty()) {
    if (Text().Measured.size() > 50'000) Text().Measured.clear();
    Text().Measured.emplace(std::move(key), result);
  }
  return result;
}

}  // namespace

namespace internal {

void FreeAllFonts() {
  TextState& text = Text();
  for (auto& entry : text.Fonts) pango_font_description_free(entry.second.Desc);
  text.Fonts.clear();
  text.Measured.clear();
  text.Selected = 0;
  text.SelectedSize = 0;
}

}  // namespace internal

// kFontHighQuality changes nothing: all text is drawn anti-aliased.
int LoadFont(std::u16string_view face, int points, int flags) {
  if (!internal::Global().Running || points <= 0) return 0;
  EnsurePango();
  PangoFontDescription* desc = pango_font_description_new();
  // Name the generic family last, so a missing face becomes a sans face
  // rather than whatever fontconfig prefers.
  std::string family = internal::ToUtf8(face);
  family += family.empty() ? "sans-serif" : ",sans-serif";
  pango_font_description_set_family(desc, family.c_str());
  pango_font_description_set_weight(desc, (flags & kFontBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, (flags & kFontItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  int handle = kFirstFont + ++Text().NextFont;
  Text().Fonts[handle] = FontRecord{desc, points * kPixelsPerPoint, flags};
  return handle;
}

void FreeFont(int font) {
  auto found = Text().Fonts.find(font);
  if (found == Text().Fonts.end()) return;
  pango_font_description_free(found->second.Desc);
  Text().Fonts.erase(found);
  if (Text().Selected == font) Text().Selected = 0;
}

bool IsFont(int font) { return FindFont(font) != nullptr; }

void SelectFont(int font, double size) {
  const FontRecord* record = FindFont(font);
  if (record == nullptr || !std::isfinite(size) || size < 0) return;
  Text().Selected = font;
  Text().SelectedSize = size > 0 ? size : record->PixelSize;
}

double TextWidth(std::u16string_view text) {
  return Measure(Text().Selected, Text().SelectedSize, text).first;
}

double TextHeight(std::u16string_view text) {
  return Measure(Text().Selected, Text().SelectedSize, text).second;
}

double MeasureTextWidth(int font, double size, std::u16string_view text) {
  if (FindFont(font) == nullptr) return 0;
  return Measure(font, size, text).first;
}

double MeasureTextHeight(int font, double size, std::u16string_view text) {
  if (FindFont(font) == nullptr) return 0;
  return Measure(font, size, text).second;
}

void DrawParagraph(std::u16string_view text, double width, double height) {
  cairo_t* cr = internal::DrawingContext();
  if (cr == nullptr || text.empty() || !std::isfinite(width) || !std::isfinite(height)) return;
  EnsurePango();
  const FontRecord* record = FindFont(Text().Selected);
  double size = Text().SelectedSize;
  if (record == nullptr) {
    record = &Text().Fallback;
    size = record->PixelSize;
  }
  // The font libraries render device pixels: on a scaled canvas the largest
  // size they render is smaller.
  size = std::min(size, kMaxPixelSize / internal::SurfaceScale(cairo_get_target(cr)));
  Prepare(*record, size, internal::ToUtf8(text), width);
  double x = 0;
  double y = 0;
  if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x, &y);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(Text().Layout, &ink, nullptr);
  bool cutRight = width > 0 && ink.x + ink.width > width;
  bool cutLeft = width > 0 && ink.x < 0;
  bool cutBelow = height > 0 && ink.y + ink.height > height;
  bool clip = cutRight || cutLeft || cutBelow || (height > 0 && ink.y < 0);
  // Underlines are drawn as filled rectangles, which would replace the
  // caller's path.
  cairo_path_t* path = internal::SetPathAside(cr);
  cairo_save(cr);
  if (clip) {
    constexpr double kUnlimited = 1e7;
    cairo_rectangle(cr, width > 0 ? x : x - kUnlimited, height > 0 ? y : y - kUnlimited,
                    width > 0 ? width : 2 * kUnlimited, height > 0 ? height : 2 * kUnlimited);
    cairo_clip(cr);
  }
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, Text().Layout);
  cairo_restore(cr);
  internal::PutPathBack(cr, path);
}

}  // namespace quillbox::platform

// Modal dialogs and the clipboard. Dialogs run GTK's nested loop; events
// for our windows that arrive meanwhile wait in the queue, and window
// callbacks wait for the next TakeEvent.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gtk/gtk_backend.h"

namespace quillbox::platform::gtk {
namespace {

using internal::ToUtf16;
using internal::ToUtf8;

// A file name's bytes as the platform's texts carry them (platform.h).
std::u16string FileNameToText(const char* name) {
  // Decodes one character at a time and gives each undecodable byte a unit of its own. UTF-8
  // cannot encode a lone surrogate validly, so these units never collide with real characters, and
  // TextToFileName can turn the text back into the same bytes.
  std::u16string text;
  const char* end = name + std::strlen(name);
  for (const char* p = name; p < end;) {
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    // -1 is an invalid sequence and -2 one cut off by the end of the name. Both consume a single
    // byte, so decoding resumes at the very next one and a valid character after a bad byte
    // survives.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      // The cast matters where char is signed: byte 0xE9 must give U+DCE9, while -23 would land
      // below 0xDC00.
      text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(*p++));
      continue;
    }
    // Beyond the 16-bit range a character needs a pair: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    if (c >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(c);
    }
    p = g_utf8_next_char(p);
  }
  return text;
}

// The bytes of a file name given as text: lone surrogates U+DC80 to U+DCFF
// are the bytes they stand for.
std::string TextToFileName(std::u16string_view text) {
  // Copies runs of ordinary text through ToUtf8 and puts raw bytes between them: "a", U+DCE9, "b"
  // becomes 'a', 0xE9, 'b'. The loop goes one step past the last unit to flush the final run,
  // which may be empty.
  std::string name;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // A low surrogate right after a high one is half of a real character, not an escaped byte, and
    // must stay in the run for ToUtf8.
    const bool escaped = i < text.size() && text[i] >= 0xDC80 && text[i] <= 0xDCFF &&
                         (i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF);
    if (i == text.size() || escaped) {
      name += ToUtf8(text.substr(from, i - from));
      if (escaped) name += static_cast<char>(text[i] & 0xFF);
      from = i + 1;
    }
  }
  return name;
}

// Empty parts are kept, since AddFilters relies on positions: "a||b" gives three parts, and an
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// GTK matches patterns case-sensitively; file names on the desktop the
// filters come from do not care about case.
std::string AnyCase(const std::string& pattern) {
  // Each ASCII letter becomes a bracket set, so "*.txt" turns into "*.[tT][xX][tT]". Other bytes,
  // wildcards included, pass unchanged.
  std::string out;
  for (char c : pattern) {
    if (g_ascii_isalpha(c)) {
      out += '[';
      out += g_ascii_tolower(c);
      out += g_ascii_toupper(c);
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

void AddFilters(GtkFileChooser* chooser, std::u16string_view filter, int firstFilter) {
  if (filter.empty()) return;
  // The filter alternates names and pattern lists: "Images|*.png; *.jpg|Text|*.txt" gives two
  // filters, the first with two patterns.
  std::vector<std::string> parts = Split(ToUtf8(filter), '|');
  int index = 0;
  // Stopping at i + 1 drops a last name that has no pattern list. The index counts pairs from 0,
  // and a firstFilter outside that range selects nothing here.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2, ++index) {
    GtkFileFilter* fileFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(fileFilter, parts[i].c_str());
    for (const std::string& pattern : Split(parts[i + 1], ';')) {
      std::string trimmed = Trim(pattern);
      if (!trimmed.empty()) gtk_file_filter_add_pattern(fileFilter, AnyCase(trimmed).c_str());
    }
    gtk_file_chooser_add_filter(chooser, fileFilter);  // takes the floating reference
    if (index == firstFilter) gtk_file_chooser_set_filter(chooser, fileFilter);
  }
}

void SetDefaultFile(GtkFileChooser* chooser, bool save, std::u16string_view defaultFile) {
  if (defaultFile.empty()) return;
  // Back to the name's original bytes, because the file tests and the folder calls below take
  // names in the file system's encoding.
  gchar* path = g_strdup(TextToFileName(defaultFile).c_str());
  gchar* folder = g_path_get_dirname(path);
  gchar* name = g_path_get_basename(path);
  // g_path_get_dirname gives "." for a bare name such as "notes.txt"; the chooser then keeps its
  // own starting folder.
  bool hasFolder = std::string(folder) != ".";
  // Tested before the save case, so that an existing directory is opened as the folder rather than
  // offered as a file name.
  if (g_file_test(path, G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, path);
  } else if (save) {
    if (hasFolder) gtk_file_chooser_set_current_folder(chooser, folder);
    // The name field takes UTF-8, unlike the folder. A name that cannot be converted gives null,
    // and the field is left alone; g_free accepts null.
    gchar* utf8Name = g_filename_to_utf8(name, -1, nullptr, nullptr, nullptr);
    if (utf8Name != nullptr) gtk_file_chooser_set_current_name(chooser, utf8Name);
    g_free(utf8Name);
  } else if (g_file_test(path, G_FILE_TEST_IS_REGULAR)) {
    // Only a file that exists can be preselected for opening; for a missing one, the branch below
    // still shows its folder.
    gtk_file_chooser_set_filename(chooser, path);
  } else if (hasFolder) {
    gtk_file_chooser_set_current_folder(chooser, folder);
  }
  g_free(name);
  g_free(folder);
  g_free(path);
}

// The command that opened the dialog may run a while longer (an export):
// have our windows show again at once what the dialog covered.
void CloseDialog(GtkWidget* dialog) {
  gtk_widget_destroy(dialog);
  // Waits until the display server has handled the destroy, so that the repaint events it causes
  // can already be pending when the loop looks for them.
  gdk_display_sync(gdk_display_get_default());
  // FALSE keeps each iteration from blocking, and the cap of 100 keeps a steady stream of events
  // from holding the caller here.
  for (int i = 0; i < 100 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
}

// The question before unsaved work is closed, with its buttons in the order
// GNOME programs give them; Escape and the title bar's close button cancel.
int SaveChangesBox(std::u16string_view title, std::u16string_view text) {
  // The text goes in through "%s", so a percent sign in it, as in a file name, is not read as a
  // format.
  GtkWidget* dialog = gtk_message_dialog_new(DialogParent(), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE,
                                             "%s", ToUtf8(text).c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Close _without Saving", GTK_RESPONSE_NO, "_Cancel",
                         GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_YES, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
  gtk_window_set_title(GTK_WINDOW(dialog), ToUtf8(title).c_str());
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  CloseDialog(dialog);
  // Escape and the close button give responses other than Yes and No, so the last case catches
  // them and nothing is discarded by accident.
  return response == GTK_RESPONSE_YES ? kResultSave : response == GTK_RESPONSE_NO ? kResultDiscard : kResultCancel;
}

}  // namespace

int MessageBox(std::u16string_view title, std::u16string_view text, int flags) {
  // Compared as a whole value, before the Yes/No bit is looked at, because this box has three
  // buttons and its own results.
  if (flags == kMessageSaveChanges) return SaveChangesBox(title, text);
  bool yesNo = (flags & kMessageYesNo) != 0;
  GtkWidget* dialog = gtk_message_dialog_new(DialogParent(), GTK_DIALOG_MODAL,
                                             yesNo ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                                             yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", ToUtf8(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), ToUtf8(title).c_str());
  int response = gtk_dialog_run(GTK_DIALOG(dialog));
  CloseDialog(dialog);
  // An OK box reports OK however it was closed; a Yes/No box counts anything but Yes as No.
  if (!yesNo) return kResultOk;
  return response == GTK_RESPONSE_YES ? kResultYes : kResultNo;
}

std::u16string FileDialog(bool save, std::u16string_view title, std::u16string_view defaultFile,
                          std::u16string_view filter, int firstFilter) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      ToUtf8(title).c_str(), DialogParent(), save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, save);
  AddFilters(chooser, filter, firstFilter);
  SetDefaultFile(chooser, save, defaultFile);
  std::u16string result;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    // The chooser returns null when the choice has no local path, which the caller sees as a
    // cancelled dialog: an empty text. Otherwise the string is ours to free.
    if (gchar* path = gtk_file_chooser_get_filename(chooser)) {
      result = FileNameToText(path);
      g_free(path);
    }
  }
  CloseDialog(dialog);
  return result;
}

std::int64_t ColorDialog(RGBA initial, std::u16string_view title) {
  const std::string caption = ToUtf8(title);
  GtkWidget* dialog = gtk_color_chooser_dialog_new(caption.empty() ? nullptr : caption.c_str(), DialogParent());
  GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
  gtk_color_chooser_set_use_alpha(chooser, FALSE);
  // Red sits in the lowest byte, then green, then blue: 0x0080FF is red 255, green 128, blue 0.
  // Alpha is fixed at 1 because the chooser does not offer it.
  GdkRGBA rgba = {(initial & 0xFF) / 255.0, ((initial >> 8) & 0xFF) / 255.0, ((initial >> 16) & 0xFF) / 255.0, 1.0};
  gtk_color_chooser_set_rgba(chooser, &rgba);
  // A colour uses only the low 24 bits, so -1 can mean cancelled without being mistaken for one.
  std::int64_t result = -1;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
    gtk_color_chooser_get_rgba(chooser, &rgba);
    // Rounds rather than truncates, so a channel survives the trip through floating point: 128 /
    // 255 comes back as 128. The clamp keeps each channel within its own byte.
    auto channel = [](double value) { return static_cast<std::int64_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    result = channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
  }
  CloseDialog(dialog);
  return result;
}

std::u16string ClipboardText() {
  // Runs the main loop until the clipboard's owner answers, so other GTK events may be handled
  // during this call. Null means there is no text to be had.
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (text == nullptr) return {};
  std::u16string result = ToUtf16(text);
  g_free(text);
  return result;
}

void SetClipboardText(std::u16string_view text) {
  std::string utf8 = ToUtf8(text);
  // GTK keeps its own copy, so the local string may go out of scope.
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8.data(), static_cast<gint>(utf8.size()));
}

}  // namespace quillbox::platform::gtk

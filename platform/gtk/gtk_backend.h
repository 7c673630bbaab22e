// Parts of the GTK backend shared between its files.
#pragma once

#include <gtk/gtk.h>

#include "platform/internal.h"

namespace quillbox::platform::gtk {

struct WindowData {
  GtkWidget* Window = nullptr;
  GtkWidget* Layout = nullptr;  // holds the canvases without imposing their size on the window
};

struct CanvasData {
  GtkWidget* Area = nullptr;
};

// The window dialogs belong to: the active one of ours, if any.
GtkWindow* DialogParent();

int MessageBox(std::u16string_view title, std::u16string_view text, int flags);
std::u16string FileDialog(bool save, std::u16string_view title, std::u16string_view defaultFile,
                          std::u16string_view filter, int firstFilter);
std::int64_t ColorDialog(RGBA initial, std::u16string_view title);
std::u16string ClipboardText();
void SetClipboardText(std::u16string_view text);

}  // namespace quillbox::platform::gtk

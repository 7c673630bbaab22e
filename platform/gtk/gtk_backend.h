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
  // The input method of a keyboard canvas, and whether it shows a pre-edit
  // the toolkit was told of.
  GtkIMContext* InputMethod = nullptr;
  bool Preediting = false;
};

// The input method of a canvas (gtk_input_method.cpp): made with a keyboard
// canvas, freed before its area.
void CreateInputMethod(internal::CanvasRecord& canvas);
void FreeInputMethod(internal::CanvasRecord& canvas);
// Offers a key event to the input method while the canvas takes text;
// whether it took the key.
bool FilterKey(internal::CanvasRecord& canvas, GdkEventKey* event);
void SetTextInput(internal::CanvasRecord& canvas);
void SetTextCaret(internal::CanvasRecord& canvas);
void ResetTextInput(internal::CanvasRecord& canvas);

// The canvas's drawing area, whose accessible shows the provider's tree
// (gtk_access.cpp); ForgetCanvasAccess lets go of a freed canvas's nodes.
GtkWidget* NewCanvasArea(int canvas);
void ForgetCanvasAccess(int canvas);

// The window dialogs belong to: the active one of ours, if any.
GtkWindow* DialogParent();

int MessageBox(std::u16string_view title, std::u16string_view text, int flags);
std::u16string FileDialog(bool save, std::u16string_view title, std::u16string_view defaultFile,
                          std::u16string_view filter, int firstFilter);
std::int64_t ColorDialog(RGBA initial, std::u16string_view title);
std::u16string ClipboardText();
void SetClipboardText(std::u16string_view text);

}  // namespace quillbox::platform::gtk

// Typed text of a keyboard canvas through GTK's input-method context, the
// multi-context a GTK text entry uses: the desktop's input method, or GTK's
// own compose tables for dead keys and compose sequences. It has the focus
// only while the canvas's window has it and a text is being edited there;
// what it commits and composes is queued as canvas events, keys and text in
// the order they came.
#include <string>

#include "platform/gtk/gtk_backend.h"

namespace quillbox::platform::gtk {
namespace {

using internal::CanvasRecord;

CanvasData* Data(const CanvasRecord& canvas) { return static_cast<CanvasData*>(canvas.Native); }
gpointer Tag(int value) { return GINT_TO_POINTER(value); }
CanvasRecord* Canvas(gpointer tag) { return internal::FindCanvas(GPOINTER_TO_INT(tag)); }

// The pre-edit's cursor comes in characters; the toolkit counts UTF-16 units.
int Utf16Cursor(const gchar* text, int characters) {
  int units = 0;
  for (const gchar* at = text; *at != '\0' && characters > 0; at = g_utf8_next_char(at), --characters) {
    units += g_utf8_get_char(at) >= 0x10000 ? 2 : 1;
  }
  return units;
}

void OnCommit(GtkIMContext*, gchar* text, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr || text == nullptr || *text == '\0') return;
  internal::QueueCanvasText(*canvas, kCanvasText, internal::ToUtf16(text));
}

void OnPreeditChanged(GtkIMContext* context, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr) return;
  gchar* text = nullptr;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(context, &text, nullptr, &cursor);
  std::u16string preedit = internal::ToUtf16(text != nullptr ? text : "");
  const int units = Utf16Cursor(text != nullptr ? text : "", cursor);
  g_free(text);
  if (preedit.empty() && !Data(*canvas)->Preediting) return;
  Data(*canvas)->Preediting = !preedit.empty();
  internal::QueueCanvasText(*canvas, kCanvasPreedit, std::move(preedit), units);
}

// What was being composed is gone: the toolkit hears so even when the input
// method says nothing.
void EndPreedit(CanvasRecord& canvas) {
  if (!Data(canvas)->Preediting) return;
  Data(canvas)->Preediting = false;
  internal::QueueCanvasText(canvas, kCanvasPreedit, u"", 0);
}

// Positions are the area's: the context's client window is its own.
void OnAreaRealize(GtkWidget* area, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas != nullptr && Data(*canvas)->InputMethod != nullptr) {
    gtk_im_context_set_client_window(Data(*canvas)->InputMethod, gtk_widget_get_window(area));
  }
}

void OnAreaUnrealize(GtkWidget*, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas != nullptr && Data(*canvas)->InputMethod != nullptr) {
    gtk_im_context_set_client_window(Data(*canvas)->InputMethod, nullptr);
  }
}

// The window's keyboard comes and goes; a composition does not outlive it.
gboolean OnAreaFocus(GtkWidget*, GdkEventFocus* event, gpointer tag) {
  CanvasRecord* canvas = Canvas(tag);
  if (canvas == nullptr || !canvas->TextInput) return FALSE;
  GtkIMContext* context = Data(*canvas)->InputMethod;
  if (event->in) {
    gtk_im_context_focus_in(context);
  } else {
    gtk_im_context_reset(context);
    gtk_im_context_focus_out(context);
    EndPreedit(*canvas);
  }
  return FALSE;
}

}  // namespace

void CreateInputMethod(CanvasRecord& canvas) {
  CanvasData* data = Data(canvas);
  data->InputMethod = gtk_im_multicontext_new();
  gpointer tag = Tag(canvas.Handle);
  g_signal_connect(data->InputMethod, "commit", G_CALLBACK(OnCommit), tag);
  g_signal_connect(data->InputMethod, "preedit-changed", G_CALLBACK(OnPreeditChanged), tag);
  g_signal_connect(data->Area, "realize", G_CALLBACK(OnAreaRealize), tag);
  g_signal_connect(data->Area, "unrealize", G_CALLBACK(OnAreaUnrealize), tag);
  g_signal_connect(data->Area, "focus-in-event", G_CALLBACK(OnAreaFocus), tag);
  g_signal_connect(data->Area, "focus-out-event", G_CALLBACK(OnAreaFocus), tag);
  if (gtk_widget_get_realized(data->Area)) OnAreaRealize(data->Area, tag);
}

void FreeInputMethod(CanvasRecord& canvas) {
  CanvasData* data = Data(canvas);
  if (data->InputMethod == nullptr) return;
  g_signal_handlers_disconnect_by_func(data->Area, reinterpret_cast<gpointer>(OnAreaRealize), Tag(canvas.Handle));
  g_signal_handlers_disconnect_by_func(data->Area, reinterpret_cast<gpointer>(OnAreaUnrealize), Tag(canvas.Handle));
  g_signal_handlers_disconnect_by_func(data->Area, reinterpret_cast<gpointer>(OnAreaFocus), Tag(canvas.Handle));
  g_signal_handlers_disconnect_by_data(data->InputMethod, Tag(canvas.Handle));
  if (canvas.TextInput) gtk_im_context_focus_out(data->InputMethod);
  gtk_im_context_set_client_window(data->InputMethod, nullptr);
  g_object_unref(data->InputMethod);
  data->InputMethod = nullptr;
}

bool FilterKey(CanvasRecord& canvas, GdkEventKey* event) {
  GtkIMContext* context = Data(canvas)->InputMethod;
  return canvas.TextInput && context != nullptr && gtk_im_context_filter_keypress(context, event);
}

void SetTextInput(CanvasRecord& canvas) {
  CanvasData* data = Data(canvas);
  if (data->InputMethod == nullptr) return;
  if (canvas.TextInput) {
    SetTextCaret(canvas);
    if (gtk_widget_has_focus(data->Area)) gtk_im_context_focus_in(data->InputMethod);
  } else {
    gtk_im_context_reset(data->InputMethod);
    gtk_im_context_focus_out(data->InputMethod);
    EndPreedit(canvas);
  }
}

void SetTextCaret(CanvasRecord& canvas) {
  CanvasData* data = Data(canvas);
  if (data->InputMethod == nullptr) return;
  GdkRectangle box = {canvas.TextCaret[0], canvas.TextCaret[1], canvas.TextCaret[2], canvas.TextCaret[3]};
  gtk_im_context_set_cursor_location(data->InputMethod, &box);
}

void ResetTextInput(CanvasRecord& canvas) {
  CanvasData* data = Data(canvas);
  if (data->InputMethod == nullptr) return;
  gtk_im_context_reset(data->InputMethod);
  EndPreedit(canvas);
}

}  // namespace quillbox::platform::gtk

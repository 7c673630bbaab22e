// Opening a toolkit window, and one constructor per gadget type. A gadget
// constructor appends the new gadget to its parent (a gadget handle or
// number; a window is entered through UI_WindowRootGadget) and returns the
// new record's handle, or 0 after reporting the problem. `gadget` is the
// number the application gives the gadget (it must stay below
// UI_FirstRecordHandle), or -1 for none. Width or height 0 lets layout decide.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillbox::toolkit {

// Opens a platform window filled by one canvas, with the theme "Default" and
// an empty root panel. `window` -1 lets the platform choose the number; a
// window open with the number is closed first, its gadgets with it. `flags`
// and `parentWindow` go to the platform unchanged. Returns the window
// number; a failure is reported and returns -1 (0 is a valid number).
std::int32_t UI_OpenWindow(std::int32_t window, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::u16string_view title, std::int32_t flags,
                           std::int32_t parentWindow = 0);

std::int32_t UI_VBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height);
std::int32_t UI_HBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height);
std::int32_t UI_Grid(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                     std::int32_t columns);
// Panel modes: 0 single, 1 multi (tabs), 2 collapsible. Flag 2: exclusive.
std::int32_t UI_Panel(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                      std::u16string_view text, std::int32_t panelMode, std::int32_t flags);
std::int32_t UI_ScrollArea(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                           std::int32_t unused = 0);
std::int32_t UI_Empty(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height);
// Flags: 1 toggle, 2 (with 1) exclusive toggle.
std::int32_t UI_Button(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                       std::u16string_view text, std::int32_t flags);
std::int32_t UI_CheckBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                         std::u16string_view text, std::int32_t unused = 0);
std::int32_t UI_Text(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                     std::u16string_view text, std::int32_t textAlign, std::int32_t textMode, std::int32_t editable);
// A width or height of 0 takes the image's, when the image exists.
std::int32_t UI_Image(std::int32_t gadget, std::int32_t parent, std::int32_t image, std::int32_t width,
                      std::int32_t height, std::int32_t imageAlign, std::int32_t imageMode);
// Flag 0x10: vertical.
std::int32_t UI_TrackBar(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                         std::int32_t min, std::int32_t max, std::int32_t align, std::int32_t icon,
                         std::int32_t flags);
std::int32_t UI_ProgressBar(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                            std::u16string_view text, std::int32_t min, std::int32_t max, std::int32_t unused = 0);
// Flag 4: a check box in front of each entry.
std::int32_t UI_ComboBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                         std::u16string_view text, std::int32_t flags);
// The tree cell of a table row: `parentRow` is a record handle (numbers are
// not looked up), and the row takes the same sub-level.
std::int32_t UI_Tree(std::int32_t gadget, std::int32_t parentRow, std::int32_t subLevel);
// The parent must be a ScrollArea. Table modes: 0 column titles,
// 1 no titles, 2 column and row titles.
std::int32_t UI_Table(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                      std::int32_t tableMode);

}  // namespace quillbox::toolkit

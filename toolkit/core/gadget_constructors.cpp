/*
 * Creates gadget records of the different types as the last child of an existing gadget. A
 * constructor first resolves the parent and checks the number, so a refused call reports, appends
 * nothing and returns 0. Append then makes the record with the fields common to all types, the
 * constructor fills in what its own type needs, and Finish marks it for redraw, files its handle
 * in UIState.GadgetNumbers and returns that handle. The layout containers share one path through
 * Box, and exclusive buttons and panels look at their earlier siblings to decide which one starts
 * active.
 */
#include <cmath>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/constructors.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/redraw_marks.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/state.h"
#include "toolkit/core/text_lines.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

// Flag bits of the constructors. Each gadget type reads its own set, so the same bit may mean
// something else, or nothing, for another type.
constexpr std::int32_t kButtonToggle = 1;
constexpr std::int32_t kButtonExclusive = 2;
constexpr std::int32_t kPanelExclusive = 2;
constexpr std::int32_t kComboBoxCheckBoxes = 4;
constexpr std::int32_t kTrackBarVertical = 0x10;

// The parent record for a constructor, nullptr after reporting.
UIGadget* ParentOf(std::u16string_view operation, std::int32_t parent) {
  UIGadget* record = _UI_Gadget(parent);
  if (!record) _UI_ReportError(operation, u"Parent is not initialized");
  return record;
}

// Numbers from the record-handle range would make numbers and handles
// ambiguous.
bool NumberAllowed(std::u16string_view operation, std::int32_t number) {
  // Only the upper end is checked, which lets through the -1 that Finish takes to mean no number.
  if (number < UI_FirstRecordHandle) return true;
  _UI_ReportError(operation, u"Gadget number out of range");
  return false;
}

// Adds a record at the end of the parent's Children and sets the fields shared by all types. The
// caller must have checked the parent and the number already, since nothing here undoes the
// append.
UIGadget& Append(UIGadget& parent, std::int32_t type, std::u16string_view name, std::int32_t width,
                 std::int32_t height) {
  const std::int32_t parentHandle = _UI_GadgetHandle(parent);
  UIGadget& gadget = parent.Children.emplace_back();
  // Registered before the constructor goes on, because Finish later asks for the record's handle.
  _UI_RegisterGadget(gadget);
  // The link upwards is a handle, not a pointer; code that needs the parent record looks it up
  // again, as UI_GetGadgetItemPosition does.
  gadget.Parent = parentHandle;
  // Window and canvas are copied from the parent, so a gadget at any depth carries them without a
  // walk up the tree.
  gadget.Window = parent.Window;
  gadget.Canvas = parent.Canvas;
  gadget.Type = type;
  gadget.Name = name;
  // The drawn size starts equal to the requested one. A ScrollArea and a collapsible Panel change
  // it after this call.
  gadget.Width = gadget.DrawWidth = width;
  gadget.Height = gadget.DrawHeight = height;
  return gadget;
}

// Common ending of the constructors. It comes after the type's fields are set and returns the
// record handle, which stays usable when no number was given.
std::int32_t Finish(UIGadget& gadget, std::int32_t number, bool repaint = true) {
  _UI_InvalidateGadget(gadget, false);
  if (repaint) {
    // A record whose window does not resolve is still created; it just has no window to ask for a
    // repaint.
    if (UIWindow* window = _UI_Window(gadget.Window)) window->Repaint = 1;
  }
  const std::int32_t handle = _UI_GadgetHandle(gadget);
  // Assigning replaces an earlier entry: if 7 already stood for a gadget, 7 now maps to this
  // handle, while the older record stays where it is in its own parent.
  if (number != -1) UIState.GadgetNumbers[number] = handle;
  return handle;
}

// Whether a sibling created before the last child matches.
template <typename Predicate>
bool EarlierSibling(const UIGadget& parent, Predicate matches) {
  // The last child is the gadget being built, so it is left out. std::prev needs a child to exist,
  // which holds because callers run this after Append. With a single child the range is empty and
  // the answer is false.
  for (auto it = parent.Children.begin(); it != std::prev(parent.Children.end()); ++it) {
    if (matches(*it)) return true;
  }
  return false;
}

// Shared body of UI_VBox, UI_HBox and UI_Grid, which differ in type and name; a grid adds its
// spacing and column count afterwards.
std::int32_t Box(std::u16string_view operation, std::int32_t type, std::u16string_view name, std::int32_t number,
                 std::int32_t parent, std::int32_t width, std::int32_t height) {
  UIGadget* parentRecord = ParentOf(operation, parent);
  if (!parentRecord || !NumberAllowed(operation, number)) return 0;
  UIGadget& gadget = Append(*parentRecord, type, name, width, height);
  _UI_EditContent(gadget).Margin = 5;
  gadget.Expand = 2;
  gadget.Interactive = 0;
  return Finish(gadget, number);
}

}  // namespace

std::int32_t UI_VBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height) {
  return Box(u"UI_VBox", UI_GadgetType_VBox, u"VBox", gadget, parent, width, height);
}

std::int32_t UI_HBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height) {
  return Box(u"UI_HBox", UI_GadgetType_HBox, u"HBox", gadget, parent, width, height);
}

std::int32_t UI_Grid(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                     std::int32_t columns) {
  const std::int32_t handle = Box(u"UI_Grid", UI_GadgetType_Grid, u"Grid", gadget, parent, width, height);
  // Box hands back a handle and not a reference, so the record is looked up again. The test covers
  // a refused call, where Box returned 0 and there is no record to write to.
  if (UIGadget* record = _UI_GadgetRecord(handle)) {
    _UI_EditExtra(*record).ColSpacing = 5;
    _UI_EditExtra(*record).RowSpacing = 5;
    _UI_EditExtra(*record).GridColumns = columns;
  }
  return handle;
}

// A collapsible panel gets the height of its title bar and keeps the requested height aside; other
// modes use the requested height directly. Exclusive panels form a group among the children of one
// parent.
std::int32_t UI_Panel(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                      std::u16string_view text, std::int32_t panelMode, std::int32_t flags) {
  UIGadget* parentRecord = ParentOf(u"UI_Panel", parent);
  if (!parentRecord || !NumberAllowed(u"UI_Panel", gadget)) return 0;
  UIGadget& panel = Append(*parentRecord, UI_GadgetType_Panel, u"Panel", width, height);
  panel.Text = text;
  UIGadgetExtra& extra = _UI_EditExtra(panel);
  extra.PanelMode = panelMode;
  if (panelMode == UI_PanelMode_Collapsible) {
    // Collapsed to its title bar, which is 1.5 font sizes high.
    const UIWindow* window = _UI_Window(panel.Window);
    // Saved because the next line overwrites the height that Append stored. With a font size of
    // 12, a panel asked for at 200 ends with ExpandedHeight 200 and Height 18. Without a window
    // the font size counts as 0.
    extra.ExpandedHeight = height;
    panel.Height = panel.DrawHeight = layout::RoundedBar(window ? window->Theme.Normal.FontSize : 0);
  }
  UIGadgetContent& content = _UI_EditContent(panel);
  content.TextAlign = 0x60;
  content.TextMode = 4;
  content.Margin = 5;
  extra.ColSpacing = 2;
  panel.Interactive = 1;
  // Stored for any panel mode, but the group logic below looks at collapsible panels only.
  if (flags & kPanelExclusive) extra.Exclusive = 1;
  if (panelMode == UI_PanelMode_Collapsible) {
    panel.AllowToggle = 1;
    const bool groupStarted = EarlierSibling(*parentRecord, [](const UIGadget& sibling) {
      // Extra can be read on a sibling that never had the part made: it answers zero there, so the
      // sibling simply does not match.
      return sibling.Type == UI_GadgetType_Panel && sibling.Extra->Exclusive &&
             sibling.Extra->PanelMode == UI_PanelMode_Collapsible;
    });
    // Of three exclusive collapsible panels added in turn, only the first gets Value 1, because
    // the other two find it as an earlier sibling. A panel without the exclusive flag neither
    // starts a group nor joins one.
    if (panel.Extra->Exclusive && !groupStarted) panel.Value = 1;
  }
  return Finish(panel, gadget);
}

std::int32_t UI_ScrollArea(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                           std::int32_t) {
  UIGadget* parentRecord = ParentOf(u"UI_ScrollArea", parent);
  if (!parentRecord || !NumberAllowed(u"UI_ScrollArea", gadget)) return 0;
  UIGadget& area = Append(*parentRecord, UI_GadgetType_ScrollArea, u"ScrollArea", width, height);
  UIGadgetContent& content = _UI_EditContent(area);
  // The inner area starts as large as the gadget itself.
  content.InnerWidth = width;
  content.InnerHeight = height;
  // Takes back the drawn size that Append copied from the request; Width and Height keep the
  // requested values.
  area.DrawWidth = 0;
  area.DrawHeight = 0;
  return Finish(area, gadget);
}

// Needs nothing beyond the common fields, so it asks for neither the Extra nor the Content part.
std::int32_t UI_Empty(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height) {
  UIGadget* parentRecord = ParentOf(u"UI_Empty", parent);
  if (!parentRecord || !NumberAllowed(u"UI_Empty", gadget)) return 0;
  return Finish(Append(*parentRecord, UI_GadgetType_Empty, u"Empty", width, height), gadget);
}

std::int32_t UI_Button(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                       std::u16string_view text, std::int32_t flags) {
  UIGadget* parentRecord = ParentOf(u"UI_Button", parent);
  if (!parentRecord || !NumberAllowed(u"UI_Button", gadget)) return 0;
  UIGadget& button = Append(*parentRecord, UI_GadgetType_Button, u"Button", width, height);
  button.Text = text;
  // Has to follow the assignment of Text, since the lines are made from it.
  _UI_SplitTextLines(button);
  UIGadgetContent& content = _UI_EditContent(button);
  content.TextAlign = 0x60;
  content.TextMode = 4;
  content.ImageAlign = 0x60;
  content.Margin = 0;
  button.Interactive = 1;
  // A new Content part is all zero, so the image numbers and the scale need explicit starting
  // values; otherwise they would read as image 0 and scale 0.
  content.Image = -1;
  content.ImageActive = -1;
  content.Scale = 1.0;
  content.DrawBackground = 1;
  // Exclusive counts only together with toggle: flags 3 sets both, while flags 2 alone sets
  // neither.
  if (flags & kButtonToggle) {
    button.AllowToggle = 1;
    if (flags & kButtonExclusive) _UI_EditExtra(button).Exclusive = 1;
  }
  // Reads through Extra without making the part, so a plain button does not get one just for this
  // test.
  if (button.Extra->Exclusive) {
    // The first exclusive toggle of a parent starts pressed.
    const bool groupStarted = EarlierSibling(*parentRecord, [](const UIGadget& sibling) {
      // The type test keeps exclusive panels under the same parent from counting as members of the
      // button group.
      return sibling.Type == UI_GadgetType_Button && sibling.Extra->Exclusive && sibling.AllowToggle;
    });
    if (!groupStarted) button.Value = 1;
  }
  return Finish(button, gadget);
}

std::int32_t UI_CheckBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                         std::u16string_view text, std::int32_t) {
  UIGadget* parentRecord = ParentOf(u"UI_CheckBox", parent);
  if (!parentRecord || !NumberAllowed(u"UI_CheckBox", gadget)) return 0;
  UIGadget& box = Append(*parentRecord, UI_GadgetType_CheckBox, u"CheckBox", width, height);
  box.Text = text;
  UIGadgetContent& content = _UI_EditContent(box);
  content.Icon = UI_Icon_Box;
  content.IconActive = UI_Icon_Box_Cross;
  content.TextAlign = 0x44;
  content.TextMode = 4;
  content.ImageAlign = 0x44;
  content.Margin = 5;
  box.Interactive = 1;
  // Unlike a button, a check box can be toggled without any flag.
  box.AllowToggle = 1;
  return Finish(box, gadget);
}

std::int32_t UI_Text(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                     std::u16string_view text, std::int32_t textAlign, std::int32_t textMode,
                     std::int32_t editable) {
  UIGadget* parentRecord = ParentOf(u"UI_Text", parent);
  if (!parentRecord || !NumberAllowed(u"UI_Text", gadget)) return 0;
  UIGadget& label = Append(*parentRecord, UI_GadgetType_Text, u"Text", width, height);
  // Empty text skips the split, so a label created without text starts with no lines made here.
  if (!text.empty()) {
    label.Text = text;
    _UI_SplitTextLines(label);
  }
  UIGadgetContent& content = _UI_EditContent(label);
  content.TextAlign = textAlign;
  content.TextMode = textMode;
  content.Margin = 0;
  label.Editable = editable != 0;
  label.UpdateMode = UI_UpdateMode_ClickOff;
  // A label placed directly in an item reacts to input itself; under any other parent the field
  // keeps its initial value.
  if (parentRecord->Type == UI_GadgetType_Item) label.Interactive = 1;
  // _UI_DisableGadgetTree returns an editable gadget to this same state when it is enabled again.
  if (label.Editable) label.VisualState = UI_VisualState_Editable;
  return Finish(label, gadget);
}

std::int32_t UI_Image(std::int32_t gadget, std::int32_t parent, std::int32_t image, std::int32_t width,
                      std::int32_t height, std::int32_t imageAlign, std::int32_t imageMode) {
  UIGadget* parentRecord = ParentOf(u"UI_Image", parent);
  if (!parentRecord || !NumberAllowed(u"UI_Image", gadget)) return 0;
  // A zero size is filled from the image, each side on its own and before Append takes the size.
  // For a 64 by 48 image, width 0 and height 20 give 64 by 20, so proportions are not kept.
  if (platform::IsImage(image)) {
    if (width == 0) width = platform::ImageWidth(image);
    if (height == 0) height = platform::ImageHeight(image);
  }
  UIGadget& picture = Append(*parentRecord, UI_GadgetType_Image, u"Image", width, height);
  UIGadgetContent& content = _UI_EditContent(picture);
  // When the number is not an image the gadget is still created; Content keeps its initial Image
  // and a zero size stays zero.
  if (platform::IsImage(image)) content.Image = image;
  content.ImageAlign = imageAlign;
  content.ImageMode = imageMode;
  content.Scale = 1.0;
  if (parentRecord->Type == UI_GadgetType_Item) picture.Interactive = 1;
  return Finish(picture, gadget);
}

std::int32_t UI_TrackBar(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                         std::int32_t min, std::int32_t max, std::int32_t align, std::int32_t icon,
                         std::int32_t flags) {
  UIGadget* parentRecord = ParentOf(u"UI_TrackBar", parent);
  if (!parentRecord || !NumberAllowed(u"UI_TrackBar", gadget)) return 0;
  UIGadget& bar = Append(*parentRecord, UI_GadgetType_TrackBar, u"TrackBar", width, height);
  UIGadgetExtra& extra = _UI_EditExtra(bar);
  // Kept in the order given. UI_SetGadgetState clamps later values to this range and swaps the two
  // ends itself when they are reversed.
  extra.Min = min;
  extra.Max = max;
  UIGadgetContent& content = _UI_EditContent(bar);
  content.Align = align;
  content.Icon = icon;
  content.Margin = 5;
  bar.Interactive = 1;
  extra.ThumbSize = 10;
  bar.UpdateMode = UI_UpdateMode_ClickOff;
  if (flags & kTrackBarVertical) extra.Vertical = 1;
  return Finish(bar, gadget);
}

std::int32_t UI_ProgressBar(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                            std::u16string_view text, std::int32_t min, std::int32_t max, std::int32_t) {
  UIGadget* parentRecord = ParentOf(u"UI_ProgressBar", parent);
  if (!parentRecord || !NumberAllowed(u"UI_ProgressBar", gadget)) return 0;
  UIGadget& bar = Append(*parentRecord, UI_GadgetType_ProgressBar, u"ProgressBar", width, height);
  bar.Text = text;
  UIGadgetExtra& extra = _UI_EditExtra(bar);
  extra.Min = min;
  extra.Max = max;
  // Extra and Content are separate allocations, so making this part leaves the `extra` reference
  // above valid.
  UIGadgetContent& content = _UI_EditContent(bar);
  content.TextAlign = 0x60;
  content.TextMode = 1;
  content.Margin = 5;
  extra.ValueFormat = 21;
  extra.DecimalPlaces = 2;
  extra.UnitString = u"%";
  return Finish(bar, gadget);
}

std::int32_t UI_ComboBox(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                         std::u16string_view text, std::int32_t flags) {
  UIGadget* parentRecord = ParentOf(u"UI_ComboBox", parent);
  if (!parentRecord || !NumberAllowed(u"UI_ComboBox", gadget)) return 0;
  UIGadget& box = Append(*parentRecord, UI_GadgetType_ComboBox, u"ComboBox", width, height);
  box.Text = text;
  // The Extra part is made here only when the flag asks for it; without it the field reads as 0.
  if (flags & kComboBoxCheckBoxes) _UI_EditExtra(box).ComboBox_CheckBoxes = 1;
  UIGadgetContent& content = _UI_EditContent(box);
  content.Icon = UI_Icon_Box;
  content.IconActive = UI_Icon_Box_Cross;
  content.Align = 0x44;
  content.TextAlign = 0x44;
  content.TextMode = 4;
  content.ImageAlign = 0x44;
  content.Margin = 5;
  box.Interactive = 1;
  // Value is the index of the selected entry, so 0 would select the first entry as soon as one is
  // added. With -1, UI_GetGadgetText returns an empty string.
  box.Value = -1;
  content.Scale = 1.0;
  return Finish(box, gadget);
}

// Adds a tree gadget to a table row and records the nesting level on both. Unlike the other
// constructors it does not accept an application number for the parent.
std::int32_t UI_Tree(std::int32_t gadget, std::int32_t parentRow, std::int32_t subLevel) {
  // A record handle only; one that is not live is refused like 0.
  UIGadget* row = parentRow == 0 ? nullptr : _UI_GadgetRecord(parentRow);
  if (!row) {
    _UI_ReportError(u"UI_Tree", u"Parent is not initialized");
    return 0;
  }
  if (!NumberAllowed(u"UI_Tree", gadget)) return 0;
  UIGadget& tree = Append(*row, UI_GadgetType_Tree, u"Tree", 0, 0);
  tree.SubLevel = subLevel;
  // The row carries the level too, so it can be read without searching the row's children; a later
  // call for the same row overwrites it.
  row->SubLevel = subLevel;
  _UI_EditContent(tree).Margin = 5;
  tree.Interactive = 1;
  // Passes false so that the window's Repaint flag is not set from here; the gadget itself is
  // still marked for redraw.
  return Finish(tree, gadget, false);
}

std::int32_t UI_Table(std::int32_t gadget, std::int32_t parent, std::int32_t width, std::int32_t height,
                      std::int32_t tableMode) {
  UIGadget* parentRecord = ParentOf(u"UI_Table", parent);
  if (!parentRecord) return 0;
  // The parent's type is tested before anything is appended, so a wrong parent is left without a
  // stray child.
  if (parentRecord->Type != UI_GadgetType_ScrollArea) {
    _UI_ReportError(u"UI_Table", u"A table needs a ScrollArea gadget as a parent");
    return 0;
  }
  if (!NumberAllowed(u"UI_Table", gadget)) return 0;
  UIGadget& table = Append(*parentRecord, UI_GadgetType_Table, u"Table", width, height);
  UIGadgetExtra& extra = _UI_EditExtra(table);
  extra.TableMode = tableMode;
  extra.ColSpacing = 2;
  extra.RowSpacing = 2;
  extra.DefaultColumnWidth = 100;
  extra.DefaultRowHeight = 20;
  extra.RowTitleWidth = 100;
  extra.ColumnTitleHeight = 20;
  // Row indexes start at 0, so -1 is needed to say that no row is selected; the hover and resize
  // indexes below follow the same rule.
  table.Value = -1;
  extra.HoverColumn = extra.ResizeColumn = extra.HoverRow = extra.ResizeRow = -1;
  // Mode 0 gives column titles only, mode 2 gives column and row titles, and any other mode gives
  // neither.
  const bool columnTitles = tableMode == 0 || tableMode == 2;
  const bool rowTitles = tableMode == 2;
  // Shown, fixed and resizable are switched together: a table without column titles also starts
  // with columns that cannot be resized, and the same goes for rows below.
  extra.ShowColumnTitles = extra.FixedColumnTitles = extra.ColumnsResizable = columnTitles;
  extra.ShowRowTitles = extra.FixedRowTitles = extra.RowsResizable = rowTitles;
  return Finish(table, gadget);
}

}  // namespace quillbox::toolkit

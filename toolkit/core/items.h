// Items: the rows of a table (each an Item gadget whose children are its
// cells, one per column), the entries of a combo box (Items without
// children), and the lines of a Text. Also table columns, sorting and the
// tree lines of tables with a tree column. Positions count from 0; -1 means
// the last item, or the end when adding. Failures are reported through
// _UI_Error and leave the gadget unchanged.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/core/records.h"

namespace quillbox::toolkit {

// Insert modes of UI_AddGadgetItem on a table, for a position inside it.
constexpr std::int32_t UI_Insert_Before = 0;      // before the row at the position
constexpr std::int32_t UI_Insert_FirstChild = 1;  // right after the nearest row above of a smaller sub-level
constexpr std::int32_t UI_Insert_AfterLevel = 2;  // before the next row from the position of a smaller sub-level

// Column flags of UI_AddTableColumn.
constexpr std::int32_t UI_Column_Sortable = 8;
constexpr std::int32_t UI_Column_Filterable = 0x20;

// Column attributes of UI_SetTableColumnAttribute besides Width (5) and
// Resizable (48); these three have no entry in the attribute name table.
constexpr std::int32_t UI_Attribute_Sortable = 45;
constexpr std::int32_t UI_Attribute_CellType = 62;
constexpr std::int32_t UI_Attribute_SortMode = 63;

// Sort modes: which key a Text or Button column is sorted by.
constexpr std::int32_t UI_Sort_Text = 8;
constexpr std::int32_t UI_Sort_Number = 9;
constexpr std::int32_t UI_Sort_Real = 12;  // the same as UI_Sort_Number
constexpr std::int32_t UI_Sort_WholeNumber = 21;

// Table: a row whose cells take the line-feed separated fields of `text`
// (field k for column k; missing fields are empty); `subLevel` is its tree
// depth. Combo box: an entry. Text: the text becomes line `position` (-1 or
// the line count: after the last line) and Text changes with it. Answers the
// new row's or entry's handle; 0 for a Text and on failure.
std::int32_t UI_AddGadgetItem(std::int32_t gadget, std::int32_t position, std::u16string_view text,
                              std::int32_t subLevel = 0, std::int32_t insertMode = UI_Insert_Before);
// Removes a row (with its cells) or an entry; the gadget then has no
// selection. Nothing happens for a Text.
void UI_RemoveGadgetItem(std::int32_t gadget, std::int32_t position);
// A table or combo box loses every item and its selection; a Text its text.
void UI_ClearGadgetItems(std::int32_t gadget);
// Rows of a table, entries of a combo box; 0 for every other type.
std::int32_t UI_CountGadgetItems(std::int32_t gadget);
std::int32_t UI_GetGadgetItemData(std::int32_t gadget, std::int32_t position);
void UI_SetGadgetItemData(std::int32_t gadget, std::int32_t position, std::int32_t data);
// Index of a row or entry among its parent's children; -1 on failure.
std::int32_t UI_GetGadgetItemPosition(std::int32_t item);

// Cell types: 0 Button, 2 CheckBox, 3 ComboBox, 7 Image, 10 ProgressBar,
// 14 Text, 15 TrackBar, 16 Tree (at most one tree column). Rows that exist
// get no cell for the new column.
void UI_AddTableColumn(std::int32_t table, std::u16string_view title, std::int32_t cellType,
                       std::int32_t flags = 0);
// Attributes 5 Width, 45 Sortable, 48 Resizable, 62 CellType, 63 SortMode;
// other numbers are ignored. The table's size is not measured again.
void UI_SetTableColumnAttribute(std::int32_t table, std::int32_t column, std::int32_t attribute,
                                std::int32_t value);
// Stable sort of the rows by one column: direction 0 ascending, otherwise
// descending; `mode` picks the key of a Text or Button column. Text keys
// compare by UTF-16 code unit. Tables with a tree column are refused.
void UI_SortTable(std::int32_t table, std::int32_t column, std::int32_t direction, std::int32_t mode);

// Whether the table has a column of tree cells.
bool _UI_HasTreeColumn(const UIGadget& table);
// Every row's TreeLinePattern: character k is '1' when a vertical tree line
// continues through the row at level k + 1.
void _UI_BuildTreeLines(UIGadget& table);
// The same after the last row was appended, or after the last row (of
// `removedSubLevel`) was removed: only the rows whose pattern can change are
// rebuilt.
void _UI_TreeLinesAfterAppend(UIGadget& table);
void _UI_TreeLinesAfterRemovingLast(UIGadget& table, std::int32_t removedSubLevel);

}  // namespace quillbox::toolkit

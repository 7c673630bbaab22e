// The toolkit's records: a window, a gadget (every widget, box, table row
// and combo-box entry), a table column, and the measured lines and characters
// of a gadget's text. Plain data; a new record is all zero, and the
// constructors set what differs. A gadget's rarely used parts are made on
// first write (toolkit/core/gadget_parts.h), since a table may hold a great
// many gadget records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/style/theme.h"

namespace quillbox::toolkit {

struct UITextChar {
  std::uint16_t Char = 0;  // UTF-16 code unit
  std::int32_t X = 0;      // from the start of the line
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

struct UITextLine {
  std::int32_t Start = 0;  // 1-based index of the first character in the gadget's text
  std::int32_t End = 0;    // index just after the line, its line feed included
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::u16string Text;  // emptied once Chars are built
  std::vector<UITextChar> Chars;
};

struct UITableColumn {
  std::u16string Title;
  std::int32_t Width = 0;
  std::uint8_t Sortable = 0;
  std::uint8_t Resizable = 0;
  std::uint8_t Filterable = 0;
  std::int32_t SortDirection = 0;
  std::int32_t SortMode = 0;
  std::int32_t CellType = 0;
  std::int32_t X = 0;
  std::vector<std::u16string> Items;
};

// What a table's content height was last summed from, so that adding or
// removing one row need not walk every row. Only layout reads or writes it.
struct UITableRowsSum {
  bool Valid = false;
  std::size_t Rows = 0;
  std::int32_t RowSpacing = 0;
  std::int64_t Height = 0;  // over the visible rows: Height + RowSpacing
};

struct UIGadget;

// A part of a record made on first write: absent until then (reads answer
// its all-zero value), and copied with its record like any other field.
template <typename T>
struct UIPart {
  std::unique_ptr<T> Value;

  UIPart() = default;
  UIPart(const UIPart& other) : Value(other.Value ? std::make_unique<T>(*other.Value) : nullptr) {}
  UIPart& operator=(const UIPart& other) {
    if (this != &other) Value = other.Value ? std::make_unique<T>(*other.Value) : nullptr;
    return *this;
  }
  UIPart(UIPart&&) noexcept = default;
  UIPart& operator=(UIPart&&) noexcept = default;

  explicit operator bool() const { return Value != nullptr; }
  T* get() const { return Value.get(); }
  // Writes go through the part's edit function (toolkit/core/gadget_parts.h),
  // which makes it.
  const T* operator->() const { return Value ? Value.get() : &Zero(); }
  static const T& Zero() {
    static const T kZero;
    return kZero;
  }
  const T& operator*() const { return *operator->(); }
};

// Where the first row drawn last time is, so that drawing and the pointer
// walk reach the rows in view without stepping through every row above
// them. Only toolkit/style/table_row_cursor.cpp reads or writes it.
struct UITableRowCursor {
  bool Valid = false;
  std::list<UIGadget>::iterator Row;
  const UIGadget* Record = nullptr;  // checked against Handle before Row is used
  std::int32_t Handle = 0;
  std::int32_t Index = 0;
  std::int64_t Y = 0;  // the row's top below the column titles
  std::int32_t RowSpacing = 0;
  std::size_t Rows = 0;
};

// The second (as std::time gives it) from which rows added to a table, from
// the row with this handle on, were added.
struct UIRowBirth {
  std::int32_t FirstHandle = 0;
  std::int64_t Seconds = 0;
};

// What few gadgets use, kept apart so that the many that never do (table
// rows and cells above all) do not carry it.
struct UIGadgetExtra {
  std::u16string TooltipTitle;
  std::u16string TooltipText;
  std::u16string BlockedChars;
  std::u16string AllowedChars;
  std::u16string UnitString;
  std::u16string DataS;
  UITableRowsSum RowsSum;      // tables only
  UITableRowCursor RowCursor;  // tables only
  // When the table's rows were added, for the Name of a row whose cells are
  // still pending: each entry holds from its handle on until the next entry's.
  std::vector<UIRowBirth> RowBirths;
  // What only some gadget types use (tables, panels, scroll areas, value
  // gadgets, images), read through _UI_Extra like the rest.
  double Min = 0;
  double Max = 0;
  std::uint8_t Exclusive = 0;
  std::uint8_t Reverse = 0;
  std::uint8_t Compound = 0;
  std::int32_t DragMode = 0;
  std::int32_t DrawFrame = 0;
  std::int32_t ExpandItem = 0;
  std::int32_t ColSpacing = 0;
  std::int32_t RowSpacing = 0;
  std::int32_t DefaultColumnWidth = 0;
  std::int32_t DefaultRowHeight = 0;
  std::uint8_t ShowColumnTitles = 0;
  std::uint8_t ShowRowTitles = 0;
  std::uint8_t FixedColumnTitles = 0;
  std::uint8_t FixedRowTitles = 0;
  std::int32_t ColumnTitleHeight = 0;
  std::int32_t RowTitleWidth = 0;
  std::uint8_t ColumnsDraggable = 0;
  std::uint8_t RowsDraggable = 0;
  std::int32_t TreeLineStyle = 0;
  std::uint8_t ColumnsResizable = 0;
  std::uint8_t RowsResizable = 0;
  std::uint8_t MultiSelect = 0;
  std::int32_t GridColumns = 0;
  std::uint8_t ShowText = 0;
  std::int32_t PanelMode = 0;
  std::int32_t ExpandedHeight = 0;
  std::int32_t TableMode = 0;
  std::int32_t HoverColumn = 0;
  std::int32_t ResizeColumn = 0;
  std::int32_t HoverRow = 0;
  std::int32_t ResizeRow = 0;
  std::int32_t FirstVisibleColumn = 0;
  std::int32_t FirstVisibleRow = 0;
  std::uint8_t ComboBox_CheckBoxes = 0;
  std::int32_t PositionX = 0;
  std::int32_t PositionY = 0;
  std::uint8_t LockWidth = 0;
  std::uint8_t LockHeight = 0;
  std::uint8_t WheelScrollMode = 0;
  std::uint8_t Vertical = 0;
  std::uint8_t DrawTicks = 0;
  std::uint8_t MarkZero = 0;
  std::int32_t ThumbSize = 0;
  double Steps = 0;
  std::int32_t SpinnerMode = 0;
  std::int32_t LegendAlign = 0;
  std::int32_t ChartStyle = 0;
  std::uint8_t DrawGrid = 0;
  std::uint8_t DrawLegendBackground = 0;
  std::int32_t AxisValueSteps = 0;
  std::int32_t ValueFormat = 0;
  std::int32_t DecimalPlaces = 0;
  float DataF = 0;
  std::vector<UITableColumn> Columns;
  std::uint8_t Modified = 0;
  // Set by editing: Text lags behind TextLines until _UI_SyncEditedText.
  std::uint8_t TextEdited = 0;
};

// What a gadget shows and how it is placed: its lines of text, images and
// icons, alignment, margin, background, the extent of what it holds, the
// drop types it takes, and for a table row in a tree table its tree lines.
// Kept apart so that a table row, which shows only its cells, carries none
// of it.
struct UIGadgetContent {
  std::int32_t Align = 0;
  std::int32_t TextMode = 0;
  std::int32_t TextAlign = 0;
  std::int32_t Margin = 0;
  std::int32_t Image = 0;
  std::int32_t ImageAlign = 0;
  std::int32_t ImageActive = 0;
  std::int32_t DrawBackground = 0;
  double Scale = 0;
  std::int32_t Icon = 0;
  std::int32_t IconActive = 0;
  std::int32_t ImageMode = 0;
  std::int32_t LastVisibleRow = 0;
  std::int32_t LastVisibleColumn = 0;  // for a Text: the width of its widest line
  std::int32_t InnerWidth = 0;
  std::int32_t InnerHeight = 0;
  std::u16string TreeLinePattern;
  std::vector<std::int32_t> DropTypes;
  std::vector<UITextLine> TextLines;
};

struct UIGadget {
  // The record handle the registry gave this record, 0 before; trusted only
  // while the registry still maps it to this record.
  std::int32_t Handle = 0;
  std::int32_t DrawX = 0;
  std::int32_t DrawY = 0;
  std::int32_t DrawWidth = 0;
  std::int32_t DrawHeight = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Expand = 0;  // for a table row in a tree table: 1 expanded, 0 collapsed
  std::int32_t Type = 0;
  std::u16string Name;
  std::u16string Text;
  double Value = 0;
  std::int32_t VisualState = 0;
  std::int32_t SubLevel = 0;
  std::int32_t SortPosition = 0;
  std::uint8_t Disabled = 0;
  std::uint8_t Hidden = 0;
  std::uint8_t UpdateMode = 0;
  std::uint8_t Interactive = 0;
  std::uint8_t RowHover = 0;
  std::uint8_t AllowDrag = 0;
  std::uint8_t Editable = 0;
  std::uint8_t AllowToggle = 0;
  std::uint8_t Resizable = 0;
  std::uint8_t ChildDirty = 0;
  std::uint8_t Dirty = 0;
  // A table row whose cells are not made yet: Text holds their fields
  // (toolkit/core/row_cells.h).
  std::uint8_t CellsPending = 0;
  std::int32_t Parent = 0;  // record handle; -1 for a root gadget
  std::int32_t Window = 0;
  std::int32_t Canvas = 0;
  std::int32_t Data = 0;
  std::int32_t ThemeMode = 0;  // 0 window theme, 1 inherited, 2 own theme
  // Made when the gadget's own colours, styles, fonts or corner radius are
  // first written: most gadgets, table rows and cells among them, never have
  // one. Read and write it through toolkit/core/gadget_parts.h.
  UIPart<UITheme> OwnTheme;
  // What only some gadget types use (tables, panels, grids, scroll areas,
  // value gadgets), tooltips and character filters; made on first write,
  // like OwnTheme.
  UIPart<UIGadgetExtra> Extra;
  // What the gadget shows and how it is placed; made on first write. Every
  // gadget that shows something has one; a table row has none.
  UIPart<UIGadgetContent> Content;
  // A list, so that a gadget keeps its address (and its handle stays valid)
  // while siblings come and go.
  std::list<UIGadget> Children;
};

struct UIWindow {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;   // inner
  std::int32_t Height = 0;  // inner
  std::u16string Title;
  std::int32_t Flags = 0;
  std::int32_t Canvas = 0;
  std::uint8_t Repaint = 0;
  UITheme Theme;
  UIGadget Root;
  std::int32_t ScrollBarSize = 0;
  std::int32_t TooltipWidth = 0;
  std::int32_t MinWidth = 0;  // size limits: 0 means none
  std::int32_t MaxWidth = 0;
  std::int32_t MinHeight = 0;
  std::int32_t MaxHeight = 0;
};

}  // namespace quillbox::toolkit

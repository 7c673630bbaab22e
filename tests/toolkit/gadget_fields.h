// Every numeric field of a gadget record by name, for tests that compare
// records field by field. Parent, Window and Canvas are left out: they depend
// on where the gadget was created.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/toolkit.h"

namespace quillbox::toolkit::testing {

using NumericField = double (*)(const UIGadget&);

// Makes a pair of the member's name and a function reading it; both come from the same token, so
// they cannot drift apart. The lambda captures nothing and therefore converts to the plain
// NumericField pointer. Reading as double gives integers and floating-point members one type,
// exact for integers up to 2 to the 53rd.
#define QB_FIELD(f) {#f, [](const UIGadget& g) { return static_cast<double>(g.f); }}
// Same for a member of the Extra part. The name stays bare, "Min" and not "Extra.Min", so
// expectations need not say where a field is stored.
#define QB_EXTRA(f)                                                       \
  {                                                                       \
#f, [](const UIGadget& g) { return static_cast<double>(g.Extra->f); } \
  }
// Same for a member of the Content part. Which macro fits depends on where the member is declared,
// and related fields can be split: FirstVisibleColumn is read from Extra, LastVisibleColumn from
// Content.
#define QB_CONTENT(f)                                                       \
  {                                                                         \
#f, [](const UIGadget& g) { return static_cast<double>(g.Content->f); } \
  }
// Names must be unique across all three macros, because tests look fields up by the bare name. A
// numeric field added to the record needs an entry here, otherwise the comparisons do not see it.
// Being inline, the list is one object shared by all sources that include this header.
inline const std::vector<std::pair<std::string, NumericField>> kNumericFields = {
    QB_FIELD(DrawX),
    QB_FIELD(DrawY),
    QB_FIELD(DrawWidth),
    QB_FIELD(DrawHeight),
    QB_FIELD(Width),
    QB_FIELD(Height),
    QB_FIELD(Expand),
    QB_CONTENT(Align),
    QB_FIELD(Type),
    QB_EXTRA(Min),
    QB_EXTRA(Max),
    QB_FIELD(Value),
    QB_FIELD(Disabled),
    QB_FIELD(Hidden),
    QB_EXTRA(Exclusive),
    QB_EXTRA(Reverse),
    QB_EXTRA(Compound),
    QB_FIELD(UpdateMode),
    QB_CONTENT(Icon),
    QB_CONTENT(IconActive),
    QB_CONTENT(ImageAlign),
    QB_CONTENT(ImageMode),
    QB_CONTENT(Image),
    QB_CONTENT(ImageActive),
    QB_CONTENT(Scale),
    QB_FIELD(Interactive),
    QB_FIELD(AllowToggle),
    QB_FIELD(AllowDrag),
    QB_EXTRA(DragMode),
    QB_CONTENT(TextMode),
    QB_CONTENT(TextAlign),
    QB_FIELD(Editable),
    QB_FIELD(VisualState),
    QB_EXTRA(DrawFrame),
    QB_CONTENT(DrawBackground),
    QB_CONTENT(Margin),
    QB_EXTRA(ExpandItem),
    QB_EXTRA(ColSpacing),
    QB_EXTRA(RowSpacing),
    QB_EXTRA(DefaultColumnWidth),
    QB_EXTRA(DefaultRowHeight),
    QB_EXTRA(ShowColumnTitles),
    QB_EXTRA(ShowRowTitles),
    QB_EXTRA(FixedColumnTitles),
    QB_EXTRA(FixedRowTitles),
    QB_EXTRA(ColumnTitleHeight),
    QB_EXTRA(RowTitleWidth),
    QB_EXTRA(ColumnsDraggable),
    QB_EXTRA(RowsDraggable),
    QB_FIELD(SubLevel),
    QB_EXTRA(TreeLineStyle),
    QB_EXTRA(ColumnsResizable),
    QB_EXTRA(RowsResizable),
    QB_FIELD(Resizable),
    QB_EXTRA(MultiSelect),
    QB_EXTRA(GridColumns),
    QB_EXTRA(ShowText),
    QB_EXTRA(PanelMode),
    QB_EXTRA(ExpandedHeight),
    QB_EXTRA(TableMode),
    QB_FIELD(SortPosition),
    QB_EXTRA(HoverColumn),
    QB_EXTRA(ResizeColumn),
    QB_EXTRA(HoverRow),
    QB_EXTRA(ResizeRow),
    QB_EXTRA(FirstVisibleColumn),
    QB_CONTENT(LastVisibleColumn),
    QB_EXTRA(FirstVisibleRow),
    QB_CONTENT(LastVisibleRow),
    QB_EXTRA(ComboBox_CheckBoxes),
    QB_FIELD(RowHover),
    QB_CONTENT(InnerWidth),
    QB_CONTENT(InnerHeight),
    QB_EXTRA(PositionX),
    QB_EXTRA(PositionY),
    QB_EXTRA(LockWidth),
    QB_EXTRA(LockHeight),
    QB_EXTRA(WheelScrollMode),
    QB_EXTRA(Vertical),
    QB_EXTRA(DrawTicks),
    QB_EXTRA(MarkZero),
    QB_EXTRA(ThumbSize),
    QB_EXTRA(Steps),
    QB_EXTRA(SpinnerMode),
    QB_EXTRA(LegendAlign),
    QB_EXTRA(ChartStyle),
    QB_EXTRA(DrawGrid),
    QB_EXTRA(DrawLegendBackground),
    QB_EXTRA(AxisValueSteps),
    QB_EXTRA(ValueFormat),
    QB_EXTRA(DecimalPlaces),
    QB_FIELD(Data),
    QB_EXTRA(DataF),
    QB_FIELD(ChildDirty),
    QB_FIELD(Dirty),
    QB_FIELD(ThemeMode),
    QB_EXTRA(Modified),
};
#undef QB_FIELD
#undef QB_EXTRA
#undef QB_CONTENT

}  // namespace quillbox::toolkit::testing

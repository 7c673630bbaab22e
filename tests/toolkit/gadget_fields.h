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

#define QB_FIELD(f) {#f, [](const UIGadget& g) { return static_cast<double>(g.f); }}
inline const std::vector<std::pair<std::string, NumericField>> kNumericFields = {
    QB_FIELD(DrawX), QB_FIELD(DrawY), QB_FIELD(DrawWidth), QB_FIELD(DrawHeight), QB_FIELD(Width),
    QB_FIELD(Height), QB_FIELD(Expand), QB_FIELD(Align), QB_FIELD(Type), QB_FIELD(Min), QB_FIELD(Max),
    QB_FIELD(Value), QB_FIELD(Disabled), QB_FIELD(Hidden), QB_FIELD(Exclusive), QB_FIELD(Reverse),
    QB_FIELD(Compound), QB_FIELD(UpdateMode), QB_FIELD(Icon), QB_FIELD(IconActive), QB_FIELD(ImageAlign),
    QB_FIELD(ImageMode), QB_FIELD(Image), QB_FIELD(ImageActive), QB_FIELD(Scale), QB_FIELD(Interactive),
    QB_FIELD(AllowToggle), QB_FIELD(AllowDrag), QB_FIELD(DragMode), QB_FIELD(TextMode), QB_FIELD(TextAlign),
    QB_FIELD(Editable), QB_FIELD(VisualState), QB_FIELD(DrawFrame), QB_FIELD(DrawBackground), QB_FIELD(Margin),
    QB_FIELD(ExpandItem), QB_FIELD(ColSpacing), QB_FIELD(RowSpacing), QB_FIELD(DefaultColumnWidth),
    QB_FIELD(DefaultRowHeight), QB_FIELD(ShowColumnTitles), QB_FIELD(ShowRowTitles),
    QB_FIELD(FixedColumnTitles), QB_FIELD(FixedRowTitles), QB_FIELD(ColumnTitleHeight),
    QB_FIELD(RowTitleWidth), QB_FIELD(ColumnsDraggable), QB_FIELD(RowsDraggable), QB_FIELD(SubLevel),
    QB_FIELD(TreeLineStyle), QB_FIELD(ColumnsResizable), QB_FIELD(RowsResizable), QB_FIELD(Resizable),
    QB_FIELD(MultiSelect), QB_FIELD(GridColumns), QB_FIELD(ShowText), QB_FIELD(PanelMode),
    QB_FIELD(ExpandedHeight), QB_FIELD(TableMode), QB_FIELD(SortPosition), QB_FIELD(HoverColumn),
    QB_FIELD(ResizeColumn), QB_FIELD(HoverRow), QB_FIELD(ResizeRow), QB_FIELD(FirstVisibleColumn),
    QB_FIELD(LastVisibleColumn), QB_FIELD(FirstVisibleRow), QB_FIELD(LastVisibleRow),
    QB_FIELD(ComboBox_CheckBoxes), QB_FIELD(RowHover), QB_FIELD(InnerWidth), QB_FIELD(InnerHeight),
    QB_FIELD(PositionX), QB_FIELD(PositionY), QB_FIELD(LockWidth), QB_FIELD(LockHeight),
    QB_FIELD(WheelScrollMode), QB_FIELD(Vertical), QB_FIELD(DrawTicks), QB_FIELD(MarkZero),
    QB_FIELD(ThumbSize), QB_FIELD(Steps), QB_FIELD(SpinnerMode), QB_FIELD(LegendAlign), QB_FIELD(ChartStyle),
    QB_FIELD(DrawGrid), QB_FIELD(DrawLegendBackground), QB_FIELD(AxisValueSteps), QB_FIELD(ValueFormat),
    QB_FIELD(DecimalPlaces), QB_FIELD(Data), QB_FIELD(DataF), QB_FIELD(ChildDirty), QB_FIELD(Dirty),
    QB_FIELD(ThemeMode), QB_FIELD(Modified),
};
#undef QB_FIELD

}  // namespace quillbox::toolkit::testing

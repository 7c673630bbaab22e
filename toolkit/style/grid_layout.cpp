#include <algorithm>

#include "toolkit/core/gadget_parts.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;
using layout::Round;

}  // namespace

UIGridPlacement _UI_BeginGridPlacement(const UIGadget& grid, bool measuring) {
  UIGridPlacement placement;
  placement.Measuring = measuring;
  // Fewer than one column would divide by zero; one column is the sound reading.
  placement.Columns = std::max(grid.Extra->GridColumns, 1);
  const auto children = static_cast<std::int64_t>(grid.Children.size());
  const std::int64_t rows = children / placement.Columns + (children % placement.Columns != 0 ? 1 : 0);
  placement.Rows = Narrow(rows);
  return placement;
}

bool _UI_PlaceGridChild(const UIGadget& grid, UIGridPlacement& placement, UIGadget& child) {
  if (child.Hidden) return false;  // takes no cell
  const std::int64_t c = placement.Columns;
  const std::int64_t cs = grid.Extra->ColSpacing;
  const std::int64_t rs = grid.Extra->RowSpacing;

  switch (grid.Expand) {
    case UI_Expand_Equal: {
      const double cellWidth = static_cast<double>(grid.DrawWidth - (c - 1) * cs) / static_cast<double>(c);
      child.DrawWidth = Round(cellWidth);
      child.DrawHeight = Narrow((grid.DrawHeight - (placement.Rows - 1) * rs) / placement.Rows);
      child.DrawX = Narrow(placement.Column * (std::int64_t{child.DrawWidth} + cs));
      child.DrawY = Narrow(placement.Row * (std::int64_t{child.DrawHeight} + rs));
      break;
    }
    case UI_Expand_No:
      child.DrawX = Narrow(placement.X);
      child.DrawY = Narrow(placement.Y);
      child.DrawWidth = child.Width;
      child.DrawHeight = child.Height;
      placement.RowHeight = std::max(placement.RowHeight, std::int64_t{child.DrawHeight} + rs);
      if (placement.Column == c - 1) {
        placement.X = 0;
        placement.Y += placement.RowHeight;
        placement.RowHeight = 0;
      } else {
        placement.X += child.DrawWidth + cs;
      }
      break;
    case UI_Expand_FitToContent: {
      child.DrawWidth = child.Width;
      child.DrawHeight = child.Height;
      // Drawing wraps at the requested width, which is then replaced by the
      // content's; measuring wraps at the width the grid was given.
      const std::int64_t limit = placement.Measuring ? grid.DrawWidth : grid.Width;
      if (placement.X + child.DrawWidth + cs > limit) {
        placement.MaxWidth = std::max(placement.MaxWidth, placement.X);
        placement.X = 0;
        // Only a row that holds a child ends; before the first placed child
        // there is none (a hidden first child takes no cell).
        if (placement.Placed) {
          placement.Y += placement.RowHeight + rs;
          placement.RowHeight = 0;
        }
      }
      child.DrawX = Narrow(placement.X);
      child.DrawY = Narrow(placement.Y);
      placement.X += child.DrawWidth + cs;
      // Also after a wrap: the child may start the widest row.
      placement.MaxWidth = std::max(placement.MaxWidth, placement.X);
      placement.RowHeight = std::max(placement.RowHeight, std::int64_t{child.DrawHeight});
      break;
    }
    default: break;  // the child keeps the box it had
  }
  placement.Placed = true;
  if (++placement.Column > c - 1) {
    placement.Column = 0;
    ++placement.Row;
  }
  return true;
}

void _UI_EndGridPlacement(UIGadget& grid, const UIGridPlacement& placement) {
  if (grid.Children.empty() || grid.Expand != UI_Expand_FitToContent) return;
  grid.Width = Narrow(placement.MaxWidth);
  grid.Height = Narrow(placement.Y + placement.RowHeight + (placement.Measuring ? 1 : 0));
}

void _UI_PlaceGridChildren(UIGadget& grid, bool measuring) {
  UIGridPlacement placement = _UI_BeginGridPlacement(grid, measuring);
  for (UIGadget& child : grid.Children) _UI_PlaceGridChild(grid, placement, child);
  _UI_EndGridPlacement(grid, placement);
}

}  // namespace quillbox::toolkit

#include "toolkit/core/constants.h"
#include "toolkit/style/layout.h"
#include "toolkit/style/layout_arithmetic.h"

namespace quillbox::toolkit {

namespace {

using layout::Narrow;
using layout::Round;

// The HBox's lengths run along x, the VBox's along y; everything else is the
// same rule with the axes exchanged.
struct Axis {
  std::int32_t UIGadget::*Position;
  std::int32_t UIGadget::*Length;
  std::int32_t UIGadget::*Requested;
  std::int32_t UIGadget::*CrossPosition;
  std::int32_t UIGadget::*CrossLength;
  bool Vertical;
};

constexpr Axis kHorizontal{&UIGadget::DrawX, &UIGadget::DrawWidth, &UIGadget::Width,
                           &UIGadget::DrawY, &UIGadget::DrawHeight, false};
constexpr Axis kVertical{&UIGadget::DrawY, &UIGadget::DrawHeight, &UIGadget::Height,
                         &UIGadget::DrawX, &UIGadget::DrawWidth, true};

const Axis& AxisOf(const UIGadget& box) { return box.Type == UI_GadgetType_VBox ? kVertical : kHorizontal; }

// What a child keeps in modes No and FitToContent: a VBox reserves the
// expanded height of a collapsible panel.
std::int64_t KeptLength(const Axis& axis, const UIGadget& child) {
  return axis.Vertical ? _UI_LayoutHeight(child) : child.*axis.Requested;
}

}  // namespace

UIBoxPlacement _UI_BeginBoxPlacement(const UIGadget& box, bool measuring) {
  const Axis& axis = AxisOf(box);
  UIBoxPlacement placement;
  placement.Measuring = measuring;
  for (const UIGadget& child : box.Children) {
    if (child.Hidden) continue;
    ++placement.Visible;
    placement.Sum += child.*axis.Requested;
    placement.LayoutSum += KeptLength(axis, child);
  }
  if (placement.Visible > 0) {
    const std::int64_t margins = std::int64_t{box.Content->Margin} * (placement.Visible - 1);
    placement.Sum += margins;
    placement.LayoutSum += margins;
  }
  return placement;
}

bool _UI_PlaceBoxChild(const UIGadget& box, UIBoxPlacement& placement, UIGadget& child) {
  const std::int32_t listIndex = placement.ListIndex++;
  if (child.Hidden) return false;
  const std::int32_t i = placement.VisibleIndex++;

  const Axis& axis = AxisOf(box);
  const std::int64_t n = placement.Visible;
  const std::int64_t p = box.Content->Margin;
  const std::int64_t length = box.*axis.Length;
  const std::int64_t margins = p * (n - 1);
  const std::int64_t requested = child.*axis.Requested;
  // The space the children share once the margins between them are taken.
  const std::int64_t shared = length - margins;

  std::int64_t childLength = 0;
  switch (box.Expand) {
    case UI_Expand_Equal: {
      const double m = static_cast<double>(shared) / static_cast<double>(n);
      child.*axis.Length = Round(m);
      child.*axis.Position = Round((m + static_cast<double>(p)) * i);
      break;
    }
    case UI_Expand_Yes: {
      const std::int64_t requestedTotal = placement.Sum - margins;
      // Nothing requested anywhere: equal shares rather than a division by 0.
      const double share = requestedTotal == 0
                               ? static_cast<double>(shared) / static_cast<double>(n)
                               : static_cast<double>(requested) / static_cast<double>(requestedTotal) *
                                     static_cast<double>(shared);
      childLength = Round(share);
      break;
    }
    case UI_Expand_No:
    case UI_Expand_FitToContent: childLength = KeptLength(axis, child); break;
    case UI_Expand_Item:
      childLength = listIndex == box.Extra->ExpandItem ? shared - (placement.Sum - margins - requested) : requested;
      break;
    default: return true;  // the child keeps the box it had
  }
  if (box.Expand != UI_Expand_Equal) {
    child.*axis.Length = Narrow(childLength);
    child.*axis.Position = Narrow(placement.Offset);
    placement.Offset += childLength + p;
  }
  child.*axis.CrossPosition = 0;
  child.*axis.CrossLength = box.*axis.CrossLength;
  return true;
}

void _UI_EndBoxPlacement(UIGadget& box, const UIBoxPlacement& placement) {
  if (placement.Visible == 0 || box.Expand != UI_Expand_FitToContent) return;
  const Axis& axis = AxisOf(box);
  if (axis.Vertical) {
    // What the children were given, so an expanded collapsible panel fits.
    // Measuring adds one more margin below the last child.
    const std::int64_t extra = placement.Measuring ? box.Content->Margin : 0;
    box.Height = Narrow(placement.LayoutSum + extra);
  } else {
    // Margins included also when measuring: a ScrollArea must be able to
    // scroll to the end of the last child.
    box.Width = Narrow(placement.Sum);
  }
}

void _UI_PlaceBoxChildren(UIGadget& box, bool measuring) {
  UIBoxPlacement placement = _UI_BeginBoxPlacement(box, measuring);
  for (UIGadget& child : box.Children) _UI_PlaceBoxChild(box, placement, child);
  _UI_EndBoxPlacement(box, placement);
}

}  // namespace quillbox::toolkit

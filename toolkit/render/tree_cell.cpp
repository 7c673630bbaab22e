/*
 * Paints a table cell as part of a tree, with indent, connecting lines, expander, optional check
 * box and text. Describe goes from the cell to its row and table and notes the level, the line
 * style and what the next row says about children; painting then works from that record. Which
 * vertical lines run on past the row comes from the row's TreeLinePattern, one character per
 * level. Painting also writes the measured text size back into the cell.
 */
#include <cstdint>
#include <iterator>
#include <string>

#include "platform/platform.h"
#include "toolkit/core/constants.h"
#include "toolkit/core/gadget_parts.h"
#include "toolkit/core/localisation.h"
#include "toolkit/core/registry.h"
#include "toolkit/core/rounding.h"
#include "toolkit/render/painter.h"
#include "toolkit/render/renderer.h"
#include "toolkit/render/table_rows.h"
#include "toolkit/render/text_drawing.h"

namespace quillbox::toolkit {

namespace {

constexpr double N = 10;  // indent step and expander size

// What the cell needs to know about its row and table; a cell outside a
// table draws as a top-level leaf.
struct TreeRow {
  const UIGadget* Row = nullptr;
  const UIGadget* Table = nullptr;
  double Level = 0;
  std::int32_t SubLevel = 0;
  bool HasChildren = false;
  bool Last = true;
  bool Hovered = false;
  std::int32_t TreeLineStyle = 0;
  double RowSpacing = 0;
  double TableMargin = 0;
};

TreeRow Describe(const UIGadget& cell) {
  TreeRow tree;
  // Starts from the cell's own SubLevel, which the row's replaces once a row is found. An early
  // return leaves the defaults, so without a table there are no lines, children or hover.
  tree.SubLevel = cell.SubLevel;
  const UIGadget* row = cell.Parent == -1 ? nullptr : _UI_GadgetRecord(cell.Parent);
  if (!row) {
    tree.Level = tree.SubLevel;
    return tree;
  }
  tree.Row = row;
  tree.SubLevel = row->SubLevel;
  tree.Level = tree.SubLevel;
  const UITableRowPlace place = _UI_FindTableRow(*row);
  if (!place.Table) return tree;
  tree.Table = place.Table;
  tree.TreeLineStyle = place.Table->Extra->TreeLineStyle;
  tree.RowSpacing = place.Table->Extra->RowSpacing;
  tree.TableMargin = place.Table->Content->Margin;
  tree.Hovered = place.Table->Extra->HoverRow >= 0 && place.Table->Extra->HoverRow == place.Index;
  const auto next = std::next(place.Row);
  if (next != place.Table->Children.end()) {
    // For a row at level 2, a next row at 3 makes it a parent, one at 2 changes nothing, and one
    // at 1 makes it the last. With no next row the defaults stand: a last leaf. A parent's next
    // row is its child and tells nothing of siblings, so HasLaterSibling is asked for those.
    tree.HasChildren = next->SubLevel > tree.SubLevel;
    tree.Last = next->SubLevel < tree.SubLevel;
  }
  return tree;
}

// Whether the row has a later sibling. The row's tree-line pattern ends in
// exactly that flag, kept current by every addition and removal of rows;
// only a pattern that does not fit the level needs the walk, which crosses
// all of the row's descendants.
bool HasLaterSibling(const UIGadget& row) {
  const std::u16string& pattern = row.Content->TreeLinePattern;
  if (row.SubLevel > 0 && pattern.size() == static_cast<std::size_t>(row.SubLevel)) return pattern.back() == u'1';
  return _UI_NextSiblingRow(row) != -1;
}

void Line(double x1, double y1, double x2, double y2, RGBA color) {
  platform::ResetPath();
  platform::MovePathCursor(x1, y1);
  platform::AddPathLine(x2, y2);
  platform::SetColor(color);
  platform::StrokePath(1.0);
}

}  // namespace

void _UI_PaintTreeCell(UIGadget& cell, const UIDrawContext& c) {
  const UIThemeStyle& style = *c.Style;
  const TreeRow tree = Describe(cell);
  const double x = c.X;
  const double y = c.Y;
  const double h = c.H;
  const double pad = c.Pad;
  const double L = tree.Level;
  // Each level moves 20 pixels right: with x 0 and level 3 the expander spans 60 to 70 and its
  // centre line is at 65.
  const double indent = x + 2 * N * L;  // left edge of this level's expander
  // Includes the gap below the row, so vertical lines of neighbouring rows meet across RowSpacing.
  const double bottom = y + h + tree.RowSpacing;

  platform::SaveState();
  const bool font = platform::IsFont(style.Font);
  const std::u16string shown = _UI_TranslateText(cell.Text);
  double textWidth = 0;
  double textHeight = 0;
  if (font) {
    platform::SelectFont(style.Font, style.FontSize);
    textWidth = platform::TextWidth(shown);
    textHeight = platform::TextHeight(shown);
  }
  const std::int32_t tl = _UI_RoundToInt32(textWidth);

  if (tree.Row && tree.Row->Content->DrawBackground) {
    _UI_FillBox(_UI_RoundToInt32(indent + N), c.Y, _UI_RoundToInt32(tl + 2 * pad), c.H, style.FillStyle,
                style.Background, c.Theme->CornerRadius, UI_Corner_All, 255);
  }

  if (tree.SubLevel > 0 && tree.TreeLineStyle != 0) {
    const std::u16string& pattern = tree.Row->Content->TreeLinePattern;
    std::size_t levels = pattern.size();
    // A parent's own column is left out, because the expander branch below breaks that line around
    // the box. On a leaf with x 0, the pattern 101 draws lines at 25 and 65 and none at 45.
    if (tree.HasChildren && levels > 0) --levels;
    for (std::size_t k = 1; k <= levels; ++k) {
      if (pattern[k - 1] != u'1') continue;
      const double lineX = x + 2 * N * static_cast<double>(k) + N / 2;
      Line(lineX, y, lineX, bottom, style.Text);
    }
  }

  const double middle = y + h / 2;
  if (tree.HasChildren) {
    const std::int32_t expander = tree.Row->Expand != 0 ? UI_Icon_Box_Minus : UI_Icon_Box_Plus;
    if (tree.TreeLineStyle == 1) {
      // Slants from the box to the centre line one level deeper, indent + 25, where the first
      // child's line begins.
      if (tree.Row->Expand != 0) Line(indent + N, middle + N / 2, indent + 2 * N + N / 2, bottom, style.Text);
      if (tree.SubLevel > 0) {
        const double lineX = indent + N / 2;
        if (tree.Last) {
          Line(lineX, y, lineX, middle + N / 2, style.Text);
        } else {
          Line(lineX, y, lineX, middle - N / 2, style.Text);
          if (HasLaterSibling(*tree.Row)) Line(lineX, middle + N / 2, lineX, bottom, style.Text);
        }
      }
    }
    // Drawn with every line style: without it a collapsed row could not be
    // told from a leaf.
    _UI_DrawIcon(indent, middle - N / 2, N, N, expander, style.Text);
  } else if (tree.SubLevel > 0 && tree.TreeLineStyle == 1) {
    const double lineX = indent + N / 2;
    platform::ResetPath();
    if (tree.Last) {
      platform::MovePathCursor(lineX, y);
      platform::AddPathLine(lineX, middle);
    } else {
      // With a sibling right below, the stub to the right is enough: the pattern loop above has
      // drawn the vertical line.
      platform::MovePathCursor(lineX, middle);
    }
    platform::AddPathLine(indent + N, middle);
    platform::SetColor(style.Text);
    platform::StrokePath(1.0);
  }

  double cw = 0;
  if (cell.Extra->ComboBox_CheckBoxes) {
    _UI_DrawIcon(indent + N + pad, y, N, N, cell.Value != 0 ? UI_Icon_Box_Checked : UI_Icon_Box, style.Text);
    cw = N + tree.TableMargin;
  }

  const std::int32_t tx = _UI_RoundToInt32(indent + N + pad + cw);
  // What the indent leaves of the cell, in 64 bits so that a far tx cannot overflow. With c.X 0,
  // c.W 200, level 1, pad 4 and no check box, the text starts at 34 and gets 166.
  const std::int64_t textBoxWidth = std::int64_t{c.W} - (std::int64_t{tx} - c.X);
  const std::int32_t tw = _UI_RoundToInt32(static_cast<double>(textBoxWidth));
  if ((tree.Row && tree.Row->Value != 0) || tree.Hovered) {
    _UI_FillBox(tx, c.Y, tw, c.H, style.FillStyle, style.Background, 0, UI_Corner_All, 255);
  }
  _UI_DrawTextBox(tx, c.Y, tw, c.H, cell.Text, UI_Align_Left | UI_Align_VerticalCenter, UI_TextMode_SingleLine,
                  style.Text, style.Font, style.FontSize);

  // The size of the text alone, without indent or check box; 0 by 0 when the style has no font.
  cell.Width = tl;
  cell.Height = _UI_RoundToInt32(textHeight);
  platform::RestoreState();
}

}  // namespace quillbox::toolkit

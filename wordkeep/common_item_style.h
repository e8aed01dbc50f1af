// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;
class QStyleOptionViewItem;

namespace wordkit {

// Whether the style's item view cells are drawn by the common style's code (Fusion and Windows
// draw them so), looked for through proxy styles: the application's style is a proxy that
// draws only the bars' arrows itself (ui/bar_arrow_style.h).
bool DrawsCommonItems(const QStyle& style);

// Whether the common style's row or cell panel draws nothing for the cell: it fills a panel only
// for a selected cell, an alternate row, or a cell with a background brush of its own.
bool CommonRowPanelIsBare(const QStyleOptionViewItem& cell);
bool CommonItemPanelIsBare(const QStyleOptionViewItem& cell);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QHeaderView>

#include "wordkeep/word_cell_delegate.h"

namespace wordkit {

// The report list's look and manners: a grid, whole rows selected, several at once, nothing
// edited in place, headings on the left, cells drawn by the word cell delegate. A template so
// that the benchmark and the tests can set a table view up the same way beside it.
template <typename View>
void SetUpReportList(View& view) {
  view.setShowGrid(true);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::ExtendedSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  view.setItemDelegate(new WordCellDelegate(&view));
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wordkeep/word_cell_delegate.h"

namespace wordkit {

// The report list's cell delegate, counting the cells it draws.
class CountingCellDelegate : public WordCellDelegate {
 public:
  using WordCellDelegate::WordCellDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    ++drawn;
    WordCellDelegate::paint(painter, option, index);
  }

  mutable int drawn = 0;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class QStyle;

namespace wordkit {

// The report list's cells, painted as the style's own item delegate paints them, with each
// cell's text laid out once instead of three times: the style measures the text for its
// rectangle, lays it out again to see whether it must be shortened, and a third time to draw
// it. On a load that repaints the first screen, those layouts are most of the cost.
//
// Only plain one-line text takes this way: Latin, Hangul, kana, kanji and their punctuation,
// in a left-aligned, left-to-right cell without icon, check box or wrapping, under a style
// whose item drawing is the common one. Anything else goes to the standard paint unchanged.
class WordCellDelegate : public QStyledItemDelegate {
 public:
  explicit WordCellDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  bool PaintsLikeTheStyle(const QStyleOptionViewItem& option, const QStyle& style) const;
  int TextMargin(const QStyle& style, const QWidget* widget) const;
  void DrawText(QPainter& painter, const QStyleOptionViewItem& option, int margin) const;

  mutable const QStyle* marginStyle_ = nullptr;  // the style the margin was taken from
  mutable int margin_ = 0;
};

}  // namespace wordkit

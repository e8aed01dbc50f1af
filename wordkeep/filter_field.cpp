// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/filter_field.h"

#include <QKeyEvent>

namespace wordkit {

FilterField::FilterField(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("filterField"));
  setPlaceholderText(QStringLiteral("찾기"));
  setToolTip(QStringLiteral("단어, 요미가나, 뜻으로 찾기 (Ctrl+F, Esc: 지우기)"));
  setClearButtonEnabled(true);
  setMaximumWidth(fontMetrics().averageCharWidth() * 24);
}

void FilterField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    clear();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace wordkit

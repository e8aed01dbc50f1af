// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/report_header.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace wordkit {

ReportHeader::ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setHighlightSections(false);
}

QSize ReportHeader::sectionSizeFromContents(int logicalIndex) const {
  if (model() == nullptr || highlightSections() || isSortIndicatorShown()) {
    return QHeaderView::sectionSizeFromContents(logicalIndex);
  }
  ensurePolished();
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.section = logicalIndex;
  option.fontMetrics = fontMetrics();
  option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
  return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

}  // namespace wordkit

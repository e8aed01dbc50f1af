// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/status_pane_row.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace wordkit {
namespace {

// Room beside a pane's text, and between two panes.
constexpr int kPaneMargin = 8;
constexpr int kPaneGap = 4;

}  // namespace

StatusPaneLabel::StatusPaneLabel(const QString& widthText, const QString& text)
    : QLabel(text), widthText_(widthText) {}

QSize StatusPaneLabel::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  const QMargins margins = contentsMargins();
  const int width =
      std::max(metrics.horizontalAdvance(widthText_), metrics.horizontalAdvance(text()));
  return {width + kPaneMargin + margins.left() + margins.right(), QLabel::sizeHint().height()};
}

QSize StatusPaneLabel::minimumSizeHint() const {
  return sizeHint();
}

StatusPaneRow::StatusPaneRow() {
  // The bar may be narrower than the panes: they are cut off at its edge, never squeezed.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusPaneRow::AddPane(QLabel& pane, bool stretches) {
  pane.setParent(this);
  panes_.push_back({&pane, stretches});
  updateGeometry();
  Arrange();
}

QSize StatusPaneRow::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const Pane& pane : panes_) {
    const QSize wanted = pane.label->sizeHint();
    width += (pane.stretches ? 0 : wanted.width()) + kPaneGap;
    height = std::max(height, wanted.height());
  }
  return {width, height};
}

QSize StatusPaneRow::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

bool StatusPaneRow::event(QEvent* event) {
  // A pane's text or font changed its width.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    Arrange();
  }
  return QWidget::event(event);
}

void StatusPaneRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void StatusPaneRow::Arrange() {
  const int fixed = sizeHint().width();
  int x = 0;
  for (const Pane& pane : panes_) {
    const int width =
        pane.stretches ? std::max(0, this->width() - fixed) : pane.label->sizeHint().width();
    pane.label->setGeometry(x, 0, width, height());
    x += width + kPaneGap;
  }
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/enter_escape_discarder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace wordkit {

EnterEscapeDiscarder::EnterEscapeDiscarder(QWidget* window) : QObject(window), window_(window) {
  // Watching the whole application catches the keys on their way to any child, also to the
  // widgets that a web view creates inside itself.
  qApp->installEventFilter(this);
}

bool EnterEscapeDiscarder::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) {
    return false;
  }
  auto* widget = static_cast<QWidget*>(receiver);
  if (widget->window() != window_) {
    return false;
  }
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return widget != enterKeeper_;
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

}  // namespace wordkit

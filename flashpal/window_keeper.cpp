// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/window_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "ui/window_manager_hints.h"

namespace wordkit {

CompanionWindowKeeper::CompanionWindowKeeper(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

CompanionWindowKeeper::~CompanionWindowKeeper() {
  if (qApp != nullptr) {
    qApp->removeEventFilter(this);
  }
}

bool CompanionWindowKeeper::Kept(const QWidget& window) {
  if (!window.isWindow()) {
    return false;
  }
  const Qt::WindowType type = window.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         !window.testAttribute(Qt::WA_DontShowOnScreen) &&
         !(window.windowFlags() & Qt::BypassWindowManagerHint);
}

void CompanionWindowKeeper::BringBack() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const bool owners : {true, false}) {
    for (QWidget* window : windows) {
      if (!Kept(*window) || !window->isVisible() || !window->isMinimized() ||
          (window->parentWidget() == nullptr) != owners) {
        continue;
      }
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->show();
    }
  }
}

bool CompanionWindowKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::Show || type == QEvent::WindowStateChange) && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (!Kept(*window)) {
      return false;
    }
    if (type == QEvent::Show) {
      SkipTaskBarOnShow(*window);
    } else if (window->isMinimized() && !bringingBack_) {
      // After the window manager is done with the iconify of them all; asked at once, it may
      // not listen.
      bringingBack_ = true;
      QTimer::singleShot(0, this, [this] {
        bringingBack_ = false;
        BringBack();
      });
    }
  }
  return false;
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/window_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "ui/frame_fit.h"
#include "ui/window_manager_hints.h"

namespace wordkit {

CompanionWindowKeeper::CompanionWindowKeeper(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
  // The window manager hides the windows an iconified one owns one after another, and not
  // every change comes as a window state of Qt's.
  HearWindowStateChanges(*this, [this] { BringBackSoon(); });
}

void CompanionWindowKeeper::BringBackSoon() {
  if (bringingBack_) {
    return;
  }
  // After the window manager is done with what it does at once; asked at once, it may not
  // listen.
  bringingBack_ = true;
  QTimer::singleShot(0, this, [this] {
    bringingBack_ = false;
    BringBack();
  });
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
      if (!Kept(*window) || !window->isVisible() || (window->parentWidget() == nullptr) != owners ||
          !(window->isMinimized() || IconicOnServer(window->winId()))) {
        continue;
      }
      Deiconify(*window);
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
      if (window->windowType() == Qt::Dialog) {
        FitFrameIntoWorkArea(*window);  // a dialog over the character could run off the screen
      }
    } else if (window->isMinimized()) {
      BringBackSoon();
    }
  }
  return false;
}

}  // namespace wordkit

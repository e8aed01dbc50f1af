// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/iconify_refusal.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace wordkit {
namespace {

class IconifyRefusal : public QObject {
 public:
  explicit IconifyRefusal(QWidget& window) : QObject(&window), window_(&window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WindowStateChange &&
        window_->isMinimized()) {
      // After the window manager is done with the iconify; asked at once, it may not listen.
      QTimer::singleShot(0, this, [this] { Restore(); });
    }
    return false;
  }

 private:
  void Restore() {
    if (window_ == nullptr || !window_->isMinimized()) {
      return;
    }
    if (QWidget* owner = window_->parentWidget(); owner != nullptr && owner->isMinimized()) {
      owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
      owner->show();
    }
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
  }

  QPointer<QWidget> window_;
};

}  // namespace

void RefuseIconify(QWidget& window) {
  new IconifyRefusal(window);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/iconify_refusal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/window_manager_hints.h"

namespace wordkit {
namespace {

class IconifyRefusal : public QObject {
 public:
  IconifyRefusal(QWidget& window, bool alsoWithOwner)
      : QObject(&window), window_(&window), alsoWithOwner_(alsoWithOwner) {
    window.installEventFilter(this);
    if (QWidget* owner = window.parentWidget()) {
      owner_ = owner->window();
      owner_->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (window_ == nullptr) {
      return false;
    }
    if (event->type() != QEvent::WindowStateChange) {
      return false;
    } else if (watched == window_ && window_->isMinimized() && followingOwner_) {
      followingOwner_ = false;  // minimised here, with its owner
    } else if (watched == window_ && window_->isMinimized()) {
      // After the window manager is done with the iconify of the owner and what it owns, in
      // whichever order it goes.
      QTimer::singleShot(0, this, [this] { Decide(); });
    } else if (watched == owner_ && !alsoWithOwner_ && window_->isVisible()) {
      // Minimised and restored with the owner also where the window manager leaves it be: not
      // a window the window manager iconifies already, as it goes on from the owner.
      if (owner_->isMinimized() && !window_->isMinimized() && !IconicOnServer(window_->winId())) {
        followingOwner_ = true;
        window_->showMinimized();
      } else if (!owner_->isMinimized() && window_->isMinimized()) {
        Restore();
      }
    }
    return false;
  }

 private:
  // Asked of the X server, not of what this program has heard so far: the window manager may
  // iconify the owner after the window.
  bool OwnerIconic() const {
    if (owner_ != nullptr) {
      return owner_->isMinimized() || IconicOnServer(owner_->winId());
    }
    const QWindow* handle = window_->windowHandle();
    const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
    return owner != nullptr && IconicOnServer(owner->winId());
  }

  void Decide() {
    if (window_ == nullptr || !window_->isMinimized() || (!alsoWithOwner_ && OwnerIconic())) {
      return;  // iconified with its owner, whose task-bar button brings both back
    }
    if (owner_ != nullptr && (owner_->isMinimized() || IconicOnServer(owner_->winId()))) {
      Deiconify(*owner_);
    }
    Restore();
    window_->raise();
    window_->activateWindow();
  }

  void Restore() { Deiconify(*window_); }

  QPointer<QWidget> window_;
  QPointer<QWidget> owner_;
  bool alsoWithOwner_;
  bool followingOwner_ = false;
};

}  // namespace

void RefuseIconify(QWidget& window, bool alsoWithOwner) {
  new IconifyRefusal(window, alsoWithOwner);
}

}  // namespace wordkit

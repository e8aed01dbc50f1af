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
    if (event->type() == QEvent::WindowActivate) {
      ownerLastActive_ = watched == owner_;  // which of the two the user had last
    } else if (event->type() != QEvent::WindowStateChange) {
      return false;
    } else if (watched == window_ && window_->isMinimized() && followingOwner_) {
      followingOwner_ = false;  // minimised here, with its owner
    } else if (watched == window_ && window_->isMinimized()) {
      // Asked now: the focus leaves the iconified window a moment later.
      const bool wasActive = window_->isActiveWindow();
      // After the window manager is done with the iconify of the owner and what it owns, in
      // whichever order it goes.
      QTimer::singleShot(0, this, [this, wasActive] { Decide(wasActive); });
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
  // An owner of this program minimised itself when it is iconified and was the one of the two
  // the user had last (a minimise box, key or task-bar button acts on the active window);
  // another program's owner when it is iconified and this window was not active. Asked of the
  // X server, not of what this program has heard so far.
  bool OwnersMinimise(bool wasActive) const {
    if (owner_ != nullptr) {
      return ownerLastActive_ && (owner_->isMinimized() || IconicOnServer(owner_->winId()));
    }
    const QWindow* handle = window_->windowHandle();
    const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
    return !wasActive && owner != nullptr && IconicOnServer(owner->winId());
  }

  void Decide(bool wasActive) {
    if (window_ == nullptr || !window_->isMinimized() ||
        (!alsoWithOwner_ && OwnersMinimise(wasActive))) {
      return;  // an owner's minimise that took the window along is let be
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
  bool ownerLastActive_ = false;  // of the two, the owner was activated last
};

}  // namespace

void RefuseIconify(QWidget& window, bool alsoWithOwner) {
  new IconifyRefusal(window, alsoWithOwner);
}

}  // namespace wordkit

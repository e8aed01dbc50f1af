// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/iconify_refusal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace wordkit {
namespace {

constexpr uint32_t kIconicState = 3;  // WM_STATE's state of an iconified window (ICCCM)

// Whether the window manager keeps the X window `id`, another program's, iconified.
bool ForeignWindowIconic(xcb_window_t id) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || id == XCB_WINDOW_NONE) {
    return false;
  }
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr),
      &std::free);
  if (!atom) {
    return false;
  }
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, id, atom->atom, atom->atom, 0, 1), nullptr),
      &std::free);
  return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4 &&
         *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == kIconicState;
}

class IconifyRefusal : public QObject {
 public:
  IconifyRefusal(QWidget& window, bool alsoWithOwner)
      : QObject(&window), window_(&window), alsoWithOwner_(alsoWithOwner) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WindowStateChange &&
        window_->isMinimized()) {
      // Asked now: the focus leaves the iconified window a moment later.
      const bool wasActive = window_->isActiveWindow();
      // After the window manager is done with the iconify; asked at once, it may not listen.
      QTimer::singleShot(0, this, [this, wasActive] { Decide(wasActive); });
    }
    return false;
  }

 private:
  bool OwnerIconic() const {
    if (QWidget* owner = window_->parentWidget()) {
      return owner->window()->isMinimized();
    }
    const QWindow* handle = window_->windowHandle();
    const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
    return owner != nullptr && ForeignWindowIconic(static_cast<xcb_window_t>(owner->winId()));
  }

  void Decide(bool wasActive) {
    if (window_ == nullptr || !window_->isMinimized()) {
      return;
    }
    if (!alsoWithOwner_ && !wasActive && OwnerIconic()) {
      return;  // the owner's minimise took the window along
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
  bool alsoWithOwner_;
};

}  // namespace

void RefuseIconify(QWidget& window, bool alsoWithOwner) {
  new IconifyRefusal(window, alsoWithOwner);
}

}  // namespace wordkit

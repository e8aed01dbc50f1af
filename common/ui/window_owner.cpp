// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_owner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace wordkit {

void RepeatOwnerToWindowManager(QWidget& window) {
  // Only the X11 platform's window ids are X windows; others may still offer an X connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  // The ids of the platform windows: a widget's own id can still name the window that Qt
  // replaced when a flag such as staying on top changed.
  const QWindow* handle = window.windowHandle();
  const QWindow* ownerHandle = owner != nullptr ? owner->windowHandle() : nullptr;
  if (QGuiApplication::platformName() != QLatin1String("xcb") || connection == nullptr ||
      !window.isWindow() || handle == nullptr || handle->handle() == nullptr ||
      ownerHandle == nullptr || ownerHandle->handle() == nullptr) {
    return;
  }
  const auto ownerId = static_cast<xcb_window_t>(ownerHandle->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(handle->winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(connection);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_owner.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace wordkit {

void RepeatOwnerToWindowManager(QWidget& window) {
  // Only the X11 platform's window ids are X windows; others may still offer an X connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  if (QGuiApplication::platformName() != QLatin1String("xcb") || connection == nullptr ||
      owner == nullptr || !window.isWindow() || window.internalWinId() == 0 ||
      owner->internalWinId() == 0) {
    return;
  }
  const auto ownerId = static_cast<xcb_window_t>(owner->internalWinId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(window.internalWinId()), XCB_ATOM_WM_TRANSIENT_FOR,
                      XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(connection);
}

}  // namespace wordkit

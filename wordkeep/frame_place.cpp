// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/frame_place.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "core/area_fit.h"

namespace wordkit {
namespace {

constexpr int kFitEveryMs = 25;
constexpr int kFitForMs = 5000;   // long enough for a window manager to frame a new window
constexpr int kSettledTicks = 4;  // the frame has stayed in place this long: the manager is done

// True when the frame is where it belongs and the window manager has framed it.
bool Fit(QWidget& window, const QRect& outer) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) {
    return false;
  }
  const QMargins frame = handle->frameMargins();
  const QSize inside = outer.size().shrunkBy(frame);
  if (window.size() != inside) {
    window.resize(inside);
  }
  if (window.frameGeometry().topLeft() != outer.topLeft()) {
    handle->setFramePosition(outer.topLeft());
  }
  return !frame.isNull() && window.frameGeometry() == outer;
}

}  // namespace

void ShowInOuterFrame(QWidget& window, const QRect& outer) {
  window.resize(outer.size());
  window.show();
  if (Fit(window, outer)) {
    return;
  }
  auto* timer = new QTimer(&window);
  timer->setInterval(kFitEveryMs);
  QPointer<QWidget> fitted(&window);
  int ticks = kFitForMs / kFitEveryMs;
  int settled = 0;
  // A window manager may still move or size a new window after it first framed it where asked
  // (under load, KWin): the frame is held there until it has stayed for a few ticks.
  QObject::connect(timer, &QTimer::timeout, timer,
                   [timer, fitted, outer, ticks, settled]() mutable {
                     settled = !fitted.isNull() && Fit(*fitted, outer) ? settled + 1 : 0;
                     if (fitted.isNull() || settled >= kSettledTicks || --ticks <= 0) {
                       timer->deleteLater();
                       timer->stop();
                     }
                   });
  timer->start();
}

QRect MainWindowPlace() {
  const QScreen* screen = QApplication::primaryScreen();
  if (screen == nullptr) {
    return kMainWindowPlace;
  }
  const QRect area = screen->availableGeometry();
  const AreaRect fitted =
      FitRectInside({kMainWindowPlace.x(), kMainWindowPlace.y(), kMainWindowPlace.width(),
                     kMainWindowPlace.height()},
                    {area.x(), area.y(), area.x() + area.width(), area.y() + area.height()});
  return {fitted.x, fitted.y, fitted.width, fitted.height};
}

QPoint EntryDialogOrigin(const QWidget& dialog) {
  QPoint origin(kMainWindowPlace.right() + 12, kMainWindowPlace.top());
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    origin.setX(std::max(area.left(), std::min(origin.x(), area.right() - dialog.width())));
    origin.setY(std::max(origin.y(), area.top()));
  }
  return origin;
}

}  // namespace wordkit

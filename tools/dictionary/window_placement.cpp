// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/window_placement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "core/area_fit.h"

namespace wordkit {
namespace {

// How long the window manager has to frame the window and settle it, in steps of kStepMs.
constexpr int kSteps = 100;
constexpr int kStepMs = 50;

// Where the frame's top-left corner belongs.
QPoint Target(const QWidget& window, QPoint point, int earlier) {
  const QRect frame = window.frameGeometry();
  const int titleBar = window.geometry().top() - frame.top();
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  const QRect work = screen->availableGeometry();
  const AreaEdges area{work.x(), work.y(), work.x() + work.width(), work.y() + work.height()};
  const AreaPoint wanted{point.x() + earlier * titleBar, point.y() + earlier * titleBar};
  const AreaPoint inside = FitInside(wanted, frame.width(), frame.height(), area);
  return {inside.x, inside.y};
}

// Moves the window until its frame stands where it belongs: a window manager that is slow to
// frame or to place a new window can still move it after the first move.
void PlaceWhenFramed(QPointer<QWidget> window, QPoint point, int earlier, int stepsLeft,
                     int settled) {
  if (window == nullptr || !window->isVisible()) {
    return;
  }
  const bool framed = window->frameGeometry() != window->geometry();
  if (framed || stepsLeft == 0) {
    const QPoint target = Target(*window, point, earlier);
    if (window->frameGeometry().topLeft() != target) {
      window->move(target);  // a window's position is that of its frame
      settled = 0;
    } else if (++settled >= 3) {
      return;
    }
  }
  if (stepsLeft == 0) {
    return;
  }
  QTimer::singleShot(kStepMs, window, [window, point, earlier, stepsLeft, settled] {
    PlaceWhenFramed(window, point, earlier, stepsLeft - 1, settled);
  });
}

}  // namespace

void PlaceDictionaryWindow(QWidget& window, QPoint point, int earlier) {
  PlaceWhenFramed(&window, point, earlier, kSteps, 0);
}

}  // namespace wordkit

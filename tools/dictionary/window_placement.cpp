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

// How long the window manager has to frame the window, in steps of kStepMs.
constexpr int kSteps = 40;
constexpr int kStepMs = 50;

void Place(QWidget& window, QPoint point, int earlier) {
  const QRect frame = window.frameGeometry();
  const int titleBar = window.geometry().top() - frame.top();
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  const QRect work = screen->availableGeometry();
  const AreaEdges area{work.x(), work.y(), work.x() + work.width(), work.y() + work.height()};
  const AreaPoint wanted{point.x() + earlier * titleBar, point.y() + earlier * titleBar};
  const AreaPoint inside = FitInside(wanted, frame.width(), frame.height(), area);
  window.move(inside.x, inside.y);  // a window's position is that of its frame
}

void PlaceWhenFramed(QPointer<QWidget> window, QPoint point, int earlier, int stepsLeft) {
  if (window == nullptr) {
    return;
  }
  const bool framed = window->frameGeometry() != window->geometry();
  if (framed || stepsLeft == 0) {
    Place(*window, point, earlier);
    return;
  }
  QTimer::singleShot(kStepMs, window, [window, point, earlier, stepsLeft] {
    PlaceWhenFramed(window, point, earlier, stepsLeft - 1);
  });
}

}  // namespace

void PlaceDictionaryWindow(QWidget& window, QPoint point, int earlier) {
  PlaceWhenFramed(&window, point, earlier, kSteps);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frame_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "core/area_fit.h"

namespace wordkit {
namespace {

// How long the window manager has to frame the window and settle it, in steps of kStepMs.
constexpr int kSteps = 100;
constexpr int kStepMs = 50;
constexpr int kSettledSteps = 3;

QRect WorkAreaOf(const QWidget& window) {
  const QScreen* screen =
      window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void PlaceStep(QPointer<QWidget> window, FramePlace place, int stepsLeft, int settled) {
  if (window == nullptr || !window->isVisible()) {
    return;
  }
  const bool framed = window->frameGeometry() != window->geometry();
  if (framed || stepsLeft == 0) {
    const QPoint target = place(window->frameGeometry(), WorkAreaOf(*window));
    if (window->frameGeometry().topLeft() != target) {
      window->move(target);  // a window's position is that of its frame
      settled = 0;
    } else if (++settled >= kSettledSteps) {
      return;
    }
  }
  if (stepsLeft == 0) {
    return;
  }
  QTimer::singleShot(kStepMs, window, [window, place = std::move(place), stepsLeft, settled] {
    PlaceStep(window, place, stepsLeft - 1, settled);
  });
}

QPoint InsideWorkArea(const QRect& frame, const QRect& work) {
  const AreaPoint inside =
      FitInside({frame.x(), frame.y()}, frame.width(), frame.height(),
                {work.x(), work.y(), work.x() + work.width(), work.y() + work.height()});
  return {inside.x, inside.y};
}

class FrameKeeper : public QObject {
 public:
  explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      FitFrameIntoWorkArea(window_);
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void PlaceFrameWhenFramed(QWidget& window, FramePlace place) {
  PlaceStep(&window, std::move(place), kSteps, 0);
}

void FitFrameIntoWorkArea(QWidget& window) {
  PlaceFrameWhenFramed(window, InsideWorkArea);
}

void KeepFrameInWorkArea(QWidget& window) {
  new FrameKeeper(window);
}

}  // namespace wordkit

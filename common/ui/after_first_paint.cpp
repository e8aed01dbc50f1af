// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/after_first_paint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace wordkit {
namespace {

bool OnTheScreen(const QWidget& widget) {
  const QWindow* window = widget.window()->windowHandle();
  return window != nullptr && window->isExposed();
}

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& painted, QObject& context, std::function<void()> work)
      : QObject(&painted), context_(&context), work_(std::move(work)) {
    painted.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A widget can be painted into a picture of its own before its window is on the screen
    // (ui/draw_aside.h): that is no first paint.
    if (event->type() == QEvent::Paint && OnTheScreen(*static_cast<QWidget*>(watched))) {
      watched->removeEventFilter(this);
      // Queued: it runs once the paint under way, and the flush of the window after it, are
      // done. The flushed picture may still wait in the buffer of the display connection,
      // which is emptied only when the event loop next waits: it is sent before the work.
      if (context_ != nullptr) {
        QTimer::singleShot(0, context_, [work = std::move(work_)] {
          QGuiApplication::sync();
          work();
        });
      }
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QObject> context_;
  std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(QWidget& painted, QObject& context, std::function<void()> work) {
  new FirstPaintWatch(painted, context, std::move(work));
}

}  // namespace wordkit

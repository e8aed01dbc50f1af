// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/after_first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace wordkit {
namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& painted, QObject& context, std::function<void()> work)
      : QObject(&painted), context_(&context), work_(std::move(work)) {
    painted.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: it runs once the paint under way, and the flush of the window after it, are
      // done.
      if (context_ != nullptr) {
        QTimer::singleShot(0, context_, std::move(work_));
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

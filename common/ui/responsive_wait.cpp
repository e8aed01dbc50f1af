// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/responsive_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace wordkit {

bool WaitResponsively(const std::function<bool()>& ready, std::chrono::milliseconds wait,
                      std::chrono::milliseconds step) {
  if (ready()) {
    return true;
  }
  const QDeadlineTimer deadline(wait);
  if (QCoreApplication::instance() == nullptr) {
    while (!deadline.hasExpired()) {
      std::this_thread::sleep_for(step);
      if (ready()) {
        return true;
      }
    }
    return false;
  }
  QEventLoop loop;
  QTimer ask;
  bool answer = false;
  bool over = false;
  QObject::connect(&ask, &QTimer::timeout, &loop, [&] {
    answer = ready();
    if (answer || deadline.hasExpired()) {
      over = true;
      loop.quit();
    }
  });
  ask.start(step);
  const int ended = loop.exec();
  if (!over && ended != -1) {
    // The application was told to end meanwhile: tell it again for its main loop (-1: the
    // loop never ran, the end having been told before).
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [ended] { QCoreApplication::exit(ended); },
        Qt::QueuedConnection);
  }
  return answer;
}

}  // namespace wordkit

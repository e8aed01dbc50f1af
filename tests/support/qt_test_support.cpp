// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt_test_support.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace wordkit::test_support {

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

void WhenModalOpens(const std::function<void(QWidget&)>& action) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      action(*modal);
    }
  });
  poll->start();
}

}  // namespace wordkit::test_support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt_test_support.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace wordkit::test_support {

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

bool AfterItsThreadsTurn(const QObject& owner, int milliseconds) {
  auto* thread = owner.findChild<QThread*>();
  if (thread == nullptr) {
    return false;
  }
  auto* marker = new QObject;
  marker->moveToThread(thread);
  const auto done = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(marker, [marker, done] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [done] { *done = true; });
    marker->deleteLater();
  });
  return WaitUntil([&] { return *done; }, milliseconds);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_book_load_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include <exception>
#include <thread>

#include "ui/qt_text.h"

namespace wordkit {

void QtBookLoadRunner::Run(std::u16string_view path, const std::function<void()>& load) {
  const QFileInfo file(ToQString(path));
  if (QCoreApplication::instance() == nullptr || !file.isFile() || file.size() < kLoadAsideFrom) {
    load();
    return;
  }
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      load();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // The loop also ends when the application quits; the load is still waited for, since it
  // writes into the caller's objects.
  loop.exec();
  worker.join();
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace wordkit

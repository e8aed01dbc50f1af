// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_book_load_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <exception>
#include <thread>

#include "ui/heap_return.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

constexpr int kReturnHeapAfterMs = 1000;

}  // namespace

QtBookLoadRunner::~QtBookLoadRunner() {
  if (letGo_.joinable()) {
    letGo_.join();
  }
}

void QtBookLoadRunner::LetGo(std::shared_ptr<const void> replaced) {
  if (!lastRanAside_) {
    return;  // a small book goes here, at once
  }
  if (letGo_.joinable()) {
    letGo_.join();
  }
  letGo_ = std::thread([replaced = std::move(replaced)]() mutable { replaced.reset(); });
}

void QtBookLoadRunner::Run(std::u16string_view path, const std::function<void()>& load) {
  const QFileInfo file(ToQString(path));
  lastRanAside_ = false;
  if (QCoreApplication::instance() == nullptr || !file.isFile() || file.size() < kLoadAsideFrom) {
    load();
    return;
  }
  lastRanAside_ = true;
  QEventLoop loop;
  bool done = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      load();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        &loop,
        [&] {
          done = true;
          loop.quit();
        },
        Qt::QueuedConnection);
  });
  const int exitCode = loop.exec();
  // The loop also ends when the application is told to end. The load is still waited for,
  // since it writes into the caller's objects, and the end told again: the program's main loop
  // may not have begun yet, and would not know of it. (-1: the loop never ran, the end having
  // been told before.)
  worker.join();
  // The worker's heap keeps what the read and the decoding freed; it is handed back once the
  // rows are on the screen, since at a million words that takes some milliseconds.
  QTimer::singleShot(kReturnHeapAfterMs, QCoreApplication::instance(), ReturnFreeHeapPages);
  if (!done && exitCode != -1) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
        Qt::QueuedConnection);
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace wordkit

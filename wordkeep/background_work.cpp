// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/background_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <memory>
#include <thread>

namespace wordkit {
namespace {

constexpr int kProgressAfterMs = 500;
constexpr int kLookMs = 15;

}  // namespace

bool RunWithProgress(QWidget* owner, const QString& label,
                     const std::function<void(const std::atomic<bool>& cancelled)>& work) {
  std::atomic<bool> cancelled = false;
  std::atomic<bool> done = false;
  std::thread worker([&] {
    work(cancelled);
    done = true;
  });
  QProgressDialog progress(label, QStringLiteral("취소"), 0, 0, owner);
  progress.setObjectName(QStringLiteral("progressDialog"));
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(kProgressAfterMs);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
    cancelled = true;
    progress.setLabelText(QStringLiteral("취소하는 중입니다..."));
    progress.setCancelButton(nullptr);
    progress.show();
  });
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done) {
      loop.quit();
    } else {
      progress.setValue(0);  // shows the dialog once its time has come
    }
  });
  look.start(kLookMs);
  if (!done) {
    loop.exec();
  }
  worker.join();
  return !cancelled;
}

}  // namespace wordkit

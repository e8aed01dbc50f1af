// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

#include "ui/dictionary_protocol.h"
#include "ui/helper_environment.h"
#include "ui/qt_prompts.h"
#include "ui/qt_text.h"

namespace wordkit {

namespace protocol = dictionary_protocol;

namespace {

const QString kHelperName = QStringLiteral("wordkit-dictionary");
const QString kCannotStart = QStringLiteral(
    "사전 창을 열 수 없습니다.\n사전 프로그램(wordkit-dictionary)을 찾지 못했거나 "
    "시작하지 못했습니다. 프로그램과 같은 폴더에 있는지 확인해 주세요.");
const QString kHelperStopped = QStringLiteral(
    "사전 창을 보여 주던 프로그램이 멈춰 사전 창이 모두 닫혔습니다.\n"
    "사전을 다시 열면 새 창이 열립니다.");

// Where a window that belongs to the owner first appears: the top-left corner of the owner's
// working area, below its menu.
QPoint OwnerOrigin(const QWidget& owner) {
  QPoint origin = owner.mapToGlobal(QPoint(0, 0));
  if (const auto* frame = qobject_cast<const QMainWindow*>(&owner)) {
    if (frame->menuWidget() != nullptr && frame->menuWidget()->isVisible()) {
      origin.ry() += frame->menuWidget()->height();
    }
  }
  return origin;
}

}  // namespace

DictionaryHost& DictionaryHost::Of(QWidget& ownerWindow) {
  auto* host = ownerWindow.findChild<DictionaryHost*>(QString(), Qt::FindDirectChildrenOnly);
  return host != nullptr ? *host : *new DictionaryHost(ownerWindow);
}

DictionaryHost::DictionaryHost(QWidget& ownerWindow) : QObject(&ownerWindow), owner_(ownerWindow) {}

DictionaryHost::~DictionaryHost() {
  ending_ = true;
  for (const QPointer<DictionaryWindowHandle>& window : std::as_const(windows_)) {
    delete window.data();
  }
  if (process_ != nullptr) {
    disconnect(process_, nullptr, this, nullptr);
    process_->closeWriteChannel();  // the helper ends when it reads the end of its input
    process_->waitForFinished(1000);
  }
}

QString DictionaryHost::HelperProgram() {
  return HelperProgramFrom(QCoreApplication::applicationDirPath(), {});
}

QString DictionaryHost::HelperProgramFrom(const QString& programFolder,
                                          const QStringList& searchPath) {
  const QDir folder(programFolder);
  const QString installed =
      QDir::cleanPath(folder.filePath(QStringLiteral(WORDKIT_HELPER_FROM_PROGRAM)));
  for (const QString& candidate :
       {folder.filePath(kHelperName), QDir(installed).filePath(kHelperName)}) {
    const QFileInfo file(candidate);
    if (file.isFile() && file.isExecutable()) {
      return file.filePath();
    }
  }
  return QStandardPaths::findExecutable(kHelperName, searchPath);
}

qint64 DictionaryHost::HelperProcessId() const {
  return process_ != nullptr ? process_->processId() : 0;
}

bool DictionaryHost::Start() {
  const QString program = HelperProgram();
  if (program.isEmpty()) {
    return false;
  }
  process_ = new QProcess(this);
  process_->setProgram(program);
  process_->setProcessEnvironment(
      HelperEnvironment(QProcessEnvironment::systemEnvironment(), geteuid() == 0));
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process_, &QProcess::readyReadStandardOutput, this, &DictionaryHost::OnOutput);
  connect(process_, &QProcess::finished, this, [this] { OnHelperLost(kHelperStopped); });
  process_->start();
  if (!process_->waitForStarted(10000)) {
    disconnect(process_, nullptr, this, nullptr);
    delete process_;
    process_ = nullptr;
    return false;
  }
  return true;
}

bool DictionaryHost::EnsureStarted(Prompts* prompts) {
  if (prompts != nullptr) {
    prompts_ = prompts;
  }
  if (process_ == nullptr && !Start()) {
    Tell(kCannotStart);
    return false;
  }
  return true;
}

int DictionaryHost::Register(DictionaryWindowHandle& handle) {
  const int window = ++lastWindow_;
  windows_.insert(window, &handle);
  return window;
}

void DictionaryHost::Open(int window, bool endsOnClose, const QString& address,
                          const QList<QRect>& keepClear) {
  QJsonObject request{{protocol::kMessage, protocol::kOpen},
                      {protocol::kCloseMode, endsOnClose ? protocol::kDestroys : protocol::kHides},
                      {protocol::kAddress, address}};
  if (owner_.isVisible()) {
    const QPoint origin = OwnerOrigin(owner_);
    request.insert(protocol::kX, origin.x());
    request.insert(protocol::kY, origin.y());
  }
  if (!keepClear.isEmpty()) {
    QJsonArray frames;
    for (const QRect& frame : keepClear) {
      frames.append(QJsonArray{frame.x(), frame.y(), frame.width(), frame.height()});
    }
    request.insert(protocol::kKeepClear, frames);
  }
  // Only on X11 does another process's window take this one as its transient parent.
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    request.insert(protocol::kOwnerWindowId, static_cast<double>(owner_.winId()));
  }
  Send(request, window);
}

void DictionaryHost::Send(QJsonObject request, int window) {
  if (process_ == nullptr) {
    return;
  }
  request.insert(protocol::kWindow, window);
  process_->write(protocol::EncodeLine(request));
}

void DictionaryHost::Forget(int window) {
  if (ending_ || !windows_.remove(window)) {
    return;
  }
  Send({{protocol::kMessage, protocol::kClose}}, window);
}

void DictionaryHost::OnOutput() {
  pending_ += process_->readAllStandardOutput();
  qsizetype end;
  while ((end = pending_.indexOf('\n')) >= 0) {
    const QJsonObject report = protocol::DecodeLine(pending_.left(end));
    pending_.remove(0, end + 1);
    const int window = report.value(protocol::kWindow).toInt();
    if (DictionaryWindowHandle* handle = windows_.value(window)) {
      if (report.value(protocol::kEnded).toBool()) {
        windows_.remove(window);  // the helper has let it go already
      }
      handle->OnReport(report);
    }
  }
}

void DictionaryHost::OnHelperLost(const QString& text) {
  if (process_ == nullptr) {
    return;
  }
  disconnect(process_, nullptr, this, nullptr);
  process_->deleteLater();
  process_ = nullptr;
  pending_.clear();
  const auto windows = std::exchange(windows_, {});
  for (const QPointer<DictionaryWindowHandle>& window : windows) {
    if (window != nullptr) {
      window->deleteLater();
    }
  }
  // Told from the event loop, not from inside the process's signal.
  QMetaObject::invokeMethod(
      this, [this, text] { Tell(text); }, Qt::QueuedConnection);
}

void DictionaryHost::Tell(const QString& text) {
  if (prompts_ != nullptr) {
    prompts_->ShowMessage(ToU16(text));
    return;
  }
  QtPrompts(QGuiApplication::applicationDisplayName()).ShowMessage(ToU16(text));
}

}  // namespace wordkit

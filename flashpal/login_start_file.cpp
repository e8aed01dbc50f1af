// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/login_start_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "flashpal/logic/login_start.h"

namespace wordkit {

LoginStartFile LoginStartFile::ForThisUser() {
  const QString path = QString::fromStdString(LoginStartEntryPath(
      qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(), QDir::homePath().toStdString()));
  const QString installed = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                   QStringLiteral("org.wordkit.Flashpal.desktop"));
  QFile entry(installed);
  if (!installed.isEmpty() && entry.open(QIODevice::ReadOnly)) {
    const std::string text = entry.readAll().toStdString();
    const std::string exec = DesktopEntryValue(text, "Exec");
    if (!exec.empty()) {
      return {path, QString::fromStdString(exec),
              QString::fromStdString(DesktopEntryValue(text, "TryExec"))};
    }
  }
  // The program's own name, in the bytes the system knows it by.
  const std::string program =
      QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  const std::optional<std::string> exec = ExecLineFor(program, "--user-folder");
  const std::optional<std::string> tryExec = EntryPathValue(program);
  if (!exec || !tryExec) {
    return {path, {}, {}};
  }
  return {path, QString::fromStdString(*exec), QString::fromStdString(*tryExec)};
}

LoginStartFile::LoginStartFile(QString path, QString exec, QString tryExec)
    : path_(std::move(path)), exec_(std::move(exec)), tryExec_(std::move(tryExec)) {}

bool LoginStartFile::On() const {
  return Available() && QFileInfo::exists(path_);
}

LoginStartFile::Toggled LoginStartFile::Toggle() const {
  if (!Available()) {
    return Toggled::Failed;
  }
  if (On()) {
    return QFile::remove(path_) ? Toggled::Done : Toggled::Failed;
  }
  if (exec_.isEmpty()) {
    return Toggled::PathRefused;
  }
  if (!QDir().mkpath(QFileInfo(path_).path())) {
    return Toggled::Failed;
  }
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    return Toggled::Failed;
  }
  file.write(
      QByteArray::fromStdString(LoginStartEntryText(exec_.toStdString(), tryExec_.toStdString())));
  return file.commit() ? Toggled::Done : Toggled::Failed;
}

}  // namespace wordkit

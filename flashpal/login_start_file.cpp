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
  QString exec;
  const QString installed = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                   QStringLiteral("org.wordkit.Flashpal.desktop"));
  QFile entry(installed);
  if (!installed.isEmpty() && entry.open(QIODevice::ReadOnly)) {
    exec = QString::fromStdString(DesktopEntryExec(entry.readAll().toStdString()));
  }
  if (exec.isEmpty()) {
    exec = QString::fromStdString(
        ExecLineFor(QCoreApplication::applicationFilePath().toStdString(), "--user-folder"));
  }
  return {path, exec};
}

LoginStartFile::LoginStartFile(QString path, QString exec)
    : path_(std::move(path)), exec_(std::move(exec)) {}

bool LoginStartFile::On() const {
  return Available() && QFileInfo::exists(path_);
}

bool LoginStartFile::Toggle() const {
  if (!Available()) {
    return false;
  }
  if (On()) {
    return QFile::remove(path_);
  }
  if (!QDir().mkpath(QFileInfo(path_).path())) {
    return false;
  }
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  file.write(QByteArray::fromStdString(LoginStartEntryText(exec_.toStdString())));
  return file.commit();
}

}  // namespace wordkit

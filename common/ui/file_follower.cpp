// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_follower.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace wordkit {
namespace {

FileIdentity IdentityOf(const QString& path) {
  return IdentityOfPath(QFile::encodeName(path).toStdString());
}

}  // namespace

FileFollower::FileFollower(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), quiet_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  quiet_->setInterval(kQuietMs);
  connect(quiet_, &QTimer::timeout, this, &FileFollower::Settled);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Noticed(true); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Noticed(false); });
}

void FileFollower::Follow(const QString& path) {
  const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  if (absolute == path_) {
    return;
  }
  const QStringList watched = watcher_->files() + watcher_->directories();
  if (!watched.isEmpty()) {
    watcher_->removePaths(watched);
  }
  quiet_->stop();
  path_ = absolute;
  seen_ = IdentityOf(path_);
  fileItself_ = false;
  folderItself_ = false;
  Watch();
}

void FileFollower::Watch() {
  if (path_.isEmpty()) {
    return;
  }
  const QString folder = QFileInfo(path_).absolutePath();
  if (!watcher_->directories().contains(folder)) {
    watcher_->addPath(folder);
  }
  if (!watcher_->files().contains(path_) && QFileInfo::exists(path_)) {
    watcher_->addPath(path_);
  }
}

void FileFollower::Noticed(bool fileItself) {
  fileItself_ = fileItself_ || fileItself;
  folderItself_ = folderItself_ || !fileItself;
  Watch();  // a file renamed into place is watched anew
  // Saves that never pause are still told within about a second.
  if (!quiet_->isActive()) {
    burst_.start();
    quiet_->start();
  } else if (burst_.elapsed() < kLongestWaitMs - kQuietMs) {
    quiet_->start();
  }
}

void FileFollower::Settled() {
  Watch();
  const FileIdentity now = IdentityOf(path_);
  const bool told = fileItself_ || now != seen_;
  const bool folder = folderItself_ && !told;
  fileItself_ = false;
  folderItself_ = false;
  seen_ = now;
  if (told) {
    emit changed();
  } else if (folder) {
    emit folderChanged();
  }
}

}  // namespace wordkit

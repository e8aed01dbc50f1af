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
  watched_.clear();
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
  const QFileInfo file(path_);
  QString folder = file.absolutePath();
  while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder) {
    folder = QFileInfo(folder).absolutePath();  // made anew later: the folder above tells
  }
  std::map<QString, FileIdentity> wanted;
  const auto want = [&](const QString& path) {
    const FileIdentity identity = IdentityOf(path);
    if (identity.present) {
      wanted[path] = identity;
    }
  };
  want(folder);
  want(QFileInfo(folder).absolutePath());
  want(path_);
  const QString target = file.canonicalFilePath();
  if (!target.isEmpty() && target != path_) {
    want(QFileInfo(target).absolutePath());
  }
  const QStringList watching = watcher_->files() + watcher_->directories();
  for (const QString& path : watching) {
    const auto kept = wanted.find(path);
    if (kept == wanted.end() || watched_[path].device != kept->second.device ||
        watched_[path].inode != kept->second.inode) {
      watcher_->removePath(path);  // no longer wanted, or watching what the path once named
      watched_.erase(path);
    }
  }
  const QStringList still = watcher_->files() + watcher_->directories();
  for (const auto& [path, identity] : wanted) {
    if (!still.contains(path) && watcher_->addPath(path)) {
      watched_[path] = identity;
    }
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

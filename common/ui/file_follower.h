// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "files/file_identity.h"

class QFileSystemWatcher;
class QTimer;

namespace wordkit {

// Tells when a file was changed or replaced, once for a burst of changes. The file and its
// folder are both watched: a save that renames a new file over the old one drops the watch on
// the file, and the folder's change brings it back. A change of the folder alone (another
// file in it) is told only when the file itself is no longer the one last seen.
class FileFollower : public QObject {
  Q_OBJECT

 public:
  static constexpr int kQuietMs = 250;  // a burst of saves ends after this long without one
  static constexpr int kLongestWaitMs = 900;

  explicit FileFollower(QObject* parent = nullptr);

  // Follows this file from now on, as it stands now; the empty path follows nothing.
  void Follow(const QString& path);
  const QString& Path() const { return path_; }

 signals:
  void changed();
  // Another file of the folder came, went or changed, and the file itself stayed as it was.
  void folderChanged();

 private:
  void Watch();
  void Noticed(bool fileItself);
  void Settled();

  QFileSystemWatcher* watcher_;
  QTimer* quiet_;
  QElapsedTimer burst_;
  QString path_;
  FileIdentity seen_;
  bool fileItself_ = false;
  bool folderItself_ = false;
};

}  // namespace wordkit

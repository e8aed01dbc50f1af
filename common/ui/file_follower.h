// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <map>

#include "files/file_identity.h"

class QFileSystemWatcher;
class QTimer;

namespace wordkit {

// Tells when a file was changed or replaced, once for a burst of changes. It follows the path,
// whatever is done to it: the file, its folder (or the nearest folder above that there is) and
// that folder's own folder are watched, and the folder of the file a link names. A save that
// renames a new file over the old one drops the watch on the file, a folder moved away and made
// anew drops the watch on the folder, a link made a file again leaves the watch on the file it
// named: a change in the folders above brings each watch back, onto what the path names now.
// A change of a folder alone (another file in it) is told only when the file itself is no longer
// the one last seen.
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
  std::map<QString, FileIdentity> watched_;  // each watched path, and what it named then
  bool fileItself_ = false;
  bool folderItself_ = false;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace wordkit {

// One companion per user and display. The first start takes a lock on "PATH.lock" (flock: the
// system lets it go when the process ends, however it ends, so a crashed companion leaves none
// stuck) and listens on the local socket PATH; a later start finds the lock taken and asks the
// running companion over that socket to come forward.
class SingleCompanion : public QObject {
  Q_OBJECT

 public:
  // The path for this user on the display the application is on.
  static QString PathForThisSession();

  explicit SingleCompanion(QString path);
  ~SingleCompanion() override;

  // True when this process is now the companion; false when another one runs, which has been
  // asked to come forward. Without a lock file to take (no writable folder) it is true.
  bool Claim();

 signals:
  void comeForwardRequested();

 private:
  void OnConnection();

  QString path_;
  int lock_ = -1;
  QLocalServer* server_ = nullptr;
};

}  // namespace wordkit

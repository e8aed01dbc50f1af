// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <string>

class QSocketNotifier;

namespace wordkit {

// One companion per user and display. The first start takes a lock on "PATH.lock" (flock: the
// system lets it go when the process ends, however it ends, so a crashed companion leaves none
// stuck) and listens on the local socket PATH, which only its user may reach; a later start
// finds the lock taken and asks the running companion over that socket to come forward.
// The socket is the system's own, watched in the event loop: nothing more than a line in and
// out is needed, and Qt's network library would add a megabyte and more to a program that
// sits on the desktop all day.
class SingleCompanion : public QObject {
  Q_OBJECT

 public:
  // The path for this user on the display the application is on, in a folder of the user's
  // own (PrivateRuntimeFolder); empty when there is none, and there is no single companion.
  static QString PathForThisSession();

  explicit SingleCompanion(QString path);
  ~SingleCompanion() override;

  // True when this process is now the companion; false when another one runs, which has been
  // asked to come forward. Without a lock file to take (no writable folder) it is true.
  bool Claim();

 signals:
  void comeForwardRequested();

 private:
  void Listen();
  void OnConnection();
  void OnReadable(int connection);
  void Drop(int connection);

  QString path_;
  int lock_ = -1;
  int listening_ = -1;
  QSocketNotifier* arrivals_ = nullptr;
  struct Caller {
    QSocketNotifier* readable;
    std::string received;
  };
  std::map<int, Caller> callers_;
};

}  // namespace wordkit

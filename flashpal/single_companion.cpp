// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/single_companion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "flashpal/logic/companion_instance.h"

namespace wordkit {
namespace {

constexpr QByteArrayView kComeForward = "come-forward\n";

}  // namespace

QString SingleCompanion::PathForThisSession() {
  QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!folder.startsWith(u'/') || !QDir(folder).exists()) {
    folder = QDir::tempPath();
  }
  const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  QString display = qEnvironmentVariable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  if (display.isEmpty()) {
    display = QGuiApplication::platformName();
  }
  return QString::fromStdString(CompanionInstancePath(
      folder.toStdString(), static_cast<unsigned>(::getuid()), display.toStdString()));
}

SingleCompanion::SingleCompanion(QString path) : path_(std::move(path)) {}

SingleCompanion::~SingleCompanion() {
  if (server_ != nullptr) {
    server_->close();  // removes the socket before the lock goes
  }
  if (lock_ >= 0) {
    ::close(lock_);
  }
}

bool SingleCompanion::Claim() {
  const QByteArray lockPath = QFile::encodeName(path_ + QStringLiteral(".lock"));
  lock_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_ < 0) {
    return true;  // nowhere to keep a lock: better a second character than none
  }
  if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
    // A socket left by a companion that crashed is in the way of listening.
    QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleCompanion::OnConnection);
    server_->listen(path_);
    return true;
  }
  ::close(lock_);
  lock_ = -1;
  // The running one listens right after it takes the lock; give it a moment to get there.
  const QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (socket.waitForConnected(500)) {
      socket.write(kComeForward.data(), kComeForward.size());
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return false;
    }
    QThread::msleep(100);
  }
  return false;
}

void SingleCompanion::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->readAll().contains(kComeForward)) {
        emit comeForwardRequested();
      }
    });
  }
}

}  // namespace wordkit

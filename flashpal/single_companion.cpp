// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/single_companion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "files/private_folder.h"
#include "flashpal/logic/companion_instance.h"

namespace wordkit {
namespace {

constexpr std::string_view kComeForward = "come-forward\n";
// A caller says one line; more than this from one connection is no companion's.
constexpr std::size_t kMostReceived = 4096;

std::optional<sockaddr_un> SocketAddress(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
    return std::nullopt;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return address;
}

// Asks the companion listening on `address` to come forward; false when none answers.
bool AskToComeForward(const sockaddr_un& address) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) {
    return false;
  }
  bool told = false;
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const timeval patience{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    told = ::send(socket, kComeForward.data(), kComeForward.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(kComeForward.size());
  }
  ::close(socket);
  return told;
}

// Binds `socket` to `address` (the name of `path`) with only the user's access. It is made in a
// folder of its own, only the user's, and then named: nobody else can reach it even in the
// moment between its making and its mode being set.
bool BindForUserOnly(int socket, const QString& path, const sockaddr_un& address) {
  QByteArray folder = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
  if (::mkdtemp(folder.data()) == nullptr) {
    return false;
  }
  const std::optional<sockaddr_un> inside =
      SocketAddress(QFile::decodeName(folder) + QStringLiteral("/s"));
  const bool made =
      inside && ::bind(socket, reinterpret_cast<const sockaddr*>(&*inside), sizeof *inside) == 0;
  const bool named = made && ::chmod(inside->sun_path, 0600) == 0 &&
                     ::rename(inside->sun_path, address.sun_path) == 0;
  if (made && !named) {
    ::unlink(inside->sun_path);
  }
  ::rmdir(folder.constData());
  return named;
}

}  // namespace

QString SingleCompanion::PathForThisSession() {
  // Never a name in the shared temporary folder that another user could make first.
  const std::optional<std::string> folder =
      PrivateRuntimeFolder(QFile::encodeName(qEnvironmentVariable("XDG_RUNTIME_DIR")).toStdString(),
                           QFile::encodeName(QDir::tempPath()).toStdString());
  if (!folder) {
    return {};
  }
  const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  QString display = qEnvironmentVariable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  if (display.isEmpty()) {
    display = QGuiApplication::platformName();
  }
  return QFile::decodeName(QByteArray::fromStdString(
      CompanionInstancePath(*folder, static_cast<unsigned>(::getuid()), display.toStdString())));
}

SingleCompanion::SingleCompanion(QString path) : path_(std::move(path)) {}

SingleCompanion::~SingleCompanion() {
  while (!callers_.empty()) {
    Drop(callers_.begin()->first);
  }
  if (listening_ >= 0) {
    delete arrivals_;
    ::close(listening_);
    ::unlink(QFile::encodeName(path_).constData());  // the socket goes before the lock
  }
  if (lock_ >= 0) {
    ::close(lock_);
  }
}

bool SingleCompanion::Claim() {
  if (path_.isEmpty()) {
    return true;  // no folder of the user's own: better a second character than none
  }
  const QByteArray lockPath = QFile::encodeName(path_ + QStringLiteral(".lock"));
  lock_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_ < 0) {
    return true;  // nowhere to keep a lock: better a second character than none
  }
  if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
    Listen();
    return true;
  }
  ::close(lock_);
  lock_ = -1;
  const std::optional<sockaddr_un> address = SocketAddress(path_);
  if (!address) {
    return false;
  }
  // The running one listens right after it takes the lock; give it a moment to get there.
  const QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    if (AskToComeForward(*address)) {
      return false;
    }
    QThread::msleep(100);
  }
  return false;
}

void SingleCompanion::Listen() {
  const std::optional<sockaddr_un> address = SocketAddress(path_);
  if (!address) {
    return;
  }
  // A socket left by a companion that crashed is in the way of listening; the lock says that
  // no companion uses it.
  struct stat found {};
  if (::lstat(address->sun_path, &found) == 0 && S_ISSOCK(found.st_mode)) {
    ::unlink(address->sun_path);
  }
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) {
    return;
  }
  const bool bound = BindForUserOnly(socket, path_, *address);
  if (!bound || ::listen(socket, 8) != 0) {
    ::close(socket);
    return;
  }
  listening_ = socket;
  arrivals_ = new QSocketNotifier(socket, QSocketNotifier::Read, this);
  connect(arrivals_, &QSocketNotifier::activated, this, &SingleCompanion::OnConnection);
}

void SingleCompanion::OnConnection() {
  for (;;) {
    const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) {
      return;  // none waiting (EAGAIN), or one that gave up on the way
    }
    auto* readable = new QSocketNotifier(connection, QSocketNotifier::Read, this);
    callers_.emplace(connection, Caller{readable, {}});
    connect(readable, &QSocketNotifier::activated, this,
            [this, connection] { OnReadable(connection); });
  }
}

void SingleCompanion::OnReadable(int connection) {
  Caller& caller = callers_.at(connection);
  char chunk[512];
  for (;;) {
    const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got > 0) {
      caller.received.append(chunk, static_cast<std::size_t>(got));
      if (caller.received.find(kComeForward) != std::string::npos) {
        Drop(connection);
        emit comeForwardRequested();
        return;
      }
      if (caller.received.size() > kMostReceived) {
        Drop(connection);
        return;
      }
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      return;
    }
    Drop(connection);  // the caller hung up, or the connection failed
    return;
  }
}

void SingleCompanion::Drop(int connection) {
  auto found = callers_.find(connection);
  if (found == callers_.end()) {
    return;
  }
  found->second.readable->setEnabled(false);
  found->second.readable->deleteLater();
  ::close(connection);
  callers_.erase(found);
}

}  // namespace wordkit

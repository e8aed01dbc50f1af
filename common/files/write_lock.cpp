// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/write_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace wordkit {
namespace {

// A rename after each attempt would be a writer saving hundreds of times while this one looks.
constexpr int kMostReplacements = 100;

// Errors of the open for writing after which this user cannot replace the file either: the
// save says why. A FIFO without a reader gives ENXIO, never a wait.
bool LeftToTheSave(int error) {
  return error == ENOENT || error == EACCES || error == EPERM || error == EROFS ||
         error == ETXTBSY || error == EISDIR || error == ENXIO || error == ENODEV ||
         error == EWOULDBLOCK;
}

bool FolderExists(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

WriteLock::~WriteLock() {
  if (fd_ >= 0) {
    close(fd_);  // releases the lock
  }
}

struct WriteLockTaker {
  static WriteLock Make(int fd) { return WriteLock(fd); }
};

std::variant<WriteLock, WriteLockFailure> TryLockForWriting(const std::string& path) {
  for (int replaced = 0; replaced <= kMostReplacements; ++replaced) {
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) {
      if (errno == ENOENT && FolderExists(path)) {
        return WriteLockTaker::Make(-1);  // a book yet to be made
      }
      return WriteLockFailure{false, errno};
    }
    if (!S_ISREG(named.st_mode)) {
      return WriteLockTaker::Make(-1);
    }
    // O_NONBLOCK: a name turned into a FIFO since the look is refused, never waited on.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      if (LeftToTheSave(errno)) {
        return WriteLockTaker::Make(-1);
      }
      return WriteLockFailure{false, errno};
    }
    WriteLock lock = WriteLockTaker::Make(fd);
    struct stat opened {};
    if (fstat(fd, &opened) != 0) {
      return WriteLockFailure{false, errno};
    }
    if (!S_ISREG(opened.st_mode)) {
      return WriteLockTaker::Make(-1);
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &whole) != 0) {
      if (errno == EAGAIN || errno == EACCES || errno == EINTR) {
        struct flock held = whole;
        const bool byReader = fcntl(fd, F_OFD_GETLK, &held) == 0 && held.l_type == F_RDLCK;
        return WriteLockFailure{true, 0, byReader};
      }
      return WriteLockFailure{false, errno};
    }
    // The file held is the one the path names now, or a save replaced it meanwhile.
    struct stat now {};
    if (stat(path.c_str(), &now) == 0 && now.st_dev == opened.st_dev &&
        now.st_ino == opened.st_ino) {
      return lock;
    }
  }
  return WriteLockFailure{true, 0};
}

std::variant<WriteLock, WriteLockFailure> LockForWriting(const std::string& path,
                                                         std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    auto taken = TryLockForWriting(path);
    const auto* failure = std::get_if<WriteLockFailure>(&taken);
    if (failure == nullptr || !failure->busy || std::chrono::steady_clock::now() >= deadline) {
      return taken;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace wordkit

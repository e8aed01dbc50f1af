// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>

namespace wordkit {
namespace {

// The folder a save of `path` renames its new file into.
std::string FolderOf(const std::string& path) {
  std::string file = path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) {
    file = resolved;
  }
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : file.substr(0, slash);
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

std::variant<WriteLock, WriteLockFailure> LockForWriting(const std::string& path,
                                                         std::chrono::milliseconds wait) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return WriteLockFailure{false, errno};
  }
  WriteLock lock = WriteLockTaker::Make(fd);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      return lock;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return WriteLockFailure{false, errno};
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return WriteLockFailure{true, 0};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace wordkit

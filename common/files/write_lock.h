// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <variant>

namespace wordkit {

// The advisory lock that every program of the kit holds for the read, merge and write of one
// save of a note file. It is an exclusive flock on the folder that holds the file (the file's
// own folder once links are followed): every save ends by renaming a new file over the old one,
// which would leave a lock on the file itself with the replaced file, while the folder stays
// what it is, needs no right to write and gains no lock file. Writers of other books in the same
// folder wait for each other as well, for the few milliseconds a save takes.
class WriteLock {
 public:
  WriteLock(WriteLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  WriteLock& operator=(WriteLock&&) = delete;
  WriteLock(const WriteLock&) = delete;
  ~WriteLock();

 private:
  friend struct WriteLockTaker;
  explicit WriteLock(int fd) : fd_(fd) {}
  int fd_;
};

struct WriteLockFailure {
  bool busy = false;  // another writer held it for the whole wait
  int error = 0;      // the system's reason otherwise
};

// How long a writer waits for another one before it gives up.
inline constexpr std::chrono::milliseconds kWriteLockWait{3000};

std::variant<WriteLock, WriteLockFailure> LockForWriting(
    const std::string& path, std::chrono::milliseconds wait = kWriteLockWait);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <variant>

namespace wordkit {

// The advisory lock that every writer of a note file holds for the read, merge and write of one
// save. It is an exclusive open-file-description lock (fcntl F_OFD_SETLK) on the book itself,
// opened for writing: only someone who may write the book can hold it, and closing another
// descriptor of the same file in the process (a read of the book while the lock is held) does
// not let it go. Every save ends by renaming a new file over the old one, so a writer that got
// the lock of a file that a rename has replaced meanwhile lets it go and takes the lock of the
// file the path names now. The book's folder needs no right to read (a folder of mode 0300
// does), and no lock file is made.
//
// A name with no file yet in a folder that exists, a file this user may not write, and anything but
// a regular file are given a lock that holds nothing: there are no words of another writer to keep,
// and the save itself refuses what it may not replace, with its own reason.
class WriteLock {
 public:
  WriteLock(WriteLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  WriteLock& operator=(WriteLock&&) = delete;
  WriteLock(const WriteLock&) = delete;
  ~WriteLock();

  bool HoldsFile() const { return fd_ >= 0; }

 private:
  friend struct WriteLockTaker;
  explicit WriteLock(int fd) : fd_(fd) {}
  int fd_;
};

struct WriteLockFailure {
  bool busy = false;  // another writer held it (for the whole wait)
  int error = 0;      // the system's reason otherwise
  // Busy with a read lock: no writer of the kit takes one, so it is held by a program that
  // opened the book for reading only (fcntl lets anyone who may read a file lock it so).
  bool byReader = false;
};

// How long a writer waits for another one before it gives up.
inline constexpr std::chrono::milliseconds kWriteLockWait{3000};

// One attempt, at once: busy when another writer holds it.
std::variant<WriteLock, WriteLockFailure> TryLockForWriting(const std::string& path);

// Attempts again and again until the wait is over (for the command line, which has no window to
// keep answering).
std::variant<WriteLock, WriteLockFailure> LockForWriting(
    const std::string& path, std::chrono::milliseconds wait = kWriteLockWait);

}  // namespace wordkit

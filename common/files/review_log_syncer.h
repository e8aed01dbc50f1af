// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wordkit {

// Brings review lines that were appended to their logs to the disk on a thread of its own, so
// that the one who appended them (a grade, on the user-interface thread) need not wait for the
// disk: every reader sees the lines as soon as they are written, and they are on the disk soon
// after. Appends that wait together are synced together, once per file. Whoever must know that
// the lines are on the disk (a program that ends, a book that changes, a log about to be cut)
// waits for it. The thread starts with the first log handed over.
class ReviewLogSyncer {
 public:
  // What brings a descriptor's file to the disk: 0 when done, otherwise the system's error.
  // A log's data (fdatasync) and a folder's names (fsync) where none is given (tests give
  // their own).
  struct Calls {
    std::function<int(int fd)> syncFile;
    std::function<int(int fd)> syncFolder;
  };
  struct Failure {
    std::string path;
    int error = 0;
  };

  explicit ReviewLogSyncer(Calls calls = {});
  ReviewLogSyncer(const ReviewLogSyncer&) = delete;
  ReviewLogSyncer& operator=(const ReviewLogSyncer&) = delete;
  // Waits for every sync handed over.
  ~ReviewLogSyncer();

  // Takes over `file`, a descriptor of the log at `path` that was just appended to, and
  // `folder`, one of the folder that holds it when that append made the file (otherwise -1):
  // the log's data goes to the disk soon, and then the folder's names. Closes both when done.
  void Add(int file, int folder, std::string path);
  // Returns once every sync handed over before it is done, failed ones included.
  void WaitForAll();
  // The first sync that failed since the last call, without waiting.
  std::optional<Failure> TakeFailure();

 private:
  struct Pending {
    int file = -1;
    int folder = -1;
    std::string path;
  };
  void Run();
  std::optional<Failure> SyncAll(const std::vector<Pending>& batch) const;

  Calls calls_;
  std::mutex mutex_;
  std::condition_variable added_;
  std::condition_variable done_;
  std::vector<Pending> pending_;
  std::uint64_t handedOver_ = 0;
  std::uint64_t synced_ = 0;
  std::optional<Failure> failure_;
  bool ending_ = false;
  std::thread worker_;
};

}  // namespace wordkit

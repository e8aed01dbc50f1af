// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/review_log_syncer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace wordkit {
namespace {

int DataSync(int fd) {
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

int FullSync(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

ReviewLogSyncer::ReviewLogSyncer(Calls calls) : calls_(std::move(calls)) {
  if (!calls_.syncFile) {
    calls_.syncFile = DataSync;
  }
  if (!calls_.syncFolder) {
    calls_.syncFolder = FullSync;
  }
}

ReviewLogSyncer::~ReviewLogSyncer() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  added_.notify_one();
  if (worker_.joinable()) {
    worker_.join();  // after the last batch
  }
}

void ReviewLogSyncer::Add(int file, int folder, std::string path) {
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back({file, folder, std::move(path)});
    ++handedOver_;
    if (!worker_.joinable()) {
      worker_ = std::thread([this] { Run(); });
    }
  }
  added_.notify_one();
}

void ReviewLogSyncer::WaitForAll() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = handedOver_;
  done_.wait(lock, [&] { return synced_ >= target; });
}

std::optional<ReviewLogSyncer::Failure> ReviewLogSyncer::TakeFailure() {
  const std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

void ReviewLogSyncer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    added_.wait(lock, [this] { return !pending_.empty() || ending_; });
    if (pending_.empty()) {
      return;  // ending, with nothing left to sync
    }
    const std::vector<Pending> batch = std::exchange(pending_, {});
    lock.unlock();
    std::optional<Failure> failed = SyncAll(batch);
    lock.lock();
    if (failed && !failure_) {
      failure_ = std::move(failed);
    }
    synced_ += batch.size();
    done_.notify_all();
  }
}

// One sync per file, through its oldest descriptor: a sync brings every write of the file to the
// disk, whichever descriptor made it, and reports every error of the disk since that descriptor
// was opened, which was before any of these writes. Then the names of the folders that got a
// new log, as an append that synced at once did.
std::optional<ReviewLogSyncer::Failure> ReviewLogSyncer::SyncAll(
    const std::vector<Pending>& batch) const {
  struct SyncedFile {
    dev_t device;
    ino_t inode;
    bool onDisk;
  };
  std::optional<Failure> failed;
  std::vector<SyncedFile> synced;
  std::vector<bool> fileOnDisk(batch.size(), false);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    struct stat status {};
    const bool known = ::fstat(batch[i].file, &status) == 0;
    const auto same = std::find_if(synced.begin(), synced.end(), [&](const SyncedFile& file) {
      return known && file.device == status.st_dev && file.inode == status.st_ino;
    });
    if (same != synced.end()) {
      fileOnDisk[i] = same->onDisk;
      continue;
    }
    const int error = calls_.syncFile(batch[i].file);
    fileOnDisk[i] = error == 0;
    if (error != 0 && !failed) {
      failed = Failure{batch[i].path, error};
    }
    if (known) {
      synced.push_back({status.st_dev, status.st_ino, error == 0});
    }
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (batch[i].folder >= 0 && fileOnDisk[i]) {
      calls_.syncFolder(batch[i].folder);
    }
    ::close(batch[i].file);
    if (batch[i].folder >= 0) {
      ::close(batch[i].folder);
    }
  }
  return failed;
}

}  // namespace wordkit

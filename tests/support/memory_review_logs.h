// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/review_log.h"
#include "seams/review_logs.h"

namespace wordkit::test_support {

// Review logs in memory: this device's, which the program appends to, and those that the test
// puts as other devices' (a sync bringing them in). Appended lines are in the log at once and
// on the "disk" once the program waits for them; an append, or the sync of what was appended,
// can be made to fail.
class MemoryReviewLogs final : public ReviewLogs {
 public:
  explicit MemoryReviewLogs(std::string device = "0000000000000aaa") : device_(std::move(device)) {}

  // Another device's log as a sync leaves it (this device's, to start from a log of its own).
  void Put(const std::string& device, std::string bytes) {
    logs_[device] = std::move(bytes);
    changed_ = true;
  }
  std::string Log(const std::string& device) const {
    const auto found = logs_.find(device);
    return found == logs_.end() ? std::string() : found->second;
  }
  std::string Own() const { return Log(device_); }
  void FailAppends(std::optional<FileError> error) { failure_ = std::move(error); }
  // The sync of the lines appended so far ends, failing with `error`, as a disk's may.
  void FailSync(FileError error) {
    unsynced_.clear();
    syncFailure_ = std::move(error);
  }
  // The lines appended and not yet on the disk.
  const std::string& Unsynced() const { return unsynced_; }
  // What the program did, in order: "append", "wait" (until on the disk), "aside" (the
  // earlier file set aside).
  const std::vector<std::string>& Trace() const { return trace_; }
  void PutEarlierFile(std::string bytes) { earlier_ = std::move(bytes); }
  // How the earlier file was set aside: nothing while it is there.
  std::optional<bool> EarlierSetAsideDamaged() const { return earlierAsideDamaged_; }
  int Reads() const { return reads_; }
  int Appends() const { return appends_; }

  const std::string& Device() override { return device_; }
  std::vector<ReviewLog> ReadAll() override {
    ++reads_;
    changed_ = false;
    std::vector<ReviewLog> logs;
    for (const auto& [device, bytes] : logs_) {
      logs.push_back({device, bytes});
    }
    return logs;
  }
  bool Changed() override { return changed_; }
  std::optional<FileError> Append(std::string_view lines) override {
    if (failure_) {
      return failure_;
    }
    ++appends_;
    logs_[device_] += lines;
    unsynced_ += lines;
    trace_.emplace_back("append");
    return std::nullopt;
  }
  std::optional<FileError> WaitUntilOnDisk() override {
    trace_.emplace_back("wait");
    unsynced_.clear();
    return TakeSyncFailure();
  }
  std::optional<FileError> TakeSyncFailure() override {
    return std::exchange(syncFailure_, std::nullopt);
  }
  std::optional<std::string> ReadEarlierFile() override { return earlier_; }
  void SetEarlierFileAside(bool damaged) override {
    trace_.emplace_back("aside");
    if (earlier_) {
      earlier_.reset();
      earlierAsideDamaged_ = damaged;
    }
  }

 private:
  std::string device_;
  std::map<std::string, std::string> logs_;
  std::optional<FileError> failure_;
  std::optional<FileError> syncFailure_;
  std::string unsynced_;
  std::vector<std::string> trace_;
  std::optional<std::string> earlier_;
  std::optional<bool> earlierAsideDamaged_;
  bool changed_ = false;
  int reads_ = 0;
  int appends_ = 0;
};

// The opener a program is given: every book's logs are `logs`, which the test keeps.
class SharedReviewLogs final : public ReviewLogs {
 public:
  explicit SharedReviewLogs(ReviewLogs& logs) : logs_(logs) {}
  const std::string& Device() override { return logs_.Device(); }
  std::vector<ReviewLog> ReadAll() override { return logs_.ReadAll(); }
  bool Changed() override { return logs_.Changed(); }
  std::optional<FileError> Append(std::string_view lines) override { return logs_.Append(lines); }
  std::optional<FileError> WaitUntilOnDisk() override { return logs_.WaitUntilOnDisk(); }
  std::optional<FileError> TakeSyncFailure() override { return logs_.TakeSyncFailure(); }
  std::optional<std::string> ReadEarlierFile() override { return logs_.ReadEarlierFile(); }
  void SetEarlierFileAside(bool damaged) override { logs_.SetEarlierFileAside(damaged); }

 private:
  ReviewLogs& logs_;
};

// A log's events without their times: "good WORD", "again WORD", "undo WORD", "start WORD".
inline std::vector<std::string> ActsOf(std::string_view log) {
  std::vector<std::string> acts;
  ReviewLogReader reader(log);
  ReviewLogLine line;
  while (reader.Next(line)) {
    const char* act = line.act == ReviewAct::Good    ? "good "
                      : line.act == ReviewAct::Again ? "again "
                      : line.act == ReviewAct::Undo  ? "undo "
                                                     : "start ";
    acts.push_back(act + std::string(line.word));
  }
  return acts;
}

inline auto OpenerOf(ReviewLogs& logs) {
  return [&logs](std::u16string_view) -> std::unique_ptr<ReviewLogs> {
    return std::make_unique<SharedReviewLogs>(logs);
  };
}

}  // namespace wordkit::test_support

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seams/file_error.h"

namespace wordkit {

// One device's review log of a book, as its bytes stand.
struct ReviewLog {
  std::string device;
  std::string bytes;
};

// The review logs of one word book (core/review_log.h): every device's, and this device's, to
// which it appends. Each program opens the logs of its book through this.
class ReviewLogs {
 public:
  virtual ~ReviewLogs() = default;
  // This device's id; empty when it can be neither read nor made.
  virtual const std::string& Device() = 0;
  // Every device's log of the book.
  virtual std::vector<ReviewLog> ReadAll() = 0;
  // Whether a log may have changed since the last ReadAll, other than by this one's Append.
  virtual bool Changed() = 0;
  // Appends whole lines, each ended by LF, to this device's log: in the log for every reader
  // when it returns, and on the disk soon after (WaitUntilOnDisk). Nothing when written,
  // otherwise why not.
  virtual std::optional<FileError> Append(std::string_view lines) = 0;
  // Returns once every line appended before is on the disk. Nothing when they are, otherwise
  // why not: a failed sync that TakeSyncFailure has not given yet.
  virtual std::optional<FileError> WaitUntilOnDisk() = 0;
  // A sync of appended lines that failed since the last ask, without waiting for any.
  virtual std::optional<FileError> TakeSyncFailure() = 0;
  // The review file that earlier versions kept for this book, when one is there.
  virtual std::optional<std::string> ReadEarlierFile() = 0;
  // Sets that file aside (".converted", or ".bad" when it could not be read as one), so that
  // it is brought in once.
  virtual void SetEarlierFileAside(bool damaged) = 0;
};

// Appends and returns once the lines are on the disk: for a program that ends next, or a step
// that must come after them there.
inline std::optional<FileError> AppendToDisk(ReviewLogs& logs, std::string_view lines) {
  if (std::optional<FileError> failed = logs.Append(lines)) {
    return failed;
  }
  return logs.WaitUntilOnDisk();
}

}  // namespace wordkit

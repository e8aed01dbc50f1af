// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_identity.h"
#include "files/review_log_files.h"
#include "files/review_log_syncer.h"
#include "seams/review_logs.h"

namespace wordkit {

// The review logs of a book on the disk: read from "NAME.review/" beside the book and from the
// book's folder in the state folder; appended to beside the book, or in the state folder when
// the book's folder takes no new file. The device id is read (or made) on first use.
class FolderReviewLogs final : public ReviewLogs {
 public:
  // `bookPath` in the file system's encoding, relative to the current folder or absolute;
  // `stateFolder` as ReviewStateFolder() gives it. The appended lines go to the disk on a
  // thread of their own (`syncCalls` for tests); the end waits for them.
  FolderReviewLogs(const std::string& bookPath, std::string stateFolder,
                   ReviewLogSyncer::Calls syncCalls = {});

  const std::string& Device() override;
  std::vector<ReviewLog> ReadAll() override;
  bool Changed() override;
  std::optional<FileError> Append(std::string_view lines) override;
  std::optional<FileError> WaitUntilOnDisk() override;
  std::optional<FileError> TakeSyncFailure() override;
  std::optional<std::string> ReadEarlierFile() override;
  void SetEarlierFileAside(bool damaged) override;

  const ReviewLogPlaces& Places() const { return places_; }

 private:
  using Look = std::vector<std::pair<std::string, FileIdentity>>;
  Look LookNow() const;

  ReviewLogPlaces places_;
  std::string stateFolder_;
  std::optional<std::string> device_;
  int deviceError_ = 0;
  bool fallingBack_ = false;  // the book's folder refused the log
  Look seen_;
  ReviewLogSyncer syncer_;  // last: it waits for its syncs before the rest goes
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/folder_review_logs.h"

#include <sys/stat.h>

#include <cerrno>
#include <variant>

#include "core/utf.h"
#include "files/regular_file.h"

namespace wordkit {
namespace {

FileError ErrorAt(const std::string& path, int systemError) {
  FileError error;
  error.problem = ProblemOfSystemError(systemError, FileProblem::Other);
  error.path = FromUtf8(path).value_or(std::u16string(path.begin(), path.end()));
  error.detail = KoreanSystemReason(systemError);
  error.systemError = systemError;
  return error;
}

// The errors by which a folder tells that it takes no new file or folder from this user.
bool RefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOTDIR ||
         error == EEXIST || error == EINVAL || error == ELOOP;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

FolderReviewLogs::FolderReviewLogs(const std::string& bookPath, std::string stateFolder,
                                   ReviewLogSyncer::Calls syncCalls)
    : places_(PlacesOfBook(bookPath, stateFolder)),
      stateFolder_(std::move(stateFolder)),
      syncer_(std::move(syncCalls)) {}

const std::string& FolderReviewLogs::Device() {
  if (!device_) {
    device_ = DeviceId(stateFolder_, deviceError_).value_or(std::string());
  }
  return *device_;
}

FolderReviewLogs::Look FolderReviewLogs::LookNow() const {
  return LookAtReviewLogs({places_.besideBook, places_.fallback});
}

std::vector<ReviewLog> FolderReviewLogs::ReadAll() {
  seen_ = LookNow();
  std::vector<ReviewLog> logs;
  for (const std::string& folder : {places_.besideBook, places_.fallback}) {
    for (ReviewLogText& text : ReadReviewLogs(folder)) {
      logs.push_back({std::move(text.device), std::move(text.bytes)});
    }
  }
  return logs;
}

bool FolderReviewLogs::Changed() {
  return LookNow() != seen_;
}

std::optional<FileError> FolderReviewLogs::Append(std::string_view lines) {
  if (Device().empty()) {
    return ErrorAt(stateFolder_ + "/device", deviceError_ != 0 ? deviceError_ : EIO);
  }
  // Another program's lines that came in since the last look are not this one's to hide.
  const bool othersWrote = Changed();
  int error = 0;
  if (!fallingBack_) {
    error = AppendReviewLines(places_.besideBook, *device_, lines, &syncer_);
    fallingBack_ = RefusesNewFiles(error);
  }
  if (fallingBack_) {
    // The state folder is this user's own: made when missing.
    ::mkdir(stateFolder_.c_str(), 0700);
    error = AppendReviewLines(places_.fallback, *device_, lines, &syncer_);
  }
  if (!othersWrote) {
    seen_ = LookNow();
  }
  if (error != 0) {
    return ErrorAt((fallingBack_ ? places_.fallback : places_.besideBook) + '/' + *device_ + ".log",
                   error);
  }
  return std::nullopt;
}

std::optional<FileError> FolderReviewLogs::WaitUntilOnDisk() {
  syncer_.WaitForAll();
  return TakeSyncFailure();
}

std::optional<FileError> FolderReviewLogs::TakeSyncFailure() {
  if (std::optional<ReviewLogSyncer::Failure> failed = syncer_.TakeFailure()) {
    return ErrorAt(failed->path, failed->error);
  }
  return std::nullopt;
}

std::optional<std::string> FolderReviewLogs::ReadEarlierFile() {
  if (!IsRegularFile(places_.fallback)) {
    return std::nullopt;
  }
  FileReadResult read = ReadRegularFile(places_.fallback, 2);
  if (const auto* content = std::get_if<FileContent>(&read)) {
    return std::string(content->View());
  }
  return std::nullopt;
}

void FolderReviewLogs::SetEarlierFileAside(bool damaged) {
  if (IsRegularFile(places_.fallback)) {
    SetFileAside(places_.fallback, damaged ? ".bad" : ".converted");
  }
}

}  // namespace wordkit

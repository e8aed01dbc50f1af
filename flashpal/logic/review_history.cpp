// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review_history.h"

#include <optional>
#include <utility>

#include "flashpal/logic/review_scheduler.h"

namespace wordkit {

ReviewHistory::ReviewHistory(NoteFileAccess& files, Prompts& prompts, std::u16string reviewPath,
                             std::u16string bookPath)
    : files_(files),
      prompts_(prompts),
      reviewPath_(std::move(reviewPath)),
      bookPath_(std::move(bookPath)) {}

void ReviewHistory::EnsureLoaded(const std::function<bool(std::u16string_view word)>& inBook) {
  if (loaded_) {
    return;
  }
  loaded_ = true;
  const FileRead read = files_.ReadAll(reviewPath_);
  if (!read.bytes) {
    return;  // none yet, or unreadable: the first grade writes a new one
  }
  std::optional<ReviewFile> file = DecodeReviewFile(read.bytes->Bytes());
  if (!file) {
    KeepDamagedFileAside();
    return;
  }
  std::size_t absent = 0;
  for (const ReviewRecord& record : file->records) {
    absent += inBook(record.word) ? 0u : 1u;
  }
  const std::size_t present = file->records.size() - absent;
  const bool compact = absent > kKeptAbsentRecords && absent > present;
  records_.reserve(file->records.size());
  byWord_.reserve(file->records.size());
  for (ReviewRecord& record : file->records) {
    if (compact && !inBook(record.word)) {
      continue;
    }
    // A word written twice by hand: the later line wins.
    auto [found, added] = byWord_.try_emplace(record.word, records_.size());
    if (added) {
      records_.push_back(std::move(record));
    } else {
      records_[found->second] = std::move(record);
    }
  }
}

void ReviewHistory::KeepDamagedFileAside() {
  const std::u16string base = reviewPath_ + u".bad";
  std::u16string aside = base;
  for (int n = 2; n < 100; ++n) {
    const FileCopy copy = files_.CopyToNewFile(reviewPath_, aside);
    if (copy.result != FileCopy::Result::NameTaken) {
      break;
    }
    aside = base + u".";
    for (char digit : std::to_string(n)) {
      aside += static_cast<char16_t>(digit);
    }
  }
  prompts_.ShowMessage(kDamagedReviewFileMessage);
}

const ReviewRecord* ReviewHistory::Find(std::u16string_view word) const {
  auto found = byWord_.find(word);
  return found == byWord_.end() ? nullptr : &records_[found->second];
}

const ReviewRecord& ReviewHistory::Grade(std::u16string_view word, int repeatCount,
                                         ReviewGrade grade, std::int64_t now) {
  auto [found, added] = byWord_.try_emplace(std::u16string(word), records_.size());
  if (added) {
    ReviewRecord fresh;
    fresh.word = std::u16string(word);
    fresh.easinessMilli = StartingEasinessMilli(repeatCount);
    records_.push_back(std::move(fresh));
  }
  ReviewRecord& record = records_[found->second];
  record = ApplyGrade(std::move(record), grade, now);
  Write();
  return record;
}

void ReviewHistory::Write() {
  if (std::optional<FileError> failed =
          files_.WriteAll(reviewPath_, EncodeReviewFile(bookPath_, records_));
      failed && !writeFailureTold_) {
    writeFailureTold_ = true;
    prompts_.ReportFileError(*failed);
  }
}

}  // namespace wordkit

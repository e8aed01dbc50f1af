// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/review_file.h"
#include "seams/note_file_access.h"
#include "seams/prompts.h"

namespace wordkit {

inline constexpr std::u16string_view kDamagedReviewFileMessage =
    u"복습 기록 파일이 손상되어 .bad 파일로 따로 두었습니다.\n복습 기록을 새로 시작합니다.";

// Records of words no longer in the book are kept, so that a word taken out and put back keeps
// its grades, until they outnumber both this and the book's own words; then the file drops them.
inline constexpr std::size_t kKeptAbsentRecords = 1000;

// The grades of one book, read from its review file the first time they are asked for and
// written back whole, atomically, after every grade. Keyed by the word, so the book may be
// edited, reordered or extended underneath.
class ReviewHistory {
 public:
  ReviewHistory(NoteFileAccess& files, Prompts& prompts, std::u16string reviewPath,
                std::u16string bookPath);

  // Reads the review file unless done already. A missing file is an empty history; a damaged
  // one is copied aside as .bad, told once, and the history starts afresh. `inBook` tells which
  // words the book holds now.
  void EnsureLoaded(const std::function<bool(std::u16string_view word)>& inBook);

  // The word's record, or nothing for a word never graded.
  const ReviewRecord* Find(std::u16string_view word) const;
  // Grades the word at `now`, its first grade starting from the repeat count, and writes the
  // file. A failed write is reported once a run; the grade stays in memory.
  const ReviewRecord& Grade(std::u16string_view word, int repeatCount, ReviewGrade grade,
                            std::int64_t now);

  const std::u16string& ReviewPath() const { return reviewPath_; }
  const std::vector<ReviewRecord>& Records() const { return records_; }

 private:
  void KeepDamagedFileAside();
  void Write();

  NoteFileAccess& files_;
  Prompts& prompts_;
  std::u16string reviewPath_;
  std::u16string bookPath_;
  bool loaded_ = false;
  bool writeFailureTold_ = false;
  std::vector<ReviewRecord> records_;
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view word) const {
      return std::hash<std::u16string_view>{}(word);
    }
  };
  std::unordered_map<std::u16string, std::size_t, WordHash, std::equal_to<>> byWord_;
};

}  // namespace wordkit

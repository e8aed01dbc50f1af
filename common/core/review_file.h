// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wordkit {

enum class ReviewGrade { Known, Forgotten };

// What the learner's grades of one word add up to, as the review file keeps it.
struct ReviewRecord {
  std::u16string word;
  int repetitions = 0;       // known in a row since the last miss
  int easinessMilli = 2500;  // the easiness factor, in thousandths
  int intervalDays = 0;      // the last interval given
  std::int64_t dueAt = 0;    // seconds since the epoch
  int gradeCount = 0;        // every grade given
  ReviewGrade lastGrade = ReviewGrade::Known;
  std::int64_t lastGradedAt = 0;  // seconds since the epoch
  friend bool operator==(const ReviewRecord&, const ReviewRecord&) = default;
};

// The grades of one word book, kept beside it and never in the note file.
struct ReviewFile {
  std::u16string bookPath;  // the absolute path of the book the grades belong to
  std::vector<ReviewRecord> records;
};

// Where a book's grades are kept.
struct ReviewFileLocation {
  std::u16string reviewPath;  // the review file
  std::u16string bookPath;    // the book's absolute path, written into the review file
};

// UTF-8 text: a version line, the book's path, then one line per word. Words are kept as the
// book has them; a tab, line end or backslash in a word is escaped.
std::string EncodeReviewFile(std::u16string_view bookPath, std::span<const ReviewRecord> records);
// Nothing when the text is not a review file of this version or any line of it is damaged.
std::optional<ReviewFile> DecodeReviewFile(std::string_view text);

// The review file's name for a book, from the book's absolute path: the same path always gives
// the same name, and different paths practically never share one.
std::u16string ReviewFileName(std::u16string_view absoluteBookPath);

}  // namespace wordkit

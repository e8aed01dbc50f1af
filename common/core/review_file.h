// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordkit {

// The review files that earlier versions kept in the state folder, one per book, named after
// the book's absolute path: read once more to bring their grades into the review logs.

enum class ReviewGrade { Known, Forgotten };

// What the learner's grades of one word added up to under the earlier schedule.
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

// The ranges a record's numbers must lie in; a line with any other value is refused.
inline constexpr std::int64_t kLatestReviewSeconds = 253402300799;  // 9999-12-31T23:59:59Z
inline constexpr int kLongestReviewIntervalDays = 36500;
inline constexpr int kMostRepetitions = 1000000;
inline constexpr int kLeastEasinessMilli = 1300;
inline constexpr int kGreatestEasinessMilli = 10000;
inline constexpr int kMostGradeCount = 1000000000;

struct ReviewFile {
  std::u16string bookPath;  // the absolute path of the book the grades belong to
  std::vector<ReviewRecord> records;
  std::size_t refusedLines = 0;  // records that were damaged or held a value out of range
};

// UTF-8 text: the version line "wordkit-review 1", "book<TAB>path", then one line per word,
// due, interval days, repetitions, easiness x 1000, grades, K|F, last graded, word (tabs between,
// the word escaped as the review logs escape it). Nothing when the text is not such a file;
// a damaged line or one with a value out of range is refused by itself and counted.
std::optional<ReviewFile> DecodeReviewFile(std::string_view text);

// The review file's name for a book, from the book's absolute path: the same path always gives
// the same name, and different paths practically never share one.
std::u16string ReviewFileName(std::u16string_view absoluteBookPath);

}  // namespace wordkit

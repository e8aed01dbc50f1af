// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flashpal/logic/review/review_states.h"

namespace wordkit {

inline constexpr int kDueChartDays = 30;
inline constexpr std::int64_t kRetentionWindowMs = 30LL * 24 * 60 * 60 * 1000;

// The numbers at the top of the review window (and `wordnote review --stats`), over the words
// of the book.
struct ReviewNumbers {
  int dueNow = 0;        // graded words whose time has come
  int dueToday = 0;      // ... or comes before the day turns
  int newToday = 0;      // words graded for the first time today
  int leftToday = 0;     // new words the review order may still bring today
  int reviewsToday = 0;  // grades given today
  // Of the grades of learnt words (not those of a learning step) in the last 30 days, the share
  // that were "알았다"; nothing without one.
  std::optional<double> retention;
  int retentionGrades = 0;
  // The graded words due on each of the next 30 days, today's with those overdue.
  std::array<int, kDueChartDays> duePerDay{};
};

// `bookWords` are the book's distinct words as ReviewWordText writes them.
ReviewNumbers CountReviews(const ReviewStates& states, const std::vector<std::string>& bookWords,
                           int dailyNewWords, std::int64_t nowMs,
                           const std::function<std::int64_t(std::int64_t)>& dayStartOf);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_stats.h"

#include <algorithm>
#include <unordered_set>

namespace wordkit {
namespace {

constexpr std::int64_t kIntoNextDayMs = 30LL * 60 * 60 * 1000;

}  // namespace

ReviewNumbers CountReviews(const ReviewStates& states, const std::vector<std::string>& bookWords,
                           int dailyNewWords, std::int64_t nowMs,
                           const std::function<std::int64_t(std::int64_t)>& dayStartOf) {
  ReviewNumbers numbers;
  // The day boundaries of today and the 29 days after it.
  std::array<std::int64_t, kDueChartDays + 1> dayStarts{};
  dayStarts[0] = dayStartOf(nowMs);
  for (std::size_t day = 1; day < dayStarts.size(); ++day) {
    dayStarts[day] = dayStartOf(dayStarts[day - 1] + kIntoNextDayMs);
  }
  const std::int64_t todayEnd = dayStarts[1];
  int unseen = 0;
  std::unordered_set<std::string_view> inBook;
  inBook.reserve(bookWords.size());
  for (const std::string& text : bookWords) {
    if (!inBook.insert(text).second) {
      continue;
    }
    const fsrs::Memory* memory = states.Find(text);
    if (memory == nullptr || memory->phase == ReviewPhase::New) {
      ++unseen;
      continue;
    }
    numbers.dueNow += memory->dueMs <= nowMs ? 1 : 0;
    numbers.dueToday += memory->dueMs < todayEnd ? 1 : 0;
    const auto day = std::upper_bound(dayStarts.begin() + 1, dayStarts.end(), memory->dueMs);
    if (day != dayStarts.end()) {
      ++numbers.duePerDay[static_cast<std::size_t>(day - dayStarts.begin() - 1)];
    }
    if (const std::optional<std::int64_t> first = states.FirstGradeOf(text);
        first && *first >= dayStarts[0] && *first < todayEnd) {
      ++numbers.newToday;
    }
  }
  numbers.leftToday = std::clamp(dailyNewWords - numbers.newToday, 0, unseen);
  int passed = 0;
  states.ForEachGrade([&](std::string_view text, std::int64_t atMs, ReviewPhase before, bool good) {
    if (atMs > nowMs || !inBook.contains(text)) {
      return;
    }
    numbers.reviewsToday += atMs >= dayStarts[0] ? 1 : 0;
    if (before == ReviewPhase::Review && atMs > nowMs - kRetentionWindowMs) {
      ++numbers.retentionGrades;
      passed += good ? 1 : 0;
    }
  });
  if (numbers.retentionGrades > 0) {
    numbers.retention = static_cast<double>(passed) / numbers.retentionGrades;
  }
  return numbers;
}

}  // namespace wordkit

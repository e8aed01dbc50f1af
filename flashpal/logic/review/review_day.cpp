// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_day.h"

#include <ctime>

#include "core/review_time.h"

namespace wordkit {
namespace {

// Finds the turn of the learner's day at or before a moment through the C library's local
// calendar, and by UTC arithmetic when that conversion fails.
constexpr std::int64_t kTurnMs = kDayTurnsAtHour * 60LL * 60 * 1000;

std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
  // Rounds down below zero as well, where plain division rounds towards zero: -1 by 1000 gives -1,
  // not 0. `by` must be positive.
  return value >= 0 ? value / by : -((-value + by - 1) / by);
}

}  // namespace

std::int64_t LocalReviewDayStart(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(ms, 1000));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    return UtcReviewDayStart(ms);
  }
  if (local.tm_hour < kDayTurnsAtHour) {
    --local.tm_mday;  // mktime brings the day into range
  }
  local.tm_hour = kDayTurnsAtHour;
  local.tm_min = 0;
  local.tm_sec = 0;
  // mktime then works out itself whether summer time holds at the turn.
  local.tm_isdst = -1;
  const std::time_t start = std::mktime(&local);
  if (start == static_cast<std::time_t>(-1)) {
    return UtcReviewDayStart(ms);
  }
  return static_cast<std::int64_t>(start) * 1000;
}

std::int64_t UtcReviewDayStart(std::int64_t ms) {
  return FloorDiv(ms - kTurnMs, kMsPerDay) * kMsPerDay + kTurnMs;
}

}  // namespace wordkit

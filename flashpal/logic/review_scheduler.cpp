// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review_scheduler.h"

#include <algorithm>

namespace wordkit {
namespace {

constexpr int QualityOf(ReviewGrade grade) {
  return grade == ReviewGrade::Known ? 4 : 2;
}

}  // namespace

int StartingEasinessMilli(int repeatCount) {
  const int repeats = std::clamp(repeatCount - 1, 0, 100);
  return std::max(kLowestEasinessMilli, kStartingEasinessMilli - 150 * repeats);
}

ReviewRecord ApplyGrade(ReviewRecord record, ReviewGrade grade, std::int64_t now) {
  const int miss = 5 - QualityOf(grade);
  record.easinessMilli =
      std::max(kLowestEasinessMilli, record.easinessMilli + 100 - miss * (80 + miss * 20));
  if (grade == ReviewGrade::Forgotten) {
    record.repetitions = 0;
    record.intervalDays = 0;
    record.dueAt = now + kRelearnSeconds;
  } else {
    if (record.repetitions == 0) {
      record.intervalDays = 1;
    } else if (record.repetitions == 1) {
      record.intervalDays = 6;
    } else {
      const std::int64_t next =
          (static_cast<std::int64_t>(record.intervalDays) * record.easinessMilli + 999) / 1000;
      record.intervalDays = static_cast<int>(std::min<std::int64_t>(next, 100 * 365));
    }
    ++record.repetitions;
    record.dueAt = now + record.intervalDays * kDaySeconds;
  }
  ++record.gradeCount;
  record.lastGrade = grade;
  record.lastGradedAt = now;
  return record;
}

}  // namespace wordkit

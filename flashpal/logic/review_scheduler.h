// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/review_file.h"

namespace wordkit {

// SuperMemo's SM-2 over two grades. "알았다" is quality 4 and "몰랐다" quality 2 of SM-2's 0 to 5
// scale. After every grade the easiness factor moves by 0.1 - (5 - q)(0.08 + (5 - q) 0.02), never
// below 1.3: 0 for a known word, -0.32 for a missed one. A known word's interval is 1 day, then
// 6 days, then the last interval times the easiness, rounded up; a missed word starts its
// intervals again and, as SM-2 repeats within the day what scored below 4, comes back after
// kRelearnSeconds.
inline constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
inline constexpr std::int64_t kRelearnSeconds = 10 * 60;
inline constexpr int kStartingEasinessMilli = 2500;
inline constexpr int kLowestEasinessMilli = 1300;

// A word added to the book again and again (its repeat count) starts harder: 0.15 off the
// starting easiness for every repeat after the first, never below the lowest.
int StartingEasinessMilli(int repeatCount);

// The record after one grade at `now`. `record` is the word's history, or a fresh record (no
// grades) with the starting easiness for a word graded the first time.
ReviewRecord ApplyGrade(ReviewRecord record, ReviewGrade grade, std::int64_t now);

}  // namespace wordkit

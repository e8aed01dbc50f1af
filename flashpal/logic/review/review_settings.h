// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/profile_store.h"

namespace wordkit {

// The two settings of the review order, as their dialogs take them.
inline constexpr int kRetentionPercentLow = 70;
inline constexpr int kRetentionPercentHigh = 97;
inline constexpr int kNewWordsPerDayLow = 0;
inline constexpr int kNewWordsPerDayHigh = 1000;

struct ReviewSettings {
  int retentionPercent = 90;
  int newWordsPerDay = 20;
};

// Talk/DesiredRetention and Talk/NewWordsPerDay of the companion's profile; a value outside
// what the dialogs take (a hand-edited profile) reads as the default.
ReviewSettings ReadReviewSettings(ProfileStore& profile);

}  // namespace wordkit

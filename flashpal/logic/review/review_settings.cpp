// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_settings.h"

#include "flashpal/logic/profile_keys.h"

namespace wordkit {
namespace {

// Reads the two review-order settings from the profile; a value out of bounds gives the setting's
// fallback, not the nearest bound, so a stored retention of 98 does not become 97.
int ReadWithin(ProfileStore& profile, const IntSetting& setting, int low, int high) {
  const int value = ReadSetting(profile, setting);
  return value >= low && value <= high ? value : setting.fallback;
}

}  // namespace

ReviewSettings ReadReviewSettings(ProfileStore& profile) {
  return {
      ReadWithin(profile, profile::kDesiredRetention, kRetentionPercentLow, kRetentionPercentHigh),
      ReadWithin(profile, profile::kNewWordsPerDay, kNewWordsPerDayLow, kNewWordsPerDayHigh)};
}

}  // namespace wordkit

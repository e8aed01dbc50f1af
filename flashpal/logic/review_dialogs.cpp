// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review_dialogs.h"

#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/review/review_settings.h"

namespace wordkit {

IntegerEntry CheckRetentionEntry(std::u16string_view text) {
  return CheckIntegerEntry(text, kRetentionPercentLow, kRetentionPercentHigh);
}

IntegerEntry CheckNewWordsEntry(std::u16string_view text) {
  return CheckIntegerEntry(text, kNewWordsPerDayLow, kNewWordsPerDayHigh);
}

void ApplyRetentionPercent(CompanionSettings& settings, ProfileStore& store, int percent) {
  settings.desiredRetention = percent;
  WriteSetting(store, profile::kDesiredRetention, percent);
}

void ApplyNewWordsPerDay(CompanionSettings& settings, ProfileStore& store, int words) {
  settings.newWordsPerDay = words;
  WriteSetting(store, profile::kNewWordsPerDay, words);
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/interval_dialog.h"

#include <algorithm>

#include "flashpal/logic/profile_keys.h"

namespace wordkit {

int WordTimerIntervalMs(int intervalMs) {
  return std::max(intervalMs, kIntervalSecondsLow * 1000);
}

int IntervalDialogSeconds(int intervalMs) {
  return intervalMs / 1000;
}

IntegerEntry CheckIntervalEntry(std::u16string_view text) {
  return CheckIntegerEntry(text, kIntervalSecondsLow, kIntervalSecondsHigh);
}

int ApplyIntervalSeconds(CompanionSettings& settings, ProfileStore& store, int seconds) {
  settings.intervalMs = seconds * 1000;
  WriteSetting(store, profile::kTime, settings.intervalMs);
  return settings.intervalMs;
}

}  // namespace wordkit

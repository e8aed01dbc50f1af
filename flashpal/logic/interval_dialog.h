// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/integer_entry.h"
#include "seams/profile_store.h"

namespace wordkit {

inline constexpr int kIntervalSecondsLow = 1;
inline constexpr int kIntervalSecondsHigh = 60;

// The seconds the interval dialog opens with: whole seconds, the rest dropped (1999 ms shows 1,
// a hand-edited 500 shows 0).
int IntervalDialogSeconds(int intervalMs);

// The seconds field's check, 1 to 60.
IntegerEntry CheckIntervalEntry(std::u16string_view text);

// The word timer's interval for an interval in force: never shorter than the dialog allows, so a
// hand-edited Time of 1 does not run the timer every millisecond. The setting keeps its value.
int WordTimerIntervalMs(int intervalMs);

// After OK: intervalMs and Talk/Time take the seconds; the result is the timer's new interval.
int ApplyIntervalSeconds(CompanionSettings& settings, ProfileStore& store, int seconds);

}  // namespace wordkit

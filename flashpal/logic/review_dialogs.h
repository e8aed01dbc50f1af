// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/integer_entry.h"
#include "seams/profile_store.h"

namespace wordkit {

// The fields of the review order's two dialogs: the desired recall, 70 to 97 %, and the new
// words a day, 0 to 1000.
IntegerEntry CheckRetentionEntry(std::u16string_view text);
IntegerEntry CheckNewWordsEntry(std::u16string_view text);

// After OK: the setting and its profile key take the value.
void ApplyRetentionPercent(CompanionSettings& settings, ProfileStore& store, int percent);
void ApplyNewWordsPerDay(CompanionSettings& settings, ProfileStore& store, int words);

}  // namespace wordkit

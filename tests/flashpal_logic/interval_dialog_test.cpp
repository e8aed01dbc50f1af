// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/interval_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "flashpal/logic/settings_profile.h"
#include "tests/support/recording_profile_store.h"

namespace wordkit {
namespace {

using test_support::ProfileWrite;
using test_support::RecordingProfileStore;

TEST(IntervalDialog, OpensWithWholeSeconds) {
  const std::vector<std::pair<int, int>> cases = {{30000, 30}, {1500, 1}, {1999, 1},
                                                  {60000, 60}, {500, 0},  {0, 0}};
  for (const auto& [intervalMs, seconds] : cases) {
    EXPECT_EQ(IntervalDialogSeconds(intervalMs), seconds) << intervalMs;
  }
}

TEST(IntervalDialog, DefaultProfileShows30AndFiveSecondsAreStored) {
  RecordingProfileStore store;
  CompanionSettings settings;
  loadSettings(settings, store);
  const IntegerEntry entry = CheckIntervalEntry(u"5");
  ASSERT_EQ(IntervalDialogSeconds(settings.intervalMs), 30);
  ASSERT_TRUE(entry.value);

  EXPECT_EQ(ApplyIntervalSeconds(settings, store, *entry.value), 5000);
  EXPECT_EQ(settings.intervalMs, 5000);
  EXPECT_EQ(store.Writes(), (std::vector<ProfileWrite>{{"Talk", "Time", 5000}}));
}

TEST(IntervalDialog, HandEditedHalfSecondShowsZeroAndIsRefusedUnchanged) {
  RecordingProfileStore store;
  store.Set("Talk", "Time", 500);
  CompanionSettings settings;
  loadSettings(settings, store);
  ASSERT_EQ(IntervalDialogSeconds(settings.intervalMs), 0);
  const IntegerEntry entry = CheckIntervalEntry(u"0");  // OK without changing the field
  EXPECT_FALSE(entry.value);
  EXPECT_EQ(entry.message, u"Please enter an integer between 1 and 60.");
}

}  // namespace
}  // namespace wordkit

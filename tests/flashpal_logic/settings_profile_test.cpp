// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/settings_profile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/utf.h"
#include "flashpal/logic/character_startup.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/profile_keys.h"
#include "tests/support/bubble_profile_reads.h"
#include "tests/support/recording_profile_store.h"

namespace wordkit {
namespace {

using test_support::ProfileRead;
using test_support::ProfileWrite;
using test_support::RecordingProfileStore;

constexpr ScreenEdges kWorkArea{0, 0, 1280, 994};
constexpr PixelSize kBubble{300, 150};
constexpr PixelSize kCharacter{200, 300};

// What the character window and the bubble read while they are created.
struct StartedCompanion {
  ScreenPoint characterAt;
  BubbleStart bubble;
};

StartedCompanion StartCompanion(CompanionSettings& settings, ProfileStore& store) {
  StartedCompanion started;
  started.characterAt = StartCharacterWindow(settings, store, kWorkArea, kCharacter, true, [&] {
                          started.bubble = LoadBubbleSettings(settings, store, kBubble, kCharacter);
                        }).placed;
  return started;
}

TEST(SettingsProfile, EmptyProfileGivesEveryDefault) {
  RecordingProfileStore store;
  CompanionSettings settings;
  const StartedCompanion started = StartCompanion(settings, store);

  EXPECT_EQ(started.characterAt, (ScreenPoint{1080, 694}));
  EXPECT_EQ(settings.topMost, 0);
  EXPECT_EQ(settings.characterHidden, 0);
  EXPECT_EQ(started.bubble.position, (ScreenPoint{780, 694}));  // touching the character
  EXPECT_EQ(ToUtf8(started.bubble.notePath), "notebook.note");
  EXPECT_EQ(settings.level, 2);
  EXPECT_EQ(settings.intervalMs, 30000);
  EXPECT_EQ(settings.randomOrder, 0);
  EXPECT_EQ(settings.bubbleRandomPlace, 0);
  EXPECT_EQ(settings.alpha, 192);
  EXPECT_EQ(settings.webFind, 0);
  // The bubble's own read falls back to hidden; showing it writes 0 right after.
  EXPECT_EQ(settings.bubbleHidden, 1);
  EXPECT_EQ(settings.bubbleRect, (WindowRect{0, 0, 300, 150}));
  EXPECT_EQ(settings.characterSize, kCharacter);
  EXPECT_TRUE(store.Writes().empty());
}

// Start-up reads the settings, then the character window's keys; the bubble, shown because
// Talk/Hide is 0, reads its own keys afresh before the character's Hide is read.
TEST(SettingsProfile, StartUpReadsTheKeysInOrder) {
  RecordingProfileStore store;
  store.Set("Talk", "Hide", 0);
  CompanionSettings settings;
  StartCompanion(settings, store);
  std::vector<ProfileRead> expected = {
      {"Talk", "WebFind"},
      {"Talk", "Level"},
      {"Talk", "Time"},
      {"Talk", "Random"},
      {"Talk", "Talk_Posiont_Random"},
      {"Character", "TopMost"},
      {"Character", "Pos_X"},
      {"Character", "Pos_Y"},
      {"Talk", "Hide"},
  };
  const std::vector<ProfileRead> bubble = test_support::BubbleCreationReads();
  expected.insert(expected.end(), bubble.begin(), bubble.end());
  expected.push_back({"Character", "Hide"});  // back in the character window's creation
  EXPECT_EQ(store.Reads(), expected);
}

// A stored position at the integer limits is taken in before anything is added to it; one that
// leaves the bubble partly or wholly out of the work area (stored on a larger screen) brings it
// wholly in, beside the character when it would land on it; one inside stays, over the
// character too (the placement dialog's bottom-right corner is there).
TEST(SettingsProfile, StoredBubblePositionsEndWhereTheBubbleCanBeSeen) {
  struct Case {
    const char* name;
    std::int32_t x, y;
    ScreenPoint character;
    ScreenPoint position;
  };
  const Case cases[] = {
      {"far bottom-right, the character at the left end",
       INT32_MAX,
       INT32_MAX,
       {0, 694},
       {980, 844}},
      {"far top-left", INT32_MIN, INT32_MIN, {1080, 694}, {0, 0}},
      {"beyond the farthest", kFarthestStoredCoordinate + 1, 12, {1080, 694}, {980, 12}},
      {"far left and up", -5000, -5000, {1080, 694}, {0, 0}},
      {"from a larger screen, onto the character: beside it", 2400, 1500, {1080, 694}, {780, 844}},
      {"onto the character at the left end: right of it", -400, 900, {0, 694}, {200, 844}},
      {"partly off at the bottom-right", 1279, 993, {0, 694}, {980, 844}},
      {"partly off at the left", -299, 12, {1080, 694}, {0, 12}},
      {"inside stays", 12, 12, {1080, 694}, {12, 12}},
      {"inside over the character stays", 980, 844, {1080, 694}, {980, 844}},
  };
  for (const Case& c : cases) {
    RecordingProfileStore store;
    store.Set("Talk", "Pos_X", c.x);
    store.Set("Talk", "Pos_Y", c.y);
    CompanionSettings settings;
    settings.workArea = {0, 0, 1280, 994};
    settings.characterPlace = c.character;
    const BubbleStart bubble = LoadBubbleSettings(settings, store, {300, 150}, {200, 300});
    EXPECT_EQ(bubble.position, c.position) << c.name;
  }
}

TEST(SettingsProfile, StoredValuesAreTheOnesInForce) {
  RecordingProfileStore store;
  store.Set("Character", "TopMost", 1);
  store.Set("Talk", "Alpha", 300);
  store.Set("Talk", "Pos_X", 12);
  store.Set("Talk", "Pos_Y", 34);
  store.Set("Talk", "Level", 3);
  store.Set("Talk", "Time", 5000);
  store.Set("Talk", "Random", 1);
  store.Set("Talk", "Talk_Posiont_Random", 1);
  store.Set("Talk", "WebFind", 2);
  // The bubble's Hide shares its name with the character's; each has its own section.
  store.Set("Character", "Hide", 1);
  store.Set("Talk", "Hide", 0);
  store.SetString("Talk", "NoteFile", u"/home/me/단어.note");
  CompanionSettings settings;
  const StartedCompanion started = StartCompanion(settings, store);

  EXPECT_EQ(settings.topMost, 1);
  EXPECT_EQ(settings.characterHidden, 1);
  EXPECT_EQ(settings.bubbleHidden, 0);
  EXPECT_EQ(OpacityByte(settings.alpha), 44);
  EXPECT_EQ(started.bubble.position, (ScreenPoint{12, 34}));
  EXPECT_EQ(settings.level, 3);
  EXPECT_EQ(settings.intervalMs, 5000);
  EXPECT_EQ(settings.randomOrder, 1);
  EXPECT_EQ(settings.bubbleRandomPlace, 1);
  EXPECT_EQ(settings.webFind, 2);
  EXPECT_EQ(ToUtf8(started.bubble.notePath), "/home/me/단어.note");
}

TEST(SettingsProfile, ExitWritesExactlyTheEightKeysInOrder) {
  RecordingProfileStore store;
  CompanionSettings settings;
  settings.characterHidden = 1;
  settings.topMost = 1;
  settings.bubbleHidden = 0;
  settings.webFind = 2;
  settings.level = 1;
  settings.intervalMs = 7000;
  settings.randomOrder = 1;
  settings.bubbleRandomPlace = 1;
  settings.alpha = 10;
  settings.bubbleRect = {5, 6, 300, 150};
  saveSettingsOnExit(settings, store);
  const std::vector<ProfileWrite> expected = {
      {"Character", "Hide", 1}, {"Character", "TopMost", 1},
      {"Talk", "Hide", 0},      {"Talk", "WebFind", 2},
      {"Talk", "Level", 1},     {"Talk", "Time", 7000},
      {"Talk", "Random", 1},    {"Talk", "Talk_Posiont_Random", 1},
  };
  EXPECT_EQ(store.Writes(), expected);
}

TEST(SettingsProfile, ARunWithTheBubbleHiddenWritesTheLoadedValuesBack) {
  RecordingProfileStore store;
  store.Set("Talk", "Hide", 1);
  store.Set("Talk", "Time", 5000);
  store.Set("Talk", "Level", 0);
  store.Set("Talk", "Random", 1);
  store.Set("Talk", "Talk_Posiont_Random", 1);
  store.Set("Talk", "WebFind", 1);
  CompanionSettings settings;
  StartCompanion(settings, store);
  saveSettingsOnExit(settings, store);
  const std::vector<ProfileWrite> expected = {
      {"Character", "Hide", 0}, {"Character", "TopMost", 0},
      {"Talk", "Hide", 1},      {"Talk", "WebFind", 1},
      {"Talk", "Level", 0},     {"Talk", "Time", 5000},
      {"Talk", "Random", 1},    {"Talk", "Talk_Posiont_Random", 1},
  };
  EXPECT_EQ(store.Writes(), expected);
}

}  // namespace
}  // namespace wordkit

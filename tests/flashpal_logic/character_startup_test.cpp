// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/character_startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "flashpal/logic/dictionary_state.h"
#include "tests/support/recording_profile_store.h"

namespace wordkit {
namespace {

using test_support::RecordingProfileStore;

constexpr ScreenEdges kWorkArea{0, 0, 1280, 994};
constexpr PixelSize kCharacter{200, 300};

struct StartCase {
  const char* name;
  std::optional<int> posX, posY, topMost, talkHide, characterHide;
  bool notificationArea;
  ScreenPoint placed;
  bool topMostAfter;
  bool bubbleShown;
  int characterHidden;
};

class CharacterStartup : public ::testing::TestWithParam<StartCase> {};

TEST_P(CharacterStartup, ReadsThePlaceAndWhatToShow) {
  const StartCase& c = GetParam();
  RecordingProfileStore store;
  const auto put = [&store](const char* section, const char* key, std::optional<int> value) {
    if (value) {
      store.Set(section, key, *value);
    }
  };
  put("Character", "Pos_X", c.posX);
  put("Character", "Pos_Y", c.posY);
  put("Character", "TopMost", c.topMost);
  put("Talk", "Hide", c.talkHide);
  put("Character", "Hide", c.characterHide);
  store.Set("Talk", "Level", 1);
  CompanionSettings settings;
  settings.characterHidden = -1;  // to see that Character/Hide is read after the bubble
  bool bubbleShown = false;
  const CharacterWindowStart start =
      StartCharacterWindow(settings, store, kWorkArea, kCharacter, c.notificationArea, [&] {
        bubbleShown = true;
        // The bubble is made once the record holds the work area and the loaded settings.
        EXPECT_EQ(settings.workArea, kWorkArea);
        EXPECT_EQ(settings.level, 1);
        EXPECT_EQ(settings.characterHidden, -1);
      });
  EXPECT_EQ(start.placed, c.placed);
  EXPECT_EQ(start.topMost, c.topMostAfter);
  EXPECT_EQ(settings.topMost, c.topMostAfter ? 1 : 0);
  EXPECT_EQ(bubbleShown, c.bubbleShown);
  EXPECT_EQ(settings.characterHidden, c.characterHidden);
  EXPECT_EQ(start.hideBeforeFirstPaint, c.characterHidden != 0);
  EXPECT_TRUE(store.Writes().empty());  // showing the bubble writes Talk/Hide, not the reads
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, CharacterStartup,
    ::testing::Values(
        StartCase{"EmptyProfile", {}, {}, {}, {}, {}, true, {1080, 694}, false, true, 0},
        StartCase{"PastTheRightEdge", 5000, {}, {}, {}, {}, true, {1080, 694}, false, true, 0},
        StartCase{
            "TopAlwaysOnTheBottomEdge", 300, 100, {}, {}, {}, true, {300, 694}, false, true, 0},
        StartCase{"LeftOfTheScreen", -50, {}, {}, {}, {}, true, {0, 694}, false, true, 0},
        StartCase{"TopMost", {}, {}, 1, {}, {}, true, {1080, 694}, true, true, 0},
        StartCase{"BubbleHidden", {}, {}, {}, 1, {}, true, {1080, 694}, false, false, 0},
        StartCase{"CharacterHidden", {}, {}, {}, {}, 1, true, {1080, 694}, false, true, 1},
        // Without a notification area only the character leads back to the menu.
        StartCase{"CharacterHiddenWithoutNotificationArea",
                  {},
                  {},
                  {},
                  1,
                  1,
                  false,
                  {1080, 694},
                  false,
                  false,
                  0}),
    [](const ::testing::TestParamInfo<StartCase>& row) { return std::string(row.param.name); });

TEST(WorkAreaEdges, RightAndBottomLieJustOutside) {
  EXPECT_EQ(EdgesOf(WindowRect{0, 0, 1920, 1080}), (ScreenEdges{0, 0, 1920, 1080}));
  EXPECT_EQ(EdgesOf(WindowRect{0, 0, 1280, 994}), (ScreenEdges{0, 0, 1280, 994}));
  EXPECT_EQ(EdgesOf(WindowRect{1920, 24, 1280, 1000}), (ScreenEdges{1920, 24, 3200, 1024}));
}

class FakeDictionary final : public DictionaryNavigator {
 public:
  void Navigate(const std::string& address) override { visited.push_back(address); }
  std::vector<std::string> visited;
  DictionaryWindowAnchor anchor{*this};
};

TEST(DictionaryState, CreatedReadsWebFindOpenedFollowsClosedStops) {
  RecordingProfileStore store;
  store.Set("Talk", "WebFind", 1);
  CompanionSettings settings;
  FakeDictionary first;
  DictionaryWindowCreated(settings, store);
  EXPECT_EQ(settings.webFind, 1);
  EXPECT_EQ(settings.dictionaryOpen, 0);
  DictionaryWindowOpened(settings, first.anchor);
  EXPECT_EQ(settings.dictionaryOpen, 1);
  EXPECT_TRUE(settings.dictionaryWindow.Navigate("a"));

  store.Set("Talk", "WebFind", 0);  // changed from outside meanwhile
  FakeDictionary second;
  DictionaryWindowCreated(settings, store);
  EXPECT_EQ(settings.webFind, 0);
  DictionaryWindowOpened(settings, second.anchor);
  EXPECT_TRUE(settings.dictionaryWindow.Navigate("b"));
  EXPECT_EQ(first.visited, (std::vector<std::string>{"a"}));
  EXPECT_EQ(second.visited, (std::vector<std::string>{"b"}));

  DictionaryWindowClosed(settings);
  EXPECT_EQ(settings.dictionaryOpen, 0);
  EXPECT_TRUE(store.Writes().empty());
}

}  // namespace
}  // namespace wordkit

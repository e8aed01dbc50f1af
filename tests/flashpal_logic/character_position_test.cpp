// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/character_position.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/recording_profile_store.h"

namespace wordkit {
namespace {

constexpr ScreenEdges kWorkArea{0, 0, 1280, 994};
constexpr PixelSize kPicture{200, 300};

struct StartCase {
  const char* name;
  std::optional<int> posX;
  std::optional<int> posY;
  ScreenPoint expected;
};

// Where the window stands after the start-up move: stored place, clamped, then the rule.
TEST(CharacterStart, StandsOnTheBottomEdgeWhateverTheProfileSays) {
  const std::vector<StartCase> cases = {
      {"empty profile: bottom-right corner", {}, {}, {1080, 694}},
      {"Pos_X far right", 5000, {}, {1080, 694}},
      {"Pos_X past the right edge by a little", 1200, {}, {1080, 694}},
      {"Pos_X inside", 300, {}, {300, 694}},
      {"Pos_X left of the screen", -50, {}, {0, 694}},
      {"Pos_Y high up", {}, 100, {1080, 694}},
      {"Pos_Y far below", {}, 5000, {1080, 694}},
      {"extreme values", 2147483647, -2147483647 - 1, {1080, 694}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::RecordingProfileStore store;
    if (c.posX) {
      store.Set("Character", "Pos_X", *c.posX);
    }
    if (c.posY) {
      store.Set("Character", "Pos_Y", *c.posY);
    }
    const ScreenPoint start = ReadCharacterStart(store, kWorkArea, kPicture);
    EXPECT_EQ(ApplyPositionRule(start, kPicture, kWorkArea), c.expected);
    EXPECT_TRUE(store.Writes().empty());
  }
}

TEST(CharacterStart, PullsBackOnlyPastTheRightOrBottomEdge) {
  EXPECT_EQ(ClampCharacterStart({5000, 5000}, kWorkArea, kPicture), (ScreenPoint{1080, 694}));
  EXPECT_EQ(ClampCharacterStart({1280, 994}, kWorkArea, kPicture), (ScreenPoint{1280, 994}));
  EXPECT_EQ(ClampCharacterStart({-7, 100}, kWorkArea, kPicture), (ScreenPoint{-7, 100}));
}

struct RuleCase {
  const char* name;
  ScreenPoint requested;
  PixelSize present;
  ScreenPoint expected;
};

TEST(PositionRule, KeepsTheCharacterOnTheBottomEdge) {
  const std::vector<RuleCase> cases = {
      {"drag sideways", {500, 694}, kPicture, {500, 694}},
      {"drag past the left edge", {-300, 694}, kPicture, {0, 694}},
      {"drag past the right edge", {1250, 694}, kPicture, {1080, 694}},
      {"drag up", {500, 10}, kPicture, {500, 694}},
      {"drag down", {500, 1500}, kPicture, {500, 694}},
      {"a resize uses the present size", {500, 0}, {200, 100}, {500, 894}},
      {"wider than the work area: the right edge wins", {0, 0}, {1400, 300}, {-120, 694}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyPositionRule(c.requested, c.present, kWorkArea), c.expected);
  }
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_random.h"

namespace wordkit {
namespace {

struct PlacementCase {
  const char* name;
  PlacementChoice choice;
  PixelSize bubble;
  ScreenPoint expected;
  bool random = false;
};

TEST(ComputePlacement, EveryChoiceOnTheReferenceScreen) {
  constexpr int kRight = 1280;
  constexpr int kBottom = 984;
  constexpr PixelSize kCharacter{200, 250};
  constexpr ScreenPoint kStart{33, 44};
  const std::vector<PlacementCase> cases = {
      {"top left", PlacementChoice::TopLeft, {300, 150}, {0, 0}},
      {"top right", PlacementChoice::TopRight, {300, 150}, {980, 0}},
      {"bottom left", PlacementChoice::BottomLeft, {300, 150}, {0, 834}},
      {"bottom right", PlacementChoice::BottomRight, {300, 150}, {980, 834}},
      {"centre", PlacementChoice::Centre, {300, 150}, {490, 417}},
      {"centre of an odd span rounds down", PlacementChoice::Centre, {301, 151}, {489, 416}},
      {"centre of a bubble wider than the screen rounds down",
       PlacementChoice::Centre,
       {1285, 989},
       {-3, -3}},
      {"beside the character", PlacementChoice::BesideCharacter, {300, 150}, {780, 734}},
      {"random keeps the last place", PlacementChoice::Random, {300, 150}, kStart, true},
      {"no choice keeps the last place", PlacementChoice::None, {300, 150}, kStart},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Placement placement =
        ComputePlacement(c.choice, kStart, kRight, kBottom, c.bubble, kCharacter);
    EXPECT_EQ(placement.position, c.expected);
    EXPECT_EQ(placement.random, c.random);
  }
}

struct RandomCase {
  const char* name;
  PixelSize bubble;
  std::vector<int> draws;
  ScreenPoint expected;
};

TEST(RandomPlacement, DrawsXThenYInsideTheWorkArea) {
  const std::vector<RandomCase> cases = {
      {"plain draws", {300, 150}, {1000, 900}, {20, 66}},
      {"largest draw stays inside", {300, 150}, {32767, 32767}, {32767 % 980, 32767 % 834}},
      {"draw of a whole span is the left edge", {300, 150}, {980, 834}, {0, 0}},
      {"bubble as wide as the work area", {1280, 150}, {1000, 900}, {0, 66}},
      {"bubble as tall as the work area", {300, 984}, {1000, 900}, {20, 0}},
      {"bubble larger than the work area", {1500, 1000}, {1000, 900}, {0, 0}},
  };
  for (const RandomCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ScriptedRandom random(c.draws);
    EXPECT_EQ(RandomPlacement(1280, 984, c.bubble, random), c.expected);
    EXPECT_EQ(random.DrawCount(), 2u);
  }
}

TEST(Opacity, OnlyTheLowEightBitsApply) {
  const std::vector<std::pair<int, int>> cases = {{192, 192}, {0, 0},    {255, 255},
                                                  {256, 0},   {300, 44}, {-1, 255}};
  for (const auto& [stored, applied] : cases) {
    EXPECT_EQ(OpacityByte(stored), applied) << stored;
  }
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/area_fit.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <span>

namespace wordkit {
namespace {

// A 1280 x 1024 screen with a 24-pixel panel at its top.
constexpr AreaEdges kArea{0, 24, 1280, 1024};

TEST(AreaFit, MovesAWindowIntoTheAreaAsLittleAsPossible) {
  struct Case {
    const char* name;
    AreaPoint from;
    int width, height;
    AreaPoint to;
  };
  const Case cases[] = {
      {"inside stays", {100, 200}, 452, 625, {100, 200}},
      {"title bar under the panel", {0, 0}, 452, 625, {0, 24}},
      {"past the bottom-right corner", {1100, 900}, 452, 625, {828, 399}},
      {"left of the screen", {-500, 300}, 452, 625, {0, 300}},
      {"wider than the area keeps its left edge on the area's", {300, 100}, 1500, 625, {0, 100}},
      {"taller than the area keeps its top edge on the area's", {300, 700}, 452, 1200, {300, 24}},
      {"near the integer limits", {INT_MAX, INT_MIN}, 452, 625, {828, 24}},
      {"far below the integer limits", {INT_MIN, INT_MAX}, INT_MAX, 625, {0, 399}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitInside(c.from, c.width, c.height, kArea), c.to) << c.name;
  }
}

TEST(AreaFit, TellsAWindowThatShowsNothingInTheArea) {
  struct Case {
    const char* name;
    AreaPoint at;
    bool outside;
  };
  const Case cases[] = {
      {"inside", {100, 200}, false},
      {"one pixel in at the right", {1279, 200}, false},
      {"just past the right edge", {1280, 200}, true},
      {"just above the top edge", {100, 24 - 150}, true},
      {"one pixel into the top", {100, 24 - 149}, false},
      {"from a larger screen", {2400, 1500}, true},
      {"near the integer limits", {INT_MAX, INT_MAX}, true},
      {"left of the screen", {-300, 200}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WhollyOutside(c.at, 300, 150, kArea), c.outside) << c.name;
  }
}

// 800 x 600 with a 30-pixel panel at the bottom.
constexpr AreaEdges kSmall{0, 0, 800, 570};

TEST(AreaFit, ShrinksAWindowLargerThanTheArea) {
  struct Case {
    const char* name;
    AreaRect wanted;
    AreaEdges area;
    AreaRect fitted;
  };
  const Case cases[] = {
      {"the editor where it fits", {0, 0, 520, 750}, {0, 0, 2560, 1410}, {0, 0, 520, 750}},
      {"the editor on a small screen is shortened", {0, 0, 520, 750}, kSmall, {0, 0, 520, 570}},
      {"under a panel at the top", {0, 0, 520, 750}, {0, 24, 1280, 1024}, {0, 24, 520, 750}},
      {"wider and taller than the area", {50, 50, 1000, 900}, kSmall, {0, 0, 800, 570}},
      {"inside keeps its place", {100, 40, 452, 530}, kSmall, {100, 40, 452, 530}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitRectInside(c.wanted, c.area), c.fitted) << c.name;
  }
}

TEST(AreaFit, CascadesWindowsATitleBarApartAndWrapsToTheCorner) {
  struct Case {
    const char* name;
    AreaPoint origin;
    int index;
    int width, height;
    AreaEdges area;
    AreaPoint corner;
  };
  // Dictionary windows of 452 x 530 (shrunk to a small screen) and of 452 x 628, 25 apart.
  const Case cases[] = {
      {"the first at the origin", {0, 60}, 0, 452, 628, kArea, {0, 60}},
      {"the third two steps on", {0, 60}, 2, 452, 628, kArea, {50, 110}},
      {"the last that fits", {0, 60}, 13, 452, 628, kArea, {325, 385}},
      {"the next goes back to the corner", {0, 60}, 14, 452, 628, kArea, {0, 24}},
      {"and steps on from there", {0, 60}, 15, 452, 628, kArea, {25, 49}},
      {"round and round", {0, 60}, 14 + 15 * 3 + 1, 452, 628, kArea, {25, 49}},
      {"an origin too low comes up first", {0, 500}, 0, 452, 628, kArea, {0, 396}},
      {"from there no step fits: the corner", {0, 500}, 1, 452, 628, kArea, {0, 24}},
      {"as tall as the area: always the corner", {0, 40}, 3, 452, 570, kSmall, {0, 0}},
      {"one step of room on a small screen", {0, 0}, 1, 452, 545, kSmall, {25, 25}},
      {"and then back", {0, 0}, 2, 452, 545, kSmall, {0, 0}},
  };
  for (const Case& c : cases) {
    const AreaPoint corner = CascadeInside(c.origin, c.index, 25, c.width, c.height, c.area);
    EXPECT_EQ(corner, c.corner) << c.name;
    EXPECT_FALSE(corner.x + c.width > c.area.right || corner.y + c.height > c.area.bottom)
        << c.name << ": out of the area";
  }
}

TEST(AreaFit, FindsTheBandBesideTheWindowsToKeepClear) {
  // The character in the bottom-right corner and its bubble beside it, on 1280 x 994.
  constexpr AreaEdges kDesk{0, 0, 1280, 994};
  const AreaRect corner[] = {{1160, 834, 120, 160}, {800, 834, 360, 160}};
  const AreaRect leftEnd[] = {{0, 834, 120, 160}, {120, 834, 360, 160}};
  const AreaRect middle[] = {{500, 834, 120, 160}, {140, 834, 360, 160}};
  const AreaRect smallCorner[] = {{680, 410, 120, 160}, {320, 410, 360, 160}};
  struct Case {
    const char* name;
    std::span<const AreaRect> clear;
    int width, height;
    AreaEdges area;
    std::optional<AreaEdges> band;
  };
  const Case cases[] = {
      {"nothing to keep clear: the whole area", {}, 452, 628, kDesk, kDesk},
      {"left of the bubble", corner, 452, 628, kDesk, AreaEdges{0, 0, 800, 994}},
      {"right of them at the left end", leftEnd, 452, 628, kDesk, AreaEdges{480, 0, 1280, 994}},
      {"above them when neither side has room", middle, 700, 628, kDesk,
       AreaEdges{0, 0, 1280, 834}},
      {"no room on a small screen", smallCorner, 452, 545, kSmall, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BandBeside(c.clear, c.width, c.height, c.area), c.band) << c.name;
  }
}

}  // namespace
}  // namespace wordkit

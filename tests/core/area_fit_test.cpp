// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/area_fit.h"

#include <gtest/gtest.h>

#include <climits>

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

}  // namespace
}  // namespace wordkit

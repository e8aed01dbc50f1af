// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "flashpal/logic/mark_place.h"

namespace wordkit {
namespace {

PictureShape Shape(PixelSize size, const std::function<bool(int, int)>& shown) {
  PictureShape shape;
  shape.size = size;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      shape.shown.push_back(shown(x, y));
    }
  }
  return shape;
}

TEST(MarkPlaceTest, TheMarkGoesHighestThenFarthestRightWhollyInsideTheShape) {
  struct Case {
    const char* name;
    PictureShape shape;
    PixelSize mark;
    std::optional<ScreenPoint> place;
  };
  const std::vector<Case> cases = {
      {"a full picture",
       Shape({100, 60}, [](int, int) { return true; }),
       {20, 10},
       ScreenPoint{76, 4}},
      {"a border of see-through pixels",
       Shape({100, 60}, [](int x, int y) { return x >= 5 && x < 90 && y >= 8; }),
       {20, 10},
       ScreenPoint{66, 12}},
      // A notch out of the top right corner: beside it the mark would leave the right half.
      {"a notch in the corner",
       Shape({100, 60}, [](int x, int y) { return !(x >= 70 && y < 20); }),
       {20, 10},
       ScreenPoint{76, 24}},
      // A tail on the right too narrow for the mark is passed over.
      {"a narrow tail",
       Shape({100, 60}, [](int x, int y) { return x < 80 || (y >= 10 && y < 14); }),
       {20, 10},
       ScreenPoint{56, 4}},
      {"a mark larger than the shape",
       Shape({30, 30}, [](int, int) { return true; }),
       {40, 10},
       std::nullopt},
      {"room only in the left half",
       Shape({100, 60}, [](int x, int) { return x < 40; }),
       {20, 10},
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceMarkInShape(c.shape, c.mark, 4), c.place) << c.name;
  }
}

}  // namespace
}  // namespace wordkit

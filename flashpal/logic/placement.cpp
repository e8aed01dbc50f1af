// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/placement.h"

namespace wordkit {
namespace {

// Half of a value, rounded towards minus infinity (a bubble wider than the screen gives a
// negative span).
int FloorHalf(std::int64_t value) {
  return static_cast<int>(value / 2 - (value % 2 < 0 ? 1 : 0));
}

int DrawBelow(std::int64_t span, RandomSource& random) {
  const int draw = random.Draw();
  return span > 0 ? static_cast<int>(draw % span) : 0;
}

}  // namespace

Placement ComputePlacement(PlacementChoice choice, ScreenPoint start, int right, int bottom,
                           PixelSize bubble, PixelSize character) {
  const int farX = right - bubble.width;
  const int farY = bottom - bubble.height;
  switch (choice) {
    case PlacementChoice::TopLeft:
      return {{0, 0}};
    case PlacementChoice::TopRight:
      return {{farX, 0}};
    case PlacementChoice::BottomLeft:
      return {{0, farY}};
    case PlacementChoice::BottomRight:
      return {{farX, farY}};
    case PlacementChoice::Centre:
      return {{FloorHalf(std::int64_t{right} - bubble.width),
               FloorHalf(std::int64_t{bottom} - bubble.height)}};
    case PlacementChoice::Random:
      return {start, true};
    case PlacementChoice::BesideCharacter:
      return {{right - character.width - bubble.width, bottom - character.height}};
    case PlacementChoice::None:
      break;
  }
  return {start};
}

ScreenPoint RandomPlacement(int right, int bottom, PixelSize bubble, RandomSource& random) {
  ScreenPoint place;
  place.x = DrawBelow(std::int64_t{right} - bubble.width, random);
  place.y = DrawBelow(std::int64_t{bottom} - bubble.height, random);
  return place;
}

}  // namespace wordkit

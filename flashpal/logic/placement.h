// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "flashpal/logic/random_source.h"
#include "flashpal/logic/screen_geometry.h"

namespace wordkit {

// The placement dialog's radio buttons, by control id; None when no button is selected.
enum class PlacementChoice {
  None = 0,
  TopLeft = 1012,
  Centre = 1013,
  TopRight = 1014,
  BottomLeft = 1015,
  BottomRight = 1016,
  Random = 1017,
  BesideCharacter = 1018,
};

struct Placement {
  ScreenPoint position;
  bool random = false;  // the bubble is to move to a random place on every timed word
};

// The bubble's top-left corner for a choice, from the work area's right and bottom edges and the
// two picture sizes. Halves are rounded down. Random and None keep the start position; Random
// also sets the random flag. Beside the character assumes it stands in its default place.
Placement ComputePlacement(PlacementChoice choice, ScreenPoint start, int right, int bottom,
                           PixelSize bubble, PixelSize character);

// A random top-left corner that keeps the bubble inside the work area's right and bottom edges:
// x from the first draw, y from the second. On an axis where the bubble is not smaller than the
// work area there is no such place and that coordinate is 0 (the draw is still taken, so the
// other coordinate comes from the same draw as usual).
ScreenPoint RandomPlacement(int right, int bottom, PixelSize bubble, RandomSource& random);

// The opacity actually applied for a stored alpha: its low 8 bits (300 acts as 44).
inline std::uint8_t OpacityByte(int alpha) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(alpha) & 0xFFu);
}

}  // namespace wordkit

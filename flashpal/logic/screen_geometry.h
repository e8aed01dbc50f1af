// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace wordkit {

// Screen coordinates in pixels, y growing downwards.

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle by its corner and size.
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// A rectangle by its four edges; right and bottom lie just outside it.
struct ScreenEdges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ScreenEdges&, const ScreenEdges&) = default;
};

// How far off the screen a stored position may lie. A hand-edited profile's value beyond it
// counts as this, before anything is added to it, so that no sum of a position and a window's
// size can overflow (32-bit edges such as 2147483647 would).
inline constexpr int kFarthestStoredCoordinate = 1 << 24;

constexpr ScreenPoint ClampStoredPosition(ScreenPoint stored) {
  return {std::clamp(stored.x, -kFarthestStoredCoordinate, kFarthestStoredCoordinate),
          std::clamp(stored.y, -kFarthestStoredCoordinate, kFarthestStoredCoordinate)};
}

// The edges of a rectangle given by its corner and size: right and bottom just outside it.
constexpr ScreenEdges EdgesOf(const WindowRect& rect) {
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "flashpal/logic/screen_geometry.h"

namespace wordkit {

// A picture's shape: which of its pixels are shown (not see-through), row by row.
struct PictureShape {
  PixelSize size;
  std::vector<bool> shown;  // size.width * size.height, row after row
  bool Shown(int x, int y) const {
    return x >= 0 && y >= 0 && x < size.width && y < size.height &&
           shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                 static_cast<std::size_t>(x)];
  }
};

// Where a mark of `mark` pixels goes in the shape: the highest place in the picture's right
// half, and there the farthest right, at which the mark and `margin` pixels around it lie
// wholly inside the shape. Nothing when the shape has no such place.
std::optional<ScreenPoint> PlaceMarkInShape(const PictureShape& shape, PixelSize mark, int margin);

}  // namespace wordkit

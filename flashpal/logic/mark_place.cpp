// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/mark_place.h"

#include <cstdint>

namespace wordkit {

std::optional<ScreenPoint> PlaceMarkInShape(const PictureShape& shape, PixelSize mark, int margin) {
  const int width = shape.size.width;
  const int height = shape.size.height;
  const int boxWidth = mark.width + 2 * margin;
  const int boxHeight = mark.height + 2 * margin;
  if (boxWidth > width || boxHeight > height || mark.width <= 0 || mark.height <= 0) {
    return std::nullopt;
  }
  // Shown pixels above and left of each point, so that any box is counted in four looks.
  const auto stride = static_cast<std::size_t>(width) + 1;
  std::vector<std::int32_t> sums(stride * (static_cast<std::size_t>(height) + 1), 0);
  auto sum = [&](int x, int y) -> std::int32_t& {
    return sums[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < height; ++y) {
    std::int32_t row = 0;
    for (int x = 0; x < width; ++x) {
      row += shape.Shown(x, y) ? 1 : 0;
      sum(x + 1, y + 1) = sum(x + 1, y) + row;
    }
  }
  auto shownIn = [&](int left, int top) {
    const int right = left + boxWidth;
    const int bottom = top + boxHeight;
    return sum(right, bottom) - sum(right, top) - sum(left, bottom) + sum(left, top);
  };
  const int full = boxWidth * boxHeight;
  for (int top = 0; top + boxHeight <= height; ++top) {
    for (int left = width - boxWidth; left >= width / 2; --left) {
      if (shownIn(left, top) == full) {
        return ScreenPoint{left + margin, top + margin};
      }
    }
  }
  return std::nullopt;
}

}  // namespace wordkit

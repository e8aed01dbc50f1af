// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/area_fit.h"

#include <algorithm>
#include <cstdint>

namespace wordkit {
namespace {

int FitAxis(int start, int length, int low, int high) {
  const std::int64_t last = std::int64_t{high} - std::max(length, 0);
  const std::int64_t fitted = std::max<std::int64_t>(std::min<std::int64_t>(start, last), low);
  return static_cast<int>(fitted);  // between low and start: an int
}

}  // namespace

AreaPoint FitInside(AreaPoint topLeft, int width, int height, const AreaEdges& area) {
  return {FitAxis(topLeft.x, width, area.left, area.right),
          FitAxis(topLeft.y, height, area.top, area.bottom)};
}

bool WhollyOutside(AreaPoint topLeft, int width, int height, const AreaEdges& area) {
  const std::int64_t right = std::int64_t{topLeft.x} + std::max(width, 0);
  const std::int64_t bottom = std::int64_t{topLeft.y} + std::max(height, 0);
  return right <= area.left || topLeft.x >= area.right || bottom <= area.top ||
         topLeft.y >= area.bottom;
}

}  // namespace wordkit

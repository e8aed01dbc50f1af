// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/area_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wordkit {
namespace {

int FitAxis(int start, int length, int low, int high) {
  const std::int64_t last = std::int64_t{high} - std::max(length, 0);
  const std::int64_t fitted = std::max<std::int64_t>(std::min<std::int64_t>(start, last), low);
  return static_cast<int>(fitted);  // between low and start: an int
}

std::int64_t Span(int low, int high) {
  return std::max<std::int64_t>(0, std::int64_t{high} - low);
}

// How many windows of `length` a cascade from `start` holds on one axis before it runs out.
std::int64_t Fitting(std::int64_t start, int length, int high, int step) {
  const std::int64_t room = std::int64_t{high} - std::max(length, 0) - start;
  return room < 0 ? 0 : 1 + (step > 0 ? room / step : std::numeric_limits<int>::max());
}

}  // namespace

AreaRect FitRectInside(const AreaRect& wanted, const AreaEdges& area) {
  const int width =
      static_cast<int>(std::min<std::int64_t>(wanted.width, Span(area.left, area.right)));
  const int height =
      static_cast<int>(std::min<std::int64_t>(wanted.height, Span(area.top, area.bottom)));
  const AreaPoint corner = FitInside({wanted.x, wanted.y}, width, height, area);
  return {corner.x, corner.y, width, height};
}

AreaPoint CascadeInside(AreaPoint origin, int index, int step, int width, int height,
                        const AreaEdges& area) {
  const AreaPoint start = FitInside(origin, width, height, area);
  step = std::max(step, 0);
  const auto fromStart = std::min(Fitting(start.x, width, area.right, step),
                                  Fitting(start.y, height, area.bottom, step));
  const auto fromCorner =
      std::max<std::int64_t>(1, std::min(Fitting(area.left, width, area.right, step),
                                         Fitting(area.top, height, area.bottom, step)));
  AreaPoint corner{area.left, area.top};
  std::int64_t steps = std::max(index, 0);
  if (steps < fromStart) {
    corner = start;
  } else {
    steps = (steps - fromStart) % fromCorner;
  }
  return {static_cast<int>(corner.x + steps * step), static_cast<int>(corner.y + steps * step)};
}

std::optional<AreaEdges> BandBeside(std::span<const AreaRect> clear, int width, int height,
                                    const AreaEdges& area) {
  if (clear.empty()) {
    return area;
  }
  AreaEdges taken{area.right, area.bottom, area.left, area.top};
  for (const AreaRect& rect : clear) {
    taken.left = std::min(taken.left, rect.x);
    taken.top = std::min(taken.top, rect.y);
    taken.right = std::max(taken.right, rect.x + rect.width);
    taken.bottom = std::max(taken.bottom, rect.y + rect.height);
  }
  const AreaEdges bands[] = {
      {area.left, area.top, std::min(taken.left, area.right), area.bottom},
      {std::max(taken.right, area.left), area.top, area.right, area.bottom},
      {area.left, area.top, area.right, std::min(taken.top, area.bottom)},
      {area.left, std::max(taken.bottom, area.top), area.right, area.bottom},
  };
  for (const AreaEdges& band : bands) {
    if (Span(band.left, band.right) >= width && Span(band.top, band.bottom) >= height) {
      return band;
    }
  }
  return std::nullopt;
}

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

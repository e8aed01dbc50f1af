// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>

namespace wordkit {

// An area of the screen by its edges; right and bottom lie just outside it.
struct AreaEdges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const AreaEdges&, const AreaEdges&) = default;
};

struct AreaPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const AreaPoint&, const AreaPoint&) = default;
};

// A window's rectangle: its top-left corner and size.
struct AreaRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const AreaRect&, const AreaRect&) = default;
};

// The top-left corner nearest to `topLeft` at which a window of width x height lies wholly in
// `area`. A window wider or taller than the area keeps its left or top edge on the area's, so
// that its title bar and its start stay in sight. Any int coordinates: nothing overflows.
AreaPoint FitInside(AreaPoint topLeft, int width, int height, const AreaEdges& area);

// Whether a window of width x height at `topLeft` shows no pixel inside `area`.
bool WhollyOutside(AreaPoint topLeft, int width, int height, const AreaEdges& area);

// The rectangle shrunk to the area's size where it is wider or taller, then moved into it as
// FitInside moves it: a window that fits keeps its size and, if inside, its place.
AreaRect FitRectInside(const AreaRect& wanted, const AreaEdges& area);

// The top-left corner of the window numbered `index` (0 the first) of a cascade of windows of
// width x height, each `step` pixels lower and further right than the one before, that starts
// at `origin` (brought inside the area first). A window that would run out of the area's right
// or bottom edge goes back to the area's top-left corner, and the cascade steps on from there.
// A window as large as the area stands at its top-left corner.
AreaPoint CascadeInside(AreaPoint origin, int index, int step, int width, int height,
                        const AreaEdges& area);

// The part of the area beside the windows to keep clear (`clear`, say a character and its
// bubble) that a window of width x height fits into: the band left of all of them, else right
// of them, else above them, else below them. None when the window fits in no such band.
std::optional<AreaEdges> BandBeside(std::span<const AreaRect> clear, int width, int height,
                                    const AreaEdges& area);

}  // namespace wordkit

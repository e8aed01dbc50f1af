// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// An area of the screen by its edges; right and bottom lie just outside it.
struct AreaEdges {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct AreaPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const AreaPoint&, const AreaPoint&) = default;
};

// The top-left corner nearest to `topLeft` at which a window of width x height lies wholly in
// `area`. A window wider or taller than the area keeps its left or top edge on the area's, so
// that its title bar and its start stay in sight. Any int coordinates: nothing overflows.
AreaPoint FitInside(AreaPoint topLeft, int width, int height, const AreaEdges& area);

// Whether a window of width x height at `topLeft` shows no pixel inside `area`.
bool WhollyOutside(AreaPoint topLeft, int width, int height, const AreaEdges& area);

}  // namespace wordkit

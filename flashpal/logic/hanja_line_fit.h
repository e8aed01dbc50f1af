// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wordkit {

// The bubble's line of Sino-Korean readings as it is drawn: in what size, on which lines.
struct FittedHanjaLine {
  int pointSize = 0;
  std::vector<std::u16string> lines;
  bool fits = true;  // false: even at the smallest size the lines are taller than the room
};

// How wide a text is at a size, and how tall a line of that size is, in pixels.
struct TextMeasure {
  std::function<int(int pointSize, std::u16string_view text)> width;
  std::function<int(int pointSize)> lineHeight;
};

// Fits "선생 — 先 선 · 生 생" into width × height: at the largest size from `largest` down to
// `smallest` at which it fits, on one line where it can, else broken between the kanji's parts.
// Every part stays whole on a line; the text is made no smaller than `smallest`, so where even
// that does not fit the lines run out of the height, never out of the width (unless one part
// alone is wider).
FittedHanjaLine FitHanjaLine(std::u16string_view text, int width, int height, int largest,
                             int smallest, const TextMeasure& measure);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wordkit {

enum class LineRole { Yomigana, Word, Meaning };

// One text the bubble draws by itself; the view points into the deck's entry table and stays
// valid until the deck is loaded again.
struct DeckLine {
  LineRole role = LineRole::Word;
  std::u16string_view text;
};

// Where the bubble draws each text: its top-left corner in the bubble and its size in points.
struct LineLayout {
  int x = 0;
  int y = 0;
  int pointSize = 0;
};

constexpr LineLayout LayoutOf(LineRole role) {
  switch (role) {
    case LineRole::Yomigana:
      return {10, 30, 14};
    case LineRole::Meaning:
      return {10, 115, 14};
    case LineRole::Word:
      break;
  }
  return {10, 55, 38};
}

// The Sino-Korean readings, when shown: a smaller line under the meaning, inside the bubble
// picture's 160 rows, so that the picture keeps its size.
inline constexpr LineLayout kHanjaLine{10, 137, 11};

// The font family of every text on the bubble.
inline constexpr std::u16string_view kBubbleFontFamily = u"gulim";

}  // namespace wordkit

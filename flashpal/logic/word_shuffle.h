// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "flashpal/logic/random_source.h"

namespace wordkit {

// One draw of the shuffle below for position i: 15-bit draws joined while the range below
// i + 1 needs more bits, in unsigned 32-bit arithmetic, taken mod (i + 1).
std::size_t ShufflePick(std::size_t i, RandomSource& random);

// Shuffles the words in place: for each position i from 1 upwards, the position ShufflePick
// gives is exchanged with i.
template <typename Word>
void ShuffleWords(std::vector<Word>& words, RandomSource& random) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::swap(words[i], words[ShufflePick(i, random)]);
  }
}

}  // namespace wordkit

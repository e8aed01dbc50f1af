#pragma once

#include <string>
#include <vector>

#include "flashpal/logic/random_source.h"

namespace wordkit {

// Shuffles the words in place: for each position i from 1 upwards, a draw r (15-bit draws joined
// while the range below i + 1 needs more bits, in unsigned 32-bit arithmetic) picks the position
// r mod (i + 1) to exchange with i.
void ShuffleWords(std::vector<std::u16string>& words, RandomSource& random);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "core/word_book.h"

namespace wordkit::bench {

// A word book that looks like a learner's: words of 1 to 6 kana or kanji, readings of 2 to 8
// kana, Korean meanings of 5 to 30 syllables with blanks between words, counts 1 to 50.
// The same seed gives the same book.
WordBook MakeRealisticBook(std::size_t words, unsigned seed = 1);

}  // namespace wordkit::bench

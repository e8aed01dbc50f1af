// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wordkit {

// The readings that a morphological dictionary gives a word written with kanji, in hiragana, and
// how it pronounces words.
class ReadingOffer {
 public:
  virtual ~ReadingOffer() = default;
  // Up to three readings, the likeliest first; more than one only where the analysis is unsure.
  // None for a word without kanji, for one the dictionary cannot read whole, and when there is
  // no dictionary.
  virtual std::vector<std::u16string> OfferReadings(std::u16string_view word) = 0;
  // The first of them, or empty.
  std::u16string OfferReading(std::u16string_view word) {
    std::vector<std::u16string> readings = OfferReadings(word);
    return readings.empty() ? std::u16string() : std::move(readings.front());
  }
  // The word in kana as it is said (long vowels as ー, the particle は as わ): `word` read as
  // `kana` where that is given, else as the dictionary reads it; `word` may be empty when only
  // the kana are known. Without a dictionary, or where it cannot read the text, `kana` as it is
  // (or the word, kanji and all, when no kana are given).
  virtual std::u16string Pronunciation(std::u16string_view word, std::u16string_view kana) = 0;
};

}  // namespace wordkit

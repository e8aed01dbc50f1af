// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// The reading that a morphological dictionary gives a word written with kanji, in hiragana.
class ReadingOffer {
 public:
  virtual ~ReadingOffer() = default;
  // Empty for a word without kanji, for one the dictionary cannot read whole, and when there is
  // no dictionary.
  virtual std::u16string OfferReading(std::u16string_view word) = 0;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "core/hanja_text.h"

namespace wordkit {

// The Sino-Korean readings of kanji, from the kanji dictionary.
class HanjaReadings {
 public:
  virtual ~HanjaReadings() = default;
  // False when the programs were built without the dictionary.
  virtual bool Available() const = 0;
  virtual std::optional<HanjaReading> Find(char32_t kanji) const = 0;
};

}  // namespace wordkit

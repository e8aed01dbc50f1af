// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/hanja_readings.h"

namespace wordkit::language {

// The Sino-Korean readings compiled into the program from the kanji dictionary: nothing is read
// at start-up, and a look-up is a binary search.
class HanjaTable : public HanjaReadings {
 public:
  bool Available() const override;
  std::optional<HanjaReading> Find(char32_t kanji) const override;
};

}  // namespace wordkit::language

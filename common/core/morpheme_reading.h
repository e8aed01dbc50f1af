// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wordkit {

// One word of a morphological analysis, as the dictionary gives it.
struct Morpheme {
  std::u16string surface;
  std::u16string reading;        // in hiragana; empty where the dictionary cannot read it
  std::u16string pronunciation;  // in hiragana, long vowels as ー and the particle は as わ
  bool numeral = false;          // a number: 三, 百, 3, ３
};

// What one analysis of a text reads as.
struct PathReading {
  // The readings, the more common first: more than one where a number and its counter are read
  // two ways (一日 いちにち, ついたち). Empty where a part cannot be read, and for a reading cut
  // short (快絶 is no かいぜっ).
  std::vector<std::u16string> readings;
  std::u16string pronunciation;  // of the first reading
};

// Reads the morphemes in a row; numbers and the counters after them are read by the counting
// rules rather than as the dictionary splits them (三百本 さんびゃっぽん, 3月 さんがつ).
PathReading ReadPath(const std::vector<Morpheme>& morphemes);

}  // namespace wordkit

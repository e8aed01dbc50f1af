// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/morpheme.h"

namespace wordkit {

// What one analysis of a text reads as.
struct PathReading {
  // The readings, the more common first: more than one where a number and its counter are read
  // two ways (一日 いちにち, ついたち), and where the joining of a compound read it otherwise than
  // the dictionary did (the dictionary's then comes second). Empty where a part cannot be read,
  // and for a reading cut short (快絶 is no かいぜっ).
  std::vector<std::u16string> readings;
  std::u16string pronunciation;  // of the first reading
};

// Reads the morphemes in a row. Where they join into a compound, its sound changes come from the
// dictionary's own forms of each word (see compound_sound.h); numbers and the counters after
// them are read by the counting rules rather than as the dictionary splits them (三百本
// さんびゃっぽん, 3月 さんがつ).
PathReading ReadPath(const std::vector<Morpheme>& morphemes);

// Whether an analysis reads a word as words seldom are, so that another one the dictionary finds
// nearly as likely comes first:
// - one kanji of a longer word taken for a person's given name (資環研 as 資, 環 たまき, 研): the
//   dictionary's way with a compound it does not know; a one-kanji name is a word of its own;
// - a word of two kanji read one native and one Sino-Japanese (罪報 as つみ, ほう): such words
//   are read both ways alike, ざいほう, the mixed readings (重箱 じゅうばこ) being exceptions.
bool IsUnlikelyAnalysis(const std::vector<Morpheme>& morphemes);

}  // namespace wordkit

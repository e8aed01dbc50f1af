// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordkit {

// The value of a number written in digits (half or full width) or in kanji numerals
// (三百二十, 二〇二四, 何 has none); nothing for anything else or for a number too big to say.
std::optional<std::int64_t> NumeralValue(std::u16string_view numeral);

// Whether the text is a counter the readings below know (本, 回, 人, ヶ月 ...).
bool IsKnownCounter(std::u16string_view counter);

// How the number is read before the counter, in hiragana, with the sound changes the counter
// brings: 1本 いっぽん, 3本 さんぼん, 300本 さんびゃっぽん, 3階 さんがい, 1人 ひとり, 4月 しがつ.
// The common reading comes first; 1日 gives いちにち and ついたち. With an empty counter the
// number alone (三百 さんびゃく). Empty when the value cannot be read or the counter is unknown.
// `value` absent stands for 何 (なん).
std::vector<std::u16string> CountedReadings(std::optional<std::int64_t> value,
                                            std::u16string_view counter);

}  // namespace wordkit

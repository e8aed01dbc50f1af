// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// The programs carry readings from Unihan and meanings from KANJIDIC2: KANJIDIC2's licence asks
// that every program that shows them names it, in its About box; so does the Unicode licence.
inline constexpr std::u16string_view kHanjaSourceCredit =
    u"한자음: Unihan © Unicode, Inc. · 뜻: KANJIDIC2 © EDRDG, CC BY-SA 3.0 "
    u"(https://www.edrdg.org/)";

// What the table says of one kanji: its Sino-Korean readings in Hangul, the most common first
// ("선", or "행, 항" for several), or, where it has none, its English meanings.
struct HanjaReading {
  std::u16string readings;
  std::u16string meanings;
};

using HanjaFinder = std::function<std::optional<HanjaReading>(char32_t kanji)>;

// One part per kanji of the word that the table knows, in the word's order: "先 선" or,
// without a Korean reading, "丶 (dot)".
std::u16string HanjaParts(std::u16string_view word, const HanjaFinder& find);

// The word read as a Korean reads it: the first reading of each kanji, the first syllable by the
// word-initial sound rule (料理 요리, 利用 이용, 女子 여자, 老人 노인); 々 repeats the kanji before
// it. Empty unless the word has two letters or more and each is a kanji with a reading.
std::u16string HanjaWordReading(std::u16string_view word, const HanjaFinder& find);

// "선생 — 先 선 · 生 생", or the parts alone where the word has no reading of its own; empty when
// no kanji of the word is known.
std::u16string HanjaLine(std::u16string_view word, const HanjaFinder& find);

// "先生 선생 — 先 선 · 生 생"; empty when no kanji of the word is known.
std::u16string HanjaPrompt(std::u16string_view word, const HanjaFinder& find);

// A Hangul syllable as it is said at the start of a word: 료 요, 리 이, 녀 여, 락 낙, 로 노.
char16_t InitialSoundForm(char16_t syllable);

}  // namespace wordkit

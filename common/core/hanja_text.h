// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// The programs carry the kanji dictionary's Sino-Korean readings: its licence asks that every
// program that shows them names it, in its About box.
inline constexpr std::u16string_view kHanjaSourceCredit =
    u"한자음: KANJIDIC2 © EDRDG, CC BY-SA 3.0 (https://www.edrdg.org/)";

// What the kanji dictionary says of one kanji: its Sino-Korean readings in Hangul ("선", or
// "행, 항" for several), or, where it has none, its English meanings.
struct HanjaReading {
  std::u16string readings;
  std::u16string meanings;
};

using HanjaFinder = std::function<std::optional<HanjaReading>(char32_t kanji)>;

// One part per kanji of the word that the dictionary knows, in the word's order: "先 선" or,
// without a Korean reading, "丶 (dot)".
std::u16string HanjaParts(std::u16string_view word, const HanjaFinder& find);

// "先生 — 先 선 · 生 생"; empty when no kanji of the word is known.
std::u16string HanjaPrompt(std::u16string_view word, const HanjaFinder& find);

}  // namespace wordkit

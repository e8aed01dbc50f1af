// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// Hiragana, katakana and the long-vowel mark, the letters a Japanese voice reads as written.
bool IsKana(char16_t c);
// A kanji of the CJK blocks (also the iteration mark 々), by UTF-16 code unit; surrogate
// halves of the extension planes count too.
bool IsKanji(char16_t c);
bool IsKanaOnly(std::u16string_view text);  // false for the empty text
bool HasKanji(std::u16string_view text);
// ア..ヶ become あ..ゖ; everything else stays.
std::u16string KatakanaToHiragana(std::u16string_view text);

// What a voice says for a word: its reading (typed in Hangul or kana), or the word itself when it
// is kana only, or the offered reading of a word with kanji; empty when there is nothing to say.
std::u16string SpokenText(std::u16string_view word, std::u16string_view reading,
                          std::u16string_view offeredReading);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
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

// Long vowels written with ー as a voice should hold them: とうきょう とーきょー, じゅう じゅー,
// えいが えーが, おおきい おーきい. For hiragana read by the counting rules, which the dictionary's
// pronunciation does not cover.
std::u16string LongVowelMarks(std::u16string_view hiragana);

// How a dictionary says a word in kana, with long vowels as ー and the particle は as わ: of the
// word (with kanji or in kana) read as `kana` when that is given, else as the dictionary reads it.
// Kanji are left in what it cannot read.
using Pronouncer =
    std::function<std::u16string(std::u16string_view word, std::u16string_view kana)>;

// What a voice says for a word: its reading (typed in Hangul or kana), or the word itself when it
// is kana only, or the word with kanji as the dictionary reads it; each as the dictionary
// pronounces it. Empty when there is nothing to say, and when a kanji is left unread: a voice
// would spell it out in English.
std::u16string SpokenText(std::u16string_view word, std::u16string_view reading,
                          const Pronouncer& pronounce);

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kana_text.h"

#include <algorithm>

#include "core/hangul_to_kana.h"

namespace wordkit {

bool IsKana(char16_t c) {
  return (c >= u'\u3041' && c <= u'\u309F') || (c >= u'\u30A0' && c <= u'\u30FF') ||
         (c >= u'\u31F0' && c <= u'\u31FF');
}

bool IsKanji(char16_t c) {
  return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3400' && c <= u'\u4DBF') ||
         (c >= u'\uF900' && c <= u'\uFAFF') || c == u'\u3005' || (c >= 0xD840 && c <= 0xD87F);
}

bool IsKanaOnly(std::u16string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsKana);
}

bool HasKanji(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), IsKanji);
}

std::u16string KatakanaToHiragana(std::u16string_view text) {
  std::u16string hiragana(text);
  for (char16_t& c : hiragana) {
    if (c >= u'\u30A1' && c <= u'\u30F6') {
      c = static_cast<char16_t>(c - 0x60);
    }
  }
  return hiragana;
}

namespace {

// The vowel a hiragana ends in, as a letter: a i u e o; 0 for ん, っ and the rest.
char VowelOf(char16_t c) {
  static constexpr std::u16string_view kRows[] = {
      u"あかさたなはまやらわがざだばぱぁゃゎ", u"いきしちにひみりぎじぢびぴぃ",
      u"うくすつぬふむゆるぐずづぶぷぅゅゔ", u"えけせてねへめれげぜでべぺぇ",
      u"おこそとのほもよろをごぞどぼぽぉょ"};
  static constexpr char kVowels[] = "aiueo";
  for (std::size_t row = 0; row < 5; ++row) {
    if (kRows[row].find(c) != std::u16string_view::npos) {
      return kVowels[row];
    }
  }
  return 0;
}

}  // namespace

std::u16string LongVowelMarks(std::u16string_view hiragana) {
  std::u16string marked(hiragana);
  for (std::size_t i = 1; i < marked.size(); ++i) {
    const char before = VowelOf(marked[i - 1]);
    const char16_t c = marked[i];
    if ((c == u'う' && (before == 'o' || before == 'u')) || (c == u'い' && before == 'e') ||
        (c == u'お' && before == 'o') || (c == u'あ' && before == 'a')) {
      marked[i] = u'ー';
    }
  }
  return marked;
}

std::u16string SpokenText(std::u16string_view word, std::u16string_view reading,
                          const Pronouncer& pronounce) {
  const std::u16string kana = HangulToKana(reading);
  std::u16string spoken;
  if (kana.find_first_not_of(u' ') != std::u16string::npos) {
    spoken = pronounce(HasKanji(word) ? word : std::u16string_view(), kana);
  } else if (IsKanaOnly(word)) {
    spoken = pronounce(std::u16string_view(), word);
  } else if (HasKanji(word)) {
    spoken = pronounce(word, std::u16string_view());
  }
  return HasKanji(spoken) ? std::u16string() : spoken;
}

}  // namespace wordkit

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

std::u16string SpokenText(std::u16string_view word, std::u16string_view reading,
                          std::u16string_view offeredReading) {
  std::u16string kana = HangulToKana(reading);
  if (kana.find_first_not_of(u' ') != std::u16string::npos) {
    return kana;
  }
  if (IsKanaOnly(word)) {
    return std::u16string(word);
  }
  return std::u16string(offeredReading);
}

}  // namespace wordkit

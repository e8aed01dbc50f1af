// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hanja_text.h"

#include <vector>

namespace wordkit {
namespace {

struct Letter {
  char32_t code;
  std::u16string_view text;
};

std::vector<Letter> LettersOf(std::u16string_view word) {
  std::vector<Letter> letters;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char32_t code = word[i];
    std::size_t length = 1;
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < word.size() && word[i + 1] >= 0xDC00 &&
        word[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (word[i + 1] - 0xDC00);
      length = 2;
    }
    letters.push_back({code, word.substr(i, length)});
    i += length - 1;
  }
  return letters;
}

std::u16string FirstReading(const std::u16string& readings) {
  return readings.substr(0, readings.find(u", "));
}

}  // namespace

char16_t InitialSoundForm(char16_t syllable) {
  constexpr char16_t kFirst = u'가', kLast = u'힣';
  if (syllable < kFirst || syllable > kLast) {
    return syllable;
  }
  const int index = syllable - kFirst;
  int initial = index / (21 * 28);
  const int vowel = index / 28 % 21, final = index % 28;
  constexpr int kNieun = 2, kRieul = 5, kIeung = 11;
  // ㅑ ㅒ ㅕ ㅖ ㅛ ㅠ ㅣ: before them ㄹ and ㄴ fall silent; before the other vowels ㄹ becomes ㄴ.
  const bool yVowel = vowel == 2 || vowel == 3 || vowel == 6 || vowel == 7 || vowel == 12 ||
                      vowel == 17 || vowel == 20;
  if (initial == kRieul) {
    initial = yVowel ? kIeung : kNieun;
  } else if (initial == kNieun && yVowel) {
    initial = kIeung;
  }
  return static_cast<char16_t>(kFirst + (initial * 21 + vowel) * 28 + final);
}

std::u16string HanjaParts(std::u16string_view word, const HanjaFinder& find) {
  std::u16string parts;
  for (const Letter& letter : LettersOf(word)) {
    std::optional<HanjaReading> reading = find(letter.code);
    if (reading) {
      parts += parts.empty() ? u"" : u" · ";
      parts += letter.text;
      parts +=
          reading->readings.empty() ? u" (" + reading->meanings + u")" : u" " + reading->readings;
    }
  }
  return parts;
}

std::u16string HanjaWordReading(std::u16string_view word, const HanjaFinder& find) {
  const std::vector<Letter> letters = LettersOf(word);
  if (letters.size() < 2) {
    return {};  // a kanji alone is read in its part
  }
  std::u16string reading;
  std::u16string last;
  for (const Letter& letter : letters) {
    if (letter.code == U'々' && !last.empty()) {
      reading += last;
      continue;
    }
    const std::optional<HanjaReading> found = find(letter.code);
    if (!found || found->readings.empty()) {
      return {};
    }
    last = FirstReading(found->readings);
    reading += last;
  }
  if (!reading.empty()) {
    reading[0] = InitialSoundForm(reading[0]);
  }
  return reading;
}

std::u16string HanjaLine(std::u16string_view word, const HanjaFinder& find) {
  const std::u16string parts = HanjaParts(word, find);
  const std::u16string reading = HanjaWordReading(word, find);
  return parts.empty() || reading.empty() ? parts : reading + u" — " + parts;
}

std::u16string HanjaPrompt(std::u16string_view word, const HanjaFinder& find) {
  const std::u16string parts = HanjaParts(word, find);
  if (parts.empty()) {
    return parts;
  }
  const std::u16string reading = HanjaWordReading(word, find);
  return std::u16string(word) + (reading.empty() ? u"" : u" " + reading) + u" — " + parts;
}

}  // namespace wordkit

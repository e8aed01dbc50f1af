// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeral_reading.h"

#include <algorithm>
#include <array>

namespace wordkit {
namespace {

// Which counters take a small っ after いち, ろく, はち, じゅう and ひゃく: those whose reading
// starts with k, s, t or h (the h ones then start with p).
enum class Sound {
  kOther,  // no change: 枚 まい, 台 だい, 時 じ
  kK,      // 回 かい: いっかい ろっかい はっかい じゅっかい ひゃっかい
  kS,      // 歳 さい: いっさい はっさい じゅっさい (ろくさい ひゃくさい)
  kT,      // 頭 とう: いっとう はっとう じゅっとう (ろくとう ひゃくとう)
  kH,      // 本 ほん: いっぽん ろっぽん はっぽん じゅっぽん ひゃっぽん
};

struct NumberForm {
  int number;
  std::u16string_view reading;  // the whole reading, number and counter
};

struct Counter {
  std::u16string_view surface;
  std::u16string_view reading;  // after a digit that changes nothing: にほん
  Sound sound;
  std::u16string_view afterSmallTsu;  // after っ: いっぽん's ぽん; empty: as `reading`
  std::u16string_view afterN;  // after さん, なん, せん, まん: さんぼん's ぼん; empty: as reading
  std::u16string_view afterYon;  // after よん: empty: as `reading`
  std::u16string_view four = u"よん", seven = u"なな", nine = u"きゅう";  // the digits' readings
  std::u16string_view sevenToo = u"";            // a second reading of 7 that is said as much
  std::initializer_list<NumberForm> forms = {};  // whole readings of their own, first offered first
};

// The counters and their sound changes; a counter not here is read as the dictionary reads it.
constexpr std::u16string_view kPlain = u"";
const Counter kCounters[] = {
    {u"本", u"ほん", Sound::kH, u"ぽん", u"ぼん", kPlain},
    {u"杯", u"はい", Sound::kH, u"ぱい", u"ばい", kPlain},
    {u"匹", u"ひき", Sound::kH, u"ぴき", u"びき", kPlain},
    {u"分", u"ふん", Sound::kH, u"ぷん", u"ぷん", u"ぷん"},
    {u"泊", u"はく", Sound::kH, u"ぱく", u"ぱく", u"ぱく"},
    {u"発", u"はつ", Sound::kH, u"ぱつ", u"ぱつ", u"ぱつ"},
    {u"歩", u"ほ", Sound::kH, u"ぽ", u"ぽ", kPlain},
    {u"敗", u"はい", Sound::kH, u"ぱい", u"ぱい", u"ぱい"},
    {u"回", u"かい", Sound::kK, kPlain, kPlain, kPlain},
    {u"階", u"かい", Sound::kK, kPlain, u"がい", kPlain},
    {u"個", u"こ", Sound::kK, kPlain, kPlain, kPlain},
    {u"軒", u"けん", Sound::kK, kPlain, u"げん", kPlain},
    {u"件", u"けん", Sound::kK, kPlain, kPlain, kPlain},
    {u"課", u"か", Sound::kK, kPlain, kPlain, kPlain},
    {u"曲", u"きょく", Sound::kK, kPlain, kPlain, kPlain},
    {u"巻", u"かん", Sound::kK, kPlain, kPlain, kPlain},
    {u"区", u"く", Sound::kK, kPlain, kPlain, kPlain},
    {u"期", u"き", Sound::kK, kPlain, kPlain, kPlain},
    {u"国", u"こく", Sound::kK, kPlain, kPlain, kPlain},
    {u"戸", u"こ", Sound::kK, kPlain, kPlain, kPlain},
    {u"ヶ月", u"かげつ", Sound::kK, kPlain, kPlain, kPlain},
    {u"か月", u"かげつ", Sound::kK, kPlain, kPlain, kPlain},
    {u"カ月", u"かげつ", Sound::kK, kPlain, kPlain, kPlain},
    {u"ケ月", u"かげつ", Sound::kK, kPlain, kPlain, kPlain},
    {u"箇月", u"かげつ", Sound::kK, kPlain, kPlain, kPlain},
    {u"ヶ所", u"かしょ", Sound::kK, kPlain, kPlain, kPlain},
    {u"か所", u"かしょ", Sound::kK, kPlain, kPlain, kPlain},
    {u"箇所", u"かしょ", Sound::kK, kPlain, kPlain, kPlain},
    {u"歳",
     u"さい",
     Sound::kS,
     kPlain,
     kPlain,
     kPlain,
     u"よん",
     u"なな",
     u"きゅう",
     u"",
     {{20, u"はたち"}}},
    {u"才", u"さい", Sound::kS, kPlain, kPlain, kPlain},
    {u"冊", u"さつ", Sound::kS, kPlain, kPlain, kPlain},
    {u"足", u"そく", Sound::kS, kPlain, u"ぞく", kPlain},
    {u"週", u"しゅう", Sound::kS, kPlain, kPlain, kPlain},
    {u"週間", u"しゅうかん", Sound::kS, kPlain, kPlain, kPlain},
    {u"周", u"しゅう", Sound::kS, kPlain, kPlain, kPlain},
    {u"隻", u"せき", Sound::kS, kPlain, kPlain, kPlain},
    {u"席", u"せき", Sound::kS, kPlain, kPlain, kPlain},
    {u"章", u"しょう", Sound::kS, kPlain, kPlain, kPlain},
    {u"頭", u"とう", Sound::kT, kPlain, kPlain, kPlain},
    {u"通", u"つう", Sound::kT, kPlain, kPlain, kPlain},
    {u"着", u"ちゃく", Sound::kT, kPlain, kPlain, kPlain},
    {u"丁", u"ちょう", Sound::kT, kPlain, kPlain, kPlain},
    {u"点", u"てん", Sound::kT, kPlain, kPlain, kPlain},
    {u"人",
     u"にん",
     Sound::kOther,
     kPlain,
     kPlain,
     kPlain,
     u"よ",
     u"なな",
     u"きゅう",
     u"しち",
     {{1, u"ひとり"}, {2, u"ふたり"}}},
    {u"日",
     u"にち",
     Sound::kOther,
     kPlain,
     kPlain,
     kPlain,
     u"よん",
     u"しち",
     u"く",
     u"",
     {{1, u"いちにち"},
      {1, u"ついたち"},
      {2, u"ふつか"},
      {3, u"みっか"},
      {4, u"よっか"},
      {5, u"いつか"},
      {6, u"むいか"},
      {7, u"なのか"},
      {8, u"ようか"},
      {9, u"ここのか"},
      {10, u"とおか"},
      {14, u"じゅうよっか"},
      {20, u"はつか"},
      {24, u"にじゅうよっか"}}},
    {u"月", u"がつ", Sound::kOther, kPlain, kPlain, kPlain, u"し", u"しち", u"く"},
    {u"時", u"じ", Sound::kOther, kPlain, kPlain, kPlain, u"よ", u"しち", u"く"},
    {u"時間", u"じかん", Sound::kOther, kPlain, kPlain, kPlain, u"よ", u"なな", u"く", u"しち"},
    {u"年", u"ねん", Sound::kOther, kPlain, kPlain, kPlain, u"よ"},
    {u"円", u"えん", Sound::kOther, kPlain, kPlain, kPlain, u"よ"},
    {u"枚", u"まい", Sound::kOther, kPlain, kPlain, kPlain},
    {u"台", u"だい", Sound::kOther, kPlain, kPlain, kPlain},
    {u"度", u"ど", Sound::kOther, kPlain, kPlain, kPlain},
    {u"倍", u"ばい", Sound::kOther, kPlain, kPlain, kPlain},
    {u"番", u"ばん", Sound::kOther, kPlain, kPlain, kPlain},
    {u"秒", u"びょう", Sound::kOther, kPlain, kPlain, kPlain},
    {u"名", u"めい", Sound::kOther, kPlain, kPlain, kPlain},
    {u"割", u"わり", Sound::kOther, kPlain, kPlain, kPlain},
    {u"つ",
     u"",
     Sound::kOther,
     kPlain,
     kPlain,
     kPlain,
     u"よん",
     u"なな",
     u"きゅう",
     u"",
     {{1, u"ひとつ"},
      {2, u"ふたつ"},
      {3, u"みっつ"},
      {4, u"よっつ"},
      {5, u"いつつ"},
      {6, u"むっつ"},
      {7, u"ななつ"},
      {8, u"やっつ"},
      {9, u"ここのつ"},
      {10, u"とお"}}},
};

// The counter that stands for the number read alone.
const Counter kNoCounter{u"", u"", Sound::kOther, kPlain, kPlain, kPlain};

const Counter* FindCounter(std::u16string_view surface) {
  if (surface.empty()) {
    return &kNoCounter;
  }
  for (const Counter& counter : kCounters) {
    if (counter.surface == surface) {
      return &counter;
    }
  }
  return nullptr;
}

int DigitOf(char16_t c) {
  if (c >= u'0' && c <= u'9') {
    return c - u'0';
  }
  if (c >= u'０' && c <= u'９') {
    return c - u'０';
  }
  static constexpr std::u16string_view kKanjiDigits = u"〇一二三四五六七八九";
  const std::size_t at = kKanjiDigits.find(c);
  if (at != std::u16string_view::npos) {
    return static_cast<int>(at);
  }
  return c == u'零' ? 0 : -1;
}

// 十 百 千 inside a group of four digits; 万 億 兆 between groups.
std::int64_t SmallUnitOf(char16_t c) {
  switch (c) {
    case u'十':
      return 10;
    case u'百':
      return 100;
    case u'千':
      return 1000;
    default:
      return 0;
  }
}

std::int64_t BigUnitOf(char16_t c) {
  switch (c) {
    case u'万':
      return 10'000;
    case u'億':
      return 100'000'000;
    case u'兆':
      return 1'000'000'000'000;
    default:
      return 0;
  }
}

constexpr std::int64_t kLargest = 9'999'999'999'999'999;

// How a number ends, which decides how a counter joins it.
enum class Last { kZero, kDigit, kTen, kHundred, kThousand, kBig };

struct Spoken {
  std::u16string head;  // every part before the last one
  Last last = Last::kZero;
  int digit = 0;             // kDigit: 1..9; kTen, kHundred, kThousand: their multiplier
  std::u16string lastAlone;  // kBig: the last part as said alone (さんまん)
};

constexpr std::array<std::u16string_view, 10> kDigits = {
    u"ぜろ", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"};

std::u16string DigitReading(int digit) {
  return std::u16string(kDigits[static_cast<std::size_t>(digit)]);
}

std::u16string HundredsReading(int digit) {
  switch (digit) {
    case 1:
      return u"ひゃく";
    case 3:
      return u"さんびゃく";
    case 6:
      return u"ろっぴゃく";
    case 8:
      return u"はっぴゃく";
    default:
      return DigitReading(digit) + u"ひゃく";
  }
}

std::u16string ThousandsReading(int digit) {
  switch (digit) {
    case 1:
      return u"せん";
    case 3:
      return u"さんぜん";
    case 8:
      return u"はっせん";
    default:
      return DigitReading(digit) + u"せん";
  }
}

std::u16string TensReading(int digit) {
  return (digit == 1 ? std::u16string() : DigitReading(digit)) + u"じゅう";
}

// The units between groups of four digits join the group before them as counters do.
const Counter kMan{u"万", u"まん", Sound::kOther, kPlain, kPlain, kPlain};
const Counter kOku{u"億", u"おく", Sound::kOther, kPlain, kPlain, kPlain};
const Counter kChou{u"兆", u"ちょう", Sound::kT, kPlain, kPlain, kPlain};

std::vector<std::u16string> Join(const Spoken& spoken, const Counter& counter);
}  // namespace

std::optional<std::int64_t> NumeralValue(std::u16string_view numeral) {
  if (numeral.empty()) {
    return std::nullopt;
  }
  // Digits alone, positional: 300, ３００, 二〇二四.
  if (std::all_of(numeral.begin(), numeral.end(), [](char16_t c) { return DigitOf(c) >= 0; })) {
    if (numeral.size() > 16) {
      return std::nullopt;
    }
    std::int64_t value = 0;
    for (char16_t c : numeral) {
      value = value * 10 + DigitOf(c);
    }
    return value;
  }
  // Kanji numerals with units: 三百二十, 二万五千, 十.
  std::int64_t total = 0, group = 0, digit = -1;
  std::int64_t lastBig = kLargest + 1, lastSmall = 10'000;
  for (char16_t c : numeral) {
    if (const int d = DigitOf(c); d >= 0) {
      if (digit >= 0) {
        return std::nullopt;  // digits in a row are positional only without units
      }
      digit = d;
    } else if (const std::int64_t small = SmallUnitOf(c)) {
      if (small >= lastSmall) {
        return std::nullopt;
      }
      group += (digit < 0 ? 1 : digit) * small;
      digit = -1;
      lastSmall = small;
    } else if (const std::int64_t big = BigUnitOf(c)) {
      if (big >= lastBig || (group == 0 && digit < 0)) {
        return std::nullopt;
      }
      total += (group + std::max<std::int64_t>(digit, 0)) * big;
      group = 0;
      digit = -1;
      lastBig = big;
      lastSmall = 10'000;
    } else {
      return std::nullopt;
    }
  }
  return total + group + std::max<std::int64_t>(digit, 0);
}

bool IsKnownCounter(std::u16string_view counter) {
  return !counter.empty() && FindCounter(counter) != nullptr;
}

namespace {

// The number up to its last part, and what that part is.
Spoken Speak(std::int64_t value) {
  Spoken spoken;
  auto add = [&](std::u16string reading, Last kind, int digit) {
    spoken.head += spoken.lastAlone;
    spoken.lastAlone = std::move(reading);
    spoken.last = kind;
    spoken.digit = digit;
  };
  struct Big {
    std::int64_t unit;
    const Counter* counter;
  };
  const Big bigUnits[] = {{1'000'000'000'000, &kChou}, {100'000'000, &kOku}, {10'000, &kMan}};
  for (const Big& big : bigUnits) {
    if (value >= big.unit) {
      add(Join(Speak(value / big.unit), *big.counter).front(), Last::kBig, 0);
      value %= big.unit;
    }
  }
  const auto group = static_cast<int>(value);
  if (const int thousands = group / 1000) {
    add(ThousandsReading(thousands), Last::kThousand, thousands);
  }
  if (const int hundreds = group / 100 % 10) {
    add(HundredsReading(hundreds), Last::kHundred, hundreds);
  }
  if (const int tens = group / 10 % 10) {
    add(TensReading(tens), Last::kTen, tens);
  }
  if (const int ones = group % 10) {
    add(DigitReading(ones), Last::kDigit, ones);
  }
  return spoken;
}

std::u16string OrPlain(std::u16string_view form, std::u16string_view plain) {
  return std::u16string(form.empty() ? plain : form);
}

std::vector<std::u16string> Join(const Spoken& spoken, const Counter& counter) {
  const std::u16string base(counter.reading);
  const std::u16string tsu = OrPlain(counter.afterSmallTsu, base);
  const std::u16string afterN = OrPlain(counter.afterN, base);
  // いち, はち and じゅう take a small っ before k, s, t and h; ろく and ひゃく before k and h
  // only.
  const bool geminates = counter.sound != Sound::kOther;
  const bool geminatesAfterKu = counter.sound == Sound::kK || counter.sound == Sound::kH;
  const std::u16string& head = spoken.head;
  switch (spoken.last) {
    case Last::kZero:
      return {u"ぜろ" + base};
    case Last::kBig:
      // まん ends in ん: 万本 まんぼん; おく and ちょう change nothing.
      return {head + spoken.lastAlone + (spoken.lastAlone.back() == u'ん' ? afterN : base)};
    case Last::kThousand:
      return {head + ThousandsReading(spoken.digit) + afterN};
    case Last::kHundred: {
      std::u16string hundreds = HundredsReading(spoken.digit);
      if (!geminatesAfterKu) {
        return {head + hundreds + base};
      }
      hundreds.back() = u'っ';
      return {head + hundreds + tsu};
    }
    case Last::kTen: {
      std::u16string tens = TensReading(spoken.digit);
      if (!geminates) {
        return {head + tens + base};
      }
      tens.back() = u'っ';
      return {head + tens + tsu};
    }
    case Last::kDigit:
      break;
  }
  switch (spoken.digit) {
    case 1:
      return {head + (geminates ? u"いっ" + tsu : u"いち" + base)};
    case 3:
      return {head + u"さん" + afterN};
    case 4:
      return {head + std::u16string(counter.four) +
              (counter.four == u"よん" ? OrPlain(counter.afterYon, base) : base)};
    case 6:
      return {head + (geminatesAfterKu ? u"ろっ" + tsu : u"ろく" + base)};
    case 7:
      if (!counter.sevenToo.empty()) {
        return {head + std::u16string(counter.seven) + base,
                head + std::u16string(counter.sevenToo) + base};
      }
      return {head + std::u16string(counter.seven) + base};
    case 8:
      return {head + (geminates ? u"はっ" + tsu : u"はち" + base)};
    case 9:
      return {head + std::u16string(counter.nine) + base};
    default:
      return {head + DigitReading(spoken.digit) + base};
  }
}

}  // namespace

std::vector<std::u16string> CountedReadings(std::optional<std::int64_t> value,
                                            std::u16string_view counter) {
  const Counter* found = FindCounter(counter);
  if (!found || (value && (*value < 0 || *value > kLargest))) {
    return {};
  }
  if (!value) {
    return counter.empty() ? std::vector<std::u16string>()
                           : std::vector{u"なん" + OrPlain(found->afterN, found->reading)};
  }
  std::vector<std::u16string> readings;
  for (const NumberForm& form : found->forms) {
    if (form.number == *value) {
      readings.emplace_back(form.reading);
    }
  }
  if (!readings.empty()) {
    return readings;
  }
  if (found->reading.empty() && !counter.empty()) {
    return {};  // つ counts to ten only
  }
  // The days of the month after the tenth that end in four: 十四日, 二十四日, 三十四日 ...
  if (counter == u"日" && *value > 10 && *value % 10 == 4) {
    return {Join(Speak(*value - 4), kNoCounter).front() + u"よっか"};
  }
  return Join(Speak(*value), *found);
}

}  // namespace wordkit

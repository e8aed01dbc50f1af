// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeral_reading.h"

#include <gtest/gtest.h>

#include "core/utf.h"

namespace wordkit {
namespace {

TEST(NumeralValue, ReadsDigitsOfBothWidthsAndKanjiNumerals) {
  struct Case {
    std::u16string numeral;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {u"3", 3},
      {u"３", 3},
      {u"300", 300},
      {u"２０２４", 2024},
      {u"三", 3},
      {u"十", 10},
      {u"三百", 300},
      {u"三百二十一", 321},
      {u"二〇二四", 2024},
      {u"二万五千", 25000},
      {u"一億", 100000000},
      {u"十兆", 10000000000000},
      {u"", std::nullopt},
      {u"十十", std::nullopt},
      {u"百千", std::nullopt},
      {u"何", std::nullopt},
      {u"万", std::nullopt},
      {u"3a", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumeralValue(c.numeral), c.value) << ToUtf8(c.numeral);
  }
}

// The sound changes after numerals that a learner meets in the first lessons, and the numbers
// that end in 十, 百, 千 and 万, whose last part decides the change.
TEST(CountedReadings, ChangeTheSoundsAsJapaneseDoes) {
  struct Case {
    std::optional<std::int64_t> value;
    std::u16string counter;
    std::vector<std::u16string> readings;
  };
  const Case cases[] = {
      {1, u"本", {u"いっぽん"}},
      {2, u"本", {u"にほん"}},
      {3, u"本", {u"さんぼん"}},
      {4, u"本", {u"よんほん"}},
      {6, u"本", {u"ろっぽん"}},
      {8, u"本", {u"はっぽん"}},
      {10, u"本", {u"じゅっぽん"}},
      {21, u"本", {u"にじゅういっぽん"}},
      {100, u"本", {u"ひゃっぽん"}},
      {300, u"本", {u"さんびゃっぽん"}},
      {1000, u"本", {u"せんぼん"}},
      {10000, u"本", {u"いちまんぼん"}},
      {std::nullopt, u"本", {u"なんぼん"}},
      {1, u"回", {u"いっかい"}},
      {3, u"回", {u"さんかい"}},
      {6, u"回", {u"ろっかい"}},
      {3, u"階", {u"さんがい"}},
      {std::nullopt, u"階", {u"なんがい"}},
      {1, u"分", {u"いっぷん"}},
      {3, u"分", {u"さんぷん"}},
      {4, u"分", {u"よんぷん"}},
      {5, u"分", {u"ごふん"}},
      {10, u"分", {u"じゅっぷん"}},
      {1, u"歳", {u"いっさい"}},
      {6, u"歳", {u"ろくさい"}},
      {20, u"歳", {u"はたち"}},
      {100, u"歳", {u"ひゃくさい"}},
      {3, u"足", {u"さんぞく"}},
      {8, u"頭", {u"はっとう"}},
      {1, u"人", {u"ひとり"}},
      {2, u"人", {u"ふたり"}},
      {3, u"人", {u"さんにん"}},
      {4, u"人", {u"よにん"}},
      {7, u"人", {u"ななにん", u"しちにん"}},
      {1, u"日", {u"いちにち", u"ついたち"}},
      {3, u"日", {u"みっか"}},
      {14, u"日", {u"じゅうよっか"}},
      {20, u"日", {u"はつか"}},
      {34, u"日", {u"さんじゅうよっか"}},
      {17, u"日", {u"じゅうしちにち"}},
      {3, u"月", {u"さんがつ"}},
      {4, u"月", {u"しがつ"}},
      {7, u"月", {u"しちがつ"}},
      {9, u"月", {u"くがつ"}},
      {1, u"ヶ月", {u"いっかげつ"}},
      {4, u"時", {u"よじ"}},
      {9, u"時", {u"くじ"}},
      {4, u"年", {u"よねん"}},
      {2024, u"年", {u"にせんにじゅうよねん"}},
      {3, u"つ", {u"みっつ"}},
      {11, u"つ", {}},
      {3, u"枚", {u"さんまい"}},
      {1, u"枚", {u"いちまい"}},
      // The number alone.
      {300, u"", {u"さんびゃく"}},
      {600, u"", {u"ろっぴゃく"}},
      {800, u"", {u"はっぴゃく"}},
      {3000, u"", {u"さんぜん"}},
      {8000, u"", {u"はっせん"}},
      {1000000000000, u"", {u"いっちょう"}},
      {0, u"", {u"ぜろ"}},
      {3, u"冊目", {}},  // not a counter the table knows: left to the dictionary
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountedReadings(c.value, c.counter), c.readings)
        << (c.value ? *c.value : -1) << ToUtf8(c.counter);
  }
  EXPECT_TRUE(IsKnownCounter(u"本"));
  EXPECT_FALSE(IsKnownCounter(u""));
  EXPECT_FALSE(IsKnownCounter(u"犬"));
}

}  // namespace
}  // namespace wordkit

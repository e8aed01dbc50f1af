// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morpheme_reading.h"

#include <gtest/gtest.h>

#include "core/utf.h"

namespace wordkit {
namespace {

Morpheme Word(std::u16string surface, std::u16string reading, std::u16string pronunciation = u"") {
  return {std::move(surface), std::move(reading), std::move(pronunciation), false};
}
Morpheme Number(std::u16string surface, std::u16string reading) {
  return {std::move(surface), std::move(reading), u"", true};
}

TEST(ReadPath, ReadsNumbersAndTheirCountersByTheCountingRules) {
  struct Case {
    std::vector<Morpheme> morphemes;
    std::vector<std::u16string> readings;
    std::u16string pronunciation;
  };
  const Case cases[] = {
      // As the dictionaries split them, with the readings they give.
      {{Number(u"三", u"さん"), Number(u"百", u"ひゃく"), Word(u"本", u"ほん")},
       {u"さんびゃっぽん"},
       u"さんびゃっぽん"},
      {{Number(u"三百", u"さんびゃく"), Word(u"本", u"ぽん")},
       {u"さんびゃっぽん"},
       u"さんびゃっぽん"},
      {{Number(u"3", u"さん"), Word(u"月", u"つき")}, {u"さんがつ"}, u"さんがつ"},
      {{Number(u"１", u""), Word(u"人", u"にん")}, {u"ひとり"}, u"ひとり"},
      {{Number(u"一", u"いち"), Word(u"日", u"にち")}, {u"いちにち", u"ついたち"}, u"いちにち"},
      {{Number(u"十", u"じゅう"), Word(u"分", u"ふん")}, {u"じゅっぷん"}, u"じゅっぷん"},
      {{Word(u"何", u"なに"), Word(u"本", u"ほん")}, {u"なんぼん"}, u"なんぼん"},
      {{Number(u"3", u"さん"), Word(u"ヶ", u"か"), Word(u"月", u"げつ")},
       {u"さんかげつ"},
       u"さんかげつ"},
      {{Word(u"第", u"だい"), Number(u"一", u"いっ"), Word(u"歩", u"ぽ")},
       {u"だいいっぽ"},
       u"だいいっぽ"},
      // A number before a word that is no counter: the number alone, the word as it is.
      {{Number(u"一", u"いっ"), Word(u"浪", u"ろう", u"ろー")}, {u"いちろう"}, u"いちろー"},
      {{Number(u"二十", u"にじゅう"), Word(u"歳", u"さい")}, {u"はたち"}, u"はたち"},
      // The dictionary's own pronunciation where it gives one.
      {{Word(u"今日", u"きょう", u"きょー"), Word(u"は", u"は", u"わ")},
       {u"きょうは"},
       u"きょーわ"},
      // A part that cannot be read, and a reading cut short, give nothing.
      {{Word(u"快", u"かい"), Word(u"絶", u"ぜっ")}, {}, u""},
      {{Word(u"齉", u"")}, {}, u""},
      {{Word(u"あっ", u"あっ")}, {u"あっ"}, u"あっ"},  // a word of its own may end in っ
      {{Word(u"一", u"いっ"), Word(u"切", u"さい")}, {u"いっさい"}, u"いっさい"},
  };
  for (const Case& c : cases) {
    const PathReading path = ReadPath(c.morphemes);
    EXPECT_EQ(path.readings, c.readings) << ToUtf8(c.morphemes.front().surface);
    EXPECT_EQ(path.pronunciation, c.pronunciation) << ToUtf8(c.morphemes.front().surface);
  }
}

}  // namespace
}  // namespace wordkit

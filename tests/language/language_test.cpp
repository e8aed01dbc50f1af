// SPDX-License-Identifier: GPL-3.0-or-later
// The language services on the real data the system installs: the kanji dictionary's table,
// MeCab with its IPA dictionary and espeak-ng's Japanese voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/hanja_text.h"
#include "core/kana_text.h"
#include "core/utf.h"
#include "language/espeak_voice.h"
#include "language/hanja_table.h"
#include "language/mecab_reading.h"

namespace wordkit::language {
namespace {

TEST(HanjaTable, GivesHandCheckedReadings) {
  HanjaTable table;
  ASSERT_TRUE(table.Available());
  struct Case {
    char32_t kanji;
    std::u16string readings;
  };
  const Case cases[] = {
      {U'先', u"선"}, {U'生', u"생"}, {U'学', u"학"}, {U'桜', u"앵"}, {U'行', u"행, 항"}};
  for (const Case& c : cases) {
    auto found = table.Find(c.kanji);
    ASSERT_TRUE(found) << static_cast<std::uint32_t>(c.kanji);
    EXPECT_EQ(found->readings, c.readings);
    EXPECT_EQ(found->meanings, u"");
  }
  for (char32_t notKanji : {U'さ', U'ア', U'선', U'a', U'\0'}) {
    EXPECT_FALSE(table.Find(notKanji));
  }
  HanjaFinder find = [&](char32_t kanji) { return table.Find(kanji); };
  EXPECT_EQ(HanjaPrompt(u"先生", find), u"先生 선생 — 先 선 · 生 생");
  EXPECT_EQ(HanjaPrompt(u"さくら", find), u"");
}

TEST(HanjaTable, GivesEnglishMeaningsOnlyWhereThereIsNoKoreanReading) {
  auto dot = HanjaTable().Find(U'丶');  // a radical with no Sino-Korean reading of its own
  ASSERT_TRUE(dot);
  if (dot->readings.empty()) {
    EXPECT_NE(dot->meanings, u"");
  } else {
    EXPECT_EQ(dot->meanings, u"");
  }
}

TEST(MecabReading, OffersHiraganaForKanjiAndNothingForKana) {
  MecabReading mecab;
  struct Case {
    std::u16string word, offered;
  };
  const Case cases[] = {
      {u"先生", u"せんせい"}, {u"日本語", u"にほんご"},
      {u"学校", u"がっこう"}, {u"食べる", u"たべる"},
      {u"お茶", u"おちゃ"},   {u"さくら", u""},
      {u"サクラ", u""},       {u"", u""},
      {u"sakura", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mecab.OfferReading(c.word), c.offered) << ToUtf8(c.word);
  }
}

// Numbers and counters, and the other words whose readings the dictionary alone got wrong: the
// first offer, and the others that must be among the three.
TEST(MecabReading, ReadsNumbersCountersAndWordsWhole) {
  MecabReading mecab;
  struct Case {
    std::u16string word;
    std::u16string first;
    std::vector<std::u16string> alsoOffered;
  };
  const Case cases[] = {
      {u"一人", u"ひとり", {}},
      {u"二人", u"ふたり", {}},
      {u"三人", u"さんにん", {}},
      {u"一本", u"いっぽん", {}},
      {u"三本", u"さんぼん", {}},
      {u"六本", u"ろっぽん", {}},
      {u"百本", u"ひゃっぽん", {}},
      {u"三百", u"さんびゃく", {}},
      {u"八百", u"はっぴゃく", {}},
      {u"一回", u"いっかい", {}},
      {u"三階", u"さんがい", {}},
      {u"3月", u"さんがつ", {}},
      {u"３月", u"さんがつ", {}},
      {u"4月", u"しがつ", {}},
      {u"一日", u"いちにち", {u"ついたち"}},
      {u"二十日", u"はつか", {}},
      {u"3本", u"さんぼん", {}},
      {u"１０分", u"じゅっぷん", {}},
      {u"十分", u"じゅっぷん", {u"じゅうぶん"}},
      {u"快絶", u"かいぜつ", {}},
      {u"今日", u"きょう", {}},
      {u"東京", u"とうきょう", {}},
      {u"何本", u"なんぼん", {}},
      // Compounds, with the sound changes where their words join.
      {u"株式会社", u"かぶしきがいしゃ", {u"かぶしきかいしゃ"}},
      {u"誕生日", u"たんじょうび", {}},
      {u"子供部屋", u"こどもべや", {}},
      {u"利用者", u"りようしゃ", {}},
      {u"友人達", u"ゆうじんたち", {}},
      {u"一袋", u"ひとふくろ", {}},
      {u"灯籠", u"とうろう", {}},
      {u"建築学会", u"けんちくがっかい", {}},
      {u"一片", u"いっぺん", {}},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> offers = mecab.OfferReadings(c.word);
    ASSERT_FALSE(offers.empty()) << ToUtf8(c.word);
    EXPECT_LE(offers.size(), 3u);
    EXPECT_EQ(offers.front(), c.first) << ToUtf8(c.word);
    for (const std::u16string& also : c.alsoOffered) {
      EXPECT_NE(std::find(offers.begin(), offers.end(), also), offers.end())
          << ToUtf8(c.word) << " " << ToUtf8(also);
    }
    for (const std::u16string& offer : offers) {
      EXPECT_NE(offer.back(), u'っ') << ToUtf8(c.word);  // never cut short
    }
  }
}

// What the voice is handed: the dictionary's pronunciation, for words with kanji and in kana.
TEST(MecabReading, PronouncesAsJapaneseIsSaid) {
  MecabReading mecab;
  const Pronouncer pronounce = [&](std::u16string_view word, std::u16string_view kana) {
    return mecab.Pronunciation(word, kana);
  };
  struct Case {
    std::u16string word, reading, spoken;
  };
  const Case cases[] = {
      {u"今日は", u"", u"きょーわ"},           {u"東京", u"", u"とーきょー"},
      {u"こんにちは", u"", u"こんにちわ"},     {u"がっこう", u"", u"がっこー"},
      {u"学校", u"がっこう", u"がっこー"},     {u"東京", u"とうきょう", u"とーきょー"},
      {u"今日", u"こんにち", u"こんにち"},     {u"三本", u"", u"さんぼん"},
      {u"十分", u"じゅうぶん", u"じゅーぶん"}, {u"齉", u"", u""},
      {u"誕生日", u"", u"たんじょーび"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenText(c.word, c.reading, pronounce), c.spoken) << ToUtf8(c.word);
  }
}

TEST(MecabReading, NamesItsDictionaryAndOffersNothingWithoutIt) {
  // Another folder than UniDic's: no system default takes its place.
  MecabReading missing("/nonexistent/wordkit-dictionary");
  EXPECT_FALSE(missing.Available());
  EXPECT_EQ(missing.OfferReadings(u"先生"), std::vector<std::u16string>());
  EXPECT_EQ(missing.Pronunciation(u"", u"さくら"), u"さくら");
  EXPECT_EQ(missing.Pronunciation(u"先生", u""), u"先生");
  // IPAdic is a dictionary, but in a form the readings do not read: nothing rather than nonsense.
  MecabReading ipadic("/var/lib/mecab/dic/ipadic-utf8");
  for (const std::u16string& offer : ipadic.OfferReadings(u"先生")) {
    EXPECT_FALSE(HasKanji(offer));
  }
}

TEST(EspeakVoice, SpeaksKanaAsSound) {
  EspeakVoice voice;
  std::optional<int> rate = voice.Open();
  ASSERT_TRUE(rate);
  double squares = 0;
  std::size_t count = 0;
  ASSERT_TRUE(voice.Speak(u"さくら", [&](std::span<const std::int16_t> piece) {
    for (std::int16_t s : piece) {
      squares += double(s) * s;
    }
    count += piece.size();
    return true;
  }));
  const double seconds = double(count) / *rate;
  EXPECT_GT(seconds, 3 * 0.06);  // three morae
  EXPECT_LT(seconds, 3 * 0.3 + 0.3);
  EXPECT_GT(std::sqrt(squares / double(count)) / 32768.0, 0.01);  // not silent
}

TEST(EspeakVoice, StopsWhenTheSinkSaysSo) {
  EspeakVoice voice;
  ASSERT_TRUE(voice.Open());
  int pieces = 0;
  voice.Speak(u"ありがとうございます", [&](std::span<const std::int16_t>) {
    ++pieces;
    return false;
  });
  EXPECT_EQ(pieces, 1);
}

}  // namespace
}  // namespace wordkit::language

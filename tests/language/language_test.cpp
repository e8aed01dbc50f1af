// SPDX-License-Identifier: GPL-3.0-or-later
// The language services on the real data the system installs: the kanji dictionary's table,
// MeCab with its IPA dictionary and espeak-ng's Japanese voice.
#include <gtest/gtest.h>

#include <cmath>

#include "core/hanja_text.h"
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
  EXPECT_EQ(HanjaPrompt(u"先生", find), u"先生 — 先 선 · 生 생");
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
    EXPECT_EQ(mecab.OfferReading(c.word), c.offered);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kana_text.h"

#include <gtest/gtest.h>

#include <map>

#include "core/hanja_text.h"

namespace wordkit {
namespace {

TEST(SpokenText, TakesTheReadingThenAKanaWordThenTheOfferedReading) {
  struct Case {
    std::u16string word, reading, offered, spoken;
  };
  const Case cases[] = {
      {u"先生", u"せんせい", u"", u"せんせい"},
      {u"桜", u"사쿠라", u"", u"さくら"},  // a reading still in Hangul is read as kana
      {u"さくら", u"", u"", u"さくら"},
      {u"コーヒー", u"", u"", u"コーヒー"},
      {u"先生", u"", u"せんせい", u"せんせい"},
      {u"先生", u"  ", u"", u""},  // blanks are no reading, and a kanji word is not read as is
      {u"先生", u"", u"", u""},
      {u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenText(c.word, c.reading, c.offered), c.spoken);
  }
}

TEST(KanaText, KatakanaBecomeHiraganaAndKanjiAreKnown) {
  EXPECT_EQ(KatakanaToHiragana(u"センセイ・ヴァー1"), u"せんせい・ゔぁー1");
  EXPECT_TRUE(HasKanji(u"お茶"));
  EXPECT_TRUE(HasKanji(u"\U00020B9F"));  // 𠮟, beyond the basic plane
  EXPECT_FALSE(HasKanji(u"おちゃ"));
  EXPECT_FALSE(HasKanji(u"선생"));
  EXPECT_TRUE(IsKanaOnly(u"カタカナとひらがな"));
  EXPECT_FALSE(IsKanaOnly(u"お茶"));
  EXPECT_FALSE(IsKanaOnly(u""));
}

TEST(HanjaPrompt, ListsTheKnownKanjiOfTheWord) {
  const std::map<char32_t, HanjaReading> known = {{U'先', {u"선", u""}},
                                                  {U'生', {u"생", u""}},
                                                  {U'丶', {u"", u"dot"}},
                                                  {0x20B9F, {u"질", u""}}};
  HanjaFinder find = [&](char32_t kanji) -> std::optional<HanjaReading> {
    auto it = known.find(kanji);
    return it == known.end() ? std::nullopt : std::optional(it->second);
  };
  EXPECT_EQ(HanjaPrompt(u"先生", find), u"先生 — 先 선 · 生 생");
  EXPECT_EQ(HanjaPrompt(u"お先に", find), u"お先に — 先 선");
  EXPECT_EQ(HanjaPrompt(u"丶", find), u"丶 — 丶 (dot)");
  EXPECT_EQ(HanjaPrompt(u"\U00020B9F生", find), u"\U00020B9F生 — \U00020B9F 질 · 生 생");
  EXPECT_EQ(HanjaPrompt(u"さくら", find), u"");
}

}  // namespace
}  // namespace wordkit

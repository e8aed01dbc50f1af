// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/kana_text.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "core/utf.h"

#include "core/hanja_text.h"

namespace wordkit {
namespace {

// The dictionary stands in as a table: what it says of a word read as some kana.
TEST(SpokenText, SaysTheReadingThenAKanaWordThenTheWordAsTheDictionaryPronouncesThem) {
  const std::map<std::pair<std::u16string, std::u16string>, std::u16string> dictionary = {
      {{u"今日は", u"きょうは"}, u"きょーわ"}, {{u"今日は", u""}, u"きょーわ"},
      {{u"", u"こんにちは"}, u"こんにちわ"},   {{u"桜", u"さくら"}, u"さくら"},
      {{u"", u"コーヒー"}, u"こーひー"},       {{u"齉", u""}, u"齉"},
  };
  const Pronouncer pronounce = [&](std::u16string_view word, std::u16string_view kana) {
    auto it = dictionary.find({std::u16string(word), std::u16string(kana)});
    return it == dictionary.end() ? std::u16string(u"?") : it->second;
  };
  struct Case {
    std::u16string word, reading, spoken;
  };
  const Case cases[] = {
      {u"今日は", u"きょうは", u"きょーわ"},
      {u"桜", u"사쿠라", u"さくら"},  // a reading still in Hangul is read as kana
      {u"こんにちは", u"", u"こんにちわ"},
      {u"コーヒー", u"", u"こーひー"},
      {u"今日は", u"", u"きょーわ"},
      {u"今日は", u"  ", u"きょーわ"},  // blanks are no reading
      {u"齉", u"", u""},                // a kanji the dictionary cannot read is not spoken
      {u"", u"", u""},
      {u"CD", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenText(c.word, c.reading, pronounce), c.spoken) << ToUtf8(c.word);
  }
}

TEST(LongVowelMarks, HoldTheVowelsThatAreSaidLong) {
  EXPECT_EQ(LongVowelMarks(u"とうきょう"), u"とーきょー");
  EXPECT_EQ(LongVowelMarks(u"じゅうよっか"), u"じゅーよっか");
  EXPECT_EQ(LongVowelMarks(u"えいが"), u"えーが");
  EXPECT_EQ(LongVowelMarks(u"とお"), u"とー");
  EXPECT_EQ(LongVowelMarks(u"いちにち"), u"いちにち");
  EXPECT_EQ(LongVowelMarks(u"かう"), u"かう");  // a and u are two vowels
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

HanjaFinder TableOf(const std::map<char32_t, HanjaReading>& known) {
  return [known](char32_t kanji) -> std::optional<HanjaReading> {
    auto it = known.find(kanji);
    return it == known.end() ? std::nullopt : std::optional(it->second);
  };
}

TEST(HanjaPrompt, ListsTheKnownKanjiOfTheWordAfterTheWordsReading) {
  const HanjaFinder find = TableOf({{U'先', {u"선", u""}},
                                    {U'生', {u"생", u""}},
                                    {U'丶', {u"", u"dot"}},
                                    {0x20B9F, {u"질", u""}},
                                    {U'行', {u"행, 항", u""}}});
  EXPECT_EQ(HanjaPrompt(u"先生", find), u"先生 선생 — 先 선 · 生 생");
  EXPECT_EQ(HanjaLine(u"先生", find), u"선생 — 先 선 · 生 생");
  EXPECT_EQ(HanjaPrompt(u"お先に", find), u"お先に — 先 선");  // kana: no reading of the word
  EXPECT_EQ(HanjaPrompt(u"先", find), u"先 — 先 선");
  EXPECT_EQ(HanjaPrompt(u"丶", find), u"丶 — 丶 (dot)");
  EXPECT_EQ(HanjaPrompt(u"先丶", find), u"先丶 — 先 선 · 丶 (dot)");
  EXPECT_EQ(HanjaPrompt(u"\U00020B9F生", find), u"\U00020B9F生 질생 — \U00020B9F 질 · 生 생");
  EXPECT_EQ(HanjaPrompt(u"行行", find), u"行行 행행 — 行 행, 항 · 行 행, 항");
  EXPECT_EQ(HanjaPrompt(u"さくら", find), u"");
  EXPECT_EQ(HanjaLine(u"さくら", find), u"");
}

// Words whose first syllable changes by the word-initial sound rule, and some whose does not.
TEST(HanjaWordReading, SaysTheFirstSyllableAsAKoreanDoes) {
  const HanjaFinder find = TableOf({
      {U'料', {u"료", u""}}, {U'理', {u"리", u""}},     {U'利', {u"리", u""}},
      {U'用', {u"용", u""}}, {U'旅', {u"려", u""}},     {U'行', {u"행, 항", u""}},
      {U'先', {u"선", u""}}, {U'生', {u"생", u""}},     {U'女', {u"녀", u""}},
      {U'子', {u"자", u""}}, {U'老', {u"로", u""}},     {U'人', {u"인", u""}},
      {U'年', {u"년", u""}}, {U'金', {u"금, 김", u""}}, {U'歴', {u"력", u""}},
      {U'史', {u"사", u""}}, {U'論', {u"론", u""}},     {U'楽', {u"락, 악, 요", u""}},
      {U'園', {u"원", u""}}, {U'労', {u"로", u""}},     {U'働', {u"동", u""}},
      {U'流', {u"류", u""}}, {U'六', {u"륙", u""}},     {U'月', {u"월", u""}},
      {U'来', {u"래", u""}}, {U'週', {u"주", u""}},     {U'礼', {u"례", u""}},
      {U'儀', {u"의", u""}}, {U'論', {u"론", u""}},     {U'文', {u"문", u""}},
      {U'冷', {u"랭", u""}}, {U'水', {u"수", u""}},     {U'尿', {u"뇨", u""}},
      {U'素', {u"소", u""}}, {U'陸', {u"륙", u""}},     {U'地', {u"지", u""}},
      {U'量', {u"량", u""}}, {U'両', {u"량", u""}},     {U'親', {u"친", u""}},
      {U'良', {u"량", u""}}, {U'心', {u"심", u""}},     {U'林', {u"림", u""}},
      {U'業', {u"업", u""}}, {U'路', {u"로", u""}},     {U'線', {u"선", u""}},
      {U'緑', {u"록", u""}}, {U'連', {u"련", u""}},     {U'絡', {u"락", u""}},
      {U'朝', {u"조", u""}}, {U'日', {u"일", u""}},     {U'国', {u"국", u""}},
      {U'家', {u"가", u""}}, {U'々', {u"", u""}},
  });
  struct Case {
    std::u16string word, reading;
  };
  const Case cases[] = {
      {u"料理", u"요리"}, {u"利用", u"이용"}, {u"旅行", u"여행"}, {u"先生", u"선생"},
      {u"女子", u"여자"}, {u"老人", u"노인"}, {u"年金", u"연금"}, {u"歴史", u"역사"},
      {u"理論", u"이론"}, {u"楽園", u"낙원"}, {u"労働", u"노동"}, {u"流行", u"유행"},
      {u"六月", u"육월"}, {u"来週", u"내주"}, {u"礼儀", u"예의"}, {u"論文", u"논문"},
      {u"冷水", u"냉수"}, {u"尿素", u"요소"}, {u"陸地", u"육지"}, {u"量子", u"양자"},
      {u"両親", u"양친"}, {u"良心", u"양심"}, {u"林業", u"임업"}, {u"路線", u"노선"},
      {u"緑地", u"녹지"}, {u"連絡", u"연락"}, {u"朝日", u"조일"}, {u"国家", u"국가"},
      {u"家々", u"가가"}, {u"女", u""},  // a kanji alone is read in its part
      {u"先さ", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HanjaWordReading(c.word, find), c.reading) << ToUtf8(c.word);
  }
  // Syllables that are no Hangul, and those the rule leaves alone.
  for (char16_t same : {u'a', u'선', u'나', u'ㄹ'}) {
    EXPECT_EQ(InitialSoundForm(same), same);
  }
  EXPECT_EQ(InitialSoundForm(u'라'), u'나');
  EXPECT_EQ(InitialSoundForm(u'니'), u'이');
}

}  // namespace
}  // namespace wordkit

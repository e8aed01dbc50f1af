// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hangul_to_kana.h"

#include <gtest/gtest.h>

#include <string>

namespace wordkit {
namespace {

struct KanaCase {
  std::u16string typed;
  std::u16string stored;
};

class HangulReadings : public testing::TestWithParam<KanaCase> {};

TEST_P(HangulReadings, BecomeHiragana) {
  EXPECT_EQ(HangulToKana(GetParam().typed), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HangulReadings,
    testing::Values(
        KanaCase{u"", u""}, KanaCase{u"하나", u"はな"}, KanaCase{u"아이우에오", u"あいうえお"},
        KanaCase{u"캬큐쿄", u"きゃきゅきょ"}, KanaCase{u"가갸", u"がぎゃ"},
        KanaCase{u"포파", u"ぽぱ"}, KanaCase{u"오옹응", u"おをん"},
        KanaCase{u"티트디드즈", u"ちつぢづず"},
        KanaCase{u"키야", u"きや"},          // no contraction across two syllables
        KanaCase{u"간치츠쓰", u"간치츠쓰"},  // not in the table
        KanaCase{u"사くら", u"さくら"}, KanaCase{u"사쿠라", u"さくら"},
        KanaCase{u"카타카나 カタカナ 漢字 abc 123 -", u"かたかな カタカナ 漢字 abc 123 -"},
        KanaCase{u"ㅎㅏ", u"ㅎㅏ"},  // jamo are not syllables
        KanaCase{u"샤슈쇼챠츄쵸냐뉴뇨햐휴효먀뮤묘랴류료",
                 u"しゃしゅしょちゃちゅちょにゃにゅにょひゃひゅひょみゃみゅみょりゃりゅりょ"},
        KanaCase{u"갸규교쟈쥬죠뱌뷰뵤퍄퓨표", u"ぎゃぎゅぎょじゃじゅじょびゃびゅびょぴゃぴゅぴょ"},
        KanaCase{u"카키쿠케코사시스세소타테토나니누네노하히후헤호",
                 u"かきくけこさしすせそたてとなにぬねのはひふへほ"},
        KanaCase{u"마미무메모야유요라리루레로와가기구게고자지제조",
                 u"まみむめもやゆよらりるれろわがぎぐげござじぜぞ"},
        KanaCase{u"다데도바비부베보피푸페", u"だでどばびぶべぼぴぷぺ"}));

TEST(HangulToKana, ConvertsExactly104SyllablesAndIsIdempotent) {
  int converted = 0;
  for (char16_t syllable = 0xAC00; syllable <= 0xD7A3; ++syllable) {
    std::u16string once = HangulToKana(std::u16string(1, syllable));
    if (once != std::u16string(1, syllable)) {
      ++converted;
      EXPECT_EQ(HangulToKana(once), once);
    }
  }
  EXPECT_EQ(converted, 104);
}

}  // namespace
}  // namespace wordkit

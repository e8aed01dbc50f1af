// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hangul_to_kana.h"

#include <algorithm>
#include <array>

namespace wordkit {
namespace {

struct KanaFor {
  char16_t syllable;
  std::u16string_view kana;
};

constexpr auto kTable = [] {
  std::array<KanaFor, 104> table{{
      // plain sounds
      {u'아', u"あ"},
      {u'이', u"い"},
      {u'우', u"う"},
      {u'에', u"え"},
      {u'오', u"お"},
      {u'카', u"か"},
      {u'키', u"き"},
      {u'쿠', u"く"},
      {u'케', u"け"},
      {u'코', u"こ"},
      {u'사', u"さ"},
      {u'시', u"し"},
      {u'스', u"す"},
      {u'세', u"せ"},
      {u'소', u"そ"},
      {u'타', u"た"},
      {u'티', u"ち"},
      {u'트', u"つ"},
      {u'테', u"て"},
      {u'토', u"と"},
      {u'나', u"な"},
      {u'니', u"に"},
      {u'누', u"ぬ"},
      {u'네', u"ね"},
      {u'노', u"の"},
      {u'하', u"は"},
      {u'히', u"ひ"},
      {u'후', u"ふ"},
      {u'헤', u"へ"},
      {u'호', u"ほ"},
      {u'마', u"ま"},
      {u'미', u"み"},
      {u'무', u"む"},
      {u'메', u"め"},
      {u'모', u"も"},
      {u'야', u"や"},
      {u'유', u"ゆ"},
      {u'요', u"よ"},
      {u'라', u"ら"},
      {u'리', u"り"},
      {u'루', u"る"},
      {u'레', u"れ"},
      {u'로', u"ろ"},
      {u'와', u"わ"},
      {u'옹', u"を"},
      {u'가', u"が"},
      {u'기', u"ぎ"},
      {u'구', u"ぐ"},
      {u'게', u"げ"},
      {u'고', u"ご"},
      {u'자', u"ざ"},
      {u'지', u"じ"},
      {u'즈', u"ず"},
      {u'제', u"ぜ"},
      {u'조', u"ぞ"},
      {u'다', u"だ"},
      {u'디', u"ぢ"},
      {u'드', u"づ"},
      {u'데', u"で"},
      {u'도', u"ど"},
      {u'바', u"ば"},
      {u'비', u"び"},
      {u'부', u"ぶ"},
      {u'베', u"べ"},
      {u'보', u"ぼ"},
      {u'파', u"ぱ"},
      {u'피', u"ぴ"},
      {u'푸', u"ぷ"},
      {u'페', u"ぺ"},
      {u'포', u"ぽ"},
      {u'응', u"ん"},
      // contracted sounds
      {u'캬', u"きゃ"},
      {u'큐', u"きゅ"},
      {u'쿄', u"きょ"},
      {u'샤', u"しゃ"},
      {u'슈', u"しゅ"},
      {u'쇼', u"しょ"},
      {u'챠', u"ちゃ"},
      {u'츄', u"ちゅ"},
      {u'쵸', u"ちょ"},
      {u'냐', u"にゃ"},
      {u'뉴', u"にゅ"},
      {u'뇨', u"にょ"},
      {u'햐', u"ひゃ"},
      {u'휴', u"ひゅ"},
      {u'효', u"ひょ"},
      {u'먀', u"みゃ"},
      {u'뮤', u"みゅ"},
      {u'묘', u"みょ"},
      {u'랴', u"りゃ"},
      {u'류', u"りゅ"},
      {u'료', u"りょ"},
      {u'갸', u"ぎゃ"},
      {u'규', u"ぎゅ"},
      {u'교', u"ぎょ"},
      {u'쟈', u"じゃ"},
      {u'쥬', u"じゅ"},
      {u'죠', u"じょ"},
      {u'뱌', u"びゃ"},
      {u'뷰', u"びゅ"},
      {u'뵤', u"びょ"},
      {u'퍄', u"ぴゃ"},
      {u'퓨', u"ぴゅ"},
      {u'표', u"ぴょ"},
  }};
  std::sort(table.begin(), table.end(),
            [](const KanaFor& a, const KanaFor& b) { return a.syllable < b.syllable; });
  return table;
}();

static_assert(std::adjacent_find(kTable.begin(), kTable.end(),
                                 [](const KanaFor& a, const KanaFor& b) {
                                   return a.syllable == b.syllable;
                                 }) == kTable.end(),
              "each syllable has one kana");

}  // namespace

std::u16string HangulToKana(std::u16string_view reading) {
  std::u16string result;
  result.reserve(reading.size() + reading.size() / 2);
  for (char16_t unit : reading) {
    auto match = std::lower_bound(kTable.begin(), kTable.end(), unit,
                                  [](const KanaFor& k, char16_t u) { return k.syllable < u; });
    if (match != kTable.end() && match->syllable == unit) {
      result += match->kana;
    } else {
      result += unit;
    }
  }
  return result;
}

}  // namespace wordkit

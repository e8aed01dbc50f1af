// SPDX-License-Identifier: GPL-3.0-or-later
// The hanja table over the 2,136 jōyō kanji (from KANJIDIC2's grades), against Unihan's own
// Korean education readings as Debian's unicode-data ships them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/hanja_text.h"
#include "core/utf.h"
#include "language/hanja_table.h"
#include "tests/support/skk_words.h"

namespace wordkit::language {
namespace {

// Each kanji's kHangul readings marked as Korean education readings (E), in Unihan's order.
std::map<char32_t, std::u16string> EducationReadings() {
  // Stays empty if the command cannot be started or prints nothing; the caller's check on the size
  // turns that into a failure.
  std::map<char32_t, std::u16string> readings;
  std::FILE* pipe = popen("bzcat /usr/share/unicode/Unihan_Readings.txt.bz2", "r");
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
    unsigned code = 0;
    char field[32] = {}, value[2048] = {};
    // The widths 31 and 2047 leave room for the terminating null in each array. The last field
    // runs to the line end, spaces included, because one value can list several readings. Lines
    // that do not give all three parts, such as comments and blank lines, are skipped.
    if (std::sscanf(buffer, "U+%x\t%31s\t%2047[^\n]", &code, field, value) != 3 ||
        std::string(field) != "kHangul") {
      continue;
    }
    // `strtok` cuts up `value` in place, which is harmless as the array is filled anew for each
    // line.
    for (char* entry = std::strtok(value, " "); entry; entry = std::strtok(nullptr, " ")) {
      const std::string text(entry);
      const std::size_t colon = text.find(':');
      // An entry is a reading, a colon and its marks, so `교:0E` gives 교. The E is looked for only
      // from the colon on, and the first marked entry is kept over later ones.
      if (colon != std::string::npos && text.find('E', colon) != std::string::npos &&
          !readings.count(code)) {
        readings[code] = FromUtf8(text.substr(0, colon)).value_or(u"");
      }
    }
  }
  // `pclose` must not be given a null pointer, which is what a failed `popen` returns.
  if (pipe) {
    pclose(pipe);
  }
  return readings;
}

// The kanji as UTF-8 for failure messages. Above 0xFFFF it needs a surrogate pair: 0x20B9F less
// 0x10000 is 0x10B9F, whose upper bits give 0xD842 and lower ten bits 0xDF9F.
std::string Name(char32_t kanji) {
  std::u16string text;
  if (kanji > 0xFFFF) {
    text = {static_cast<char16_t>(0xD800 + ((kanji - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((kanji - 0x10000) & 0x3FF))};
  } else {
    text = {static_cast<char16_t>(kanji)};
  }
  return ToUtf8(text);
}

TEST(HanjaJoyo, EveryJoyoKanjiHasKoreanReadingsTheEducationReadingFirstAndNoEnglish) {
  HanjaTable table;
  ASSERT_TRUE(table.Available());
  const std::set<char32_t> joyo = test_support::JoyoKanji();
  // With an empty or partial set the loop below would pass while checking little or nothing.
  ASSERT_EQ(joyo.size(), 2136u);
  const std::map<char32_t, std::u16string> education = EducationReadings();
  ASSERT_GE(education.size(), 1800u);  // the 1,800 Korean education hanja
  std::size_t withEducation = 0;
  for (char32_t kanji : joyo) {
    const std::optional<HanjaReading> found = table.Find(kanji);
    if (kanji == U'枠') {  // made in Japan: Korean has no reading of it
      EXPECT_TRUE(!found || (found->readings.empty() && found->meanings.empty()));
      continue;
    }
    ASSERT_TRUE(found) << Name(kanji);
    EXPECT_NE(found->readings, u"") << Name(kanji);
    EXPECT_EQ(found->meanings, u"") << Name(kanji);
    // Not every jōyō kanji is among the education hanja; for the others only the presence of some
    // reading is checked.
    if (auto it = education.find(kanji); it != education.end()) {
      ++withEducation;
      // Readings are joined by a comma and a space, so this takes the part before the first one.
      // With a single reading `find` gives `npos` and `substr` returns it whole.
      EXPECT_EQ(found->readings.substr(0, found->readings.find(u", ")), it->second) << Name(kanji);
    }
  }
  // Shows that the comparison above really ran for many kanji, and was not skipped because the two
  // sets failed to meet.
  EXPECT_GT(withEducation, 1300u);
}

TEST(HanjaJoyo, OldFormsNewFormsAndCompatibilityIdeographsAreRead) {
  HanjaTable table;
  struct Case {
    char32_t kanji;
    // Only the first reading is compared; the table may list more after it.
    std::u16string first;
  };
  const Case cases[] = {
      {U'敎', u"교"}, {U'靑', u"청"}, {U'德', u"덕"}, {U'黃', u"황"}, {0xFA19, u"신"},
      {U'說', u"설"}, {U'內', u"내"}, {U'戶', u"호"}, {U'稅', u"세"}, {U'擊', u"격"},
      {U'黑', u"흑"}, {U'曆', u"력"}, {U'学', u"학"}, {U'国', u"국"}, {U'桜', u"앵"},
      {U'収', u"수"}, {U'壊', u"괴"}, {U'斉', u"제"}, {U'金', u"금"}, {U'則', u"칙"},
      {U'降', u"강"}, {U'剝', u"박"}, {U'塡', u"전"}, {U'頰', u"협"}, {0x20B9F, u"질"},
      {U'満', u"만"}, {U'体', u"체"}, {U'芸', u"예"},
  };
  for (const Case& c : cases) {
    const std::optional<HanjaReading> found = table.Find(c.kanji);
    ASSERT_TRUE(found) << Name(c.kanji);
    EXPECT_EQ(found->readings.substr(0, found->readings.find(u", ")), c.first) << Name(c.kanji);
  }
  // 金 keeps its surname reading after the common one.
  EXPECT_NE(table.Find(U'金')->readings.find(u"김"), std::u16string::npos);
}

// The word's reading with the word-initial sound rule, on the real table.
TEST(HanjaJoyo, WordsReadAsAKoreanReadsThem) {
  HanjaTable table;
  // Holds `table` by reference, so the table must outlive it.
  const HanjaFinder find = [&](char32_t kanji) { return table.Find(kanji); };
  struct Case {
    std::u16string word, reading;
  };
  // Many pairs show that the rule touches only the start of a word: 理 is 이 in 理論 but stays 리 in
  // 料理, where 料 changes from 료 to 요 instead. In 人々 the repeat mark takes the reading of the kanji
  // before it, giving 인인.
  const Case cases[] = {
      {u"料理", u"요리"}, {u"利用", u"이용"},     {u"旅行", u"여행"}, {u"先生", u"선생"},
      {u"女子", u"여자"}, {u"老人", u"노인"},     {u"年金", u"연금"}, {u"歴史", u"역사"},
      {u"理論", u"이론"}, {u"楽園", u"낙원"},     {u"労働", u"노동"}, {u"流行", u"유행"},
      {u"礼儀", u"예의"}, {u"論文", u"논문"},     {u"冷水", u"냉수"}, {u"陸地", u"육지"},
      {u"両親", u"양친"}, {u"良心", u"양심"},     {u"林業", u"임업"}, {u"路線", u"노선"},
      {u"緑地", u"녹지"}, {u"連絡", u"연락"},     {u"来日", u"내일"}, {u"料金", u"요금"},
      {u"学校", u"학교"}, {u"図書館", u"도서관"}, {u"収入", u"수입"}, {u"国家", u"국가"},
      {u"人々", u"인인"}, {u"教育", u"교육"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HanjaWordReading(c.word, find), c.reading) << ToUtf8(c.word);
  }
}

}  // namespace
}  // namespace wordkit::language

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morpheme_reading.h"

#include <gtest/gtest.h>

#include "core/utf.h"

namespace wordkit {
namespace {

Morpheme Word(std::u16string surface, std::u16string reading, std::u16string pronunciation = u"") {
  Morpheme word;
  word.surface = std::move(surface);
  word.reading = std::move(reading);
  word.pronunciation = std::move(pronunciation);
  return word;
}
Morpheme Number(std::u16string surface, std::u16string reading) {
  Morpheme number = Word(std::move(surface), std::move(reading));
  number.numeral = true;
  return number;
}

// A word of a compound, read in its plain form.
Morpheme Part(std::u16string surface, std::u16string reading, WordOrigin origin, WordPart part) {
  Morpheme word = Word(std::move(surface), reading, reading);
  word.origin = origin;
  word.part = part;
  word.plain = {reading, reading};
  return word;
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
      // A number of one word before a word that is no counter: as the dictionary reads it
      // there, unless that cannot be said (a small っ before r); then the number alone.
      {{Number(u"一", u"いっ"), Word(u"紙", u"し")}, {u"いっし"}, u"いっし"},
      {{Number(u"一", u"いっ"), Word(u"浪", u"ろう", u"ろー")}, {u"いちろう"}, u"いちろー"},
      // 何 counts, whether the dictionary calls it a number or not.
      {{Number(u"何", u"なん"), Word(u"本", u"ぽん")}, {u"なんぼん"}, u"なんぼん"},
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

// A compound's sound changes, each from the forms the dictionary has of its words; where they
// change the dictionary's reading, that comes second.
TEST(ReadPath, JoinsCompoundsWithTheDictionarysOwnForms) {
  using enum WordOrigin;
  using enum WordPart;
  const auto form = [](std::u16string reading) { return MorphemeForm{reading, reading}; };
  const auto part = Part;
  const auto voicing = [&](Morpheme m, std::u16string voiced, bool asLikely = false) {
    m.voiced = form(std::move(voiced));
    m.voicedAsLikely = asLikely;
    return m;
  };
  const auto geminating = [&](Morpheme m, std::u16string geminated) {
    m.geminated = form(std::move(geminated));
    return m;
  };
  const Morpheme hatsubai = part(u"発売", u"はつばい", kSinoJapanese, kCommonNoun);
  const Morpheme hi = voicing(part(u"日", u"ひ", kNative, kCommonNoun), u"び");
  Morpheme hitoNumber = part(u"一", u"ひと", kNative, kOther);
  hitoNumber.numeral = true;
  Morpheme ichi = geminating(part(u"一", u"いち", kSinoJapanese, kOther), u"いっ");
  ichi.numeral = true;
  Morpheme ichiAsIp = ichi;  // read いっ by the dictionary before a sound that allows none
  ichiAsIp.reading = ichiAsIp.pronunciation = u"いっ";
  Morpheme hen = part(u"片", u"へん", kSinoJapanese, kSuffix);
  hen.semivoiced = form(u"ぺん");
  Morpheme hyou = part(u"表", u"ひょう", kSinoJapanese, kCommonNoun);
  hyou.semivoiced = form(u"ぴょう");
  Morpheme touro = part(u"灯籠", u"どうろう", kSinoJapanese, kCommonNoun);
  touro.plain = form(u"とうろう");
  touro.voiced = form(u"どうろう");
  const Morpheme gaku = geminating(part(u"学", u"がく", kSinoJapanese, kSuffix), u"がっ");
  struct Case {
    std::vector<Morpheme> morphemes;
    std::vector<std::u16string> readings;
  };
  const Case cases[] = {
      // A native noun voices after another part of the compound ...
      {{hatsubai, hi}, {u"はつばいび", u"はつばいひ"}},
      {{part(u"関西", u"かんさい", kMixedOrOther, kProperNoun),
        voicing(part(u"口", u"くち", kNative, kCommonNoun), u"ぐち")},
       {u"かんさいぐち", u"かんさいくち"}},
      // ... not after a number, not as a suffix, and not at the start of the word.
      {{hitoNumber, voicing(part(u"袋", u"ふくろ", kNative, kCommonNoun), u"ぶくろ")},
       {u"ひとふくろ"}},
      {{part(u"友人", u"ゆうじん", kSinoJapanese, kCommonNoun),
        voicing(part(u"達", u"たち", kNative, kSuffix), u"だち")},
       {u"ゆうじんたち"}},
      {{touro}, {u"とうろう"}},
      // A Sino-Japanese noun voices only where the dictionary finds that as likely.
      {{part(u"株式", u"かぶしき", kMixedOrOther, kCommonNoun),
        voicing(part(u"会社", u"かいしゃ", kSinoJapanese, kCommonNoun), u"がいしゃ", true)},
       {u"かぶしきがいしゃ", u"かぶしきかいしゃ"}},
      {{part(u"修正", u"しゅうせい", kSinoJapanese, kCommonNoun),
        voicing(part(u"法", u"ほう", kSinoJapanese, kCommonNoun), u"ぼう")},
       {u"しゅうせいほう"}},
      // Two one-kanji Sino-Japanese words: く before k, ち and つ before k, s, t and h.
      {{part(u"建築", u"けんちく", kSinoJapanese, kCommonNoun), gaku,
        part(u"会", u"かい", kSinoJapanese, kCommonNoun)},
       {u"けんちくがっかい", u"けんちくがくかい"}},
      {{gaku, part(u"生", u"せい", kSinoJapanese, kSuffix)}, {u"がくせい"}},
      {{ichi, part(u"都", u"と", kSinoJapanese, kCommonNoun)}, {u"いっと", u"いちと"}},
      {{geminating(part(u"発", u"はつ", kSinoJapanese, kCommonNoun), u"はっ"), hyou},
       {u"はっぴょう", u"はつひょう"}},
      {{ichiAsIp, hen}, {u"いっぺん", u"いちへん"}},
  };
  for (const Case& c : cases) {
    const PathReading path = ReadPath(c.morphemes);
    EXPECT_EQ(path.readings, c.readings) << ToUtf8(c.morphemes.back().surface);
  }
  // The first reading is said as its forms are.
  Morpheme yotei = part(u"予定", u"よてい", kSinoJapanese, kCommonNoun);
  yotei.pronunciation = u"よてー";
  EXPECT_EQ(ReadPath({yotei, hi}).pronunciation, u"よてーび");
}

TEST(IsUnlikelyAnalysis, SetsBackNamesInsideWordsAndMixedTwoKanjiWords) {
  using enum WordOrigin;
  using enum WordPart;
  const auto part = [](std::u16string surface, WordOrigin origin, WordPart wordPart) {
    return Part(std::move(surface), u"よみ", origin, wordPart);
  };
  Morpheme four = part(u"四", kNative, kOther);
  four.numeral = true;
  struct Case {
    std::vector<Morpheme> morphemes;
    bool unlikely;
  };
  const Case cases[] = {
      {{part(u"資", kSinoJapanese, kCommonNoun), part(u"環", kMixedOrOther, kGivenName),
        part(u"研", kMixedOrOther, kProperNoun)},
       true},
      {{part(u"進", kMixedOrOther, kGivenName)}, false},
      {{part(u"罪", kNative, kCommonNoun), part(u"報", kSinoJapanese, kSuffix)}, true},
      {{part(u"学", kSinoJapanese, kCommonNoun), part(u"校", kSinoJapanese, kSuffix)}, false},
      {{four, part(u"足", kSinoJapanese, kCommonNoun)}, false},
      {{part(u"株式", kMixedOrOther, kCommonNoun), part(u"会社", kSinoJapanese, kCommonNoun)},
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUnlikelyAnalysis(c.morphemes), c.unlikely) << ToUtf8(c.morphemes.front().surface);
  }
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wordkit {

// Where a word comes from, which decides the sound changes it takes in a compound.
enum class WordOrigin {
  kMixedOrOther,  // mixed, foreign, proper names, or not known
  kNative,        // a Japanese word of its own (和語): 棚 たな, 日 ひ
  kSinoJapanese,  // a word read from Chinese (漢語): 学 がく, 会社 かいしゃ
};

// What part a word plays, as far as the joining of a compound asks.
enum class WordPart {
  kOther,           // particles, endings, marks, adverbs, pronouns ...
  kCommonNoun,      // 棚, 予定
  kProperNoun,      // a place or a family name: 関西, 藤沢
  kGivenName,       // a person's given name: 進 すすむ
  kPrefix,          // 大, 御
  kSuffix,          // 者, 所
  kInflectingStem,  // a verb, adjective or adjectival noun, as a compound's first part: 薄, 出
};

// A form of a word: in hiragana as written, and as said (long vowels as ー, the particle は as
// わ). Empty where the dictionary has no such form.
struct MorphemeForm {
  std::u16string reading;
  std::u16string pronunciation;
};

// One word of a morphological analysis, as the dictionary gives it.
struct Morpheme {
  std::u16string surface;
  std::u16string reading;        // in hiragana; empty where the dictionary cannot read it
  std::u16string pronunciation;  // in hiragana, long vowels as ー and the particle は as わ
  bool numeral = false;          // a number: 三, 百, 3, ３
  WordOrigin origin = WordOrigin::kMixedOrOther;
  WordPart part = WordPart::kOther;
  // The dictionary's forms of the same word at the same place, as far as it has them (the one
  // read above among them):
  MorphemeForm plain;       // with neither end changed: 灯籠 とうろう, 一 いち
  MorphemeForm voiced;      // the first sound voiced, as inside a compound: 棚 だな, 日 び
  MorphemeForm semivoiced;  // the first sound as p: 表 ぴょう, 本 ぽん
  MorphemeForm geminated;   // the last sound as a small っ: 学 がっ, 一 いっ
  // Whether the dictionary weighs the voiced form about as likely as the plain one, as it does
  // for the few Sino-Japanese words that voice in most compounds (会社 in 株式会社 がいしゃ).
  bool voicedAsLikely = false;
};

}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/morpheme.h"

namespace wordkit {

// The form the first morpheme of a word is read in: the sound changes of a compound never reach
// the word's first sound (灯籠 とうろう, not どうろう).
MorphemeForm WordStartForm(const Morpheme& first);

// The form each morpheme of one word is read in, by the sound changes of Japanese compounds, each
// form taken from those the dictionary has of that word (none is made up here):
// - The first as WordStartForm has it.
// - A native noun takes its voiced form after another part of the compound (rendaku): 発売日
//   はつばいび, 化粧棚 けしょうだな, 祝儀袋 しゅうぎぶくろ; not after a number (一袋 ひとふくろ),
//   not as a suffix (友人達 ゆうじんたち). A noun read from Chinese mostly stays unvoiced (利用者,
//   修正法) and keeps the form the dictionary chose for it, unless the dictionary weighs its
//   voiced form as likely as the plain one (株式会社 かぶしきがいしゃ).
// - Two one-kanji words read from Chinese join with a small っ (sokuonbin) where the first ends
//   in く or き before a k sound (学会 がっかい), or in つ or ち before a k, s, t or h sound, an h
//   then becoming p (一都 いっと, 発表 はっぴょう).
// - A small っ stands before a k, s, t or p sound only: else the word takes its plain form, and an
//   h after it takes its p form (一片 いっぺん).
// The dictionary's own form stays wherever it lacks the form a rule asks for.
std::vector<MorphemeForm> CompoundForms(const std::vector<Morpheme>& morphemes);

}  // namespace wordkit

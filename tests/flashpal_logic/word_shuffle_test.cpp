// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/word_shuffle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_random.h"

namespace wordkit {
namespace {

std::vector<std::u16string> Numbered(std::size_t count) {
  std::vector<std::u16string> words;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string digits = std::to_string(i);
    words.emplace_back(digits.begin(), digits.end());
  }
  return words;
}

TEST(ShuffleWords, KnownSequenceUnderScriptedDraws) {
  // i = 1: 7 mod 2 = 1 (stays); i = 2: 5 mod 3 = 2 (stays); i = 3: 9 mod 4 = 1; i = 4: 32767
  // mod 5 = 2.
  test_support::ScriptedRandom random({7, 5, 9, 32767});
  std::vector<std::u16string> words = {u"a", u"b", u"c", u"d", u"e"};
  ShuffleWords(words, random);
  // after i=3: a d c b e; after i=4 (swap 4 and 2): a d e b c
  EXPECT_EQ(words, (std::vector<std::u16string>{u"a", u"d", u"e", u"b", u"c"}));
  EXPECT_EQ(random.DrawCount(), 4u);
  EXPECT_TRUE(random.Seeds().empty());
}

TEST(ShuffleWords, OnlyTheLow15BitsOfADrawCount) {
  // Masked, the second draw 0x8000 is 0 and c changes places with a; unmasked it would be
  // 32768 mod 3 = 2 and c would stay.
  test_support::ScriptedRandom random({0x8001, 0x8000});
  std::vector<std::u16string> words = {u"a", u"b", u"c"};
  ShuffleWords(words, random);
  EXPECT_EQ(words, (std::vector<std::u16string>{u"c", u"b", u"a"}));
}

TEST(ShuffleWords, FewerThanTwoWordsTakeNoDraw) {
  for (std::size_t count : {0u, 1u}) {
    test_support::ScriptedRandom random;
    std::vector<std::u16string> words = Numbered(count);
    ShuffleWords(words, random);
    EXPECT_EQ(words, Numbered(count));
    EXPECT_EQ(random.DrawCount(), 0u);
  }
}

// Past 32767 words one draw cannot reach every position: two draws are joined, the first as the
// high bits.
TEST(ShuffleWords, LongSequencesJoinTwoDraws) {
  constexpr std::size_t kCount = 32770;
  test_support::ScriptedRandom random;  // every draw 0: each word i changes places with word 0
  // Positions 1 .. 32766 take one draw each, 32767 .. 32769 two each; the last pair belongs to
  // i = 32769: r = (1 << 15) | 5 = 32773, and 32773 mod 32770 = 3.
  random.SetDraw(32770, 1);
  random.SetDraw(32771, 5);
  std::vector<std::u16string> words = Numbered(kCount);
  ShuffleWords(words, random);
  EXPECT_EQ(random.DrawCount(), 32772u);
  EXPECT_EQ(words[0], u"32768");
  EXPECT_EQ(words[1], u"0");
  EXPECT_EQ(words[3], u"32769");
  EXPECT_EQ(words[32769], u"2");
  EXPECT_EQ(words[32768], u"32767");
}

TEST(StandardRandomSource, RunsFromTheSameStartUntilSeeded) {
  StandardRandomSource first;
  StandardRandomSource second;
  StandardRandomSource seededWithOne;
  seededWithOne.Seed(1);
  // The C standard's example generator from seed 1.
  const std::vector<int> expected = {16838, 5758, 10113, 17515, 31051};
  std::vector<int> a, b, c;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    a.push_back(first.Draw());
    b.push_back(second.Draw());
    c.push_back(seededWithOne.Draw());
  }
  EXPECT_EQ(a, expected);
  EXPECT_EQ(b, expected);
  EXPECT_EQ(c, expected);
}

TEST(StandardRandomSource, DrawsStayWithin15BitsAndSeedsChangeTheSequence) {
  StandardRandomSource random;
  random.Seed(1700000000u);
  bool differs = false;
  StandardRandomSource unseeded;
  for (int i = 0; i < 10000; ++i) {
    const int draw = random.Draw();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, kRandomDrawMax);
    differs = differs || draw != unseeded.Draw();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace wordkit

#include "core/word_book.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace wordkit {
namespace {

std::vector<std::u16string> WordsOf(const WordBook& book) {
  std::vector<std::u16string> words;
  for (const WordEntry& e : book) {
    words.push_back(e.word);
  }
  return words;
}

TEST(WordBook, AddStoresNewWordsAndCountsRepeats) {
  WordBook book;
  WordChange first = book.AddWord(u"ねこ", u"ねこ", u"고양이");
  EXPECT_EQ(first.outcome, WordOutcome::Added);
  EXPECT_EQ(first.position, 0u);
  EXPECT_EQ(first.repeatCount, 1);

  WordChange again = book.AddWord(u"ねこ", u"ネコ", u"다른 뜻");
  EXPECT_EQ(again.outcome, WordOutcome::Repeated);
  EXPECT_EQ(again.position, 0u);
  EXPECT_EQ(again.repeatCount, 2);
  EXPECT_EQ(book.Count(), 1u);
  EXPECT_EQ(*book.Find(u"ねこ"), (WordEntry{u"ねこ", u"ねこ", u"고양이", 2}));
}

TEST(WordBook, EmptyWordIsRefusedAndChangesNothing) {
  WordBook book;
  book.AddWord(u"a", u"", u"");
  EXPECT_EQ(book.AddWord(u"", u"y", u"m").outcome, WordOutcome::EmptyWord);
  EXPECT_EQ(book.ModifyWord(u"", u"y", u"m").outcome, WordOutcome::EmptyWord);
  EXPECT_EQ(WordsOf(book), (std::vector<std::u16string>{u"a"}));
}

TEST(WordBook, KeepsWordsInCodeUnitOrder) {
  WordBook book;
  for (std::u16string w : {u"b", u"a", u"neko", u"Neko", u"ねこ", u"ネコ", u"ne", u"a ", u"  "}) {
    EXPECT_EQ(book.AddWord(w, u"", u"").outcome, WordOutcome::Added) << "distinct word";
  }
  EXPECT_EQ(WordsOf(book), (std::vector<std::u16string>{u"  ", u"Neko", u"a", u"a ", u"b", u"ne",
                                                        u"neko", u"ねこ", u"ネコ"}));
  EXPECT_EQ(book.PositionOf(u"  "), 0u);
  EXPECT_EQ(book.PositionOf(u"b"), 4u);
  EXPECT_EQ(book.PositionOf(u"absent"), book.Count());
}

TEST(WordBook, AddingBeforeAWordMovesItDown) {
  WordBook book;
  book.AddWord(u"b", u"", u"");
  WordChange a = book.AddWord(u"a", u"", u"");
  EXPECT_EQ(a.position, 0u);
  EXPECT_EQ(book.PositionOf(u"b"), 1u);
}

TEST(WordBook, ModifyReplacesTextsAndCountsEveryRevision) {
  WordBook book;
  book.AddWord(u"犬", u"いぬ", u"개");
  WordChange same = book.ModifyWord(u"犬", u"いぬ", u"개");
  EXPECT_EQ(same.outcome, WordOutcome::Modified);
  EXPECT_EQ(same.repeatCount, 2);
  WordChange emptied = book.ModifyWord(u"犬", u"", u"");
  EXPECT_EQ(emptied.repeatCount, 3);
  EXPECT_EQ(*book.Find(u"犬"), (WordEntry{u"犬", u"", u"", 3}));

  WordChange absent = book.ModifyWord(u"猫", u"ねこ", u"고양이");
  EXPECT_EQ(absent.outcome, WordOutcome::Added);
  EXPECT_EQ(absent.repeatCount, 1);
  EXPECT_EQ(absent.position, 1u);
}

TEST(WordBook, DeleteReportsThePositionTheWordHad) {
  WordBook book;
  book.AddWord(u"a", u"", u"");
  book.AddWord(u"b", u"", u"");
  WordRemoval absent = book.DeleteWord(u"c");
  EXPECT_FALSE(absent.removed);
  EXPECT_EQ(absent.position, 2u);
  EXPECT_EQ(book.Count(), 2u);

  WordRemoval b = book.DeleteWord(u"b");
  EXPECT_TRUE(b.removed);
  EXPECT_EQ(b.position, 1u);
  EXPECT_EQ(WordsOf(book), (std::vector<std::u16string>{u"a"}));
}

TEST(WordBook, InsertIfAbsentKeepsTheStoredEntry) {
  WordBook book;
  EXPECT_TRUE(book.InsertIfAbsent({u"", u"", u"", 0}));  // a note file can bring the empty word
  EXPECT_TRUE(book.InsertIfAbsent({u"w", u"first", u"1", 7}));
  EXPECT_FALSE(book.InsertIfAbsent({u"w", u"second", u"2", 9}));
  EXPECT_EQ(*book.Find(u"w"), (WordEntry{u"w", u"first", u"1", 7}));
  EXPECT_EQ(book.PositionOf(u""), 0u);
}

TEST(WordBook, RepeatCountStopsAtTheLargest32BitValue) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  WordBook book;
  book.InsertIfAbsent({u"w", u"", u"", kMax - 1});
  EXPECT_EQ(book.AddWord(u"w", u"", u"").repeatCount, kMax);
  EXPECT_EQ(book.AddWord(u"w", u"", u"").repeatCount, kMax);
  EXPECT_EQ(book.ModifyWord(u"w", u"", u"").repeatCount, kMax);
}

TEST(WordBook, AssignInOrderLetsTheFirstOfEqualWordsWin) {
  WordBook book;
  book.AddWord(u"old", u"", u"");
  book.AssignInOrder({{u"c", u"1", u"", 1},
                      {u"a", u"2", u"", 2},
                      {u"c", u"3", u"", 3},
                      {u"b", u"4", u"", 4},
                      {u"a", u"5", u"", 5}});
  EXPECT_EQ(WordsOf(book), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_EQ(book.Find(u"a")->yomigana, u"2");
  EXPECT_EQ(book.Find(u"c")->yomigana, u"1");
  EXPECT_EQ(book.Find(u"old"), nullptr);
}

// Many random changes against a plain ordered map: rows, positions and order must agree
// whichever blocks the entries end up in.
TEST(WordBook, AgreesWithAnOrderedMapOverManyChanges) {
  std::mt19937 random(20261222);
  auto randomWord = [&] {
    std::u16string w;
    for (auto n = random() % 4 + 1; n > 0; --n) {
      w += static_cast<char16_t>(u'あ' + random() % 12);
    }
    return w;
  };
  WordBook book;
  std::map<std::u16string, std::int32_t> model;
  for (int step = 0; step < 6000; ++step) {
    std::u16string w = randomWord();
    switch (random() % 3) {
      case 0:
      case 1: {
        WordChange c = book.AddWord(w, u"", u"");
        ++model[w];
        ASSERT_EQ(c.repeatCount, model[w]);
        ASSERT_EQ(c.position,
                  static_cast<std::size_t>(std::distance(model.begin(), model.find(w))));
        break;
      }
      default: {
        WordRemoval r = book.DeleteWord(w);
        auto it = model.find(w);
        ASSERT_EQ(r.removed, it != model.end());
        ASSERT_EQ(r.position, static_cast<std::size_t>(std::distance(model.begin(), it)));
        if (it != model.end()) {
          model.erase(it);
        }
      }
    }
  }
  ASSERT_EQ(book.Count(), model.size());
  std::size_t row = 0;
  for (const auto& [word, count] : model) {
    ASSERT_EQ(book.At(row).word, word);
    ASSERT_EQ(book.At(row).repeatCount, count);
    ASSERT_EQ(book.PositionOf(word), row);
    ++row;
  }
}

}  // namespace
}  // namespace wordkit

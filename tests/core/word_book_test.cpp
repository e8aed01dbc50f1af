// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_book.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wordkit {
namespace {

std::vector<std::u16string> WordsOf(const WordBook& book) {
  std::vector<std::u16string> words;
  for (const WordEntryView e : book) {
    words.emplace_back(e.word);
  }
  return words;
}

// Keeps its own copy of the rows from what the book announces, as a list over the book does,
// and checks that each announcement comes while the book is in the state it names.
class MirrorRows final : public WordBookObserver {
 public:
  explicit MirrorRows(const WordBook& book) : book_(book), rows_(WordsOf(book)) {}

  const std::vector<std::u16string>& Rows() const { return rows_; }
  std::vector<std::string> log;

  void BeforeInsert(std::size_t position) override {
    EXPECT_EQ(book_.Count(), rows_.size()) << "announced after the insert";
    pending_ = position;
    log.push_back("insert " + std::to_string(position));
  }
  void AfterInsert() override {
    ASSERT_EQ(book_.Count(), rows_.size() + 1);
    rows_.emplace(rows_.begin() + static_cast<std::ptrdiff_t>(pending_), book_.At(pending_).word);
  }
  void Revised(std::size_t position, WordOutcome outcome) override {
    EXPECT_EQ(book_.At(position).word, rows_.at(position));
    log.push_back((outcome == WordOutcome::Repeated ? "count " : "revise ") +
                  std::to_string(position));
  }
  void BeforeRemove(std::size_t position) override {
    ASSERT_EQ(book_.Count(), rows_.size()) << "announced after the removal";
    EXPECT_EQ(book_.At(position).word, rows_.at(position));
    pending_ = position;
    log.push_back("remove " + std::to_string(position));
  }
  void AfterRemove() override {
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pending_));
    EXPECT_EQ(book_.Count(), rows_.size());
  }
  void BeforeReset() override { log.push_back("reset"); }
  void AfterReset() override { rows_ = WordsOf(book_); }

 private:
  const WordBook& book_;
  std::vector<std::u16string> rows_;
  std::size_t pending_ = 0;
};

TEST(WordBook, TellsItsObserverEachRowItTouches) {
  WordBook book;
  book.AddWord(u"b", u"", u"");
  MirrorRows mirror(book);
  book.Watch(&mirror);
  book.AddWord(u"a", u"", u"");      // before b
  book.AddWord(u"b", u"x", u"");     // repeated
  book.ModifyWord(u"a", u"y", u"");  // revised
  book.ModifyWord(u"c", u"", u"");   // absent: added at the end
  book.AddWord(u"", u"", u"");       // refused: nothing
  book.DeleteWord(u"zzz");           // absent: nothing
  book.DeleteWord(u"b");
  book.InsertIfAbsent({u"0", u"", u"", 4});
  book.InsertIfAbsent({u"d", u"", u"", 4});  // appended
  book.InsertIfAbsent({u"d", u"", u"", 5});  // present: nothing
  book.Replace({u"d", u"r", u"m", 2});
  book.Replace({u"zzz", u"", u"", 1});  // absent: nothing
  EXPECT_EQ(mirror.log, (std::vector<std::string>{"insert 0", "count 1", "revise 0", "insert 2",
                                                  "remove 1", "insert 0", "insert 3", "revise 3"}));
  EXPECT_EQ(mirror.Rows(), WordsOf(book));

  mirror.log.clear();
  book.Rebuild([](WordBook& filled) {
    filled.Clear();
    filled.AddWord(u"new", u"", u"");
    filled.AddWord(u"newer", u"", u"");
  });
  book.AssignInOrder({{u"q", u"", u"", 1}});
  book.Clear();
  EXPECT_EQ(mirror.log, (std::vector<std::string>{"reset", "reset", "reset"}));
  EXPECT_EQ(mirror.Rows(), WordsOf(book));

  WordBook copy = book;  // a copy is nobody's: changing it tells the observer nothing
  copy.AddWord(u"only in the copy", u"", u"");
  EXPECT_EQ(mirror.log.size(), 3u);
  book.Watch(nullptr);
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

  // Replace sets the texts and the count as given, without counting a revision.
  EXPECT_EQ(book.Replace({u"犬", u"いぬ", u"개", 2}), std::optional<std::size_t>(0));
  EXPECT_EQ(*book.Find(u"犬"), (WordEntry{u"犬", u"いぬ", u"개", 2}));
  EXPECT_EQ(book.Replace({u"鳥", u"とり", u"새", 1}), std::nullopt);
  EXPECT_EQ(book.Count(), 2u);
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

TEST(WordBook, GivesBackEveryCountAndMeaningAsStored) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::vector<WordEntry> entries = {
      {u"a", u"", u"", kMin},   {u"b", u"x", u"-", -1}, {u"c", u"", u"0", 0},
      {u"d", u"", u"a;b;9", 9}, {u"e", u"y", u";", 10}, {u"f", u"", u"123", kMax},
  };
  WordBook built;
  std::vector<WordEntryView> views(entries.begin(), entries.end());
  built.AssignInOrder(views);
  WordBook added;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    added.InsertIfAbsent(*it);
  }
  for (const WordBook* book : {&built, &added}) {
    for (const WordEntry& entry : entries) {
      EXPECT_EQ(book->Find(entry.word).value(), entry) << "count " << entry.repeatCount;
    }
  }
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
  EXPECT_FALSE(book.Find(u"old").has_value());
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
  MirrorRows mirror(book);  // and the rows a list keeps from what the book tells it
  book.Watch(&mirror);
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
  EXPECT_EQ(mirror.Rows(), WordsOf(book));
}

}  // namespace
}  // namespace wordkit

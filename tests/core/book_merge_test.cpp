// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/book_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace wordkit {
namespace {

using Entry = std::optional<WordEntry>;

WordBook BookOf(const std::vector<WordEntry>& entries) {
  WordBook book;
  for (const WordEntry& entry : entries) {
    book.InsertIfAbsent(entry);
  }
  return book;
}

std::vector<WordEntry> EntriesOf(const WordBook& book) {
  std::vector<WordEntry> entries;
  for (const WordEntryView entry : book) {
    entries.push_back(entry.ToEntry());
  }
  return entries;
}

WordEntry E(std::u16string yomigana, std::u16string meaning, std::int32_t count) {
  return {u"猫", std::move(yomigana), std::move(meaning), count};
}

const WordEntry kBase = E(u"ねこ", u"고양이", 3);

// One word in the base and on each side (nothing: not there), and what the merge makes of it.
struct WordCase {
  const char* name;
  Entry base;
  Entry ours;
  Entry theirs;
  bool theirsNewer;
  Entry merged;
  std::optional<MergeConflict> conflict;
};

MergeConflict Lost(const WordEntry& kept, const WordEntry& lost) {
  return {kept.word, kept.yomigana, kept.meaning, false, lost.yomigana, lost.meaning};
}
MergeConflict KeptOverDeletion(const WordEntry& kept) {
  return {kept.word, kept.yomigana, kept.meaning, true, {}, {}};
}

const WordEntry kOursTexts = E(u"ねこ", u"고양이 (집)", 4);
const WordEntry kTheirsTexts = E(u"ねこ", u"야옹이", 5);

// Every pair of unchanged, changed, deleted and added on the two sides.
const std::vector<WordCase> kWordCases = {
    {"UnchangedUnchanged", kBase, kBase, kBase, true, kBase, {}},
    {"UnchangedChanged", kBase, kBase, kTheirsTexts, false, kTheirsTexts, {}},
    {"ChangedUnchanged", kBase, kOursTexts, kBase, true, kOursTexts, {}},
    {"ChangedAlikeCountsAdd",
     kBase,
     E(u"ねこ", u"cat", 4),
     E(u"ねこ", u"cat", 5),
     false,
     E(u"ねこ", u"cat", 6),
     {}},
    {"ChangedApartTheirsNewer", kBase, kOursTexts, kTheirsTexts, true, E(u"ねこ", u"야옹이", 6),
     Lost(kTheirsTexts, kOursTexts)},
    {"ChangedApartOursNewer", kBase, kOursTexts, kTheirsTexts, false, E(u"ねこ", u"고양이 (집)", 6),
     Lost(kOursTexts, kTheirsTexts)},
    {"UnchangedDeleted", kBase, kBase, {}, true, {}, {}},
    {"DeletedUnchanged", kBase, {}, kBase, false, {}, {}},
    {"DeletedDeleted", kBase, {}, {}, false, {}, {}},
    {"ChangedDeleted", kBase, kOursTexts, {}, true, kOursTexts, KeptOverDeletion(kOursTexts)},
    {"DeletedChanged",
     kBase,
     {},
     kTheirsTexts,
     false,
     kTheirsTexts,
     KeptOverDeletion(kTheirsTexts)},
    {"CountedOnlyDeleted",
     kBase,
     E(u"ねこ", u"고양이", 4),
     {},
     true,
     E(u"ねこ", u"고양이", 4),
     KeptOverDeletion(E(u"ねこ", u"고양이", 4))},
    // Base 3, one side 4, the other 5: each side's increments are kept.
    {"CountedOnBoth",
     kBase,
     E(u"ねこ", u"고양이", 4),
     E(u"ねこ", u"고양이", 5),
     true,
     E(u"ねこ", u"고양이", 6),
     {}},
    {"ChangedAndCounted",
     kBase,
     kOursTexts,
     E(u"ねこ", u"고양이", 5),
     true,
     E(u"ねこ", u"고양이 (집)", 6),
     {}},
    {"CountedAndChanged",
     kBase,
     E(u"ねこ", u"고양이", 5),
     kTheirsTexts,
     false,
     E(u"ねこ", u"야옹이", 7),
     {}},
    {"CountFallsBack", kBase, E(u"ねこ", u"고양이", 1), kBase, false, E(u"ねこ", u"고양이", 1), {}},
    {"AbsentAdded", {}, {}, E(u"ねこ", u"고양이", 1), false, E(u"ねこ", u"고양이", 1), {}},
    {"AddedAbsent", {}, E(u"ねこ", u"고양이", 2), {}, true, E(u"ねこ", u"고양이", 2), {}},
    // Added apart, the word was entered on each side: a missing word counts from 0.
    {"AddedAlike",
     {},
     E(u"ねこ", u"고양이", 1),
     E(u"ねこ", u"고양이", 1),
     true,
     E(u"ねこ", u"고양이", 2),
     {}},
    {"AddedApart",
     {},
     E(u"ねこ", u"고양이", 1),
     E(u"ネコ", u"야옹이", 2),
     true,
     E(u"ネコ", u"야옹이", 3),
     Lost(E(u"ネコ", u"야옹이", 2), E(u"ねこ", u"고양이", 1))},
    {"CountsStopAtTheLargest",
     E(u"ねこ", u"고양이", 0),
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::max()),
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::max()),
     false,
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::max()),
     {}},
    {"CountsStopAtTheSmallest",
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::max()),
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::min()),
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::min()),
     false,
     E(u"ねこ", u"고양이", std::numeric_limits<std::int32_t>::min()),
     {}},
};

std::vector<WordEntry> Listed(const Entry& entry) {
  return entry ? std::vector<WordEntry>{*entry} : std::vector<WordEntry>{};
}

class WordMergeTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordMergeTest, MergesTheWord) {
  const WordCase& c = GetParam();
  const WordBook base = BookOf(Listed(c.base));
  const WordBook ours = BookOf(Listed(c.ours));
  const WordBook theirs = BookOf(Listed(c.theirs));
  const BookMerge merge = MergeBooks(&base, {ours, c.theirsNewer ? 1 : 3}, {theirs, 2});
  EXPECT_EQ(EntriesOf(merge.book), Listed(c.merged));
  std::vector<MergeConflict> conflicts;
  if (c.conflict) {
    conflicts.push_back(*c.conflict);
  }
  EXPECT_EQ(merge.conflicts, conflicts);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, WordMergeTest, testing::ValuesIn(kWordCases),
                         [](const testing::TestParamInfo<WordCase>& row) {
                           return std::string(row.param.name);
                         });

// The cases with their words told apart, all in one merge: the walk over the three books keeps
// each word to its own case.
TEST(BookMergeTest, EveryCaseInOneBook) {
  std::vector<WordEntry> base, ours, theirs, merged;
  std::vector<MergeConflict> conflicts;
  const auto named = [](Entry entry, const std::u16string& word) {
    if (entry) {
      entry->word = word;
    }
    return entry;
  };
  for (const WordCase& c : kWordCases) {
    if (!c.theirsNewer && c.conflict && !c.conflict->otherDeleted) {
      continue;  // one merge has one newer side
    }
    const std::u16string word(c.name, c.name + std::char_traits<char>::length(c.name));
    for (auto [from, to] : {std::pair{&c.base, &base},
                            {&c.ours, &ours},
                            {&c.theirs, &theirs},
                            {&c.merged, &merged}}) {
      if (Entry entry = named(*from, word)) {
        to->push_back(*entry);
      }
    }
    if (c.conflict) {
      conflicts.push_back(*c.conflict);
      conflicts.back().word = word;
    }
  }
  std::sort(conflicts.begin(), conflicts.end(),
            [](const MergeConflict& a, const MergeConflict& b) { return a.word < b.word; });
  const WordBook baseBook = BookOf(base);
  const BookMerge merge = MergeBooks(&baseBook, {BookOf(ours), 1}, {BookOf(theirs), 2});
  EXPECT_EQ(EntriesOf(merge.book), EntriesOf(BookOf(merged)));
  EXPECT_EQ(merge.conflicts, conflicts);
}

// A first sync: no base, so nothing can have been deleted.
TEST(BookMergeTest, WithoutABaseEveryWordIsKept) {
  const WordBook ours = BookOf(
      {{u"犬", u"いぬ", u"개", 2}, {u"猫", u"ねこ", u"고양이", 7}, {u"鳥", u"とり", u"새", 1}});
  const WordBook theirs = BookOf({{u"猫", u"ねこ", u"야옹이", 3},
                                  {u"鳥", u"とり", u"새", 4},
                                  {u"魚", u"さかな", u"물고기", 1}});
  const BookMerge merge = MergeBooks(nullptr, {ours, 10}, {theirs, 20});
  EXPECT_EQ(EntriesOf(merge.book), (std::vector<WordEntry>{{u"犬", u"いぬ", u"개", 2},
                                                           {u"猫", u"ねこ", u"야옹이", 7},
                                                           {u"魚", u"さかな", u"물고기", 1},
                                                           {u"鳥", u"とり", u"새", 4}}));
  EXPECT_EQ(merge.conflicts,
            (std::vector<MergeConflict>{{u"猫", u"ねこ", u"야옹이", false, u"ねこ", u"고양이"}}));
}

// The base is from a day before the two sides last met: what they shared since shows on both
// alike and is taken once; what each did since is taken as well. A word added since the base
// and then deleted on one side stays: to the old base it is a word one side added.
TEST(BookMergeTest, ABaseFromAnOlderDay) {
  const WordBook monday = BookOf(
      {{u"犬", u"いぬ", u"개", 1}, {u"猫", u"ねこ", u"고양이", 1}, {u"鳥", u"とり", u"새", 1}});
  // Tuesday, on both: 魚 added, 鳥 deleted, 猫's meaning changed.
  const std::vector<WordEntry> tuesday = {{u"犬", u"いぬ", u"개", 1},
                                          {u"猫", u"ねこ", u"집고양이", 2},
                                          {u"魚", u"さかな", u"물고기", 1}};
  // Wednesday, apart: one side adds 馬 and changes 犬, the other adds 牛 and deletes 魚.
  std::vector<WordEntry> laptop = tuesday;
  laptop[0] = {u"犬", u"いぬ", u"강아지", 2};
  laptop.push_back({u"馬", u"うま", u"말", 1});
  std::vector<WordEntry> desktop = tuesday;
  desktop.pop_back();
  desktop.push_back({u"牛", u"うし", u"소", 1});
  const BookMerge merge = MergeBooks(&monday, {BookOf(laptop), 1}, {BookOf(desktop), 2});
  std::vector<std::u16string> words;
  std::vector<std::u16string> meanings;
  for (const WordEntryView entry : merge.book) {
    words.emplace_back(entry.word);
    meanings.emplace_back(entry.meaning);
  }
  EXPECT_EQ(words, (std::vector<std::u16string>{u"牛", u"犬", u"猫", u"馬", u"魚"}));
  EXPECT_EQ(meanings,
            (std::vector<std::u16string>{u"소", u"강아지", u"집고양이", u"말", u"물고기"}));
  EXPECT_TRUE(merge.conflicts.empty());
}

TEST(BookMergeTest, CopiesMergeOldestFirstAndEveryLoserIsTold) {
  const WordBook base = BookOf({{u"猫", u"ねこ", u"고양이", 1}, {u"犬", u"いぬ", u"개", 1}});
  const WordBook book = BookOf({{u"猫", u"ねこ", u"책", 2}, {u"犬", u"いぬ", u"개", 1}});
  const WordBook older = BookOf({{u"猫", u"ねこ", u"오래된 사본", 2},
                                 {u"犬", u"いぬ", u"개", 1},
                                 {u"鳥", u"とり", u"새", 1}});
  const WordBook newer = BookOf({{u"猫", u"ねこ", u"새 사본", 2}});  // and 犬 deleted
  const std::vector<MergeSide> copies = {{newer, 30}, {older, 20}};
  const CopiesMerge merge = MergeCopies(&base, {book, 10}, copies);
  EXPECT_EQ(EntriesOf(merge.book),
            (std::vector<WordEntry>{{u"猫", u"ねこ", u"새 사본", 4}, {u"鳥", u"とり", u"새", 1}}));
  EXPECT_EQ(
      merge.report.changedBothWays,
      (std::vector<MergeConflict>{{u"猫", u"ねこ", u"새 사본", false, u"ねこ", u"책"},
                                  {u"猫", u"ねこ", u"새 사본", false, u"ねこ", u"오래된 사본"}}));
  EXPECT_EQ(merge.report.added, (std::vector<WordEntry>{{u"鳥", u"とり", u"새", 1}}));
  EXPECT_EQ(merge.report.deleted, (std::vector<WordEntry>{{u"犬", u"いぬ", u"개", 1}}));
  EXPECT_TRUE(merge.report.changed.empty());
}

TEST(BookMergeTest, TheReportTellsWhatCameFromTheOtherSide) {
  const WordBook base = BookOf({{u"a", u"", u"", 1}, {u"b", u"", u"", 1}, {u"c", u"", u"", 1}});
  const WordBook book = BookOf({{u"a", u"", u"", 1}, {u"b", u"", u"", 2}, {u"c", u"", u"", 1}});
  const WordBook copy = BookOf({{u"a", u"", u"x", 1}, {u"b", u"", u"", 1}, {u"d", u"", u"", 1}});
  const std::vector<MergeSide> copies = {{copy, 2}};
  const CopiesMerge merge = MergeCopies(&base, {book, 1}, copies);
  EXPECT_EQ(merge.report.added, (std::vector<WordEntry>{{u"d", u"", u"", 1}}));
  EXPECT_EQ(merge.report.changed, (std::vector<WordEntry>{{u"a", u"", u"x", 1}}));
  EXPECT_EQ(merge.report.deleted, (std::vector<WordEntry>{{u"c", u"", u"", 1}}));
  EXPECT_TRUE(merge.report.changedBothWays.empty());
  EXPECT_TRUE(MergeCopies(&base, {book, 1}, {}).report.Empty());
}

TEST(BookMergeTest, ABookHoldsACopyOnlyWithEachOfItsWordsAsItIs) {
  const WordBook book = BookOf({{u"a", u"y", u"m", 3}, {u"c", u"y", u"m", 1}});
  struct Row {
    std::vector<WordEntry> copy;
    bool held;
  };
  for (const Row& row : std::vector<Row>{
           {{}, true},
           {{{u"a", u"y", u"m", 2}}, true},
           {{{u"a", u"y", u"m", 3}, {u"c", u"y", u"m", 1}}, true},
           {{{u"a", u"y", u"m", 4}}, false},
           {{{u"a", u"y", u"x", 1}}, false},
           {{{u"b", u"y", u"m", 1}}, false},
           {{{u"c", u"y", u"m", 1}, {u"d", u"y", u"m", 1}}, false},
       }) {
    EXPECT_EQ(BookHolds(book, BookOf(row.copy)), row.held) << row.copy.size();
  }
}

}  // namespace
}  // namespace wordkit

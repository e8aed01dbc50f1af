// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/review_file.h"
#include "flashpal/logic/review_scheduler.h"
#include "flashpal/logic/word_deck.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/scripted_random.h"

namespace wordkit {
namespace {

using test_support::MemoryNoteFiles;
using test_support::NoteBytes;
using test_support::PromptEvent;
using test_support::RecordingProfileStore;
using test_support::ScriptedPrompts;
using test_support::ScriptedRandom;

constexpr std::int64_t kStart = 1700000000;
constexpr std::int64_t kMinute = 60;
constexpr ReviewGrade K = ReviewGrade::Known;
constexpr ReviewGrade F = ReviewGrade::Forgotten;

TEST(ReviewSchedulerTest, GradesFollowTheHandWorkedTable) {
  struct Step {
    ReviewGrade grade;
    int repetitions;
    int easinessMilli;
    int intervalDays;
    std::int64_t dueAfter;  // seconds after the grade
  };
  // Worked by hand from SM-2 with 4 for known and 2 for missed.
  const std::vector<Step> steps = {
      {K, 1, 2500, 1, kDaySeconds},       {K, 2, 2500, 6, 6 * kDaySeconds},
      {K, 3, 2500, 15, 15 * kDaySeconds},  // 6 x 2.5
      {F, 0, 2180, 0, 10 * kMinute},       // 2.5 - 0.32
      {K, 1, 2180, 1, kDaySeconds},       {K, 2, 2180, 6, 6 * kDaySeconds},
      {K, 3, 2180, 14, 14 * kDaySeconds},  // 6 x 2.18 = 13.08, rounded up
      {K, 4, 2180, 31, 31 * kDaySeconds},  // 14 x 2.18 = 30.52
      {F, 0, 1860, 0, 10 * kMinute},      {F, 0, 1540, 0, 10 * kMinute},
      {F, 0, 1300, 0, 10 * kMinute},  // 1.22 is held at 1.3
      {K, 1, 1300, 1, kDaySeconds},
  };
  ReviewRecord record;
  record.word = u"先生";
  std::int64_t now = kStart;
  int count = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(count);
    record = ApplyGrade(record, step.grade, now);
    ++count;
    EXPECT_EQ(record.repetitions, step.repetitions);
    EXPECT_EQ(record.easinessMilli, step.easinessMilli);
    EXPECT_EQ(record.intervalDays, step.intervalDays);
    EXPECT_EQ(record.dueAt, now + step.dueAfter);
    EXPECT_EQ(record.gradeCount, count);
    EXPECT_EQ(record.lastGrade, step.grade);
    EXPECT_EQ(record.lastGradedAt, now);
    now = record.dueAt;
  }
}

TEST(ReviewSchedulerTest, TheRepeatCountSeedsTheStartingEasiness) {
  const std::vector<std::pair<int, int>> cases = {{-3, 2500}, {0, 2500}, {1, 2500}, {2, 2350},
                                                  {5, 1900},  {9, 1300}, {40, 1300}};
  for (auto [repeats, easiness] : cases) {
    EXPECT_EQ(StartingEasinessMilli(repeats), easiness) << repeats;
  }
}

TEST(ReviewFileTest, RecordsComeBackUnitForUnit) {
  ReviewRecord odd;
  odd.word = std::u16string(u"a\tb\\n\nc\r") + char16_t(0xD800) + u"x" + char16_t(0xDC00);
  odd.repetitions = 3;
  odd.easinessMilli = 1300;
  odd.intervalDays = 15;
  odd.dueAt = -5;
  odd.gradeCount = 9;
  odd.lastGrade = F;
  odd.lastGradedAt = kStart;
  ReviewRecord pair;  // a surrogate pair is text, not an escape
  pair.word = u"𠮷野家";
  pair.gradeCount = 1;
  ReviewRecord empty;
  empty.gradeCount = 1;
  const std::vector<ReviewRecord> records = {odd, pair, empty};
  const std::u16string book = u"/home/학생/단어\t장.note";

  const std::string text = EncodeReviewFile(book, records);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text.find("𠮷野家"), std::string::npos);
  const std::optional<ReviewFile> back = DecodeReviewFile(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->bookPath, book);
  EXPECT_EQ(back->records, records);
}

TEST(ReviewFileTest, DamagedTextIsRefused) {
  const std::string good =
      EncodeReviewFile(u"/b.note", std::vector<ReviewRecord>{{u"w", 1, 2500, 1, 5, 1, K, 4}});
  ASSERT_TRUE(DecodeReviewFile(good).has_value());
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"another version", "wordkit-review 2\nbook\t/b.note\n"},
      {"no book line", "wordkit-review 1\n"},
      {"cut short in a line", good.substr(0, good.size() - 2)},
      {"a number that is not one", "wordkit-review 1\nbook\t/b\n5\tx\t1\t2500\t1\tK\t4\tw\n"},
      {"an unknown grade", "wordkit-review 1\nbook\t/b\n5\t1\t1\t2500\t1\tX\t4\tw\n"},
      {"too few fields", "wordkit-review 1\nbook\t/b\n5\t1\t1\t2500\tw\n"},
      {"a bad escape", "wordkit-review 1\nbook\t/b\n5\t1\t1\t2500\t1\tK\t4\tw\\q\n"},
      {"not UTF-8", "wordkit-review 1\nbook\t/b\n5\t1\t1\t2500\t1\tK\t4\t\xff\n"},
      {"binary", std::string("\0\1\2\n", 4)},
  };
  for (const auto& [name, text] : cases) {
    EXPECT_FALSE(DecodeReviewFile(text).has_value()) << name;
  }
}

TEST(ReviewFileTest, NamesDependOnTheWholePath) {
  EXPECT_EQ(ReviewFileName(u"/a/notebook.note"), ReviewFileName(u"/a/notebook.note"));
  EXPECT_NE(ReviewFileName(u"/a/notebook.note"), ReviewFileName(u"/b/notebook.note"));
  EXPECT_EQ(ReviewFileName(u"/a/notebook.note").size(), 16u + 7u);
}

// A deck with its grades kept in memory under "/state/book.review", on a fake clock.
class ReviewDeckTest : public ::testing::Test {
 protected:
  ReviewDeckTest()
      : deck(settings,
             {store, random, files, prompts, [this] { return now; },
              [this](std::u16string_view path) -> std::optional<ReviewFileLocation> {
                locatedPaths.emplace_back(path);
                return ReviewFileLocation{std::u16string(kReviewPath),
                                          u"/books/" + std::u16string(path)};
              }},
             "http://dict.test") {}

  void PutBook(const std::u16string& records) { files.Put(u"notebook.note", NoteBytes(records)); }
  void Load() { ASSERT_EQ(deck.Load(u"notebook.note").status, DeckLoadStatus::Loaded); }
  std::u16string Shown() const {
    const std::optional<WordEntryView> entry = deck.Current();
    return entry ? std::u16string(entry->word) : u"(nothing)";
  }
  std::vector<std::u16string> Ticks(int count) {
    std::vector<std::u16string> shown;
    for (int i = 0; i < count; ++i) {
      deck.Tick();
      shown.push_back(Shown());
    }
    return shown;
  }
  // Steps by hand to the word and grades it.
  void GradeWord(std::u16string_view word, ReviewGrade grade) {
    for (std::size_t i = 0; i < deck.Words().size() && Shown() != word; ++i) {
      deck.Next();
    }
    ASSERT_EQ(Shown(), word);
    ASSERT_TRUE(deck.Grade(grade));
  }
  std::optional<ReviewFile> Kept() const {
    const std::optional<std::string> bytes = files.Bytes(kReviewPath);
    return bytes ? DecodeReviewFile(*bytes) : std::nullopt;
  }
  const ReviewRecord* KeptRecord(std::u16string_view word) {
    kept = Kept();
    if (!kept) {
      return nullptr;
    }
    for (const ReviewRecord& record : kept->records) {
      if (record.word == word) {
        return &record;
      }
    }
    return nullptr;
  }

  static constexpr std::u16string_view kReviewPath = u"/state/book.review";
  std::int64_t now = kStart;
  CompanionSettings settings;
  RecordingProfileStore store;
  ScriptedRandom random;
  MemoryNoteFiles files;
  ScriptedPrompts prompts;
  std::vector<std::u16string> locatedPaths;
  std::optional<ReviewFile> kept;
  CWordDeck deck;
};

TEST_F(ReviewDeckTest, AWordMissedTwiceComesBackBeforeOneKnown) {
  PutBook(u"a;;;1\r\nb;;;1\r\nc;;;1\r\n");
  settings.reviewOrder = 1;
  Load();
  GradeWord(u"a", K);
  GradeWord(u"b", F);
  GradeWord(u"b", F);
  GradeWord(u"c", K);
  now += 11 * kMinute;
  EXPECT_EQ(Ticks(1), std::vector<std::u16string>{u"b"});
  now += 2 * kDaySeconds;  // a and c are due now, a the longer
  deck.Grade(K);           // b known at last: a day away
  EXPECT_EQ(Ticks(2), (std::vector<std::u16string>{u"a", u"c"}));
}

TEST_F(ReviewDeckTest, TheReviewOrderFollowsAScriptOfGrades) {
  // Seven new words: five come in, then the ones missed come back while the known wait.
  PutBook(u"a;;;1\r\nb;;;1\r\nc;;;1\r\nd;;;1\r\ne;;;1\r\nf;;;1\r\ng;;;1\r\n");
  settings.reviewOrder = 1;
  Load();
  struct Step {
    std::int64_t minutesLater;
    std::optional<ReviewGrade> grade;  // given to the word on show before the tick
    std::u16string next;               // the word the tick brings
  };
  // Worked by hand: ungraded words rest 5 minutes once shown, a miss comes back in 10 minutes,
  // at most five words are being learnt, and the word in play shown longest ago fills the gaps.
  const std::vector<Step> script = {
      {1, K, u"b"},              // a known (1 day); b is new
      {1, F, u"c"},              // b missed (10 min)
      {1, F, u"d"},              // c missed
      {1, std::nullopt, u"e"},   // d left ungraded: still new words in play
      {1, F, u"f"},              // e missed; learning b, c, d, e: f comes in as the fifth
      {1, std::nullopt, u"a"},   // five learning, none ready: the word shown longest ago
      {1, std::nullopt, u"b"},   // b is ready at 11 only: shown longest ago but for a
      {5, std::nullopt, u"d"},   // at 12 b and c are ready, but d since 8
      {0, K, u"f"},              // d known; f ready since 10
      {10, std::nullopt, u"b"},  // b and c both ready since 12: b first in the book
      {0, K, u"c"},
      {0, K, u"e"},
      {0, K, u"f"},             // four known: only f is being learnt, and ready since 17
      {0, std::nullopt, u"g"},  // nothing ready: a new word comes in
  };
  std::vector<std::u16string> shown = {Shown()};
  std::vector<std::u16string> expected = {u"a"};
  for (const Step& step : script) {
    if (step.grade) {
      ASSERT_TRUE(deck.Grade(*step.grade));
    }
    now += step.minutesLater * kMinute;
    deck.Tick();
    shown.push_back(Shown());
    expected.push_back(step.next);
  }
  EXPECT_EQ(shown, expected);
}

TEST_F(ReviewDeckTest, TheTwoOrdersWriteTheSameProfileWithGradingInUse) {
  PutBook(u"a;;;1\r\nb;;;1\r\nc;;;1\r\nd;;;1\r\n");
  for (int randomOrder : {0, 1}) {
    SCOPED_TRACE(randomOrder);
    settings.randomOrder = randomOrder;
    auto session = [&](bool grade) {
      RecordingProfileStore profile;
      profile.Set("Talk", "Dic_count", 2);
      ScriptedRandom draws;
      MemoryNoteFiles ownFiles;
      ownFiles.Put(u"notebook.note", *files.Bytes(u"notebook.note"));
      CWordDeck own(settings,
                    {profile, draws, ownFiles, prompts, [this] { return now; },
                     [](std::u16string_view) -> std::optional<ReviewFileLocation> {
                       return ReviewFileLocation{u"/r", u"/b"};
                     }},
                    "http://dict.test");
      own.Load(u"notebook.note");
      for (int i = 0; i < 9; ++i) {
        if (grade) {
          EXPECT_TRUE(own.Grade(i % 3 == 0 ? F : K));
        }
        own.Tick();
        if (i == 4) {
          own.Previous();
        }
      }
      own.Load(u"notebook.note");
      own.Tick();
      EXPECT_EQ(ownFiles.Bytes(u"/r").has_value(), grade);
      return std::pair(profile.Writes(), own.Words());
    };
    const auto [ungradedWrites, ungradedWords] = session(false);
    const auto [gradedWrites, gradedWords] = session(true);
    EXPECT_EQ(gradedWrites, ungradedWrites);
    EXPECT_EQ(gradedWords, ungradedWords);
    EXPECT_FALSE(ungradedWrites.empty());
  }
}

TEST_F(ReviewDeckTest, GradesInBookOrderAreKeptAndMarkTheWordUntilTheNext) {
  PutBook(u"見る;みる;보다;3\r\n食べる;たべる;먹다;1\r\n");
  Load();
  EXPECT_TRUE(locatedPaths.empty());  // no grade yet: the review file is not even looked for
  EXPECT_FALSE(files.Bytes(kReviewPath));
  ASSERT_TRUE(deck.Grade(F));
  EXPECT_EQ(deck.Mark(), F);
  EXPECT_EQ(deck.Words(), (std::vector<std::u16string>{u"見る", u"食べる"}));
  deck.Tick();
  EXPECT_EQ(deck.Mark(), std::nullopt);
  EXPECT_EQ(Shown(), u"食べる");  // book order goes on as before
  ASSERT_TRUE(deck.Grade(K));
  deck.Next();
  EXPECT_EQ(deck.Mark(), std::nullopt);

  ASSERT_TRUE(Kept().has_value());
  EXPECT_EQ(Kept()->bookPath, u"/books/notebook.note");
  const ReviewRecord* missed = KeptRecord(u"見る");
  ASSERT_NE(missed, nullptr);
  EXPECT_EQ(missed->easinessMilli, 2200 - 320);  // repeat count 3 starts at 2.2
  EXPECT_EQ(missed->dueAt, kStart + kRelearnSeconds);
  ASSERT_NE(KeptRecord(u"食べる"), nullptr);
  EXPECT_EQ(KeptRecord(u"食べる")->dueAt, kStart + kDaySeconds);
  EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(ReviewDeckTest, GradesSurviveTheBookEditedUnderneath) {
  PutBook(u"a;;;1\r\nb;;;1\r\nc;;;1\r\n");
  settings.reviewOrder = 1;
  Load();
  GradeWord(u"a", F);
  GradeWord(u"b", K);
  GradeWord(u"c", K);
  // Another program reorders the book, takes c out and adds d; the companion reads it again.
  PutBook(u"d;;;1\r\nb;;;1\r\na;;;1\r\n");
  Load();
  EXPECT_EQ(Shown(), u"d");  // the new word first: a comes back in 10 minutes, b in a day
  ASSERT_TRUE(deck.Grade(K));
  now += 11 * kMinute;
  EXPECT_EQ(Ticks(1), std::vector<std::u16string>{u"a"});  // the miss, wherever it stands now
  ASSERT_NE(KeptRecord(u"c"), nullptr);                    // gone from the book, its history kept
  EXPECT_EQ(KeptRecord(u"c")->gradeCount, 1);
  ASSERT_NE(KeptRecord(u"a"), nullptr);
  EXPECT_EQ(KeptRecord(u"a")->gradeCount, 1);
  EXPECT_EQ(Kept()->records.size(), 4u);
}

TEST_F(ReviewDeckTest, ADamagedReviewFileIsKeptAsideAndHistoryStartsAfresh) {
  PutBook(u"a;;;1\r\nb;;;1\r\n");
  files.Put(std::u16string(kReviewPath), "wordkit-review 1\nbook\t/x\n1\t2\tthree\n");
  files.Put(std::u16string(kReviewPath) + u".bad", "an older damaged file");
  Load();
  ASSERT_TRUE(deck.Grade(K));
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::u16string>{std::u16string(kDamagedReviewFileMessage)});
  EXPECT_EQ(files.Bytes(std::u16string(kReviewPath) + u".bad.2"),
            "wordkit-review 1\nbook\t/x\n1\t2\tthree\n");
  EXPECT_EQ(files.Bytes(std::u16string(kReviewPath) + u".bad"), "an older damaged file");
  ASSERT_TRUE(Kept().has_value());
  ASSERT_EQ(Kept()->records.size(), 1u);
  EXPECT_EQ(Kept()->records[0].gradeCount, 1);
  deck.Next();
  ASSERT_TRUE(deck.Grade(K));
  EXPECT_EQ(prompts.Messages().size(), 1u);  // told once
}

TEST_F(ReviewDeckTest, AbsentWordsAreDroppedOnlyWhenTheyOutnumberTheBook) {
  for (std::size_t absent : {kKeptAbsentRecords, kKeptAbsentRecords + 1}) {
    SCOPED_TRACE(absent);
    std::vector<ReviewRecord> records;
    for (std::size_t i = 0; i < absent; ++i) {
      records.push_back(
          {u"gone" + std::u16string(1, char16_t(0x4E00 + i)), 1, 2500, 1, 0, 1, K, 0});
    }
    files.Put(std::u16string(kReviewPath), EncodeReviewFile(u"/b", records));
    PutBook(u"a;;;1\r\n");
    CWordDeck fresh(settings,
                    {store, random, files, prompts, [this] { return now; },
                     [](std::u16string_view) -> std::optional<ReviewFileLocation> {
                       return ReviewFileLocation{std::u16string(kReviewPath), u"/b"};
                     }},
                    "http://dict.test");
    fresh.Load(u"notebook.note");
    ASSERT_TRUE(fresh.Grade(K));
    EXPECT_EQ(Kept()->records.size(), absent == kKeptAbsentRecords ? absent + 1 : 1u);
  }
}

TEST_F(ReviewDeckTest, WithoutAPlaceForGradesNothingIsRecorded) {
  CWordDeck plain(settings, {store, random, files, prompts, [this] { return now; }},
                  "http://dict.test");
  PutBook(u"a;;;1\r\n");
  plain.Load(u"notebook.note");
  EXPECT_FALSE(plain.Grade(K));
  EXPECT_EQ(plain.Mark(), std::nullopt);
}

}  // namespace
}  // namespace wordkit

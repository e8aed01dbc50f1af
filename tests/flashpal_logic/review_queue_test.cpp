// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_queue.h"

namespace wordkit {
namespace {

// Drives the review queue with hand-made memories and explicit times, and checks which word comes
// next and for what reason. Book turns the memories into the queue's words, and Picks collects a
// run of answers. Asking for a word also changes the queue, since it remembers what was shown, so
// the order of calls within a test matters. The last test checks where a review day begins, in
// local time and in UTC.
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kNow = 1704096000000;  // 2024-01-01T08:00:00Z, a day since 04:00

// Difficulty is the same for all words, so the cases differ in phase, times and stability only.
// The due time is set by hand and need not follow from the stability.
fsrs::Memory Memory(ReviewPhase phase, std::int64_t lastMs, double stability, std::int64_t dueMs) {
  fsrs::Memory memory;
  memory.phase = phase;
  memory.lastMs = lastMs;
  memory.stability = stability;
  memory.difficulty = 5;
  memory.dueMs = dueMs;
  return memory;
}

// A book of words, numbered in book order, with the memories the test gives them.
struct Book {
  std::vector<std::optional<fsrs::Memory>> memories;
  // The words point into memories, so the book must outlive their use and its vector must not be
  // resized meanwhile. A new word has neither a memory nor a time.
  std::vector<QueueWord> Words() const {
    std::vector<QueueWord> words;
    // Taken by reference: the address of a copy would dangle after each round.
    for (const auto& memory : memories) {
      words.push_back({memory ? &*memory : nullptr,
                       memory ? std::optional<std::int64_t>(memory->lastMs) : std::nullopt});
    }
    return words;
  }
};

// Asks at from, from + every and so on, and stops at the first empty answer, so the list can be
// shorter than count. The queue keeps what these picks changed, and later checks in a test build
// on it.
std::vector<std::pair<std::size_t, ShowReason>> Picks(ReviewQueue& queue, int count,
                                                      std::int64_t from, std::int64_t every) {
  std::vector<std::pair<std::size_t, ShowReason>> picks;
  for (int i = 0; i < count; ++i) {
    const std::optional<Pick> pick = queue.Next(from + i * every);
    if (!pick) {
      break;
    }
    picks.emplace_back(pick->word, pick->reason);
  }
  return picks;
}

TEST(ReviewQueueTest, StepsComeFirstThenDueWordsLeastRecalledFirstThenNewWords) {
  Book book;
  book.memories = {
      std::nullopt,                                                            // 0 new
      Memory(ReviewPhase::Review, kNow - 10 * kDay, 10, kNow - kHour),         // 1 due, t/S 1
      Memory(ReviewPhase::Learning, kNow - 5 * kMinute, 0.2, kNow - kMinute),  // 2 step come
      Memory(ReviewPhase::Review, kNow - 30 * kDay, 10, kNow - 2 * kDay),      // 3 due, t/S 3
      Memory(ReviewPhase::Relearning, kNow, 2, kNow + 9 * kMinute),            // 4 step to come
      Memory(ReviewPhase::Review, kNow - 2 * kDay, 40, kNow + 38 * kDay),      // 5 not due
      std::nullopt,                                                            // 6 new
  };
  // A limit of 20 leaves room for both new words, and the UTC day start keeps the result
  // independent of the machine's time zone.
  ReviewQueue queue(book.Words(), 20, UtcReviewDayStart);
  // The six picks span five seconds, so the step of word 4, nine minutes away, does not come up.
  // Word 3 goes before word 1 because 30 days over a stability of 10 is 3, against 10 over 10.
  EXPECT_EQ(Picks(queue, 6, kNow, 1000),
            (std::vector<std::pair<std::size_t, ShowReason>>{{2, ShowReason::Step},
                                                             {3, ShowReason::Due},
                                                             {1, ShowReason::Due},
                                                             {0, ShowReason::New},
                                                             {6, ShowReason::New},
                                                             // nothing left: ahead of time,
                                                             // the least recalled (t/S)
                                                             {5, ShowReason::Ahead}}));
  // Ten minutes on, the relearning step has come, and the step word left ungraded has rested.
  EXPECT_EQ(queue.ReasonNow(4, kNow + 10 * kMinute), ShowReason::Step);
  EXPECT_EQ(queue.Next(kNow + 10 * kMinute)->word, 2u);
  // Asked at the same moment again, the queue moves on from word 2, which it has just shown.
  EXPECT_EQ(queue.Next(kNow + 10 * kMinute)->word, 4u);
  EXPECT_EQ(queue.ReasonNow(5, kNow), ShowReason::Ahead);
  // Word 0 was shown above but not graded, and its reason still reads as new.
  EXPECT_EQ(queue.ReasonNow(0, kNow), ShowReason::New);
}

TEST(ReviewQueueTest, NewWordsStopAtTheDailyLimitUntilTheDayTurnsAtFour) {
  Book book;
  book.memories.resize(10);  // all new
  ReviewQueue queue(book.Words(), 3, UtcReviewDayStart);
  std::vector<std::size_t> shown;
  for (int i = 0; i < 6; ++i) {
    // Showing alone uses up the limit: nothing is graded in this test.
    const std::optional<Pick> pick = queue.Next(kNow + i * kMinute * 20);
    ASSERT_TRUE(pick.has_value());
    shown.push_back(pick->word);
    if (i < 3) {
      EXPECT_EQ(pick->reason, ShowReason::New);
    } else {
      EXPECT_EQ(pick->reason, ShowReason::Ahead);  // the three shown come again, never two new
    }
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(queue.NewToday(kNow + 19 * kHour), 3);  // 03:00 the next morning: still the same day
  EXPECT_EQ(queue.Next(kNow + 19 * kHour)->reason, ShowReason::Ahead);
  EXPECT_EQ(queue.NewToday(kNow + 20 * kHour), 0);  // 04:00: a new day
  // The count starts afresh, but words 0 to 2 were already shown, so the first new word is the
  // next in book order.
  EXPECT_EQ(queue.Next(kNow + 20 * kHour)->word, 3u);
}

TEST(ReviewQueueTest, GradedFirstTodayCountsAgainstTheLimitAndAnUndoGivesItBack) {
  Book book;
  book.memories.resize(4);
  ReviewQueue queue(book.Words(), 2, UtcReviewDayStart);
  EXPECT_EQ(queue.Next(kNow)->word, 0u);
  const fsrs::Memory graded = Memory(ReviewPhase::Learning, kNow, 2.3, kNow + 10 * kMinute);
  queue.Updated(0, {&graded, kNow}, kNow);
  queue.Updated(3, {&graded, kNow}, kNow);  // graded first in book order, say
  // Word 0 was shown and then graded, yet counts once. Word 3 was never shown and counts through
  // its grade, which makes two and fills the limit.
  EXPECT_EQ(queue.NewToday(kNow), 2);
  EXPECT_NE(queue.Next(kNow + kMinute)->reason, ShowReason::New);
  queue.Updated(3, {nullptr, std::nullopt}, kNow + kMinute);  // taken back: new again
  EXPECT_EQ(queue.NewToday(kNow + kMinute), 1);
  const std::optional<Pick> next = queue.Next(kNow + 2 * kMinute);
  // The undo freed one place, and word 1 precedes word 3 in book order.
  EXPECT_EQ(next->word, 1u);
  EXPECT_EQ(next->reason, ShowReason::New);
}

TEST(ReviewQueueTest, AheadOfTimeNeverTheWordJustShownAndShownLatelyLast) {
  Book book;
  book.memories = {Memory(ReviewPhase::Review, kNow - kDay, 10, kNow + 9 * kDay),   // t/S 0.1
                   Memory(ReviewPhase::Review, kNow - kDay, 20, kNow + 19 * kDay),  // 0.05
                   Memory(ReviewPhase::Review, kNow - kDay, 40, kNow + 39 * kDay)};
  // With a limit of 0 and no word due, each pick has to be ahead of time.
  ReviewQueue queue(book.Words(), 0, UtcReviewDayStart);
  // Each once, the least recalled first, then again the one shown longest ago.
  EXPECT_EQ(Picks(queue, 5, kNow, kMinute),
            (std::vector<std::pair<std::size_t, ShowReason>>{{0, ShowReason::Ahead},
                                                             {1, ShowReason::Ahead},
                                                             {2, ShowReason::Ahead},
                                                             {0, ShowReason::Ahead},
                                                             {1, ShowReason::Ahead}}));
  Book alone;
  alone.memories = {Memory(ReviewPhase::Review, kNow - kDay, 10, kNow + 9 * kDay)};
  ReviewQueue one(alone.Words(), 0, UtcReviewDayStart);
  EXPECT_EQ(Picks(one, 2, kNow, kMinute).size(), 2u);  // the book has no other
  Book none;
  none.memories.resize(2);
  ReviewQueue nothing(none.Words(), 0, UtcReviewDayStart);
  EXPECT_FALSE(nothing.Next(kNow).has_value());  // no new words today, nothing graded
}

TEST(ReviewQueueTest, AWordShownAndLeftUngradedRestsBeforeItsStepComesAgain) {
  Book book;
  book.memories = {Memory(ReviewPhase::Learning, kNow - kMinute, 0.2, kNow),
                   Memory(ReviewPhase::Review, kNow - 20 * kDay, 10, kNow - kDay)};
  ReviewQueue queue(book.Words(), 0, UtcReviewDayStart);
  EXPECT_EQ(queue.Next(kNow)->word, 0u);
  EXPECT_EQ(queue.Next(kNow + 30000)->word, 1u);  // not the ignored step word again
  // The rest is over at exactly kShownRestMs, and the step then goes before anything merely due.
  EXPECT_EQ(queue.Next(kNow + kShownRestMs)->reason, ShowReason::Step);
  // Graded, its new step decides.
  const fsrs::Memory again =
      Memory(ReviewPhase::Learning, kNow + kShownRestMs, 0.1, kNow + kShownRestMs + kMinute);
  queue.Updated(0, {&again, kNow}, kNow + kShownRestMs);
  // Asked at the very millisecond the new step is due, which already counts as come.
  const std::optional<Pick> step = queue.Next(kNow + kShownRestMs + kMinute);
  EXPECT_EQ(step->word, 0u);
  EXPECT_EQ(step->reason, ShowReason::Step);
}

TEST(ReviewDayTest, TheDayTurnsAtFourLocalTimeClockChangesIncluded) {
  const char* previous = std::getenv("TZ");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  const std::string kept = previous != nullptr ? previous : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  struct Case {
    std::int64_t at;
    std::int64_t start;
  };
  // In the first case the day's start lies 22.5 hours back although the clock shows 23.5, as the
  // night skipped an hour. Counting back in plain 24-hour days would miss it.
  const std::vector<Case> cases = {
      {1711848600000, 1711767600000},  // 2024-03-31 03:30 CEST: still the 30th's 23-hour day
      {1711854000000, 1711850400000},  // 05:00 CEST: the 31st began at 04:00 CEST
      {1704070800000, 1703991600000},  // 2024-01-01 02:00 CET: the 31st's day
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalReviewDayStart(c.at), c.start) << c.at;
  }
  // An unset TZ and an empty one mean different things, so the variable is removed again if it was
  // not there before.
  if (previous != nullptr) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // The zone belongs to the whole process; without this call, tests that run later could still see
  // Berlin time.
  tzset();
  EXPECT_EQ(UtcReviewDayStart(kNow), kNow - 4 * kHour);
  // One millisecond before 04:00 still belongs to the day before, which began 24 hours earlier, 28
  // hours before kNow.
  EXPECT_EQ(UtcReviewDayStart(kNow - 4 * kHour - 1), kNow - 28 * kHour);
}

}  // namespace
}  // namespace wordkit

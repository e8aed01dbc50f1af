// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/review_log.h"
#include "core/review_time.h"
#include "core/utf.h"
#include "flashpal/logic/review/fsrs.h"
#include "tests/support/fsrs_table.h"

namespace wordkit {
namespace {

std::string Fixed(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

std::int64_t At(const std::string& iso) {
  return UtcMsOf(*ParseIsoMoment(iso), 0);
}

TEST(FsrsTest, GradeSequencesGiveTheFiguresWorkedByHand) {
  const std::vector<test_support::FsrsStep> steps =
      test_support::ReadFsrsTable(WORDKIT_REVIEW_DATA "/fsrs_sequences.tsv");
  ASSERT_EQ(steps.size(), 22u);
  std::map<std::string, fsrs::Memory> memories;
  for (const test_support::FsrsStep& step : steps) {
    SCOPED_TRACE(step.word + " " + step.at);
    fsrs::Memory& memory = memories[step.word];
    const std::int64_t at = At(step.at);
    EXPECT_EQ(step.recallBefore == "-" ? std::string("-") : Fixed(fsrs::Recall(memory, at)),
              step.recallBefore);
    const std::string text = ReviewWordText(*FromUtf8(step.word));
    memory = fsrs::Grade(memory, step.grade == "good", at, {0.9, step.repeatCount, text});
    EXPECT_EQ(ReviewPhaseName(memory.phase), step.state);
    EXPECT_EQ(Fixed(memory.stability), step.stability);
    EXPECT_EQ(Fixed(memory.difficulty), step.difficulty);
    EXPECT_EQ(memory.intervalDays, step.interval);
    EXPECT_GE(memory.dueMs, At(step.dueFrom));
    EXPECT_LE(memory.dueMs, At(step.dueTo));
    EXPECT_EQ(memory.lapses, step.lapses);
    EXPECT_EQ(memory.lastMs, at);
  }
  EXPECT_EQ(memories["先生"].reviews, 6u);
}

TEST(FsrsTest, FuzzStaysInThePublishedRangesAndIsTheSameForTheWordAndDay) {
  // The ranges by hand from delta = 1 + 0.15 (min(I, 7) - 2.5)+ + 0.1 (min(I, 20) - 7)+ + ...
  const std::vector<std::tuple<int, int, int>> ranges = {
      {1, 1, 1},    {2, 2, 2},      {3, 2, 4},
      {7, 5, 9},    {11, 9, 13},    {20, 17, 23},
      {46, 42, 50}, {100, 93, 107}, {36500, 34673, 36500}};
  for (const auto& [interval, low, high] : ranges) {
    EXPECT_EQ(fsrs::FuzzRange(interval), std::make_pair(low, high)) << interval;
  }
  const std::int64_t day = At("2024-05-01T00:00:00Z");
  EXPECT_EQ(fsrs::FuzzFactor("見る", day), fsrs::FuzzFactor("見る", day + kMsPerDay - 1));
  EXPECT_NE(fsrs::FuzzFactor("見る", day), fsrs::FuzzFactor("見る", day + kMsPerDay));
  EXPECT_NE(fsrs::FuzzFactor("見る", day), fsrs::FuzzFactor("見た", day));
  // Over many words each day of an 11-day interval's range is drawn about as often.
  std::map<int, int> drawn;
  fsrs::Memory learnt;
  learnt.phase = ReviewPhase::Learning;
  learnt.step = 1;
  learnt.stability = 11.0;
  learnt.difficulty = 5.0;
  learnt.lastMs = day - 10 * 60 * 1000;
  for (int word = 0; word < 1000; ++word) {
    const std::string text = "w" + std::to_string(word);
    const fsrs::Memory after = fsrs::Grade(learnt, true, day, {0.9, 1, text});
    ASSERT_EQ(after.intervalDays, 11);
    ++drawn[static_cast<int>((after.dueMs - day) / kMsPerDay)];
  }
  ASSERT_EQ(drawn.size(), 5u);
  for (const auto& [days, times] : drawn) {
    EXPECT_GE(days, 9);
    EXPECT_LE(days, 13);
    EXPECT_GT(times, 140) << days;
    EXPECT_LT(times, 260) << days;
  }
}

TEST(FsrsTest, IntervalsFollowTheDesiredRecall) {
  const std::vector<std::tuple<double, double, int>> cases = {
      {3.0283, 0.9, 3},
      {3.0283, 0.8, 10},  // S / F (0.8^(-1/w20) - 1) = 10.04
      {3.0283, 0.97, 1},  // 0.67 days, held at a day
      {0.1258, 0.9, 1},
      {1e6, 0.9, 36500}};
  for (const auto& [stability, retention, days] : cases) {
    EXPECT_EQ(fsrs::IntervalDays(stability, retention), days) << stability << " " << retention;
  }
}

TEST(FsrsTest, AnEarlyGradeNeverGrowsTheMemoryMoreThanAnOnTimeOne) {
  for (double stability : {0.3, 2.0, 10.0, 80.0, 400.0}) {
    for (double difficulty : {1.0, 5.0, 10.0}) {
      fsrs::Memory memory;
      memory.phase = ReviewPhase::Review;
      memory.stability = stability;
      memory.difficulty = difficulty;
      memory.intervalDays = fsrs::IntervalDays(stability, 0.9);
      memory.dueMs = memory.intervalDays * kMsPerDay;
      const fsrs::Memory onTime = fsrs::Grade(memory, true, memory.dueMs, {0.9, 1, "w"});
      for (int hours = 1; hours < memory.intervalDays * 24; hours += 7) {
        const fsrs::Memory early =
            fsrs::Grade(memory, true, hours * 60LL * 60 * 1000, {0.9, 1, "w"});
        EXPECT_LE(early.stability, onTime.stability) << stability << " " << hours;
        EXPECT_LE(early.intervalDays, onTime.intervalDays) << stability << " " << hours;
      }
    }
  }
}

TEST(FsrsTest, CountsAndTimesStayInTheirRanges) {
  fsrs::Memory worn;
  worn.phase = ReviewPhase::Review;
  worn.stability = kGreatestStability;
  worn.difficulty = 1.0;
  worn.reviews = kMostReviewCount;
  worn.lapses = kMostReviewCount;
  const fsrs::Memory again = fsrs::Grade(worn, false, kLatestReviewMs - 1, {0.9, 1, "w"});
  EXPECT_EQ(again.reviews, kMostReviewCount);
  EXPECT_EQ(again.lapses, kMostReviewCount);
  EXPECT_LE(again.dueMs, kLatestReviewMs);
  const fsrs::Memory good = fsrs::Grade(worn, true, kLatestReviewMs - 1, {0.9, 1, "w"});
  EXPECT_LE(good.stability, kGreatestStability);
  EXPECT_EQ(good.dueMs, kLatestReviewMs);
  EXPECT_EQ(fsrs::InitialDifficulty(true, 1000000), 10.0);
  EXPECT_EQ(fsrs::InitialDifficulty(true, -5), fsrs::InitialDifficulty(true, 1));
}

TEST(FsrsTest, AnIntervalAndAnEaseBecomeAMemory) {
  // S = the interval; D = 11 - (ease - 1) / (e^w8 S^-w9 (e^(w10 0.1) - 1)), by hand 6.6285 for
  // 15 days at 2.5, and the most difficult for an ease that grows nothing.
  EXPECT_EQ(Fixed(fsrs::StabilityOfInterval(15)), "15.0000");
  EXPECT_EQ(Fixed(fsrs::DifficultyOfEase(2.5, 15)), "6.6285");
  EXPECT_EQ(Fixed(fsrs::DifficultyOfEase(2.18, fsrs::kWeights[0])), "9.3086");
  EXPECT_EQ(fsrs::DifficultyOfEase(1.0, 15), 10.0);
  EXPECT_EQ(fsrs::DifficultyOfEase(100.0, 15), 1.0);
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/review_log.h"
#include "flashpal/logic/review/review_states.h"

namespace wordkit {
namespace {

constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kStart = 1704067200000;  // 2024-01-01T00:00:00Z

std::string Line(std::int64_t at, std::string_view act, std::string_view word) {
  return std::to_string(at) + '\t' + std::string(act) + '\t' + std::string(word) + '\n';
}

ReviewStates Replay(std::vector<ReviewLog> logs, std::string own = "") {
  ReplayOptions options;
  options.ownDevice = std::move(own);
  return ReviewStates(std::move(logs), std::move(options));
}

fsrs::Memory After(const std::vector<std::pair<std::int64_t, bool>>& grades) {
  fsrs::Memory memory;
  for (const auto& [at, good] : grades) {
    memory = fsrs::Grade(memory, good, at, {0.9, 1, "w"});
  }
  return memory;
}

TEST(ReviewStatesTest, LogsReplayInTimeOrderTiesByDeviceWhateverOrderTheyComeIn) {
  // Two devices grade the same word; at the same moment the device with the lower id counts
  // first. A log keeps its own order: its lines need not be sorted by time.
  const std::string a = Line(kStart, "good", "w") + Line(kStart + 2 * kDay, "again", "w");
  const std::string b = Line(kStart + 4 * kDay, "good", "w") +
                        Line(kStart + 10 * 60 * 1000, "good", "w") +
                        Line(kStart + 2 * kDay, "good", "w");
  const fsrs::Memory expected = After({{kStart, true},
                                       {kStart + 10 * 60 * 1000, true},
                                       {kStart + 2 * kDay, false},
                                       {kStart + 2 * kDay, true},
                                       {kStart + 4 * kDay, true}});
  const ReviewStates forward = Replay({{"00000000000000aa", a}, {"00000000000000bb", b}});
  const ReviewStates backward = Replay({{"00000000000000bb", b}, {"00000000000000aa", a}});
  ASSERT_NE(forward.Find("w"), nullptr);
  EXPECT_EQ(*forward.Find("w"), expected);
  EXPECT_EQ(*backward.Find("w"), expected);
  EXPECT_EQ(forward.FirstGradeOf("w"), kStart);
  EXPECT_EQ(forward.EventCount(), 5u);
  EXPECT_EQ(forward.Find("nothing"), nullptr);
}

TEST(ReviewStatesTest, AnUndoTakesBackTheLastGradeOfItsOwnLog) {
  const std::string own = Line(kStart, "good", "x") + Line(kStart + 60000, "good", "y") +
                          Line(kStart + 120000, "undo", "y") +   // y's grade goes
                          Line(kStart + 130000, "undo", "y") +   // nothing of y left: refused
                          Line(kStart + 140000, "undo", "x");    // then x's
  const std::string other = Line(kStart + 100000, "good", "x");  // another device's stays
  const ReviewStates states =
      Replay({{"00000000000000aa", own}, {"00000000000000bb", other}}, "00000000000000aa");
  EXPECT_EQ(states.Find("y")->phase, ReviewPhase::New);
  EXPECT_FALSE(states.FirstGradeOf("y").has_value());
  EXPECT_EQ(*states.Find("x"), After({{kStart + 100000, true}}));
  ASSERT_EQ(states.Refused().size(), 1u);
  EXPECT_EQ(states.Refused()[0].device, "00000000000000aa");
  EXPECT_EQ(states.Refused()[0].count, 1u);
  EXPECT_EQ(states.Refused()[0].firstLine, 4u);
  EXPECT_FALSE(states.LastOwnGrade().has_value());  // both of this device's grades are back
}

TEST(ReviewStatesTest, WhatThisDeviceAddsGivesWhatAReplayOfItsLogGives) {
  std::string log = Line(kStart, "good", "w") + Line(kStart + 5 * kDay, "good", "w");
  ReviewStates states = Replay(
      {{"00000000000000aa", log}, {"00000000000000bb", Line(kStart + 3 * kDay, "again", "w")}},
      "00000000000000aa");
  // An event at the end, one in the middle (a clock set back), an undo, and a new word.
  const std::vector<std::tuple<std::int64_t, ReviewAct, std::string>> added = {
      {kStart + 9 * kDay, ReviewAct::Good, "w"},
      {kStart + 2 * kDay, ReviewAct::Again, "w"},
      {kStart + 10 * kDay, ReviewAct::Undo, "w"},
      {kStart + 11 * kDay, ReviewAct::Good, "v\\tw"}};
  for (const auto& [at, act, word] : added) {
    ASSERT_TRUE(states.Add(at, act, word));
    log += Line(at,
                act == ReviewAct::Good    ? "good"
                : act == ReviewAct::Again ? "again"
                                          : "undo",
                word);
    const ReviewStates replayed = Replay(
        {{"00000000000000aa", log}, {"00000000000000bb", Line(kStart + 3 * kDay, "again", "w")}},
        "00000000000000aa");
    EXPECT_EQ(*states.Find("w"), *replayed.Find("w")) << at;
    EXPECT_EQ(states.LastOwnGrade()->atMs, replayed.LastOwnGrade()->atMs);
  }
  EXPECT_EQ(states.Find("v\\tw")->reviews, 1u);
  EXPECT_FALSE(states.Add(kStart, ReviewAct::Undo, "w"));  // v\tw is the last grade
}

TEST(ReviewStatesTest, LinesOutOfRangeAreLeftOutOneByOne) {
  const std::string log =
      Line(kStart, "good", "w") + "2147483648000000\tgood\tw\n" +  // past the year 9999
      "-5\tgood\tw\n" + Line(kStart + kDay, "start review 1e300 5 0 1 0", "w") +
      Line(kStart + kDay, "start review 10 5 0 4294967295 0", "w") +  // a count past the range
      Line(kStart + kDay, "start review nan 5 0 1 0", "w") + Line(kStart + 2 * kDay, "good", "w") +
      "1704067200000\tgood\tw";  // cut short: no event, not refused either
  const ReviewStates states = Replay({{"00000000000000aa", log}});
  EXPECT_EQ(states.Find("w")->reviews, 2u);
  ASSERT_EQ(states.Refused().size(), 1u);
  EXPECT_EQ(states.Refused()[0].count, 5u);
  EXPECT_EQ(states.Refused()[0].firstLine, 2u);
}

TEST(ReviewStatesTest, ABigLogReadInPiecesGivesWhatItsLinesSay) {
  // Over two megabytes, read in pieces on threads of their own: undos and a refused line
  // where the pieces meet count as anywhere else.
  std::string log;
  std::vector<std::uint32_t> inForce(1000, 0);
  std::size_t line = 0;
  std::size_t badLine = 0;
  for (int i = 0; i < 90000; ++i) {
    const std::string word = "w" + std::to_string(i % 1000);
    log += Line(kStart + i * 1000, "good", word);
    ++line;
    ++inForce[static_cast<std::size_t>(i % 1000)];
    if (i % 7 == 6) {
      log += Line(kStart + i * 1000 + 1, "undo", word);
      ++line;
      --inForce[static_cast<std::size_t>(i % 1000)];
    }
    if (i == 60000) {
      log += "not a line\n";
      badLine = ++line;
    }
  }
  ASSERT_GT(log.size(), 2u << 20);
  const ReviewStates states = Replay({{"00000000000000aa", log}}, "00000000000000aa");
  for (std::size_t word = 0; word < inForce.size(); ++word) {
    ASSERT_EQ(states.Find("w" + std::to_string(word))->reviews, inForce[word]) << word;
  }
  ASSERT_EQ(states.Refused().size(), 1u);
  EXPECT_EQ(states.Refused()[0].count, 1u);
  EXPECT_EQ(states.Refused()[0].firstLine, badLine);
  EXPECT_EQ(states.LastOwnGrade()->wordText, "w999");
}

TEST(ReviewStatesTest, AStartingStateIsTheWordsMemoryFromThen) {
  const std::string log =
      Line(kStart, "good", "w") + Line(kStart + kDay, "start review 15 6.5 1705363200000 7 2", "w");
  const ReviewStates states = Replay({{"00000000000000aa", log}});
  const fsrs::Memory& memory = *states.Find("w");
  EXPECT_EQ(memory.phase, ReviewPhase::Review);
  EXPECT_EQ(memory.stability, 15.0);
  EXPECT_EQ(memory.difficulty, 6.5);
  EXPECT_EQ(memory.dueMs, 1705363200000);
  EXPECT_EQ(memory.intervalDays, 14);
  EXPECT_EQ(memory.reviews, 7u);
  EXPECT_EQ(memory.lapses, 2u);
  EXPECT_EQ(memory.lastMs, kStart + kDay);
}

TEST(ReviewStatesTest, EveryGradeInForceIsVisitedWithThePhaseBeforeIt) {
  const std::string log = Line(kStart, "good", "w") + Line(kStart + 600000, "good", "w") +
                          Line(kStart + 3 * kDay, "again", "w") +
                          Line(kStart + 3 * kDay + 1, "undo", "w") +
                          Line(kStart + 3 * kDay + 2, "good", "w");
  const ReviewStates states = Replay({{"00000000000000aa", log}}, "00000000000000aa");
  std::vector<std::pair<ReviewPhase, bool>> seen;
  states.ForEachGrade([&](std::string_view, std::int64_t, ReviewPhase before, bool good) {
    seen.emplace_back(before, good);
  });
  EXPECT_EQ(seen, (std::vector<std::pair<ReviewPhase, bool>>{{ReviewPhase::New, true},
                                                             {ReviewPhase::Learning, true},
                                                             {ReviewPhase::Review, true}}));
}

}  // namespace
}  // namespace wordkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memory model that schedules the reviews: FSRS-6 with its published default weights, two
// grades (Again and Good), learning steps of 1 and 10 minutes, one relearning step of 10
// minutes, and the published interval fuzz, drawn from the word and the day so that a replay
// always gives the same intervals. Times are milliseconds since the epoch (UTC); the time
// since the last review counts in days with their fraction. Plain functions of their
// arguments: the clock is the caller's.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/review_log.h"

namespace wordkit::fsrs {

// w0 ... w20 as published for FSRS-6.
inline constexpr std::array<double, 21> kWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

inline constexpr double kDefaultRetention = 0.9;
inline constexpr int kLongestIntervalDays = 36500;
inline constexpr std::int64_t kLearningStepsMs[] = {60 * 1000, 10 * 60 * 1000};
inline constexpr std::int64_t kRelearningStepMs = 10 * 60 * 1000;

// One word's memory after its grades.
struct Memory {
  ReviewPhase phase = ReviewPhase::New;
  int step = 0;  // the learning or relearning step the word is in
  double stability = 0;
  double difficulty = 0;
  std::int64_t lastMs = 0;  // the last grade
  std::int64_t dueMs = 0;
  int intervalDays = 0;  // the last interval before fuzz; 0 while in a step
  std::uint32_t reviews = 0;
  std::uint32_t lapses = 0;  // forgotten after it had been learnt
  friend bool operator==(const Memory&, const Memory&) = default;
};

// What a grade depends on besides the word's memory and the moment.
struct GradeContext {
  double retention = kDefaultRetention;  // the desired probability of recall at the due time
  int repeatCount = 1;                   // the book's repeat count: a word added again and again
  std::string_view wordText;             // ReviewWordText of the word, which seeds the fuzz
  // Whether the due time is wanted: a replay leaves it out of every grade but the word's last,
  // as no later grade reads it (the memory's dueMs is then the unfuzzed one).
  bool due = true;
};

// The probability of recalling the word at `atMs`; 0 for a word never graded.
double Recall(const Memory& memory, std::int64_t atMs);

// The memory after a grade at `atMs` (Good when `good`, otherwise Again).
Memory Grade(const Memory& before, bool good, std::int64_t atMs, const GradeContext& context);

// The memory a starting state brought in at `atMs` stands for.
Memory Started(const ReviewStart& start, std::int64_t atMs);

// The starting difficulty of a first grade: FSRS's initial difficulty, one higher for every
// repeat of the word after its first, at most 10.
double InitialDifficulty(bool good, int repeatCount);

// The interval in whole days at which recall falls to `retention`: at least 1, at most
// kLongestIntervalDays.
int IntervalDays(double stability, double retention);

// The fuzzed interval's bounds; an interval under 2.5 days has none.
std::pair<int, int> FuzzRange(int intervalDays);
// A number in [0, 1) drawn from the word and the UTC day of the moment.
double FuzzFactor(std::string_view wordText, std::int64_t atMs);

// The memory of a word scheduled by interval and ease (the review files of earlier versions):
// FSRS's published conversion, the stability that the interval is at a recall of 90 %, and the
// difficulty whose stability growth at that recall is the ease.
double StabilityOfInterval(double intervalDays);
double DifficultyOfEase(double ease, double stability);

}  // namespace wordkit::fsrs

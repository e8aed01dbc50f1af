// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/fsrs.h"

#include <algorithm>
#include <cmath>

#include "core/review_time.h"

namespace wordkit::fsrs {
namespace {

constexpr const auto& w = kWeights;
constexpr int kAgain = 1;
constexpr int kGood = 3;
// The recall at which stability is defined.
constexpr double kStabilityRecall = 0.9;

// The forgetting curve R(t) = (1 + kFactor t / S)^kDecay, which gives 0.9 at t = S.
const double kDecay = -w[20];
const double kFactor = std::pow(kStabilityRecall, 1.0 / kDecay) - 1.0;

// D0(G) = w4 - e^(w5 (G - 1)) + 1, unclamped.
double RawInitialDifficulty(int grade) {
  return w[4] - std::exp(w[5] * (grade - 1)) + 1.0;
}

// What the formulas below raise e to with the weights alone, worked out once.
const double kEasyInitialDifficulty = RawInitialDifficulty(4);
const double kRecallGrowth = std::exp(w[8]);
const double kShortTermGood = std::exp(w[17] * (3 - 3 + w[18]));
const double kShortTermAgain = std::exp(w[17] * (1 - 3 + w[18]));
const double kForgetCeiling = std::exp(w[17] * w[18]);

struct FuzzBand {
  double from, to, factor;
};
constexpr FuzzBand kFuzzBands[] = {{2.5, 7.0, 0.15}, {7.0, 20.0, 0.1}, {20.0, 1e12, 0.05}};

double ClampDifficulty(double difficulty) {
  return std::clamp(difficulty, kLeastDifficulty, kGreatestDifficulty);
}

double ClampStability(double stability) {
  return std::clamp(stability, kLeastStability, kGreatestStability);
}

std::uint32_t CountedOnce(std::uint32_t count) {
  return count < kMostReviewCount ? count + 1 : kMostReviewCount;
}

// The difficulty moves by -w6 (G - 3), damped by (10 - D) / 9, and reverts to D0(4) by w7.
double NextDifficulty(double difficulty, int grade) {
  const double delta = -w[6] * (grade - 3);
  const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
  return ClampDifficulty(w[7] * kEasyInitialDifficulty + (1.0 - w[7]) * damped);
}

// Within a day of the last grade: S' = S e^(w17 (G - 3 + w18)) S^-w19, never less for Good.
double ShortTermStability(double stability, int grade) {
  double increase =
      (grade >= kGood ? kShortTermGood : kShortTermAgain) * std::pow(stability, -w[19]);
  if (grade >= kGood) {
    increase = std::max(increase, 1.0);
  }
  return ClampStability(stability * increase);
}

// Recalled after a day or more: S' = S (1 + e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1)).
double RecallStability(double difficulty, double stability, double recall) {
  return ClampStability(stability *
                        (1.0 + kRecallGrowth * (11.0 - difficulty) * std::pow(stability, -w[9]) *
                                   (std::exp(w[10] * (1.0 - recall)) - 1.0)));
}

// Forgotten after a day or more: w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)), never more than
// S / e^(w17 w18).
double ForgetStability(double difficulty, double stability, double recall) {
  const double longTerm = w[11] * std::pow(difficulty, -w[12]) *
                          (std::pow(stability + 1.0, w[13]) - 1.0) *
                          std::exp(w[14] * (1.0 - recall));
  return ClampStability(std::min(longTerm, stability / kForgetCeiling));
}

double RecallAfter(double stability, double days) {
  return std::pow(1.0 + kFactor * days / stability, kDecay);
}

std::int64_t Later(std::int64_t atMs, std::int64_t byMs) {
  return std::min(atMs + byMs, kLatestReviewMs);
}

// Into the review phase: the interval for the stability, fuzzed, from `atMs`.
void Schedule(Memory& memory, std::int64_t atMs, const GradeContext& context) {
  memory.phase = ReviewPhase::Review;
  memory.step = 0;
  memory.intervalDays = IntervalDays(memory.stability, context.retention);
  int days = memory.intervalDays;
  if (!context.due) {
    memory.dueMs = Later(atMs, days * kMsPerDay);
    return;
  }
  if (const auto [low, high] = FuzzRange(days); high > low) {
    const double factor = FuzzFactor(context.wordText, atMs);
    days = std::min(high, low + static_cast<int>(std::floor(factor * (high - low + 1))));
  }
  memory.dueMs = Later(atMs, days * kMsPerDay);
}

}  // namespace

double Recall(const Memory& memory, std::int64_t atMs) {
  if (memory.phase == ReviewPhase::New) {
    return 0.0;
  }
  const double days = static_cast<double>(std::max<std::int64_t>(0, atMs - memory.lastMs)) /
                      static_cast<double>(kMsPerDay);
  return RecallAfter(memory.stability, days);
}

double InitialDifficulty(bool good, int repeatCount) {
  const double repeats = std::clamp(repeatCount - 1, 0, 9);
  return ClampDifficulty(ClampDifficulty(RawInitialDifficulty(good ? kGood : kAgain)) + repeats);
}

int IntervalDays(double stability, double retention) {
  const double days = stability / kFactor * (std::pow(retention, 1.0 / kDecay) - 1.0);
  if (!(days < kLongestIntervalDays)) {
    return kLongestIntervalDays;
  }
  return std::max(1, static_cast<int>(std::lround(days)));
}

std::pair<int, int> FuzzRange(int intervalDays) {
  if (intervalDays < 2.5) {
    return {intervalDays, intervalDays};
  }
  double delta = 1.0;
  for (const FuzzBand& range : kFuzzBands) {
    delta += range.factor * std::max(std::min<double>(intervalDays, range.to) - range.from, 0.0);
  }
  int low = static_cast<int>(std::lround(intervalDays - delta));
  int high = static_cast<int>(std::lround(intervalDays + delta));
  low = std::max(2, low);
  high = std::min(high, kLongestIntervalDays);
  low = std::min(low, high);
  return {low, high};
}

double FuzzFactor(std::string_view wordText, std::int64_t atMs) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the word's bytes
  for (char c : wordText) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  const std::int64_t day = atMs >= 0 ? atMs / kMsPerDay : (atMs + 1) / kMsPerDay - 1;
  // Mixed with the day and finished as splitmix64 finishes its numbers.
  std::uint64_t z = hash ^ (static_cast<std::uint64_t>(day) * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

Memory Grade(const Memory& before, bool good, std::int64_t atMs, const GradeContext& context) {
  const int grade = good ? kGood : kAgain;
  Memory after = before;
  after.reviews = CountedOnce(before.reviews);
  after.lastMs = atMs;
  after.intervalDays = 0;
  if (before.phase == ReviewPhase::New) {
    after.stability = w[good ? 2 : 0];  // S0(G) = w(G-1)
    after.difficulty = InitialDifficulty(good, context.repeatCount);
    after.phase = ReviewPhase::Learning;
    after.step = good ? 1 : 0;
    after.dueMs = Later(atMs, kLearningStepsMs[after.step]);
    return after;
  }
  if (atMs - before.lastMs < kMsPerDay) {
    after.stability = ShortTermStability(before.stability, grade);
  } else {
    const double recall = Recall(before, atMs);
    after.stability = good ? RecallStability(before.difficulty, before.stability, recall)
                           : ForgetStability(before.difficulty, before.stability, recall);
  }
  after.difficulty = NextDifficulty(before.difficulty, grade);

  if (before.phase == ReviewPhase::Review) {
    if (good) {
      Schedule(after, atMs, context);
    } else {
      after.phase = ReviewPhase::Relearning;
      after.step = 0;
      after.lapses = CountedOnce(before.lapses);
      after.dueMs = Later(atMs, kRelearningStepMs);
    }
    return after;
  }
  const bool learning = before.phase == ReviewPhase::Learning;
  const int steps = learning ? static_cast<int>(std::size(kLearningStepsMs)) : 1;
  if (!good) {
    after.step = 0;
  } else if (before.step + 1 >= steps) {
    Schedule(after, atMs, context);
    return after;
  } else {
    after.step = before.step + 1;
  }
  after.dueMs = Later(atMs, learning ? kLearningStepsMs[after.step] : kRelearningStepMs);
  return after;
}

Memory Started(const ReviewStart& start, std::int64_t atMs) {
  Memory memory;
  memory.phase = start.phase;
  memory.stability = ClampStability(start.stability);
  memory.difficulty = ClampDifficulty(start.difficulty);
  memory.lastMs = atMs;
  memory.dueMs = start.dueMs;
  if (start.phase == ReviewPhase::Review && start.dueMs > atMs) {
    memory.intervalDays = static_cast<int>(std::min<std::int64_t>(
        (start.dueMs - atMs + kMsPerDay / 2) / kMsPerDay, kLongestIntervalDays));
  }
  memory.reviews = start.reviews;
  memory.lapses = start.lapses;
  return memory;
}

double StabilityOfInterval(double intervalDays) {
  // The stability whose recall at the interval is 90 %: the interval itself, by the curve's
  // definition, written as the published conversion writes it for any recall.
  return ClampStability(std::max(intervalDays, kLeastStability) * kFactor /
                        (std::pow(kStabilityRecall, 1.0 / kDecay) - 1.0));
}

double DifficultyOfEase(double ease, double stability) {
  const double growth =
      std::exp(w[8]) * std::pow(stability, -w[9]) * std::expm1(w[10] * (1.0 - kStabilityRecall));
  return ClampDifficulty(11.0 - (ease - 1.0) / growth);
}

}  // namespace wordkit::fsrs

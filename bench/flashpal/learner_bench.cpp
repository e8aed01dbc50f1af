// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated learner with the companion for 30 days: a 5,000-word book, a word every 30 s for
// 8 hours a day, each graded as the memory model says it is recalled (a new word known at first
// sight 3 times in 10). The figures: new words a day (never over the limit), grades a day, how
// often a word came early, and whether any early grade stretched an interval past the one an
// on-time grade would have given (it must not).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/quiet_seams.h"
#include "bench/common/realistic_book.h"
#include "core/review_log.h"
#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_session.h"

namespace wordkit {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kDay = 24 * 60 * kMinute;
constexpr std::int64_t kFirstDay = 1704067200000;  // 2024-01-01T00:00:00Z
constexpr int kDays = 30;
constexpr int kDailyNew = 20;
constexpr double kKnownAtFirstSight = 0.3;

// One log in memory, nothing else.
class MemoryLogs final : public ReviewLogs {
 public:
  const std::string& Device() override { return device_; }
  std::vector<ReviewLog> ReadAll() override { return {{device_, bytes_}}; }
  bool Changed() override { return false; }
  std::optional<FileError> Append(std::string_view lines) override {
    bytes_ += lines;
    return std::nullopt;
  }
  std::optional<FileError> WaitUntilOnDisk() override { return std::nullopt; }
  std::optional<FileError> TakeSyncFailure() override { return std::nullopt; }
  std::optional<std::string> ReadEarlierFile() override { return std::nullopt; }
  void SetEarlierFileAside(bool) override {}

 private:
  std::string device_ = "00000000000000aa";
  std::string bytes_;
};

void BM_SimulatedLearner(benchmark::State& state) {
  const WordBook book = bench::MakeRealisticBook(5000);
  std::vector<std::uint32_t> order;
  for (std::size_t i = 0; i < book.Count(); ++i) {
    order.push_back(static_cast<std::uint32_t>(i));
  }
  for (auto _ : state) {
    std::int64_t now = kFirstDay;
    bench::SilentPrompts prompts;
    MemoryLogs logs;
    ReviewSession session({prompts,
                           [&logs](std::u16string_view) -> std::unique_ptr<ReviewLogs> {
                             return std::make_unique<MemoryLogs>(logs);
                           },
                           [&now] { return now; }, UtcReviewDayStart},
                          0.9, kDailyNew);
    session.BookChanged(u"book.note", book, order, std::nullopt);
    std::mt19937_64 draws(42);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    int mostNew = 0, showings = 0, ahead = 0, early = 0, stretched = 0, reviews = 0, passed = 0;
    std::map<int, int> gradesByDay;
    for (int day = 0; day < kDays; ++day) {
      const std::int64_t dayStart = kFirstDay + day * kDay + 9 * 60 * kMinute;  // 09:00 to 17:00
      int newToday = 0;
      for (now = dayStart; now < dayStart + 8 * 60 * kMinute; now += 30000) {
        const std::optional<std::size_t> position = session.Next();
        if (!position) {
          continue;
        }
        ++showings;
        ahead += session.Reason() == ShowReason::Ahead ? 1 : 0;
        const std::string text = ReviewWordText(book.At(order[*position]).word);
        const fsrs::Memory* memory = session.States()->Find(text);
        const fsrs::Memory before = memory != nullptr ? *memory : fsrs::Memory{};
        const bool good =
            chance(draws) <
            (before.phase == ReviewPhase::New ? kKnownAtFirstSight : fsrs::Recall(before, now));
        if (!session.Grade(good)) {
          continue;
        }
        ++gradesByDay[day];
        newToday += before.phase == ReviewPhase::New ? 1 : 0;
        if (before.phase == ReviewPhase::Review) {
          ++reviews;
          passed += good ? 1 : 0;
          if (now < before.dueMs) {
            ++early;
            const fsrs::Memory onTime = fsrs::Grade(before, good, before.dueMs, {0.9, 1, text});
            const fsrs::Memory* after = session.States()->Find(text);
            stretched += after->intervalDays > onTime.intervalDays ? 1 : 0;
          }
        }
      }
      mostNew = std::max(mostNew, newToday);
    }
    int learnt = 0, longest = 0;
    session.States()->ForEachWord([&](std::string_view, const fsrs::Memory& memory) {
      learnt += memory.phase == ReviewPhase::Review ? 1 : 0;
      longest = std::max(longest, memory.intervalDays);
    });
    state.counters["most_new_a_day"] = mostNew;
    state.counters["limit"] = kDailyNew;
    state.counters["showings"] = showings;
    state.counters["ahead_share"] = static_cast<double>(ahead) / std::max(1, showings);
    state.counters["early_reviews"] = early;
    state.counters["stretched_by_early"] = stretched;
    state.counters["retention"] = static_cast<double>(passed) / std::max(1, reviews);
    state.counters["learnt_words"] = learnt;
    state.counters["longest_interval"] = longest;
    state.counters["grades_last_day"] = gradesByDay[kDays - 1];
    if (mostNew > kDailyNew || stretched > 0) {
      state.SkipWithError("the daily limit or an early grade was overrun");
    }
  }
}
BENCHMARK(BM_SimulatedLearner)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();

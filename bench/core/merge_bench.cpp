// SPDX-License-Identifier: GPL-3.0-or-later
// The three-way merge of two 100,000-word books over their base, as a sync conflict brings it:
// each side changed some words apart (the usual case), or every word (the worst case); and the
// merge of a conflict copy with its report, as the editor and wordnote make it.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/common/realistic_book.h"
#include "core/book_merge.h"

namespace wordkit {
namespace {

constexpr std::size_t kBookWords = 100'000;

const WordBook& Base() {
  static const WordBook base = bench::MakeRealisticBook(kBookWords);
  return base;
}

// The base with changes of one machine: `share` of the words (in thousandths) each deleted,
// retexted, counted once more, and as many new words added; the seed picks which.
WordBook ChangedApart(unsigned share, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<unsigned> pick(0, 999);
  std::vector<WordEntry> entries;
  for (const WordEntryView entry : Base()) {
    WordEntry changed = entry.ToEntry();
    const unsigned roll = pick(random);
    if (roll < share) {
      continue;  // deleted
    }
    if (roll < 2 * share) {
      changed.meaning += u" (고침 " + std::u16string(1, static_cast<char16_t>(u'가' + seed)) + u")";
      ++changed.repeatCount;
    } else if (roll < 3 * share) {
      ++changed.repeatCount;
    }
    entries.push_back(std::move(changed));
  }
  const WordBook added = bench::MakeRealisticBook(kBookWords * share / 1000, seed + 100);
  for (const WordEntryView entry : added) {
    WordEntry fresh = entry.ToEntry();
    fresh.word += u"新" + std::u16string(1, static_cast<char16_t>(u'0' + seed));
    entries.push_back(std::move(fresh));
  }
  WordBook book;
  book.AssignInOrder({entries.begin(), entries.end()});
  return book;
}

const WordBook& Laptop(unsigned share) {
  static const WordBook some = ChangedApart(10, 1);
  static const WordBook all = ChangedApart(250, 1);
  return share == 10 ? some : all;
}

const WordBook& Desktop(unsigned share) {
  static const WordBook some = ChangedApart(10, 2);
  static const WordBook all = ChangedApart(250, 2);
  return share == 10 ? some : all;
}

// Arg: thousandths of the words each side deleted, retexted, counted and added (10: 1 % each;
// 250: every word touched on both sides).
void MergeTwoBooksOverTheirBase(benchmark::State& state) {
  const unsigned share = static_cast<unsigned>(state.range(0));
  const WordBook& laptop = Laptop(share);
  const WordBook& desktop = Desktop(share);
  std::size_t conflicts = 0;
  for (auto _ : state) {
    BookMerge merge = MergeBooks(&Base(), {laptop, 1}, {desktop, 2});
    conflicts = merge.conflicts.size();
    benchmark::DoNotOptimize(merge);
  }
  state.counters["words"] = static_cast<double>(laptop.Count());
  state.counters["conflicts"] = static_cast<double>(conflicts);
}
BENCHMARK(MergeTwoBooksOverTheirBase)->Arg(10)->Arg(250)->Unit(benchmark::kMillisecond);

void MergeTwoBooksWithoutABase(benchmark::State& state) {
  for (auto _ : state) {
    BookMerge merge = MergeBooks(nullptr, {Laptop(10), 1}, {Desktop(10), 2});
    benchmark::DoNotOptimize(merge);
  }
}
BENCHMARK(MergeTwoBooksWithoutABase)->Unit(benchmark::kMillisecond);

// The whole merge of one conflict copy with the report the user is shown.
void MergeACopyWithItsReport(benchmark::State& state) {
  const std::vector<MergeSide> copies = {{Desktop(10), 2}};
  for (auto _ : state) {
    CopiesMerge merge = MergeCopies(&Base(), {Laptop(10), 1}, copies);
    benchmark::DoNotOptimize(merge);
  }
}
BENCHMARK(MergeACopyWithItsReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();

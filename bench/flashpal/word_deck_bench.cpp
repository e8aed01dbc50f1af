// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's deck over a big note file: loading (in order and shuffled), the timer step and
// what each paint asks of the deck.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/common/quiet_seams.h"
#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "flashpal/logic/word_deck.h"

namespace wordkit {
namespace {

using bench::EmptyProfile;
using bench::MemoryNote;
using bench::SilentPrompts;

struct DeckRig {
  explicit DeckRig(std::size_t words, int randomOrder)
      : files(EncodeNoteFile(bench::MakeRealisticBook(words))),
        deck(settings, {profile, random, files, prompts, [] { return std::int64_t{1000}; }},
             "http://dict.test") {
    settings.randomOrder = randomOrder;
    settings.dictionaryOpen = 1;
    settings.webFind = 1;
  }
  CompanionSettings settings;
  EmptyProfile profile;
  StandardRandomSource random;
  MemoryNote files;
  SilentPrompts prompts;
  CWordDeck deck;
};

void BM_LoadDeck(benchmark::State& state) {
  DeckRig rig(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.deck.Load(u"notebook.note"));
  }
  state.counters["words"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadDeck)
    ->ArgNames({"words", "random"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// One timer step with the dictionary following, then the texts the bubble paints.
void BM_TickAndPaint(benchmark::State& state) {
  DeckRig rig(100000, 1);
  rig.deck.Load(u"notebook.note");
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.deck.Tick());
    benchmark::DoNotOptimize(rig.deck.LinesForLevel(2));
  }
}
BENCHMARK(BM_TickAndPaint);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();

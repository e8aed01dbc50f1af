// SPDX-License-Identifier: GPL-3.0-or-later
// The language services as a user meets them: the time from asking the voice for a word to its
// first sample (the word starts sounding as soon as that reaches the sound device), the first
// ask of a run with the voice's set-up included; a hanja look-up of a word; MeCab's reading.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/hanja_text.h"
#include "language/espeak_voice.h"
#include "language/hanja_table.h"
#include "language/mecab_reading.h"

namespace wordkit::language {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds from the call to the voice's first piece of samples; the rest is not made.
double FirstSampleSeconds(EspeakVoice& voice, std::u16string_view kana) {
  const Clock::time_point start = Clock::now();
  Clock::time_point first = start;
  voice.Speak(kana, [&](std::span<const std::int16_t>) {
    first = Clock::now();
    return false;
  });
  return std::chrono::duration<double>(first - start).count();
}

// The first word of the process: the library and its Japanese voice are set up on the way.
void BM_FirstSampleOfTheFirstWord(benchmark::State& state) {
  static double seconds = [] {
    EspeakVoice voice;
    const Clock::time_point start = Clock::now();
    const bool opened = voice.Open().has_value();
    const double open = std::chrono::duration<double>(Clock::now() - start).count();
    return opened ? open + FirstSampleSeconds(voice, u"せんせい") : -1.0;
  }();
  for (auto _ : state) {
    state.SetIterationTime(seconds);
  }
  state.counters["ms"] = seconds * 1000;
}
BENCHMARK(BM_FirstSampleOfTheFirstWord)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_FirstSampleOfAWord(benchmark::State& state, std::u16string kana) {
  EspeakVoice voice;
  if (!voice.Open()) {
    state.SkipWithError("no Japanese voice");
    return;
  }
  for (auto _ : state) {
    state.SetIterationTime(FirstSampleSeconds(voice, kana));
  }
}
BENCHMARK_CAPTURE(BM_FirstSampleOfAWord, short, std::u16string(u"さくら"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstSampleOfAWord, long, std::u16string(u"じどうはんばいきのまえでまちます"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The whole word, as the player waits for it before the word goes to the sound device.
void BM_WholeWord(benchmark::State& state, std::u16string kana) {
  EspeakVoice voice;
  if (!voice.Open()) {
    state.SkipWithError("no Japanese voice");
    return;
  }
  for (auto _ : state) {
    voice.Speak(kana, [](std::span<const std::int16_t> samples) {
      benchmark::DoNotOptimize(samples.data());
      return true;
    });
  }
}
BENCHMARK_CAPTURE(BM_WholeWord, short, std::u16string(u"さくら"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeWord, long, std::u16string(u"じどうはんばいきのまえでまちます"))
    ->Unit(benchmark::kMillisecond);

void BM_HanjaPromptOfAWord(benchmark::State& state) {
  HanjaTable table;
  const HanjaFinder find = [&](char32_t kanji) { return table.Find(kanji); };
  for (auto _ : state) {
    benchmark::DoNotOptimize(HanjaPrompt(u"自動販売機", find));
  }
}
BENCHMARK(BM_HanjaPromptOfAWord)->Unit(benchmark::kMicrosecond);

void BM_OfferedReadingOfAWord(benchmark::State& state) {
  MecabReading mecab;
  const Clock::time_point start = Clock::now();
  mecab.OfferReading(u"先生");  // the dictionary loads on the first word
  state.counters["first_word_ms"] =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  for (auto _ : state) {
    benchmark::DoNotOptimize(mecab.OfferReading(u"自動販売機"));
  }
}
BENCHMARK(BM_OfferedReadingOfAWord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wordkit::language

BENCHMARK_MAIN();

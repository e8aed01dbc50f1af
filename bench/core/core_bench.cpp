// SPDX-License-Identifier: GPL-3.0-or-later
// The note file codec and the single-word operations on a 100,000-word book, each set
// against a baseline measured in the same run: decoding and encoding against a bare pass over
// the file's bytes, the word operations against encoding the whole book (the editor saves
// after every change, so a change must cost next to nothing beside the save).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"

namespace wordkit {
namespace {

constexpr std::size_t kBookWords = 100'000;
constexpr std::size_t kPoolWords = 4'096;  // words one benchmark cycles through

const WordBook& Book() {
  static const WordBook book = bench::MakeRealisticBook(kBookWords);
  return book;
}

const std::string& NoteBytes() {
  static const std::string bytes = EncodeNoteFile(Book());
  return bytes;
}

// Entries of the book in random order, spread over all of it.
std::vector<WordEntry> SomeEntriesOfTheBook() {
  std::vector<WordEntry> entries;
  std::mt19937 random(11);
  for (std::size_t i = 0; i < kPoolWords; ++i) {
    entries.push_back(Book().At(random() % Book().Count()).ToEntry());
  }
  std::sort(entries.begin(), entries.end(),
            [](const WordEntry& a, const WordEntry& b) { return a.word < b.word; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const auto& a, const auto& b) { return a.word == b.word; }),
                entries.end());
  std::shuffle(entries.begin(), entries.end(), random);
  return entries;
}

// Realistic entries whose words the book does not hold.
std::vector<WordEntry> EntriesOutsideTheBook() {
  std::vector<WordEntry> entries;
  for (const WordEntryView e : bench::MakeRealisticBook(kPoolWords * 2, 99)) {
    if (!Book().Find(e.word) && entries.size() < kPoolWords) {
      entries.push_back(e.ToEntry());
    }
  }
  std::shuffle(entries.begin(), entries.end(), std::mt19937(12));
  return entries;
}

void BarePass(benchmark::State& state) {
  const std::string& bytes = NoteBytes();
  for (auto _ : state) {
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      pairs += text[i] == u'\r' && text[i + 1] == u'\n' ? 1u : 0u;
    }
    benchmark::DoNotOptimize(pairs);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void Decode(benchmark::State& state) {
  const std::string& bytes = NoteBytes();
  for (auto _ : state) {
    WordBook book;
    DecodeNoteFile(bytes, book);
    benchmark::DoNotOptimize(book.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void Encode(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes = EncodeNoteFile(Book());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(NoteBytes().size()));
}

void AddWord(benchmark::State& state) {
  WordBook book = Book();
  const std::vector<WordEntry> fresh = EntriesOutsideTheBook();
  std::size_t next = 0;
  for (auto _ : state) {
    const WordEntry& e = fresh[next];
    benchmark::DoNotOptimize(book.AddWord(e.word, e.yomigana, e.meaning));
    if (++next == fresh.size()) {
      state.PauseTiming();
      for (const WordEntry& added : fresh) {
        book.DeleteWord(added.word);
      }
      next = 0;
      state.ResumeTiming();
    }
  }
}

void ModifyWord(benchmark::State& state) {
  WordBook book = Book();
  const std::vector<WordEntry> present = SomeEntriesOfTheBook();
  const std::vector<WordEntry> texts = EntriesOutsideTheBook();  // new readings and meanings
  std::size_t next = 0;
  for (auto _ : state) {
    const WordEntry& text = texts[next % texts.size()];
    benchmark::DoNotOptimize(book.ModifyWord(present[next].word, text.yomigana, text.meaning));
    next = next + 1 == present.size() ? 0 : next + 1;
  }
}

void DeleteWord(benchmark::State& state) {
  WordBook book = Book();
  const std::vector<WordEntry> present = SomeEntriesOfTheBook();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(book.DeleteWord(present[next].word));
    if (++next == present.size()) {
      state.PauseTiming();
      for (const WordEntry& deleted : present) {
        book.InsertIfAbsent(deleted);
      }
      next = 0;
      state.ResumeTiming();
    }
  }
}

void PositionOf(benchmark::State& state) {
  const std::vector<WordEntry> present = SomeEntriesOfTheBook();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Book().PositionOf(present[next].word));
    next = next + 1 == present.size() ? 0 : next + 1;
  }
}

// The console options that --benchmark_color and --benchmark_counters_tabular ask for, as
// the library's own console reporter would take them.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
  bool color = isatty(fileno(stdout)) != 0;
  bool tabular = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--benchmark_color=")) {
      std::string_view value = arg.substr(arg.find('=') + 1);
      color = value == "true" || value == "yes" || value == "1" ||
              (value == "auto" && isatty(fileno(stdout)) != 0);
    } else if (arg == "--benchmark_counters_tabular" ||
               arg == "--benchmark_counters_tabular=true") {
      tabular = true;
    }
  }
  return static_cast<benchmark::ConsoleReporter::OutputOptions>(
      (color ? benchmark::ConsoleReporter::OO_Color : 0) |
      (tabular ? benchmark::ConsoleReporter::OO_Tabular : 0));
}

// Keeps the fastest time per iteration of each benchmark, in seconds.
class TimeKeeper : public benchmark::ConsoleReporter {
 public:
  explicit TimeKeeper(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
        continue;
      }
      double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto [spot, isNew] = seconds_.emplace(run.run_name.function_name, seconds);
      if (!isNew) {
        spot->second = std::min(spot->second, seconds);
      }
    }
  }

  const std::map<std::string, double>& Seconds() const { return seconds_; }

 private:
  std::map<std::string, double> seconds_;
};

void PrintRatios(const std::map<std::string, double>& seconds) {
  struct Ratio {
    const char* measured;
    const char* baseline;
    double target;  // the ratio must not pass this
    bool percent;
  };
  const Ratio ratios[] = {
      {"DecodeNoteFile", "BarePass", 10, false},    {"EncodeNoteFile", "BarePass", 4, false},
      {"AddWord", "EncodeNoteFile", 0.01, true},    {"ModifyWord", "EncodeNoteFile", 0.01, true},
      {"DeleteWord", "EncodeNoteFile", 0.01, true}, {"PositionOf", "EncodeNoteFile", 0.01, true},
  };
  std::printf("\nRatios on the %zu-word book (%zu bytes), fastest run of each:\n", kBookWords,
              NoteBytes().size());
  for (const Ratio& r : ratios) {
    auto measured = seconds.find(r.measured), baseline = seconds.find(r.baseline);
    if (measured == seconds.end() || baseline == seconds.end()) {
      continue;
    }
    double ratio = measured->second / baseline->second;
    if (r.percent) {
      std::printf("  %-14s / %-14s %9.4f %%   target <= %.0f %%   %s\n", r.measured, r.baseline,
                  ratio * 100, r.target * 100, ratio <= r.target ? "met" : "MISSED");
    } else {
      std::printf("  %-14s / %-14s %9.2f x   target <= %.0f x   %s\n", r.measured, r.baseline,
                  ratio, r.target, ratio <= r.target ? "met" : "MISSED");
    }
  }
}

}  // namespace
}  // namespace wordkit

int main(int argc, char** argv) {
  using namespace wordkit;
  benchmark::RegisterBenchmark("BarePass", BarePass)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DecodeNoteFile", Decode)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("EncodeNoteFile", Encode)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AddWord", AddWord);
  benchmark::RegisterBenchmark("ModifyWord", ModifyWord);
  benchmark::RegisterBenchmark("DeleteWord", DeleteWord);
  benchmark::RegisterBenchmark("PositionOf", PositionOf);
  TimeKeeper keeper(ConsoleOptions(argc, argv));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks(&keeper);
  PrintRatios(keeper.Seconds());
  benchmark::Shutdown();
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The review order over a 100,000-word book whose every word has been graded: the timer's pick
// of the next due word, and reading the review file of those grades.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/common/quiet_seams.h"
#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "core/review_file.h"
#include "flashpal/logic/review_history.h"
#include "flashpal/logic/word_deck.h"

namespace wordkit {
namespace {

using bench::EmptyProfile;
using bench::SilentPrompts;

constexpr std::int64_t kStart = 1700000000;
constexpr std::size_t kWords = 100000;

// Files in memory by path; writes are dropped so that each grade's write costs nothing here.
class MemoryFiles final : public NoteFileAccess {
 public:
  std::map<std::u16string, std::string> files;
  FileRead ReadAll(std::u16string_view path) override {
    auto found = files.find(std::u16string(path));
    if (found == files.end()) {
      return {std::nullopt, {FileProblem::NotFound, std::u16string(path), {}}};
    }
    return {NoteFileBytes(found->second), {}};
  }
  std::optional<FileError> WriteAll(std::u16string_view, std::string_view) override {
    return std::nullopt;
  }
  FileCopy CopyToNewFile(std::u16string_view, std::u16string_view) override {
    return {FileCopy::Result::Copied, {}};
  }
};

// Every word of the book graded once, due at times spread over a month, a tenth of them missed.
std::string GradedReviewFile(const WordBook& book) {
  std::vector<ReviewRecord> records;
  records.reserve(book.Count());
  std::uint64_t state = 7;
  for (std::size_t i = 0; i < book.Count(); ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    ReviewRecord record;
    record.word = std::u16string(book.At(i).word);
    const bool missed = (state >> 33) % 10 == 0;
    record.repetitions = missed ? 0 : 1 + static_cast<int>((state >> 40) % 5);
    record.intervalDays = missed ? 0 : 1 + static_cast<int>((state >> 20) % 30);
    record.easinessMilli = 1300 + static_cast<int>((state >> 12) % 1201);
    record.dueAt = kStart + static_cast<std::int64_t>((state >> 24) % (30 * 86400)) - 86400;
    record.gradeCount = 1 + static_cast<int>((state >> 50) % 9);
    record.lastGrade = missed ? ReviewGrade::Forgotten : ReviewGrade::Known;
    record.lastGradedAt = kStart - 86400;
    records.push_back(std::move(record));
  }
  return EncodeReviewFile(u"/books/notebook.note", records);
}

struct ReviewRig {
  ReviewRig()
      : book(bench::MakeRealisticBook(kWords)),
        deck(settings,
             {profile, random, files, prompts, [this] { return now; },
              [](std::u16string_view) -> std::optional<ReviewFileLocation> {
                return ReviewFileLocation{u"/state/book.review", u"/books/notebook.note"};
              }},
             "http://dict.test") {
    files.files[u"notebook.note"] = EncodeNoteFile(book);
    files.files[u"/state/book.review"] = GradedReviewFile(book);
    settings.reviewOrder = 1;
  }
  WordBook book;
  std::int64_t now = kStart;
  CompanionSettings settings;
  EmptyProfile profile;
  StandardRandomSource random;
  MemoryFiles files;
  SilentPrompts prompts;
  CWordDeck deck;
};

// The timer's step in review order: the most due word picked, a minute later each time.
void BM_PickNextDueWord(benchmark::State& state) {
  ReviewRig rig;
  rig.deck.Load(u"notebook.note");
  for (auto _ : state) {
    rig.now += 60;
    benchmark::DoNotOptimize(rig.deck.Tick());
  }
  state.counters["words"] = static_cast<double>(kWords);
}
BENCHMARK(BM_PickNextDueWord)->Unit(benchmark::kMicrosecond);

// A grade of the word on show and the next pick: the review file's text is made, its write left
// out.
void BM_GradeAndPick(benchmark::State& state) {
  ReviewRig rig;
  rig.deck.Load(u"notebook.note");
  for (auto _ : state) {
    rig.now += 60;
    rig.deck.Grade(ReviewGrade::Known);
    benchmark::DoNotOptimize(rig.deck.Tick());
  }
}
BENCHMARK(BM_GradeAndPick)->Unit(benchmark::kMicrosecond);

// Reading and decoding the review file of 100,000 graded words.
void BM_LoadReviewFile(benchmark::State& state) {
  ReviewRig rig;
  state.counters["bytes"] = static_cast<double>(rig.files.files[u"/state/book.review"].size());
  for (auto _ : state) {
    ReviewHistory history(rig.files, rig.prompts, u"/state/book.review", u"/books/notebook.note");
    history.EnsureLoaded(
        [&rig](std::u16string_view word) { return rig.book.Find(word).has_value(); });
    benchmark::DoNotOptimize(history.Records().size());
  }
}
BENCHMARK(BM_LoadReviewFile)->Unit(benchmark::kMillisecond);

// The review order's first pick after a load builds its queue of 100,000 words.
void BM_LoadDeckInReviewOrder(benchmark::State& state) {
  ReviewRig rig;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.deck.Load(u"notebook.note"));
  }
}
BENCHMARK(BM_LoadDeckInReviewOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();

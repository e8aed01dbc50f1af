// SPDX-License-Identifier: GPL-3.0-or-later
// The review order at scale, on the disk where it writes: a grade appended to the log of a
// book whose 100,000 words are all graded (as the user-interface thread sees it, and until the
// line is on the disk), the logs of 1,000,000 events read and replayed, and the timer's next
// word at 100,000 graded words.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/quiet_seams.h"
#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "core/review_log.h"
#include "files/review_log_files.h"
#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_queue.h"
#include "flashpal/logic/review/review_session.h"
#include "flashpal/logic/review/review_states.h"
#include "seams/folder_review_logs.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kStart = 1704096000000;  // 2024-01-01T08:00:00Z
constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
constexpr std::size_t kWords = 100000;

// A folder of its own under the temporary folder ($TMPDIR: run it where the logs would lie).
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "wordkit-review-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Scratch() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::uint64_t Next(std::uint64_t& state) {
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  return state >> 33;
}

// `events` grades of the book's words over the 60 days before kStart, spread over two
// devices' logs, each word's in time order; a tenth of them "몰랐다".
void WriteLogs(const WordBook& book, std::size_t events, const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream first(folder / "00000000000000aa.log", std::ios::binary);
  std::ofstream second(folder / "00000000000000bb.log", std::ios::binary);
  std::uint64_t state = 7;
  const std::size_t perWord = std::max<std::size_t>(1, events / book.Count());
  for (std::size_t word = 0; word < book.Count() && events > 0; ++word) {
    const std::string text = ReviewWordText(book.At(word).word);
    std::int64_t at = kStart - 60 * kDay + static_cast<std::int64_t>(Next(state) % kDay);
    for (std::size_t grade = 0; grade < perWord && events > 0; ++grade, --events) {
      const bool good = Next(state) % 10 != 0;
      (Next(state) % 2 == 0 ? first : second)
          << at << '\t' << (good ? "good" : "again") << '\t' << text << '\n';
      at += static_cast<std::int64_t>(Next(state) % (5 * kDay)) + 60000;
    }
  }
}

struct Book {
  Book() : book(bench::MakeRealisticBook(kWords)) {
    bookFile = scratch.Path() / "book.note";
    std::ofstream(bookFile, std::ios::binary) << EncodeNoteFile(book);
    for (std::size_t i = 0; i < book.Count(); ++i) {
      order.push_back(static_cast<std::uint32_t>(i));
    }
  }
  Scratch scratch;
  WordBook book;
  std::vector<std::uint32_t> order;
  fs::path bookFile;
};

// The timer's next word and its grade as the companion gives it at 100,000 graded words: the
// grade's line appended, the word's memory and place in the order brought up to date. With
// `onDisk`, also until the line is on the disk: the sync that the log's own thread does after
// the append, which the user-interface thread does not wait for.
void NextWordAndGrade(benchmark::State& state, bool onDisk) {
  Book rig;
  WriteLogs(rig.book, kWords, rig.scratch.Path() / "book.review");
  bench::SilentPrompts prompts;
  std::int64_t now = kStart;
  const std::string stateFolder = (rig.scratch.Path() / "state").string();
  ReviewSession session({prompts,
                         [&](std::u16string_view) -> std::unique_ptr<ReviewLogs> {
                           return std::make_unique<FolderReviewLogs>(rig.bookFile.string(),
                                                                     stateFolder);
                         },
                         [&now] { return now; }, UtcReviewDayStart},
                        0.9, 20);
  session.BookChanged(u"book.note", rig.book, rig.order, std::nullopt);
  session.Next();
  bool good = true;
  for (auto _ : state) {
    now += 1000;
    session.Next();
    benchmark::DoNotOptimize(session.Grade(good));
    if (onDisk) {
      session.FinishWriting();
    }
    good = !good;
  }
  state.counters["words"] = static_cast<double>(session.States()->WordCount());
}

void BM_NextWordAndGrade(benchmark::State& state) {
  NextWordAndGrade(state, false);
}
BENCHMARK(BM_NextWordAndGrade)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NextWordAndGradeOnDisk(benchmark::State& state) {
  NextWordAndGrade(state, true);
}
BENCHMARK(BM_NextWordAndGradeOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The logs of 1,000,000 events (two devices, 100,000 words) read from the disk and replayed.
void BM_ReadAndReplay(benchmark::State& state) {
  Book rig;
  const auto events = static_cast<std::size_t>(state.range(0));
  WriteLogs(rig.book, events, rig.scratch.Path() / "book.review");
  FolderReviewLogs logs(rig.bookFile.string(), (rig.scratch.Path() / "state").string());
  std::size_t replayed = 0;
  for (auto _ : state) {
    const ReviewStates states(logs.ReadAll(), {});
    replayed = states.EventCount();
    benchmark::DoNotOptimize(states.WordCount());
  }
  state.counters["events"] = static_cast<double>(replayed);
}
BENCHMARK(BM_ReadAndReplay)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The timer's next word at 100,000 graded words, many of them due.
void BM_NextWord(benchmark::State& state) {
  Book rig;
  WriteLogs(rig.book, 5 * kWords, rig.scratch.Path() / "book.review");
  FolderReviewLogs logs(rig.bookFile.string(), (rig.scratch.Path() / "state").string());
  const ReviewStates states(logs.ReadAll(), {});
  std::vector<QueueWord> words;
  std::size_t due = 0;
  for (std::size_t i = 0; i < rig.book.Count(); ++i) {
    const std::string text = ReviewWordText(rig.book.At(i).word);
    const fsrs::Memory* memory = states.Find(text);
    due += memory != nullptr && memory->dueMs <= kStart ? 1 : 0;
    words.push_back({memory, states.FirstGradeOf(text)});
  }
  ReviewQueue queue(words, 20, UtcReviewDayStart);
  std::int64_t now = kStart;
  for (auto _ : state) {
    now += 1000;
    benchmark::DoNotOptimize(queue.Next(now));
  }
  state.counters["due"] = static_cast<double>(due);
}
BENCHMARK(BM_NextWord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();

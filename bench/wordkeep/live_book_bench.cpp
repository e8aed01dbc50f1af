// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping one note file live across programs costs the editor, on realistic books:
//  - the check before a save (the writers' lock and the comparison with the file as last
//    written), against one New word with its save (wordkeep_bench's BM_NewWordUntilSaved, which
//    includes it and the stamp taken after the write), at most 5 % of it at 100,000 words. The
//    check runs right after the previous save, when the file's times cannot tell yet and its bytes
//    are compared: the dearest case.
//  - following a change another program saved (read, decode, the book replaced), against
//    loading the same file, no dearer than it.
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "bench/common/realistic_book.h"
#include "core/note_codec.h"
#include "tests/support/scripted_prompts.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"
#include "wordkeep/logic/note_file_session.h"

namespace wordkit {
namespace {

struct Book {
  explicit Book(std::size_t words) : bytes(EncodeNoteFile(bench::MakeRealisticBook(words))) {
    path = ToU16(folder.filePath("book.note"));
    files.WriteAll(path, bytes);
  }
  QTemporaryDir folder;
  std::u16string path;
  std::string bytes;
  QtNoteFileAccess files;
};

// Each save is stamped as the editor stamps it; the check then runs either at once (the times of
// a file written within the clock's last tick cannot tell yet, so its bytes are compared) or
// after the editor's follower had its look at the file when idle (the times tell).
void BM_CheckBeforeSave(benchmark::State& state) {
  Book book(static_cast<std::size_t>(state.range(0)));
  const bool followedSince = state.range(1) != 0;
  const std::string_view part(book.bytes);
  std::int64_t bytesCompared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    book.files.WriteAll(book.path, book.bytes);
    FileStamp stamp = book.files.StampWritten(book.path, std::span(&part, 1));
    if (followedSince) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      book.files.Compare(book.path, stamp);
    }
    bytesCompared += stamp.IdentityCanTell() ? 0 : 1;
    state.ResumeTiming();
    NoteFileLocking lock = book.files.LockForWriting(book.path);
    benchmark::DoNotOptimize(book.files.Compare(book.path, stamp));
  }
  state.counters["bytes_compared"] =
      benchmark::Counter(static_cast<double>(bytesCompared), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckBeforeSave)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1});

void BM_LoadBook(benchmark::State& state) {
  Book book(static_cast<std::size_t>(state.range(0)));
  test_support::ScriptedPrompts prompts;
  NoteFileSession session(prompts, book.files);
  WordBook words;
  for (auto _ : state) {
    benchmark::DoNotOptimize(session.Load(book.path, words));
  }
}
BENCHMARK(BM_LoadBook)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(100000)->Arg(1000000);

void BM_FollowChangedBook(benchmark::State& state) {
  Book book(static_cast<std::size_t>(state.range(0)));
  test_support::ScriptedPrompts prompts;
  NoteFileSession session(prompts, book.files);
  WordBook words;
  session.Load(book.path, words);
  for (auto _ : state) {
    state.PauseTiming();
    book.files.WriteAll(book.path, book.bytes);  // another program's save
    state.ResumeTiming();
    if (session.Follow(words) != NoteFileSession::Followed::Reloaded) {
      state.SkipWithError("the change was not taken in");
    }
  }
}
BENCHMARK(BM_FollowChangedBook)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Arg(100000)
    ->Arg(1000000);

}  // namespace
}  // namespace wordkit

BENCHMARK_MAIN();
